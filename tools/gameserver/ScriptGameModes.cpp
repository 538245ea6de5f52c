// The default script's game modes: the dungeon list and exploration, the smelting furnace with
// its monsters and boss kills, the daily and world challenges with the world log, and the ladder
// (the world boss answers from ScriptWorldBoss.cpp). Login brings each mode's data with the query
// whose step clears it; the lists and actions of the mode screens are answered with the same
// sample records.
#include <string>
#include <utility>
#include <vector>

#include "gameserver/RecordedBattle.h"
#include "gameserver/ScriptAreas.h"

namespace gameserver {

namespace {

constexpr uint16_t kTypeSmelt = 5008;
constexpr uint16_t kTypeSmeltMonster = 5009;
constexpr uint16_t kTypeSmeltBossKill = 5020;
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

// The sample furnace: recipe 1 with 5 ore, and two monsters.
constexpr uint32_t kSmeltTemp = 1;
constexpr uint32_t kSmeltOre = 5;
constexpr uint32_t kSmeltRunSeconds = 1500;
constexpr uint32_t kSoldierType = 200001;
constexpr uint32_t kBossType = 211001;

// The sample ladder.
constexpr int32_t kLadderGroup = 2;
constexpr int32_t kSeasonSeconds = 7 * 86400;

struct SampleChallenger {
    uint32_t id;
    uint32_t lookface;
    const char* pszName;
    int64_t i64Score;
    int32_t nRank;
};
const SampleChallenger kChallengers[] = {
    {200101, 1001, "Ash", 3800, 148},
    {200102, 2001, "Birch", 4100, 149},
    {200103, 3001, "Cedar", 4500, 151},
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

std::vector<uint8_t> smeltMonsterBody(uint32_t unNow) {
    BodyWriter w;
    w.i16(1).i16(2);
    w.i64(1).u32(kSoldierType).u32(unNow + 3600).u32(unNow - 60).i32(0).i32(800);
    w.i64(2).u32(kBossType).u32(unNow + 7200).u32(unNow - 60).i32(1).i32(2400);
    return w.take();
}

std::vector<uint8_t> smeltBossKillBody() {
    BodyWriter w;
    w.i16(1).i16(1).u32(kBossType).zeros(12).text("Rover", 48);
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

void writeLadderFighter(BodyWriter& w, const SampleChallenger& c, int32_t nRank) {
    w.u32(c.id).u32(c.lookface).i32(static_cast<int32_t>(c.i64Score)).text(c.pszName, 32);
    w.i32(kLadderGroup).i32(1200).i32(100).i32(80).i32(5).i32(5).i32(5).i32(0).zeros(4).i32(nRank).i16(0);
    for (int i = 0; i < 25; ++i) w.i16(static_cast<int16_t>(i < 3 ? c.lookface : 0));
}

std::vector<uint8_t> ladderBody(int16_t sAction, uint32_t unNow, bool bRecords) {
    BodyWriter w;
    w.i16(sAction).i16(0).i32(1).i32(static_cast<int32_t>(unNow) - 86400);
    w.i32(static_cast<int32_t>(unNow) + kSeasonSeconds).i32(kLadderGroup).i32(1100).i32(30).i32(1);
    w.u32(0).zeros(4);
    const int32_t nCount = bRecords ? static_cast<int32_t>(sizeof(kChallengers) / sizeof(kChallengers[0])) : 0;
    w.i32(nCount);
    for (int32_t i = 0; i < nCount; ++i) writeLadderFighter(w, kChallengers[i], i + 1);
    return w.take();
}

std::vector<uint8_t> ladderRevealBody(uint32_t unNow, uint32_t idUser) {
    BodyWriter w;
    w.i16(6).i16(0).i32(1).i32(static_cast<int32_t>(unNow) - 86400);
    w.i32(static_cast<int32_t>(unNow) + kSeasonSeconds).i32(kLadderGroup).i32(1100).i32(30).i32(1);
    w.u32(idUser).zeros(4).i32(1);
    for (const SampleChallenger& c : kChallengers) {
        if (c.id != idUser) continue;
        BodyWriter fighter;
        writeLadderFighter(fighter, c, 1);
        std::vector<uint8_t> bytes = fighter.take();
        bytes[72] = 1;  // revealed
        std::vector<uint8_t> body = w.take();
        body.insert(body.end(), bytes.begin(), bytes.end());
        return body;
    }
    return {};
}

std::vector<uint8_t> ladderHistoryBody(uint32_t unNow) {
    BodyWriter w;
    w.i16(1).i16(0).i8(0).i8(0).i16(1);
    w.u32(100001).u32(unNow - 3600).i64(8001).u32(100001).u32(1001).text("Hero", 32).i16(kLadderGroup).i16(20).i16(5);
    w.zeros(2).u32(kChallengers[0].id).u32(kChallengers[0].lookface).text(kChallengers[0].pszName, 32);
    w.i16(kLadderGroup).i16(-20).i16(0).zeros(2).zeros(56);
    return w.take();
}

std::vector<Step> onInstanceInfo(ScriptState& state, const ClientFrame& request) {
    const int16_t sAction = request.action();
    const uint32_t unNow = state.now();
    const uint32_t idInstance = static_cast<uint32_t>(readI32(request.body, 4));
    switch (sAction) {
        case 2: {  // the boss fight: the instance's record, then the battle, which the player wins
            std::vector<Step> steps = {frame(kTypeInstanceInfo, instanceInfoBody(2, 0, idInstance, unNow, 0, 0))};
            for (Step& step : recordedBattleSteps(recordedDungeonBattle(state.roleOf(request.nLink), true)))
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

std::vector<Step> onLadder(ScriptState& state, const ClientFrame& request) {
    const uint32_t unNow = state.now();
    const int16_t sAction = request.action();
    switch (sAction) {
        case 1:
        case 4:
            return {frame(kTypeLadder, ladderBody(sAction, unNow, false))};
        case 2:
        case 3:
            return {frame(kTypeLadder, ladderBody(sAction, unNow, true))};
        case 6: {
            std::vector<uint8_t> body = ladderRevealBody(unNow, static_cast<uint32_t>(readI32(request.body, 32)));
            if (body.empty()) return {};  // not an offered opponent
            return {frame(kTypeLadder, std::move(body))};
        }
        default:
            return {};
    }
}

}  // namespace

void installGameModesScript(ScriptedServer& server, const std::shared_ptr<ScriptState>& pState) {
    pState->addQueryData(kQueryTmpData, [](ScriptState& state, const ClientFrame&, uint32_t, std::vector<Step>& steps) {
        const uint32_t unNow = state.now();
        steps.push_back(frame(kTypeSmelt, smeltBody(1, unNow - 600, unNow - 600 + kSmeltRunSeconds, kSmeltTemp, kSmeltOre)));
        steps.push_back(frame(kTypeSmeltMonster, smeltMonsterBody(unNow)));
        steps.push_back(frame(kTypeSmeltBossKill, smeltBossKillBody()));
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
                         [](ScriptState& state, const ClientFrame&, uint32_t, std::vector<Step>& steps) {
                             steps.push_back(frame(kTypeLadder, ladderBody(1, state.now(), false)));
                         });

    server.answer(kTypeInstanceInfo, kAnyAction, [pState](const ClientFrame& f) { return onInstanceInfo(*pState, f); });
    server.answer(kTypeSmelt, kAnyAction, [pState](const ClientFrame& f) { return onSmelt(*pState, f); });
    server.answer(kTypeChallenge, kAnyAction, [pState](const ClientFrame& f) { return onChallenge(*pState, f); });
    server.answer(kTypeLadder, kAnyAction, [pState](const ClientFrame& f) { return onLadder(*pState, f); });
    server.answer(kTypeLadderHistory, 1,
                  [pState](const ClientFrame&) { return std::vector<Step>{frame(kTypeLadderHistory, ladderHistoryBody(pState->now()))}; });
}

}  // namespace gameserver
