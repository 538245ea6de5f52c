// The world challenge: each role's world rank among sample players, the opponents just above it,
// ten free fights a day with a two-minute cooldown, more bought with premium currency at a price
// that doubles with each one, the ranking, and the log of world fights with its seen flags. A
// world fight is won: the role takes the opponent's rank when it is the better one.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "gameserver/DefaultScript.h"
#include "gameserver/BattleRules.h"
#include "gameserver/RecordedBattle.h"
#include "gameserver/ScriptAreas.h"

namespace gameserver {

namespace {
constexpr uint16_t kTypeSmallAction = 5003;
constexpr uint16_t kTypeMask = 5105;
constexpr uint16_t kTypeChallenge = 5113;
constexpr uint16_t kTypeChallengeLog = 5118;
constexpr int16_t kQueryMask = 102;
constexpr int16_t kQueryTask = 106;
constexpr int16_t kActionRankList = 3;
constexpr int16_t kActionWorldList = 4;
constexpr int16_t kActionWorldFight = 5;
constexpr int16_t kActionBuyFight = 5;
constexpr int16_t kLogList = 1;
constexpr int16_t kLogNew = 2;
constexpr int16_t kLogView = 3;
constexpr int16_t kLogFresh = 1;
constexpr uint32_t kBattleTypeWorld = 4;

constexpr int32_t kMaskDaily = 3;
constexpr uint32_t kMaskFightsMade = 40002;
constexpr uint32_t kMaskFightsBought = 40005;
constexpr int32_t kMoneyVas = 998;
constexpr int32_t kFreeFights = 10;
constexpr uint32_t kCooldownSeconds = 120;
constexpr int64_t kBasePrice = 10;
constexpr int32_t kMaxDoublings = 6;
constexpr int32_t kStartRank = 150;
constexpr int32_t kOpponents = 3;
constexpr int32_t kRankListSize = 10;
constexpr int64_t kReplayBase = 7000;
constexpr size_t kMaxLogEntries = 7;  // what one 5118 frame holds

// The players of the sample world, by rank: a name and look drawn from the rank itself.
const char* const kNames[] = {"Ash", "Birch", "Cedar", "Dune", "Elm", "Fern", "Gale", "Holly", "Iris", "Jade"};
const uint32_t kLooks[] = {1001, 2001, 3001};

struct LogEntry {
    int64_t i64Id = 0;
    uint32_t unTime = 0;
    std::string strOpponent;
    uint32_t unOpponentLook = 0;
    int32_t nOldRank = 0;
    int32_t nNewRank = 0;
    bool bDefended = false;  // the opponent attacked the role
    bool bAtkerWon = true;
    bool bViewed = false;
    int64_t i64OpponentPower = 0;  // 0: the power of the new rank's player
};

struct WorldRole {
    int32_t nRank = kStartRank;
    uint32_t unLastFight = 0;
    int32_t nDay = 0;  // the day the counters below belong to
    int64_t i64Made = 0;
    int64_t i64Bought = 0;
    std::vector<LogEntry> log;  // oldest first
};
using WorldRoles = std::map<uint32_t, WorldRole>;

uint32_t nextMidnight(const ScriptState& state) { return (state.now() / kSecondsPerDay + 1) * kSecondsPerDay; }

std::string nameOfRank(int32_t nRank);
uint32_t lookOfRank(int32_t nRank);

// A new role's log: one attack it held off and, before that, one that cost it a place.
std::vector<LogEntry> sampleLog(uint32_t unNow) {
    LogEntry held;
    held.i64Id = 2;
    held.unTime = unNow - 600;
    held.strOpponent = nameOfRank(kStartRank + 2);
    held.unOpponentLook = lookOfRank(kStartRank + 2);
    held.nOldRank = held.nNewRank = kStartRank;
    held.bDefended = true;
    held.bAtkerWon = false;
    LogEntry lost = held;
    lost.i64Id = 1;
    lost.unTime = unNow - 3600;
    lost.nOldRank = kStartRank - 1;
    lost.bAtkerWon = true;
    return {lost, held};
}

// The role's world state, its day counters started again on a new day.
WorldRole& roleOf(ScriptState& state, WorldRoles& roles, uint32_t idRole) {
    auto it = roles.find(idRole);
    if (it == roles.end()) {
        it = roles.emplace(idRole, WorldRole{}).first;
        it->second.log = sampleLog(state.now());
    }
    WorldRole& role = it->second;
    if (role.nDay != state.today()) {
        role.nDay = state.today();
        role.i64Made = 0;
        role.i64Bought = 0;
    }
    return role;
}

std::string nameOfRank(int32_t nRank) {
    return std::string(kNames[static_cast<size_t>(nRank) % (sizeof(kNames) / sizeof(kNames[0]))]) + " " +
           std::to_string(nRank);
}
uint32_t lookOfRank(int32_t nRank) { return kLooks[static_cast<size_t>(nRank) % (sizeof(kLooks) / sizeof(kLooks[0]))]; }
uint32_t idOfRank(int32_t nRank) { return 300000u + static_cast<uint32_t>(nRank); }
// Powers near a new role's at its starting rank, growing toward the top.
int64_t scoreOfRank(int32_t nRank) { return 55000 / (nRank + 9); }

RoleInfo roleInfo(ScriptState& state, int nLink, uint32_t idRole) {
    RoleInfo info;
    info.idRole = idRole;
    info.strName = "Hero";
    info.nLookface = static_cast<int32_t>(kLooks[0]);
    if (Account* pAccount = state.accountOf(nLink))
        for (const RoleInfo& role : pAccount->vecRole)
            if (role.idRole == idRole) info = role;
    info.i64Power = rolePower(state, idRole);
    return info;
}

void writeChallenger(BodyWriter& w, int32_t nRank) {
    w.u32(idOfRank(nRank)).u32(lookOfRank(nRank)).text(nameOfRank(nRank), 32).i64(scoreOfRank(nRank)).i32(nRank).i32(0);
}

Step challengeFrame(int16_t sAction, int16_t sResult, int32_t nData1, int32_t nData2, const std::vector<int32_t>& ranks) {
    BodyWriter w;
    w.i16(sAction).i16(sResult).i32(0).i32(nData1).i32(nData2).i32(0).i32(static_cast<int32_t>(ranks.size()));
    for (int32_t nRank : ranks) writeChallenger(w, nRank);
    return frame(kTypeChallenge, w.take());
}

Step maskFrame(const ScriptState& state, const WorldRole& role) {
    BodyWriter w;
    w.i32(2);
    w.i32(kMaskDaily).u32(kMaskFightsMade).u32(nextMidnight(state)).i64(role.i64Made);
    w.i32(kMaskDaily).u32(kMaskFightsBought).u32(nextMidnight(state)).i64(role.i64Bought);
    return frame(kTypeMask, w.take());
}

// One 132-byte log record: the role is the user side.
void writeLogEntry(BodyWriter& w, const RoleInfo& self, const LogEntry& entry) {
    w.i64(entry.i64Id).i32(entry.bDefended ? 1 : 0).zeros(4).u32(static_cast<uint32_t>(self.nLookface)).text(self.strName, 32);
    w.i64(self.i64Power).zeros(4).u32(entry.unOpponentLook).text(entry.strOpponent, 32);
    w.i64(entry.i64OpponentPower ? entry.i64OpponentPower : scoreOfRank(entry.nNewRank)).i32(entry.nOldRank).i32(entry.nNewRank).u32(entry.unTime);
    w.i16(entry.bViewed ? 1 : 0).i16(entry.bAtkerWon ? 1 : 0).i64(kReplayBase + entry.i64Id);
}

Step logListFrame(const RoleInfo& self, const WorldRole& role) {
    const size_t nFirst = role.log.size() > kMaxLogEntries ? role.log.size() - kMaxLogEntries : 0;
    BodyWriter w;
    w.i16(kLogList).i16(kLogFresh).i16(0).i16(static_cast<int16_t>(role.log.size() - nFirst));
    for (size_t i = nFirst; i < role.log.size(); ++i) writeLogEntry(w, self, role.log[i]);
    return frame(kTypeChallengeLog, w.take());
}

int32_t fightsLeft(const WorldRole& role) { return static_cast<int32_t>(kFreeFights + role.i64Bought - role.i64Made); }

std::vector<int32_t> opponentsOf(int32_t nRank) {
    std::vector<int32_t> ranks;
    for (int32_t r = std::max(1, nRank - kOpponents); r < nRank; ++r) ranks.push_back(r);
    if (ranks.empty()) ranks = {2, 3, 4};  // the first sees those below
    return ranks;
}

std::vector<Step> onWorldList(ScriptState& state, WorldRoles& roles, const ClientFrame& request) {
    const WorldRole& role = roleOf(state, roles, state.roleOf(request.nLink));
    return {challengeFrame(kActionWorldList, 0, role.nRank, static_cast<int32_t>(role.unLastFight), opponentsOf(role.nRank))};
}

std::vector<Step> onRankList() {
    std::vector<int32_t> ranks;
    for (int32_t r = 1; r <= kRankListSize; ++r) ranks.push_back(r);
    return {challengeFrame(kActionRankList, 0, 0, 0, ranks)};
}

// A fight by the opponent's rank: refused without fights left, during the cooldown or for a rank
// not offered; else accepted, won, logged, and the better rank taken.
std::vector<Step> onWorldFight(ScriptState& state, WorldRoles& roles, const ClientFrame& request) {
    const uint32_t idRole = state.roleOf(request.nLink);
    WorldRole& role = roleOf(state, roles, idRole);
    const int32_t nTarget = readI32(request.body, 4);
    const std::vector<int32_t> offered = opponentsOf(role.nRank);
    const uint32_t unNow = state.now();
    if (fightsLeft(role) <= 0 || unNow < role.unLastFight + kCooldownSeconds ||
        std::find(offered.begin(), offered.end(), nTarget) == offered.end())
        return {challengeFrame(kActionWorldFight, 1, 0, 0, {})};

    ++role.i64Made;
    role.unLastFight = unNow;
    LogEntry entry;
    entry.i64Id = role.log.empty() ? 1 : role.log.back().i64Id + 1;
    entry.unTime = unNow;
    entry.strOpponent = nameOfRank(nTarget);
    entry.unOpponentLook = lookOfRank(nTarget);
    // The fight against that player's own team; a win takes its rank.
    RecordedBattle battle = roleBattle(state, idRole, playerSide(idOfRank(nTarget), entry.strOpponent, entry.unOpponentLook,
                                                                 scoreOfRank(nTarget)),
                                       kBattleTypeWorld, static_cast<uint32_t>(role.i64Made));
    entry.bAtkerWon = battle.last.idUser == idRole;
    entry.i64OpponentPower = scoreOfRank(nTarget);
    entry.nOldRank = role.nRank;
    entry.nNewRank = entry.bAtkerWon ? std::min(role.nRank, nTarget) : role.nRank;
    role.nRank = entry.nNewRank;
    role.log.push_back(entry);
    logBattle(state, idRole, kReplayBase + entry.i64Id, battle);

    std::vector<Step> steps = {challengeFrame(kActionWorldFight, 0, static_cast<int32_t>(unNow), 0, {}),
                               maskFrame(state, role)};
    BodyWriter w;
    w.i16(kLogNew).i16(0).i16(0).i16(1);
    writeLogEntry(w, roleInfo(state, request.nLink, idRole), entry);
    steps.push_back(frame(kTypeChallengeLog, w.take()));
    for (Step& step : recordedBattleSteps(battle)) steps.push_back(std::move(step));
    return steps;
}

int64_t priceOf(const WorldRole& role) {
    const int32_t nBought = static_cast<int32_t>(static_cast<uint32_t>(role.i64Bought));
    return kBasePrice << std::clamp(nBought, 0, kMaxDoublings);
}

// One more fight for premium currency: refused (result 1) when the role holds too little.
std::vector<Step> onBuyFight(ScriptState& state, WorldRoles& roles, const ClientFrame& request) {
    const uint32_t idRole = state.roleOf(request.nLink);
    WorldRole& role = roleOf(state, roles, idRole);
    int64_t& i64Vas = state.moneyOf(idRole)[kMoneyVas];
    const int64_t i64Price = priceOf(role);
    BodyWriter w;
    if (i64Vas < i64Price) {
        w.i16(kActionBuyFight).i16(1).i64(0).i32(0);
        return {frame(kTypeSmallAction, w.take())};
    }
    i64Vas -= i64Price;
    ++role.i64Bought;
    w.i16(kActionBuyFight).i16(0).i64(0).i32(0);
    return {moneyFrame(state, idRole, {kMoneyVas}), maskFrame(state, role), frame(kTypeSmallAction, w.take())};
}
}  // namespace

void installWorldScript(ScriptedServer& server, const std::shared_ptr<ScriptState>& pState) {
    auto pRoles = std::make_shared<WorldRoles>();
    server.answer(kTypeChallenge, kActionWorldList,
                  [pState, pRoles](const ClientFrame& f) { return onWorldList(*pState, *pRoles, f); });
    server.answer(kTypeChallenge, kActionRankList, [](const ClientFrame&) { return onRankList(); });
    server.answer(kTypeChallenge, kActionWorldFight,
                  [pState, pRoles](const ClientFrame& f) { return onWorldFight(*pState, *pRoles, f); });
    server.answer(kTypeSmallAction, kActionBuyFight,
                  [pState, pRoles](const ClientFrame& f) { return onBuyFight(*pState, *pRoles, f); });
    server.answer(kTypeChallengeLog, kLogView, [pState, pRoles](const ClientFrame& f) {
        for (LogEntry& entry : roleOf(*pState, *pRoles, pState->roleOf(f.nLink)).log) entry.bViewed = true;
        return std::vector<Step>();
    });
    // The day's counters and the log come with the login's masks and challenges.
    pState->addQueryData(kQueryMask, [pRoles](ScriptState& state, const ClientFrame&, uint32_t idRole,
                                              std::vector<Step>& steps) {
        steps.push_back(maskFrame(state, roleOf(state, *pRoles, idRole)));
    });
    pState->addQueryData(kQueryTask, [pRoles](ScriptState& state, const ClientFrame& request, uint32_t idRole,
                                              std::vector<Step>& steps) {
        steps.push_back(logListFrame(roleInfo(state, request.nLink, idRole), roleOf(state, *pRoles, idRole)));
    });
}

}  // namespace gameserver
