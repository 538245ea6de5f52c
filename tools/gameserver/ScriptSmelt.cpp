// The furnace of each role on the server's clock: a start pays its ore and runs for a time that
// grows with the ore put in, bombs finish it at once, and collecting it grants the recipe's
// materials. Requests that do not fit the furnace's state are refused (result 1).
#include <map>

#include "gameserver/ScriptAreas.h"

namespace gameserver {

namespace {
constexpr uint16_t kTypeSmelt = 5008;
constexpr int16_t kActionFurnace = 1;
constexpr int16_t kActionStart = 2;
constexpr int16_t kActionCollect = 3;
constexpr int16_t kActionFinishNow = 5;
constexpr int32_t kMoneyOre = 503;
constexpr int32_t kMoneyBomb = 124;
constexpr int32_t kMoneyMaterial = 101;  // what a collected smelt yields
constexpr int64_t kOreParts = 120;
// Seconds of furnace time per ore put in.
constexpr uint32_t kSecondsPerOre = 60;
// Bombs for each started 30 minutes still to run.
constexpr uint32_t kSecondsPerBomb = 1800;
constexpr int32_t kMoneyRecipeLevel = 138;
constexpr int16_t kQueryMoney = 101;
constexpr int16_t kQueryLoginFinish = 2;
// A role's first furnace: recipe 1 with 5 ore, started ten minutes before the first login.
constexpr uint32_t kFirstRunAgo = 600;
constexpr uint32_t kFirstRunSeconds = 1500;
// What a role starts with for smelting: a full bar of 40 ore, ten bombs, the first three recipes.
constexpr int64_t kStartOre = 40 * kOreParts;
constexpr int64_t kStartBombs = 10;
constexpr int64_t kStartRecipeLevel = 3;
constexpr uint32_t kMonsterLevel = 3;
constexpr uint32_t kBossLevel = 2;

struct Furnace {
    uint32_t unBegin = 0, unEnd = 0, unTemp = 0, unOre = 0;
};
using Furnaces = std::map<uint32_t, Furnace>;

Step smeltFrame(int16_t sAction, int16_t sResult, const Furnace& f) {
    BodyWriter w;
    w.i16(sAction).i16(sResult).u32(f.unBegin).u32(f.unEnd).u32(f.unTemp).u32(f.unOre).u32(kMonsterLevel).u32(kBossLevel);
    return frame(kTypeSmelt, w.take());
}

std::vector<Step> onSmelt(ScriptState& state, Furnaces& furnaces, const ClientFrame& request) {
    const uint32_t idRole = state.roleOf(request.nLink);
    const uint32_t unNow = state.now();
    Furnace& f = furnaces[idRole];
    std::map<int32_t, int64_t>& money = state.moneyOf(idRole);
    const bool bIdle = f.unTemp == 0 || f.unOre == 0;
    const int16_t sAction = request.action();
    switch (sAction) {
        case kActionStart: {
            const uint32_t unTemp = static_cast<uint32_t>(readI32(request.body, 12));
            const uint32_t unOre = static_cast<uint32_t>(readI32(request.body, 16));
            const int64_t i64Cost = static_cast<int64_t>(unOre) * kOreParts;
            if (!bIdle || unTemp == 0 || unOre == 0 || money[kMoneyOre] < i64Cost) return {smeltFrame(sAction, 1, f)};
            money[kMoneyOre] -= i64Cost;
            f = Furnace{unNow, unNow + unOre * kSecondsPerOre, unTemp, unOre};
            return {moneyFrame(state, idRole, {kMoneyOre}), smeltFrame(sAction, 0, f)};
        }
        case kActionFinishNow: {
            if (bIdle || unNow >= f.unEnd) return {smeltFrame(sAction, 1, f)};
            const int64_t i64Bombs = (f.unEnd - unNow + kSecondsPerBomb - 1) / kSecondsPerBomb;
            if (money[kMoneyBomb] < i64Bombs) return {smeltFrame(sAction, 1, f)};
            money[kMoneyBomb] -= i64Bombs;
            f.unEnd = unNow;
            return {moneyFrame(state, idRole, {kMoneyBomb}), smeltFrame(sAction, 0, f), smeltFrame(kActionFurnace, 0, f)};
        }
        case kActionCollect: {
            if (bIdle || unNow < f.unEnd) return {smeltFrame(sAction, 1, f)};
            money[kMoneyMaterial] += f.unOre;
            f = Furnace{};
            return {moneyFrame(state, idRole, {kMoneyMaterial}), smeltFrame(sAction, 0, f)};
        }
        default:
            return {};
    }
}
}  // namespace

void installSmeltScript(ScriptedServer& server, const std::shared_ptr<ScriptState>& pState) {
    auto pFurnaces = std::make_shared<Furnaces>();
    pState->addQueryData(kQueryMoney, [pFurnaces](ScriptState& state, const ClientFrame&, uint32_t idRole,
                                                  std::vector<Step>& steps) {
        std::map<int32_t, int64_t>& money = state.moneyOf(idRole);
        // Seeded once per role; later logins show what is left.
        const uint32_t unNow = state.now();
        if (pFurnaces->emplace(idRole, Furnace{unNow - kFirstRunAgo, unNow - kFirstRunAgo + kFirstRunSeconds, 1, 5})
                .second) {
            money[kMoneyOre] = kStartOre;
            money[kMoneyBomb] = kStartBombs;
            money[kMoneyRecipeLevel] = kStartRecipeLevel;
        }
        steps.push_back(moneyFrame(state, idRole, {kMoneyOre, kMoneyBomb, kMoneyRecipeLevel}));
    });
    // The furnace as this server keeps it, last in the login: it stands over the sample one.
    pState->addQueryData(kQueryLoginFinish, [pFurnaces](ScriptState&, const ClientFrame&, uint32_t idRole,
                                                        std::vector<Step>& steps) {
        steps.push_back(smeltFrame(kActionFurnace, 0, (*pFurnaces)[idRole]));
    });
    for (int16_t sAction : {kActionStart, kActionFinishNow, kActionCollect})
        server.answer(kTypeSmelt, sAction,
                      [pState, pFurnaces](const ClientFrame& f) { return onSmelt(*pState, *pFurnaces, f); });
}

}  // namespace gameserver
