// The furnace of each role on the server's clock: a start pays its ore (twice over while soldiers
// stand by the furnace) and runs for the time the recipe and ore tables give, bombs finish it at
// once at the speed-up table's price, and collecting it grants the recipe's materials. The
// furnace's monsters stay with the role: a fight pays its gold price (doubling per earlier fight
// while the price window lasts), plays a smelting battle and removes the beaten monster; a beaten
// boss records its killer and starts the boss cooldown. Smelting items are used one at a time
// (small action 3) and bought from the shop (5110 action 1). Requests that do not fit the role's
// state are refused (result 1).
#include <algorithm>
#include <map>
#include <string>
#include <utility>

#include "gameserver/BattleRules.h"
#include "gameserver/RecordedBattle.h"
#include "gameserver/ScriptAreas.h"

namespace gameserver {

namespace {
constexpr uint16_t kTypeSmelt = 5008;
constexpr uint16_t kTypeSmeltMonster = 5009;
constexpr uint16_t kTypeSmeltBossKill = 5020;
constexpr uint16_t kTypeSmallAction = 5003;
constexpr uint16_t kTypeShop = 5110;
constexpr uint16_t kTypeMask = 5105;
constexpr int16_t kActionFurnace = 1;
constexpr int16_t kActionStart = 2;
constexpr int16_t kActionCollect = 3;
constexpr int16_t kActionBattle = 4;
constexpr int16_t kActionFinishNow = 5;
constexpr int16_t kActionReset = 7;
constexpr int16_t kActionUseItem = 3;  // small action
constexpr int16_t kActionShopBuy = 1;
constexpr int16_t kMonsterList = 1;
constexpr int16_t kMonsterRemoved = 3;
constexpr int16_t kBossKillList = 1;
constexpr int16_t kBossKillNew = 2;
constexpr int32_t kMoneyOre = 503;
constexpr int32_t kMoneyBomb = 124;
constexpr int32_t kMoneyGold = 501;
constexpr int32_t kMoneyResetStone = 139;
constexpr int32_t kMoneyRecipeLevel = 138;
constexpr int32_t kMoneyResultOffset = 95;  // recipe column c yields money c + 95
constexpr int kFirstResultColumn = 6;
constexpr int kLastResultColumn = 22;
constexpr int64_t kOreParts = 120;
constexpr int64_t kRunStepSeconds = 300;
constexpr int16_t kQueryMoney = 101;
constexpr int16_t kQueryLoginFinish = 2;
constexpr int16_t kQueryTmpData = 105;
constexpr uint32_t kBattleTypeSmelt = 6;
constexpr int32_t kMaskLasting = 2;
constexpr uint32_t kMaskBossFightTime = 20006;
constexpr uint32_t kMaskForever = 0xFFFFFFFFu;
constexpr uint32_t kBossCooldownSeconds = 600;  // config value 80
constexpr uint32_t kPriceWindowSeconds = 7200;
constexpr int32_t kMaxDoublings = 40;
// A role's first furnace: recipe 1 with 5 ore, started ten minutes before the first login.
constexpr uint32_t kFirstRunAgo = 600;
constexpr uint32_t kFirstRunSeconds = 1500;
// What a role starts with for smelting: a full bar of 40 ore, ten bombs, the first three recipes.
constexpr int64_t kStartOre = 40 * kOreParts;
constexpr int64_t kStartBombs = 10;
constexpr int64_t kStartRecipeLevel = 3;
constexpr uint32_t kStartMonsterLevel = 3;
constexpr uint32_t kBossLevel = 2;

// What each smelting item does when used.
constexpr int32_t kItemOre = 120;        // fills the ore bar by 10 ore
constexpr int32_t kItemSoldiers = 121;   // sends the soldiers away
constexpr int32_t kItemSoldier = 122;    // calls one more soldier
constexpr int32_t kItemBoss = 123;       // calls a boss
constexpr int64_t kItemOreGain = 10 * kOreParts;

struct Furnace {
    uint32_t unBegin = 0, unEnd = 0, unTemp = 0, unOre = 0;
};
struct Monster {
    int64_t id = 0;
    uint32_t unType = 0, unLeave = 0, unWindow = 0;
    int32_t nDoublings = 0, nBasePrice = 0;
};
struct BossKill {
    uint32_t unType = 0;
    std::string strName;
};
struct SmeltRole {
    Furnace furnace;
    uint32_t unMonsterLevel = kStartMonsterLevel;
    std::map<int64_t, Monster> mapMonster;
    std::map<uint32_t, BossKill> mapBossKill;
    int64_t idNextMonster = 1;
    uint32_t unLastBossFight = 0;
};
using SmeltRoles = std::map<uint32_t, SmeltRole>;

// The smelting rows of the sample tables, read once.
struct SmeltTables {
    std::map<int64_t, std::vector<std::string>> mapTemp, mapOre, mapShop, mapMonster;
    std::vector<std::pair<int64_t, int64_t>> vecSpeedup;  // left seconds, bombs; ascending
    SmeltTables() {
        for (const auto& row : readCsv("smelt_temp_type.csv")) if (!row.empty()) mapTemp[toInt(row[0])] = row;
        for (const auto& row : readCsv("smelt_ore_type.csv")) if (!row.empty()) mapOre[toInt(row[0])] = row;
        for (const auto& row : readCsv("shop_goods.csv")) if (row.size() >= 8) mapShop[toInt(row[0])] = row;
        for (const auto& row : readCsv("monster_type.csv")) if (row.size() >= 2) mapMonster[toInt(row[0])] = row;
        for (const auto& row : readCsv("smelt_speedup.csv"))
            if (row.size() >= 2) vecSpeedup.emplace_back(toInt(row[0]), toInt(row[1]));
        std::sort(vecSpeedup.begin(), vecSpeedup.end());
    }
    static int64_t cell(const std::map<int64_t, std::vector<std::string>>& m, int64_t key, size_t nColumn) {
        auto it = m.find(key);
        return it == m.end() || nColumn >= it->second.size() ? 0 : toInt(it->second[nColumn]);
    }
    // The furnace time of a recipe and ore amount, as the client's recipe tab shows it.
    int64_t needSeconds(uint32_t unTemp, uint32_t unOre) const {
        const int64_t x = cell(mapTemp, unTemp, 2) * cell(mapOre, unOre, 1) * static_cast<int64_t>(unOre);
        return x / 10000 / kRunStepSeconds * kRunStepSeconds;
    }
    std::vector<int32_t> results(uint32_t unTemp) const {
        std::vector<int32_t> out;
        for (int c = kFirstResultColumn; c <= kLastResultColumn; ++c)
            if (cell(mapTemp, unTemp, static_cast<size_t>(c)) > 0) out.push_back(c + kMoneyResultOffset);
        return out;
    }
    // Bombs for so many seconds left: the first speed-up key below them, from the largest down.
    int64_t bombs(int64_t i64Left) const {
        for (auto it = vecSpeedup.rbegin(); it != vecSpeedup.rend(); ++it)
            if (it->first < i64Left) return it->second;
        return 1;
    }
    std::string monsterName(uint32_t unType) const {
        auto it = mapMonster.find(unType);
        return it == mapMonster.end() ? "Monster" : it->second[1];
    }
};

bool isBoss(uint32_t unType) { return unType >= 211000 && unType <= 211999; }
bool isSoldier(uint32_t unType) { return unType >= 200000 && unType <= 209999; }

// The price of a fight: the base doubled per earlier fight while its window lasts, saturated.
int64_t fightPrice(const Monster& m, uint32_t unNow) {
    int64_t i64Price = static_cast<uint32_t>(m.nBasePrice);
    if (unNow > m.unWindow + kPriceWindowSeconds) return i64Price;
    const int32_t nCount = std::min(std::max(m.nDoublings, 0), kMaxDoublings);
    for (int32_t i = 0; i < nCount && i64Price <= INT64_MAX / 2; ++i) i64Price *= 2;
    return i64Price;
}

Step smeltFrame(int16_t sAction, int16_t sResult, const SmeltRole& role) {
    const Furnace& f = role.furnace;
    BodyWriter w;
    w.i16(sAction).i16(sResult).u32(f.unBegin).u32(f.unEnd).u32(f.unTemp).u32(f.unOre).u32(role.unMonsterLevel).u32(kBossLevel);
    return frame(kTypeSmelt, w.take());
}

void writeMonster(BodyWriter& w, const Monster& m) {
    w.i64(m.id).u32(m.unType).u32(m.unLeave).u32(m.unWindow).i32(m.nDoublings).i32(m.nBasePrice);
}

Step monstersFrame(int16_t sAction, const std::vector<Monster>& vecMonster) {
    BodyWriter w;
    w.i16(sAction).i16(static_cast<int16_t>(vecMonster.size()));
    for (const Monster& m : vecMonster) writeMonster(w, m);
    return frame(kTypeSmeltMonster, w.take());
}

Step bossKillFrame(int16_t sAction, const std::vector<BossKill>& vecKill) {
    BodyWriter w;
    w.i16(sAction).i16(static_cast<int16_t>(vecKill.size()));
    for (const BossKill& k : vecKill) w.u32(k.unType).zeros(12).text(k.strName, 48);
    return frame(kTypeSmeltBossKill, w.take());
}

Step bossFightMask(uint32_t unTime) {
    BodyWriter w;
    w.i32(1).i32(kMaskLasting).u32(kMaskBossFightTime).u32(kMaskForever).i64(unTime);
    return frame(kTypeMask, w.take());
}

Monster& addMonster(SmeltRole& role, uint32_t unType, uint32_t unLeave, uint32_t unWindow, int32_t nDoublings,
                    int32_t nBase) {
    Monster m{role.idNextMonster++, unType, unLeave, unWindow, nDoublings, nBase};
    return role.mapMonster[m.id] = m;
}

// A role's smelting state, seeded on first use: the first furnace, a soldier and a boss (one
// earlier fight against it) and who killed that boss last.
SmeltRole& roleOf(SmeltRoles& roles, ScriptState& state, uint32_t idRole) {
    auto it = roles.find(idRole);
    if (it != roles.end()) return it->second;
    SmeltRole& role = roles[idRole];
    const uint32_t unNow = state.now();
    role.furnace = Furnace{unNow - kFirstRunAgo, unNow - kFirstRunAgo + kFirstRunSeconds, 1, 5};
    addMonster(role, 200001, unNow + 3600, unNow - 60, 0, 800);
    addMonster(role, 211001, unNow + 2 * 86400, unNow - 60, 1, 2400);
    role.mapBossKill[211001] = BossKill{211001, "Rover"};
    std::map<int32_t, int64_t>& money = state.moneyOf(idRole);
    money[kMoneyOre] = kStartOre;
    money[kMoneyBomb] = kStartBombs;
    money[kMoneyRecipeLevel] = kStartRecipeLevel;
    return role;
}

bool hasSoldiers(const SmeltRole& role) {
    return std::any_of(role.mapMonster.begin(), role.mapMonster.end(),
                       [](const auto& e) { return isSoldier(e.second.unType); });
}

std::vector<Step> onFight(ScriptState& state, const SmeltTables& tables, SmeltRole& role, const ClientFrame& request) {
    const uint32_t idRole = state.roleOf(request.nLink);
    const uint32_t unNow = state.now();
    const int64_t idMonster = readI64(request.body, 4);
    auto it = role.mapMonster.find(idMonster);
    if (it == role.mapMonster.end() || it->second.unLeave < unNow) return {smeltFrame(kActionBattle, 1, role)};
    const Monster m = it->second;
    if (isBoss(m.unType) && role.unLastBossFight + kBossCooldownSeconds > unNow) return {smeltFrame(kActionBattle, 1, role)};
    int64_t& i64Gold = state.moneyOf(idRole)[kMoneyGold];
    const int64_t i64Price = fightPrice(m, unNow);
    if (i64Gold < i64Price) return {smeltFrame(kActionBattle, 1, role)};
    i64Gold -= i64Price;

    std::vector<Step> steps = {smeltFrame(kActionBattle, 0, role), moneyFrame(state, idRole, {kMoneyGold})};
    // The fight is between the role's team and the monster of the record; only a beaten monster
    // leaves the furnace.
    FightSide monster;
    if (!monsterSide(m.unType, &monster)) {
        monster = sideOf(recordedDungeonBattle(idRole, true).defender);
        monster.fighter.strName = tables.monsterName(m.unType);
    }
    const RecordedBattle battle = roleBattle(state, idRole, monster, kBattleTypeSmelt, static_cast<uint32_t>(idMonster));
    for (Step& step : recordedBattleSteps(battle)) steps.push_back(std::move(step));
    if (lifeAfter(battle, true) > 0) return steps;
    role.mapMonster.erase(it);
    steps.push_back(monstersFrame(kMonsterRemoved, {m}));
    if (isBoss(m.unType)) {
        role.unLastBossFight = unNow;
        BossKill& kill = role.mapBossKill[m.unType] = BossKill{m.unType, roleNameOf(state, request.nLink, idRole)};
        steps.push_back(bossFightMask(unNow));
        steps.push_back(bossKillFrame(kBossKillNew, {kill}));
    }
    return steps;
}

// The price pairs of a shop_goods row that count (type and number both set), times so many.
std::vector<std::pair<int32_t, int64_t>> costPairs(const std::vector<std::string>& row, int64_t i64Times) {
    std::vector<std::pair<int32_t, int64_t>> out;
    for (size_t c : {4u, 6u})
        if (toInt(row[c]) != 0 && toInt(row[c + 1]) != 0)
            out.emplace_back(static_cast<int32_t>(toInt(row[c])), toInt(row[c + 1]) * i64Times);
    return out;
}

std::vector<Step> onReset(ScriptState& state, const SmeltTables& tables, SmeltRole& role, const ClientFrame& request) {
    const uint32_t idRole = state.roleOf(request.nLink);
    const int64_t idGoods = static_cast<uint32_t>(readI32(request.body, 4));
    auto it = tables.mapShop.find(idGoods);
    if (it == tables.mapShop.end() || toInt(it->second[1]) != 3) return {smeltFrame(kActionReset, 1, role)};
    const int64_t i64Target = toInt(it->second[2]);
    std::map<int32_t, int64_t>& money = state.moneyOf(idRole);
    std::vector<std::pair<int32_t, int64_t>> vecCost = costPairs(it->second, 1);
    vecCost.insert(vecCost.begin(), {kMoneyResetStone, 1});
    if (static_cast<int64_t>(role.unMonsterLevel) < i64Target + 50) return {smeltFrame(kActionReset, 1, role)};
    for (const auto& cost : vecCost)
        if (money[cost.first] < cost.second) return {smeltFrame(kActionReset, 1, role)};
    for (const auto& cost : vecCost) money[cost.first] -= cost.second;
    role.unMonsterLevel = static_cast<uint32_t>(i64Target);
    std::vector<Step> steps;
    for (const auto& cost : vecCost) steps.push_back(moneyFrame(state, idRole, {cost.first}));
    steps.push_back(smeltFrame(kActionReset, 0, role));
    steps.push_back(smeltFrame(kActionFurnace, 0, role));
    return steps;
}

std::vector<Step> onSmelt(ScriptState& state, const SmeltTables& tables, SmeltRoles& roles, const ClientFrame& request) {
    const uint32_t idRole = state.roleOf(request.nLink);
    const uint32_t unNow = state.now();
    SmeltRole& role = roleOf(roles, state, idRole);
    Furnace& f = role.furnace;
    std::map<int32_t, int64_t>& money = state.moneyOf(idRole);
    const bool bIdle = f.unTemp == 0 || f.unOre == 0;
    const int16_t sAction = request.action();
    switch (sAction) {
        case kActionStart: {
            const uint32_t unTemp = static_cast<uint32_t>(readI32(request.body, 12));
            const uint32_t unOre = static_cast<uint32_t>(readI32(request.body, 16));
            // Soldiers by the furnace double the ore a start takes.
            const int64_t i64Cost = static_cast<int64_t>(unOre) * kOreParts * (hasSoldiers(role) ? 2 : 1);
            const int64_t i64Need = tables.needSeconds(unTemp, unOre);
            if (!bIdle || unTemp == 0 || unOre == 0 || i64Need <= 0 || money[kMoneyOre] < i64Cost ||
                money[kMoneyRecipeLevel] < unTemp)
                return {smeltFrame(sAction, 1, role)};
            money[kMoneyOre] -= i64Cost;
            f = Furnace{unNow, unNow + static_cast<uint32_t>(i64Need), unTemp, unOre};
            return {moneyFrame(state, idRole, {kMoneyOre}), smeltFrame(sAction, 0, role)};
        }
        case kActionFinishNow: {
            if (bIdle || unNow >= f.unEnd) return {smeltFrame(sAction, 1, role)};
            const int64_t i64Bombs = tables.bombs(static_cast<int64_t>(f.unEnd) - unNow);
            if (money[kMoneyBomb] < i64Bombs) return {smeltFrame(sAction, 1, role)};
            money[kMoneyBomb] -= i64Bombs;
            f.unEnd = unNow;
            return {moneyFrame(state, idRole, {kMoneyBomb}), smeltFrame(sAction, 0, role), smeltFrame(kActionFurnace, 0, role)};
        }
        case kActionCollect: {
            if (bIdle || unNow < f.unEnd) return {smeltFrame(sAction, 1, role)};
            std::vector<Step> steps;
            for (int32_t nType : tables.results(f.unTemp)) {
                money[nType] += f.unOre;
                steps.push_back(moneyFrame(state, idRole, {nType}));
            }
            f = Furnace{};
            steps.push_back(smeltFrame(sAction, 0, role));
            return steps;
        }
        case kActionBattle:
            return onFight(state, tables, role, request);
        case kActionReset:
            return onReset(state, tables, role, request);
        default:
            return {};
    }
}

Step smallActionFrame(int16_t sAction, int16_t sResult, const std::vector<int32_t>& vecParam) {
    BodyWriter w;
    w.i16(sAction).i16(sResult).i64(0).i32(static_cast<int32_t>(vecParam.size()));
    for (int32_t n : vecParam) w.i32(n);
    return frame(kTypeSmallAction, w.take());
}

// One smelting item used: 120 fills the ore bar, 121 sends the soldiers away, 122 calls a soldier,
// 123 a boss. The answer names the item; the refusal too.
std::vector<Step> onUseItem(ScriptState& state, SmeltRoles& roles, const ClientFrame& request) {
    const uint32_t idRole = state.roleOf(request.nLink);
    const uint32_t unNow = state.now();
    SmeltRole& role = roleOf(roles, state, idRole);
    const int32_t nType = readI32(request.body, 16);
    std::map<int32_t, int64_t>& money = state.moneyOf(idRole);
    const bool bKnown = nType == kItemOre || nType == kItemSoldiers || nType == kItemSoldier || nType == kItemBoss;
    if (!bKnown || money[nType] <= 0) return {smallActionFrame(kActionUseItem, 1, {nType, 1})};
    if (nType == kItemOre && money[kMoneyOre] >= kStartOre) return {smallActionFrame(kActionUseItem, 1, {nType, 1})};
    money[nType] -= 1;
    std::vector<Step> steps = {moneyFrame(state, idRole, {nType})};
    switch (nType) {
        case kItemOre:
            money[kMoneyOre] = std::min(kStartOre, money[kMoneyOre] + kItemOreGain);
            steps.push_back(moneyFrame(state, idRole, {kMoneyOre}));
            break;
        case kItemSoldiers: {
            std::vector<Monster> vecGone;
            for (auto it = role.mapMonster.begin(); it != role.mapMonster.end();) {
                if (!isSoldier(it->second.unType)) {
                    ++it;
                    continue;
                }
                vecGone.push_back(it->second);
                it = role.mapMonster.erase(it);
            }
            if (!vecGone.empty()) steps.push_back(monstersFrame(kMonsterRemoved, vecGone));
            break;
        }
        case kItemSoldier:
            steps.push_back(monstersFrame(2, {addMonster(role, 200001, unNow + 3600, unNow, 0, 800)}));
            break;
        default:
            steps.push_back(monstersFrame(2, {addMonster(role, 211001, unNow + 2 * 86400, unNow, 0, 2400)}));
            break;
    }
    steps.push_back(smallActionFrame(kActionUseItem, 0, {nType, 1}));
    return steps;
}

}  // namespace

void installSmeltScript(ScriptedServer& server, const std::shared_ptr<ScriptState>& pState) {
    auto pRoles = std::make_shared<SmeltRoles>();
    auto pTables = std::make_shared<const SmeltTables>();
    pState->addQueryData(kQueryMoney, [pRoles](ScriptState& state, const ClientFrame&, uint32_t idRole,
                                               std::vector<Step>& steps) {
        roleOf(*pRoles, state, idRole);
        steps.push_back(moneyFrame(state, idRole, {kMoneyOre, kMoneyBomb, kMoneyRecipeLevel}));
    });
    // The monsters and boss kills with the smelting data of the login.
    pState->addQueryData(kQueryTmpData, [pRoles](ScriptState& state, const ClientFrame&, uint32_t idRole,
                                                 std::vector<Step>& steps) {
        SmeltRole& role = roleOf(*pRoles, state, idRole);
        std::vector<Monster> vecMonster;
        for (const auto& e : role.mapMonster) vecMonster.push_back(e.second);
        steps.push_back(monstersFrame(kMonsterList, vecMonster));
        std::vector<BossKill> vecKill;
        for (const auto& e : role.mapBossKill) vecKill.push_back(e.second);
        steps.push_back(bossKillFrame(kBossKillList, vecKill));
    });
    // The furnace as this server keeps it, last in the login: it stands over the sample one.
    pState->addQueryData(kQueryLoginFinish, [pRoles](ScriptState& state, const ClientFrame&, uint32_t idRole,
                                                     std::vector<Step>& steps) {
        steps.push_back(smeltFrame(kActionFurnace, 0, roleOf(*pRoles, state, idRole)));
    });
    for (int16_t sAction : {kActionStart, kActionFinishNow, kActionCollect, kActionBattle, kActionReset})
        server.answer(kTypeSmelt, sAction, [pState, pTables, pRoles](const ClientFrame& f) {
            return onSmelt(*pState, *pTables, *pRoles, f);
        });
    server.answer(kTypeSmallAction, kActionUseItem,
                  [pState, pRoles](const ClientFrame& f) { return onUseItem(*pState, *pRoles, f); });
}

}  // namespace gameserver
