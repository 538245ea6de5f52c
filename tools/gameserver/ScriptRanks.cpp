// The default script's achievements and rankings: each role's achievement progress and claims
// (a claim is granted once, when the progress reaches the step, and pays its currency), the GM
// console's "progress KIND N" that sets a kind's progress, and the top lists of the role's own
// server and of all servers, one page of ten players at a time.
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>

#include "gameserver/BattleRules.h"
#include "gameserver/ScriptAreas.h"

namespace gameserver {

namespace {

constexpr uint16_t kTypeMask = 5105;
constexpr uint16_t kTypeAchivement = 5117;
constexpr uint16_t kTypeToplist = 5119;
constexpr int16_t kQueryMask = 102;
constexpr int16_t kQueryAchivement = 115;
constexpr int32_t kMaskProgress = 2;
constexpr uint32_t kLasting = 0xFFFFFFFFu;
constexpr int16_t kActionClaim = 3;

// The progress of the kinds the sample tables give a mask (type_transform.csv (1, kind)):
// dungeon clears, cards, challenge wins, login days, the furthest dungeon and the debug kind.
struct Progress {
    int32_t nKind;
    uint32_t unMask;
    int64_t i64Start;
};
const Progress kProgress[] = {{1, 100, 3},       {2, 998, 12},    {3, 30003, 3},
                              {4, 30004, 1},     {14, 30014, 10012}, {20, 30020, 1}};

// One step of achivement_type.csv.
struct AchivementStep {
    int32_t nKind = 0;
    int64_t i64Need = 0;
    int32_t nAwardType = 0;
    int64_t i64AwardNum = 0;
};

const std::map<int32_t, AchivementStep>& achivementSteps() {
    static const std::map<int32_t, AchivementStep> s_mapStep = [] {
        std::map<int32_t, AchivementStep> map;
        for (const std::vector<std::string>& row : readCsv("achivement_type.csv")) {
            if (row.size() < 6) continue;
            AchivementStep step;
            step.nKind = static_cast<int32_t>(toInt(row[1]));
            step.i64Need = toInt(row[3]);
            step.nAwardType = static_cast<int32_t>(toInt(row[4]));
            step.i64AwardNum = toInt(row[5]);
            map[static_cast<int32_t>(toInt(row[0]))] = step;
        }
        return map;
    }();
    return s_mapStep;
}

struct RoleRanks {
    std::set<int32_t> setTaken = {1};
    std::map<int32_t, int64_t> mapProgress;  // kind -> progress
};

// The lists: own server 1 (power) and 2 (level), all servers 101 (power); how many players
// each ranks and where the role stands (0: not ranked).
struct RankList {
    int32_t nType;
    int32_t nLength;
    int32_t nRoleRank;
    int64_t i64Top;
};
// The power lists are scaled to what a new role's cards give, so that it stands among them.
const RankList kLists[] = {{1, 25, 7, 460}, {2, 12, 0, 60}, {101, 40, 18, 610}};

// The players the social area knows (their teams answer the details query); other ranks are
// filled with names made up from the rank.
struct Ranked {
    uint32_t idUser;
    uint32_t unLookface;
    const char* pszName;
};
const Ranked kRanked[] = {{200001, 1001, "Ann"}, {200002, 2001, "Bo"}, {200003, 3001, "Cy"},
                          {200004, 1001, "Di"},  {200005, 2001, "Ed"}};

int64_t valueAt(const RankList& list, int32_t nRank) {
    const int64_t i64Step = list.i64Top / (list.nLength + 1);
    return list.i64Top - i64Step * (nRank - 1);
}

void writeEntry(BodyWriter& w, uint32_t idUser, uint32_t unLookface, int32_t nRank, int64_t i64Value,
                const std::string& strName, int32_t nType) {
    const int32_t nServer = 1;
    w.u32(idUser).u32(unLookface).i32(nRank).i32(nServer).i64(i64Value).text(strName, 32).i32(nType);
}

void writeOwn(BodyWriter& w, ScriptState& state, uint32_t idRole, const RankList& list) {
    // In a power list the role stands with the power its cards give (the same figure every
    // answer carries), at the first rank it would reach, or unranked. Elsewhere its value is
    // what its rank holds, or below the last rank.
    int32_t nRank = list.nRoleRank;
    int64_t i64Value = nRank > 0 ? valueAt(list, nRank) : valueAt(list, list.nLength + 1) / 2;
    if (list.nType == 1 || list.nType == 101) {
        i64Value = rolePower(state, idRole);
        nRank = 0;
        for (int32_t n = 1; n <= list.nLength && nRank == 0; ++n)
            if (valueAt(list, n) <= i64Value) nRank = n;
    }
    writeEntry(w, idRole, 0, nRank, i64Value, state.player.strRoleName, list.nType);
}

// The role first, then the players from start rank + 1, ten at most.
Step pageFrame(ScriptState& state, uint32_t idRole, const RankList& list, int32_t nStart) {
    BodyWriter rows;
    int16_t sCount = 1;
    writeOwn(rows, state, idRole, list);
    for (int32_t nRank = nStart + 1; nRank <= list.nLength && nRank <= nStart + 10; ++nRank, ++sCount) {
        const size_t i = static_cast<size_t>(nRank - 1);
        if (i < sizeof(kRanked) / sizeof(kRanked[0]))
            writeEntry(rows, kRanked[i].idUser, kRanked[i].unLookface, nRank, valueAt(list, nRank), kRanked[i].pszName,
                       list.nType);
        else
            writeEntry(rows, 300000u + static_cast<uint32_t>(nRank), 1001 + static_cast<uint32_t>(nRank % 3) * 1000,
                       nRank, valueAt(list, nRank), "Player " + std::to_string(nRank), list.nType);
    }
    BodyWriter w;
    w.i16(1).i16(0).i16(1).i16(sCount).i32(list.nType).i32(nStart);
    std::vector<uint8_t> body = w.take();
    std::vector<uint8_t> tail = rows.take();
    body.insert(body.end(), tail.begin(), tail.end());
    return frame(kTypeToplist, body);
}

// The role's entry in every list of one side: own server (action 2) or all servers (action 3).
Step summaryFrame(ScriptState& state, uint32_t idRole, int16_t sAction) {
    const bool bCross = sAction == 3;
    BodyWriter rows;
    int16_t sCount = 0;
    for (const RankList& list : kLists) {
        if ((list.nType > 100) != bCross) continue;
        writeOwn(rows, state, idRole, list);
        ++sCount;
    }
    BodyWriter w;
    w.i16(sAction).i16(0).i16(1).i16(sCount).i32(0).i32(0);
    std::vector<uint8_t> body = w.take();
    std::vector<uint8_t> tail = rows.take();
    body.insert(body.end(), tail.begin(), tail.end());
    return frame(kTypeToplist, body);
}

Step progressFrame(int32_t nKind, int64_t i64Progress) {
    BodyWriter w;
    w.i32(1);
    for (const Progress& p : kProgress)
        if (p.nKind == nKind) w.i32(kMaskProgress).u32(p.unMask).u32(kLasting).i64(i64Progress);
    return frame(kTypeMask, w.take());
}

std::vector<uint8_t> claimAnswer(int16_t sResult, int32_t idAchivement) {
    BodyWriter w;
    w.i16(kActionClaim).i16(sResult).i32(idAchivement);
    return w.take();
}

}  // namespace

void installRanksScript(ScriptedServer& server, const std::shared_ptr<ScriptState>& pState) {
    auto pRoles = std::make_shared<std::map<uint32_t, RoleRanks>>();
    // What the query-data callbacks keep must not hold the script state (it holds them).
    auto ranksOf = [pRoles](uint32_t idRole) -> RoleRanks& {
        RoleRanks& role = (*pRoles)[idRole];
        if (role.mapProgress.empty())
            for (const Progress& p : kProgress) role.mapProgress[p.nKind] = p.i64Start;
        return role;
    };

    // Login: the progress of every kind and the taken awards.
    pState->addQueryData(kQueryMask, [ranksOf](ScriptState&, const ClientFrame&, uint32_t idRole,
                                                std::vector<Step>& steps) {
        const RoleRanks& role = ranksOf(idRole);
        BodyWriter w;
        w.i32(static_cast<int32_t>(sizeof(kProgress) / sizeof(kProgress[0])));
        for (const Progress& p : kProgress)
            w.i32(kMaskProgress).u32(p.unMask).u32(kLasting).i64(role.mapProgress.at(p.nKind));
        steps.push_back(frame(kTypeMask, w.take()));
    });
    pState->addQueryData(kQueryAchivement, [ranksOf](ScriptState&, const ClientFrame&, uint32_t idRole,
                                                      std::vector<Step>& steps) {
        const RoleRanks& role = ranksOf(idRole);
        BodyWriter w;
        w.i16(1).i16(0).i16(1).i16(static_cast<int16_t>(role.setTaken.size()));
        for (int32_t idAchivement : role.setTaken) w.i32(idAchivement).i32(1);
        steps.push_back(frame(kTypeAchivement, w.take()));
    });

    // A claim: granted once, when the kind's progress has reached the step; a currency award is
    // paid to the role.
    server.answer(kTypeAchivement, kActionClaim, [pState, ranksOf](const ClientFrame& request) -> std::vector<Step> {
        const uint32_t idRole = pState->roleOf(request.nLink);
        RoleRanks& role = ranksOf(idRole);
        const int32_t idAchivement = readI32(request.body, 4);
        const auto& mapStep = achivementSteps();
        auto iter = mapStep.find(idAchivement);
        if (iter == mapStep.end() || role.setTaken.count(idAchivement) ||
            role.mapProgress[iter->second.nKind] < iter->second.i64Need)
            return {frame(kTypeAchivement, claimAnswer(1, idAchivement))};
        role.setTaken.insert(idAchivement);
        const AchivementStep& step = iter->second;
        std::vector<Step> steps;
        if (step.nAwardType >= 100 && step.nAwardType <= 999 && (step.nAwardType < 901 || step.nAwardType > 919)) {
            pState->moneyOf(idRole)[step.nAwardType] += step.i64AwardNum;
            steps.push_back(moneyFrame(*pState, idRole, {step.nAwardType}));
        }
        steps.push_back(frame(kTypeAchivement, claimAnswer(0, idAchivement)));
        return steps;
    });

    // "progress 3 5": kind 3 stands at 5; the client counts the kind again.
    pState->mapConsole["progress"] = [ranksOf](ScriptState&, uint32_t idRole, const std::string& strArgs) {
        std::istringstream in(strArgs);
        int32_t nKind = 0;
        int64_t i64Progress = 0;
        if (!(in >> nKind >> i64Progress)) return std::vector<Step>{};
        RoleRanks& role = ranksOf(idRole);
        if (!role.mapProgress.count(nKind)) return std::vector<Step>{};
        role.mapProgress[nKind] = i64Progress;
        BodyWriter w;
        w.i16(2).i16(0).i32(nKind);
        return std::vector<Step>{progressFrame(nKind, i64Progress), frame(kTypeAchivement, w.take())};
    };

    // Rankings: a page of one list, or the role's entries in every list of one side.
    server.answer(kTypeToplist, kAnyAction, [pState](const ClientFrame& request) -> std::vector<Step> {
        const uint32_t idRole = pState->roleOf(request.nLink);
        const int16_t sAction = static_cast<int16_t>(request.action());
        if (sAction == 2 || sAction == 3) return {summaryFrame(*pState, idRole, sAction)};
        if (sAction != 1) return {};
        const int32_t nType = readI32(request.body, 8);
        const int32_t nStart = readI32(request.body, 12);
        for (const RankList& list : kLists)
            if (list.nType == nType && nStart >= 0 && nStart < list.nLength)
                return {pageFrame(*pState, idRole, list, nStart)};
        return {};
    });
}

}  // namespace gameserver
