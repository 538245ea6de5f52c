// The default script's game modes: the dungeon list and exploration, the smelting furnace with
// its monsters and boss kills, the daily and world challenges with the world log, and the ladder
// (the world boss answers from ScriptWorldBoss.cpp). Login brings each mode's data with the query
// whose step clears it; the lists and actions of the mode screens are answered with the same
// sample records.
#include <string>
#include <utility>
#include <vector>

#include "gameserver/BattleRules.h"
#include "gameserver/RecordedBattle.h"
#include "gameserver/ScriptAreas.h"

namespace gameserver {

namespace {

constexpr uint16_t kTypeSmelt = 5008;
constexpr uint16_t kTypeChallenge = 5113;
constexpr uint16_t kTypeInstanceList = 5114;
constexpr uint16_t kTypeInstanceInfo = 5115;
constexpr uint16_t kTypeAwardHint = 5116;
constexpr uint16_t kTypeLadder = 5302;
constexpr uint16_t kTypeLadderHistory = 5303;

// The login queries that bring the modes' data: each follows the step that clears that data.
constexpr int16_t kQueryTmpData = 105;       // smelting
constexpr int16_t kQueryTask = 106;          // challenges
constexpr int16_t kQueryInstanceList = 111;  // dungeons
constexpr int16_t kQueryLoginFinish = 2;     // ladder

// The sample dungeon: instance 10011 passed, 10012 being explored.
constexpr uint32_t kPassedInstance = 10011;
constexpr uint32_t kExploredInstance = 10012;
constexpr int32_t kFightLeftSeconds = 30;
constexpr int32_t kSearchingLeftSeconds = 300;
constexpr int32_t kSearchingCount = 2;
constexpr int32_t kCommentCount = 3;
constexpr uint32_t kSearchingAwardType = 501;  // gold
constexpr int64_t kSearchingAwardCount = 120;

// The sample furnace: recipe 1 with 5 ore (the monsters and boss kills come from ScriptSmelt.cpp).
constexpr uint32_t kSmeltTemp = 1;
constexpr uint32_t kSmeltOre = 5;
constexpr uint32_t kSmeltRunSeconds = 1500;

// The sample ladder.
constexpr uint32_t kSeasonSeconds = 7 * 86400;
constexpr uint32_t kFirstMonday = 4 * 86400;  // 1970-01-05, UTC
constexpr int16_t kLadderWinScore = 50;
constexpr int64_t kLadderRevealCost = 50;
constexpr int32_t kMoneyVas = 998;
constexpr uint32_t kBattleTypeLadder = 7;
constexpr uint32_t kBattleTypeSmelt = 6;

// The monster of a dungeon fight whose instance the table lacks.
constexpr uint32_t kSampleMonster = 111;

struct SampleChallenger {
    uint32_t id;
    uint32_t lookface;
    const char* pszName;
    int64_t i64Score;
    int32_t nRank;
};
// Powers around a new role's (its three starting cards), so it beats one, meets one and yields
// to one.
const SampleChallenger kChallengers[] = {
    {200101, 1001, "Ash", 200, 148},
    {200102, 2001, "Birch", 360, 149},
    {200103, 3001, "Cedar", 700, 151},
};

std::vector<uint8_t> instanceInfoBody(int16_t sAction, int16_t sResult, uint32_t idInstance, uint32_t unNow,
                                      int32_t nSearchingCount, int32_t nFightLeft = kFightLeftSeconds) {
    BodyWriter w;
    w.i16(sAction).i16(sResult).u32(idInstance).i32(nFightLeft).i32(0).u32(unNow + 3 * 3600);
    w.i32(kSearchingLeftSeconds).i32(nSearchingCount).u32(unNow - 100).i32(kCommentCount);
    return w.take();
}

std::vector<uint8_t> instanceListBody() {
    BodyWriter w;
    w.i32(2).u32(kPassedInstance).i16(0).i16(1).u32(kExploredInstance).i16(1).i16(0);
    return w.take();
}

std::vector<uint8_t> smeltBody(int16_t sAction, uint32_t unBegin, uint32_t unEnd, uint32_t unTemp, uint32_t unOre) {
    BodyWriter w;
    w.i16(sAction).i16(0).u32(unBegin).u32(unEnd).u32(unTemp).u32(unOre).u32(3).u32(2);
    return w.take();
}

void writeChallengers(BodyWriter& w) {
    for (const SampleChallenger& c : kChallengers)
        w.u32(c.id).u32(c.lookface).text(c.pszName, 32).i64(c.i64Score).i32(c.nRank).i32(0);
}

std::vector<uint8_t> challengeBody(int16_t sAction, int32_t nParam, int32_t nData1, int32_t nData2, int32_t nData3,
                                   bool bRecords) {
    BodyWriter w;
    w.i16(sAction).i16(0).i32(nParam).i32(nData1).i32(nData2).i32(nData3);
    w.i32(bRecords ? static_cast<int32_t>(sizeof(kChallengers) / sizeof(kChallengers[0])) : 0);
    if (bRecords) writeChallengers(w);
    return w.take();
}

std::vector<uint8_t> dailyListBody(uint32_t unNow) {
    // Drawn now, five fights left, two wins.
    return challengeBody(1, 0, static_cast<int32_t>(unNow), 5, 2, true);
}

void writeLadderFighter(BodyWriter& w, const SampleChallenger& c, int32_t nRank, int32_t nGroup, bool bRevealed) {
    w.u32(c.id).u32(c.lookface).i32(static_cast<int32_t>(c.i64Score)).text(c.pszName, 32);
    w.i32(nGroup).i32(1200 - 100 * nRank).i32(100).i32(80).i32(5).i32(5).i32(5).i32(bRevealed ? 1 : 0).zeros(4);
    w.i32(nRank).i16(0);
    for (int i = 0; i < 25; ++i) w.i16(static_cast<int16_t>(i < 3 ? c.lookface : 0));
}

// The role's standing in the 44-byte head of a 5302 answer.
BodyWriter ladderHead(int16_t sAction, uint32_t unNow, const ScriptState::Ladder& ladder, int32_t nGroup,
                      uint32_t idTarget, int32_t nCount) {
    BodyWriter w;
    // Seasons run a week each, Monday 00:00 UTC to the next: the same end for every answer, so
    // that the hub's time left and the ladder's dates agree.
    const uint32_t unSeasonStart = unNow - (unNow - kFirstMonday) % kSeasonSeconds;
    w.i16(sAction).i16(0).i32(1).i32(static_cast<int32_t>(unSeasonStart));
    w.i32(static_cast<int32_t>(unSeasonStart + kSeasonSeconds)).i32(nGroup).i32(ladder.nScore).i32(ladder.nFightScore);
    w.i32(static_cast<int32_t>(ladder.vecLog.size()));
    w.u32(idTarget).zeros(4).i32(nCount);
    return w;
}

std::vector<uint8_t> ladderBody(int16_t sAction, uint32_t unNow, const ScriptState::Ladder& ladder) {
    return ladderHead(sAction, unNow, ladder, ladder.nGroup, 0, 0).take();
}

std::vector<uint8_t> ladderEnemyBody(uint32_t unNow, const ScriptState::Ladder& ladder) {
    const int32_t nCount = static_cast<int32_t>(sizeof(kChallengers) / sizeof(kChallengers[0]));
    BodyWriter w = ladderHead(2, unNow, ladder, ladder.nGroup, 0, nCount);
    for (int32_t i = 0; i < nCount; ++i)
        writeLadderFighter(w, kChallengers[i], i + 1, ladder.nGroup, ladder.setRevealed.count(kChallengers[i].id) != 0);
    return w.take();
}

// The ranking of one group: the three sample players in the role's group and the one below it,
// nobody in the others.
std::vector<uint8_t> ladderToplistBody(uint32_t unNow, const ScriptState::Ladder& ladder, int32_t nGroup) {
    const bool bRanked = nGroup == ladder.nGroup || nGroup + 1 == ladder.nGroup;
    const int32_t nCount = bRanked ? static_cast<int32_t>(sizeof(kChallengers) / sizeof(kChallengers[0])) : 0;
    BodyWriter w = ladderHead(3, unNow, ladder, nGroup, 0, nCount + (bRanked ? 1 : 0));
    for (int32_t i = 0; i < nCount; ++i) writeLadderFighter(w, kChallengers[i], i + 1, nGroup, true);
    if (bRanked) writeLadderFighter(w, {200104, 1001, "Dune", 330, 0}, 4, nGroup, true);
    return w.take();
}

const SampleChallenger* findChallenger(uint32_t idUser) {
    for (const SampleChallenger& c : kChallengers)
        if (c.id == idUser) return &c;
    return nullptr;
}

// A ladder player as its detail shows it: its power, attributes and three cards of its look.
FightSide ladderSide(const SampleChallenger& c) {
    FightSide side = playerSide(c.id, c.pszName, c.lookface, c.i64Score);
    RecordedFighter& f = side.fighter;
    f.nAttrAtk = 100, f.nAttrDef = 80, f.nAttrDodge = 5, f.nAttrKing = 5, f.nAttrLuck = 5;
    f.cards = {};
    for (size_t i = 0; i < 3; ++i) f.cards[i] = c.lookface;
    side.skills = sideOf(f).skills;
    return side;
}

// The pass's monster (instance table, column monster_id) against the role.
RecordedBattle dungeonBattle(ScriptState& state, uint32_t idRole, uint32_t idInstance) {
    uint32_t idMonster = 0;
    for (const std::vector<std::string>& row : readCsv("instance.csv"))
        if (row.size() > 13 && static_cast<uint32_t>(toInt(row[0])) == idInstance)
            idMonster = static_cast<uint32_t>(toInt(row[13]));
    FightSide monster;
    if (!monsterSide(idMonster, &monster)) monsterSide(kSampleMonster, &monster);
    return roleBattle(state, idRole, monster, kBattleTypeDungeon, idInstance);
}

std::vector<uint8_t> ladderRevealBody(uint32_t unNow, const ScriptState::Ladder& ladder, const SampleChallenger& c) {
    BodyWriter w = ladderHead(6, unNow, ladder, ladder.nGroup, c.id, 1);
    writeLadderFighter(w, c, 1, ladder.nGroup, true);
    return w.take();
}

// One 168-byte fight record, the role attacking.
std::vector<uint8_t> ladderLogRecord(uint32_t unTime, int64_t i64Battle, uint32_t idRole, int32_t nGroup,
                                     const SampleChallenger& c, bool bWin, int16_t sScore, int16_t sFightScore) {
    BodyWriter w;
    w.u32(bWin ? idRole : c.id).u32(unTime).i64(i64Battle).u32(idRole).u32(1001).text("Hero", 32);
    w.i16(static_cast<int16_t>(nGroup)).i16(sScore).i16(sFightScore).zeros(2);
    w.u32(c.id).u32(c.lookface).text(c.pszName, 32);
    w.i16(static_cast<int16_t>(nGroup)).i16(static_cast<int16_t>(-sScore)).i16(0).zeros(2).zeros(56);
    return w.take();
}

// The log in frames of at most six records, as the client collects it.
std::vector<Step> ladderHistorySteps(const ScriptState::Ladder& ladder) {
    constexpr size_t kPerFrame = 6;
    std::vector<Step> steps;
    for (size_t nFirst = 0; nFirst == 0 || nFirst < ladder.vecLog.size(); nFirst += kPerFrame) {
        const size_t nCount = ladder.vecLog.size() - nFirst < kPerFrame ? ladder.vecLog.size() - nFirst : kPerFrame;
        BodyWriter w;
        w.i16(1).i16(0).i8(0).i8(0).i16(static_cast<int16_t>(nCount));
        std::vector<uint8_t> body = w.take();
        for (size_t i = 0; i < nCount; ++i)
            body.insert(body.end(), ladder.vecLog[nFirst + i].begin(), ladder.vecLog[nFirst + i].end());
        steps.push_back(frame(kTypeLadderHistory, std::move(body)));
    }
    return steps;
}

std::vector<Step> onInstanceInfo(ScriptState& state, const ClientFrame& request) {
    const int16_t sAction = request.action();
    const uint32_t unNow = state.now();
    const uint32_t idInstance = static_cast<uint32_t>(readI32(request.body, 4));
    switch (sAction) {
        case 2: {  // the boss fight: the instance's record, then the battle against the pass's monster
            std::vector<Step> steps = {frame(kTypeInstanceInfo, instanceInfoBody(2, 0, idInstance, unNow, 0, 0))};
            for (Step& step : recordedBattleSteps(dungeonBattle(state, state.roleOf(request.nLink), idInstance)))
                steps.push_back(std::move(step));
            return steps;
        }
        case 3:  // start exploring
            return {frame(kTypeInstanceInfo, instanceInfoBody(3, 0, idInstance, unNow, 0))};
        case 4: {  // collect the exploration awards
            BodyWriter w;
            w.i32(1).i32(0).i32(0).i32(1).u32(kSearchingAwardType).i64(kSearchingAwardCount);
            return {frame(kTypeAwardHint, w.take()),
                    frame(kTypeInstanceInfo, instanceInfoBody(4, 0, idInstance, unNow, 0))};
        }
        case 5:  // buy exploration slots
            return {frame(kTypeInstanceInfo, instanceInfoBody(5, 0, 0, unNow, 0))};
        default:
            return {};
    }
}

std::vector<Step> onSmelt(ScriptState& state, const ClientFrame& request) {
    const uint32_t unNow = state.now();
    switch (request.action()) {
        case 2:  // start
            return {frame(kTypeSmelt, smeltBody(2, unNow, unNow + kSmeltRunSeconds,
                                                static_cast<uint32_t>(readI32(request.body, 12)),
                                                static_cast<uint32_t>(readI32(request.body, 16))))};
        case 3:  // collect
            return {frame(kTypeSmelt, smeltBody(3, 0, 0, 0, 0))};
        case 5:  // finish now
            return {frame(kTypeSmelt, smeltBody(1, unNow - kSmeltRunSeconds, unNow, kSmeltTemp, kSmeltOre))};
        default:
            return {};
    }
}

std::vector<Step> onChallenge(ScriptState& state, const ClientFrame& request) {
    const uint32_t unNow = state.now();
    const int32_t nParam = readI32(request.body, 4);
    switch (request.action()) {
        case 1:
            return {frame(kTypeChallenge, dailyListBody(unNow))};
        case 2:
            return {frame(kTypeChallenge, challengeBody(2, nParam, 0, 0, 0, false))};
        default:
            return {};
    }
}

// The role's ladder standing, made on first use with one sample fight in its log.
ScriptState::Ladder& ladderOf(ScriptState& state, uint32_t idRole) {
    auto it = state.mapRoleLadder.find(idRole);
    if (it != state.mapRoleLadder.end()) return it->second;
    ScriptState::Ladder& ladder = state.mapRoleLadder[idRole];
    ladder.vecLog.push_back(ladderLogRecord(state.now() - 3600, 8001, idRole, ladder.nGroup, kChallengers[0], true, 20, -1));
    return ladder;
}

// The group whose score range holds the score (ladder_group_type: 0..999, 1000..1999, 2000 up).
int32_t ladderGroupOf(int32_t nScore) { return nScore < 1000 ? 1 : (nScore < 2000 ? 2 : 3); }

// A ladder fight: the role beats the two weaker sample players and loses to the strongest. The
// battle, then the new standing, and a group-change notice when the score left the group.
std::vector<Step> onLadderFight(ScriptState& state, const ClientFrame& request) {
    const uint32_t idRole = state.roleOf(request.nLink);
    ScriptState::Ladder& ladder = ladderOf(state, idRole);
    const SampleChallenger* pTarget = findChallenger(static_cast<uint32_t>(readI32(request.body, 32)));
    if (!pTarget || ladder.nFightScore <= 0) return {};
    const int64_t i64Battle = 8000 + static_cast<int64_t>(ladder.vecLog.size()) + 1;
    const RecordedBattle battle = roleBattle(state, idRole, ladderSide(*pTarget), kBattleTypeLadder,
                                             static_cast<uint32_t>(i64Battle));
    logBattle(state, idRole, i64Battle, battle);
    const bool bWin = battle.last.idUser == idRole;
    const int16_t sChange = bWin ? kLadderWinScore : static_cast<int16_t>(-kLadderWinScore);
    ladder.nScore = ladder.nScore + sChange < 0 ? 0 : ladder.nScore + sChange;
    ladder.nFightScore -= 1;
    ladder.vecLog.insert(ladder.vecLog.begin(),
                         ladderLogRecord(state.now(), i64Battle, idRole, ladder.nGroup, *pTarget, bWin, sChange, -1));
    ladder.setRevealed.erase(pTarget->id);

    std::vector<Step> steps;
    for (Step& step : recordedBattleSteps(battle)) steps.push_back(std::move(step));
    const int32_t nNewGroup = ladderGroupOf(ladder.nScore);
    if (nNewGroup != ladder.nGroup) {
        ladder.nGroup = nNewGroup;
        steps.push_back(frame(kTypeLadder, ladderBody(5, state.now(), ladder)));
    }
    steps.push_back(frame(kTypeLadder, ladderBody(4, state.now(), ladder)));
    return steps;
}

// A reveal costs the premium currency the client shows (config value 56).
std::vector<Step> onLadderReveal(ScriptState& state, const ClientFrame& request) {
    const uint32_t idRole = state.roleOf(request.nLink);
    ScriptState::Ladder& ladder = ladderOf(state, idRole);
    const SampleChallenger* pTarget = findChallenger(static_cast<uint32_t>(readI32(request.body, 32)));
    if (!pTarget) return {};  // not an offered opponent
    int64_t& i64Vas = state.moneyOf(idRole)[kMoneyVas];
    if (ladder.setRevealed.count(pTarget->id) == 0) {
        if (i64Vas < kLadderRevealCost) return {};
        i64Vas -= kLadderRevealCost;
        ladder.setRevealed.insert(pTarget->id);
    }
    return {moneyFrame(state, idRole, {kMoneyVas}), frame(kTypeLadder, ladderRevealBody(state.now(), ladder, *pTarget))};
}

std::vector<Step> onLadder(ScriptState& state, const ClientFrame& request) {
    const uint32_t unNow = state.now();
    ScriptState::Ladder& ladder = ladderOf(state, state.roleOf(request.nLink));
    switch (request.action()) {
        case 1:
            return {frame(kTypeLadder, ladderBody(1, unNow, ladder))};
        case 2:
            return {frame(kTypeLadder, ladderEnemyBody(unNow, ladder))};
        case 3:
            return {frame(kTypeLadder, ladderToplistBody(unNow, ladder, readI32(request.body, 16)))};
        case 4:
            return onLadderFight(state, request);
        case 6:
            return onLadderReveal(state, request);
        default:
            return {};
    }
}

}  // namespace

void installGameModesScript(ScriptedServer& server, const std::shared_ptr<ScriptState>& pState) {
    pState->addQueryData(kQueryTmpData, [](ScriptState& state, const ClientFrame&, uint32_t, std::vector<Step>& steps) {
        const uint32_t unNow = state.now();
        steps.push_back(frame(kTypeSmelt, smeltBody(1, unNow - 600, unNow - 600 + kSmeltRunSeconds, kSmeltTemp, kSmeltOre)));
    });
    pState->addQueryData(kQueryTask, [](ScriptState& state, const ClientFrame&, uint32_t, std::vector<Step>& steps) {
        steps.push_back(frame(kTypeChallenge, dailyListBody(state.now())));
    });
    pState->addQueryData(kQueryInstanceList,
                         [](ScriptState& state, const ClientFrame&, uint32_t, std::vector<Step>& steps) {
                             steps.push_back(frame(kTypeInstanceList, instanceListBody()));
                             steps.push_back(frame(kTypeInstanceInfo, instanceInfoBody(1, 0, kExploredInstance,
                                                                                       state.now(), kSearchingCount)));
                         });
    pState->addQueryData(kQueryLoginFinish,
                         [](ScriptState& state, const ClientFrame&, uint32_t idRole, std::vector<Step>& steps) {
                             steps.push_back(frame(kTypeLadder, ladderBody(1, state.now(), ladderOf(state, idRole))));
                         });

    server.answer(kTypeInstanceInfo, kAnyAction, [pState](const ClientFrame& f) { return onInstanceInfo(*pState, f); });
    server.answer(kTypeSmelt, kAnyAction, [pState](const ClientFrame& f) { return onSmelt(*pState, f); });
    server.answer(kTypeChallenge, kAnyAction, [pState](const ClientFrame& f) { return onChallenge(*pState, f); });
    server.answer(kTypeLadder, kAnyAction, [pState](const ClientFrame& f) { return onLadder(*pState, f); });
    server.answer(kTypeLadderHistory, 1, [pState](const ClientFrame& f) {
        return ladderHistorySteps(ladderOf(*pState, pState->roleOf(f.nLink)));
    });
}

bool dailyOpponentSide(uint32_t idUser, FightSide* pSide) {
    const SampleChallenger* p = findChallenger(idUser);
    if (!p) return false;
    *pSide = playerSide(p->id, p->pszName, p->lookface, p->i64Score);
    return true;
}

}  // namespace gameserver
