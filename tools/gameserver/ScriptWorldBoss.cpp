// The world boss: one boss for the whole server whose life every fight wears down; a killed boss
// is away until its respawn time and then comes back at full life. Each role has five free fights
// a day and may buy up to five more with premium currency once none is left (daily counters
// (3, 40007) made and (3, 40008) bought, sent as masks). A fight is a recorded battle against the
// boss; its damage goes to the role's total, which ranks among sample rivals.
#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "gameserver/BattleRules.h"
#include "gameserver/RecordedBattle.h"
#include "gameserver/ScriptAreas.h"

namespace gameserver {

namespace {

constexpr uint16_t kTypeMask = 5105;
constexpr uint16_t kTypeWorldBoss = 5123;
constexpr int16_t kQueryMask = 102;
constexpr int16_t kQueryLoginFinish = 2;

constexpr int16_t kActionQuery = 1;
constexpr int16_t kActionBuy = 2;
constexpr int16_t kActionFight = 3;
constexpr int16_t kActionDamageList = 4;
constexpr int16_t kResultOk = 0;
constexpr int16_t kResultRefused = 1;
constexpr int16_t kResultNoBoss = 2;
constexpr int16_t kResultKilled = 3;

constexpr int32_t kMaskDaily = 3;
constexpr uint32_t kMaskFightsMade = 40007;
constexpr uint32_t kMaskFightsBought = 40008;
constexpr int32_t kMoneyPremium = 998;
constexpr uint32_t kBattleTypeWorldBoss = 7;

constexpr uint32_t kBossId = 900001;
constexpr uint32_t kBossLook = 9901;
constexpr int64_t kBossScore = 10000;
constexpr int64_t kLifeMultiplier = 100;  // as config row 34: full life = power x 100
constexpr int64_t kBossFirstHp = 800000;
constexpr uint32_t kRespawnSeconds = 1800;
constexpr int64_t kSampleDamage = 123456;  // each role's total before its first fight
constexpr int kFreeFights = 5;               // as config row 33
constexpr int kMaxBought = 5;
constexpr int64_t kBuyPrice[kMaxBought] = {10, 20, 40, 80, 160};  // as config rows 35 to 39

struct Rival {
    uint32_t idUser;
    uint32_t lookface;
    const char* pszName;
    int64_t i64Damage;
};
const Rival kRivals[] = {
    {200101, 1001, "Ash", 999999},  {200102, 2001, "Birch", 750000}, {200103, 3001, "Cedar", 520000},
    {200104, 4001, "Dale", 400000}, {200105, 5001, "Elm", 260000},   {200106, 6001, "Fern", 150000},
    {200107, 1002, "Gorse", 90000}, {200108, 2002, "Heath", 40000},
};

struct RoleBoss {
    int64_t i64Damage = kSampleDamage;
    uint32_t unDay = 0;  // the UTC day the counters belong to
    int nMade = 0;
    int nBought = 0;
};

struct BossState {
    int64_t i64Hp = kBossFirstHp;
    uint32_t unRespawnAt = 0;  // 0: the boss is there
    std::map<uint32_t, RoleBoss> mapRole;

    bool alive(uint32_t unNow) {
        if (unRespawnAt != 0 && unNow >= unRespawnAt) {
            unRespawnAt = 0;
            i64Hp = kBossScore * kLifeMultiplier;
        }
        return unRespawnAt == 0;
    }
    RoleBoss& roleOf(uint32_t idRole, uint32_t unNow) {
        RoleBoss& role = mapRole[idRole];
        if (role.unDay != unNow / kSecondsPerDay) {
            role.unDay = unNow / kSecondsPerDay;
            role.nMade = 0;
            role.nBought = 0;
        }
        return role;
    }
};

int fightsLeft(const RoleBoss& role) { return std::max(0, kFreeFights + role.nBought - role.nMade); }

// The role's place among the rivals by damage; 0 before any damage.
int32_t rankOf(const RoleBoss& role) {
    if (role.i64Damage <= 0) return 0;
    int32_t nRank = 1;
    for (const Rival& r : kRivals)
        if (r.i64Damage > role.i64Damage) ++nRank;
    return nRank;
}

RecordedFighter bossFighter(const BossState& boss) {
    RecordedFighter f;
    f.idUser = kBossId;
    f.strName = "Ember Wyrm";
    f.nLookface = kBossLook;
    f.i64Hp = boss.i64Hp;
    f.i64Score = kBossScore;
    f.nAttrAtk = 300, f.nAttrDef = 200, f.nAttrDodge = 10, f.nAttrKing = 10, f.nAttrLuck = 10;
    f.cards[0] = kBossLook;
    return f;
}

Step bossFrame(BossState& boss, const RoleBoss& role, uint32_t unNow) {
    BodyWriter w;
    w.i16(kActionQuery).i16(kResultOk).i32(rankOf(role)).i64(role.i64Damage);
    if (boss.alive(unNow))
        writeFighter(w, bossFighter(boss));
    else
        w.zeros(180);  // no boss at present
    return frame(kTypeWorldBoss, w.take());
}

Step answerFrame(int16_t sAction, int16_t sResult) {
    BodyWriter w;
    w.i16(sAction).i16(sResult).zeros(192);
    return frame(kTypeWorldBoss, w.take());
}

Step maskFrame(const RoleBoss& role) {
    const uint32_t unExpire = (role.unDay + 1) * kSecondsPerDay;
    BodyWriter w;
    w.i32(2);
    w.i32(kMaskDaily).u32(kMaskFightsMade).u32(unExpire).i64(role.nMade);
    w.i32(kMaskDaily).u32(kMaskFightsBought).u32(unExpire).i64(role.nBought);
    return frame(kTypeMask, w.take());
}

void writeDamageRow(BodyWriter& w, uint32_t idUser, uint32_t lookface, const std::string& strName, int64_t i64Damage,
                    int32_t nRank) {
    w.u32(idUser).u32(lookface).text(strName, 40).i64(i64Damage).zeros(8).i32(nRank);
}

// The own line first (no user: the client shows its own name and look), then everyone by damage.
Step damageListFrame(ScriptState& state, const ClientFrame& request, const RoleBoss& role) {
    const uint32_t idRole = state.roleOf(request.nLink);
    struct Line {
        uint32_t idUser, lookface;
        std::string strName;
        int64_t i64Damage;
    };
    std::vector<Line> vecLine;
    for (const Rival& r : kRivals) vecLine.push_back({r.idUser, r.lookface, r.pszName, r.i64Damage});
    if (role.i64Damage > 0) vecLine.push_back({idRole, kLeaderCardType, roleNameOf(state, request.nLink, idRole), role.i64Damage});
    std::stable_sort(vecLine.begin(), vecLine.end(),
                     [](const Line& a, const Line& b) { return a.i64Damage > b.i64Damage; });
    BodyWriter w;
    w.i16(kActionDamageList).i16(kResultOk).i32(static_cast<int32_t>(vecLine.size() + 1));
    writeDamageRow(w, 0, 0, "", role.i64Damage, rankOf(role));
    for (size_t i = 0; i < vecLine.size(); ++i)
        writeDamageRow(w, vecLine[i].idUser, vecLine[i].lookface, vecLine[i].strName, vecLine[i].i64Damage,
                       static_cast<int32_t>(i + 1));
    return frame(kTypeWorldBoss, w.take());
}

std::vector<Step> onBuy(ScriptState& state, const ClientFrame& request, RoleBoss& role) {
    const uint32_t idRole = state.roleOf(request.nLink);
    if (fightsLeft(role) > 0 || role.nBought >= kMaxBought) return {answerFrame(kActionBuy, kResultRefused)};
    int64_t& i64Premium = state.moneyOf(idRole)[kMoneyPremium];
    const int64_t i64Price = kBuyPrice[role.nBought];
    if (i64Premium < i64Price) return {answerFrame(kActionBuy, kResultRefused)};
    i64Premium -= i64Price;
    ++role.nBought;
    return {moneyFrame(state, idRole, {kMoneyPremium}), maskFrame(role), answerFrame(kActionBuy, kResultOk)};
}

// The counters and the acceptance first, then the boss as it is now, then the battle against
// the boss's life and attributes: the boss loses the damage dealt in it; won by the blow that
// kills it, else lost.
std::vector<Step> onFight(ScriptState& state, BossState& boss, const ClientFrame& request, RoleBoss& role) {
    const uint32_t unNow = state.now();
    if (!boss.alive(unNow) || static_cast<uint32_t>(readI32(request.body, 16)) != kBossId)
        return {answerFrame(kActionFight, kResultNoBoss)};
    if (fightsLeft(role) == 0) return {answerFrame(kActionFight, kResultRefused)};
    ++role.nMade;
    RecordedFighter stBefore = bossFighter(boss);
    stBefore.i64Score = kBossScore * kLifeMultiplier;  // the life bar's full value
    const RecordedBattle battle = roleBattle(state, state.roleOf(request.nLink), sideOf(stBefore), kBattleTypeWorldBoss,
                                             static_cast<uint32_t>(role.nMade));
    const int64_t i64Damage = std::min(boss.i64Hp, std::max<int64_t>(0, boss.i64Hp - lifeAfter(battle, true)));
    role.i64Damage += i64Damage;
    boss.i64Hp -= i64Damage;
    const bool bKilled = boss.i64Hp <= 0;
    std::vector<Step> steps = {maskFrame(role), answerFrame(kActionFight, bKilled ? kResultKilled : kResultOk)};
    if (bKilled)
        boss.unRespawnAt = unNow + kRespawnSeconds;
    else
        steps.push_back(bossFrame(boss, role, unNow));
    for (Step& step : recordedBattleSteps(battle)) steps.push_back(std::move(step));
    return steps;
}

std::vector<Step> onWorldBoss(ScriptState& state, BossState& boss, const ClientFrame& request) {
    const uint32_t unNow = state.now();
    RoleBoss& role = boss.roleOf(state.roleOf(request.nLink), unNow);
    switch (request.action()) {
        case kActionQuery:
            return {bossFrame(boss, role, unNow)};
        case kActionBuy:
            return onBuy(state, request, role);
        case kActionFight:
            return onFight(state, boss, request, role);
        case kActionDamageList:
            return {damageListFrame(state, request, role)};
        default:
            return {};
    }
}

}  // namespace

void installWorldBossScript(ScriptedServer& server, const std::shared_ptr<ScriptState>& pState) {
    auto pBoss = std::make_shared<BossState>();
    server.answer(kTypeWorldBoss, kAnyAction,
                  [pState, pBoss](const ClientFrame& f) { return onWorldBoss(*pState, *pBoss, f); });
    // The day's counters come with the login's masks, the boss at the end of the login.
    pState->addQueryData(kQueryMask, [pBoss](ScriptState& state, const ClientFrame&, uint32_t idRole,
                                             std::vector<Step>& steps) {
        steps.push_back(maskFrame(pBoss->roleOf(idRole, state.now())));
    });
    pState->addQueryData(kQueryLoginFinish, [pBoss](ScriptState& state, const ClientFrame&, uint32_t idRole,
                                                    std::vector<Step>& steps) {
        const uint32_t unNow = state.now();
        steps.push_back(bossFrame(*pBoss, pBoss->roleOf(idRole, unNow), unNow));
    });
}

}  // namespace gameserver
