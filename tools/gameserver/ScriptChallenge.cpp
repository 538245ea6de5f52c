// Challenges and month cards: a daily challenge fight is accepted and played as a recorded
// battle the player wins against the chosen opponent; every role holds a month card whose daily
// reward can be claimed once a day, and whose two extra claims grant card experience and gold.
#include <map>

#include "gameserver/BattleRules.h"
#include "gameserver/RecordedBattle.h"
#include "gameserver/ScriptAreas.h"

namespace gameserver {

namespace {
constexpr uint16_t kTypeSmallAction = 5003;
constexpr uint16_t kTypeVasInfo = 5106;
constexpr uint16_t kTypeChallenge = 5113;
constexpr int16_t kQueryMoney = 101;
constexpr int16_t kActionMonthCard = 2;
constexpr int16_t kActionMonthCardExp = 8;
constexpr int16_t kActionMonthCardGold = 9;
constexpr int16_t kActionDailyFight = 2;
constexpr uint32_t kBattleTypeDaily = 3;
constexpr int64_t kUnknownChallengerPower = 300;

constexpr int32_t kMoneyChips = 119;
constexpr int32_t kMoneyGold = 501;
constexpr int32_t kMoneyCardExp = 502;
constexpr int32_t kMoneyVas = 998;
constexpr int64_t kMonthCardVas = 880;
constexpr int64_t kMonthCardChips = 3000;
constexpr int64_t kPoolClaim = 10000;
constexpr int32_t kMonthCardId = 1;
constexpr int16_t kMonthCardDays = 30;

struct MonthCard {
    int16_t sDaysLeft = kMonthCardDays;
    uint32_t unLastClaimDay = 0;  // day number (UTC) of the last claim; 0: never
};
using MonthCards = std::map<uint32_t, MonthCard>;

bool canClaim(const ScriptState& state, const MonthCard& card) {
    return card.sDaysLeft > 0 && card.unLastClaimDay != state.now() / kSecondsPerDay;
}

Step vasInfoFrame(ScriptState& state, uint32_t idRole, const MonthCard& card) {
    BodyWriter w;
    w.i64(state.moneyOf(idRole)[kMoneyVas]).i32(state.mapFirstPayMask[idRole]).i32(kMonthCardId).i16(canClaim(state, card) ? 1 : 0);
    w.i16(card.sDaysLeft).zeros(12);
    return frame(kTypeVasInfo, w.take());
}

Step smallActionFrame(int16_t sAction, int16_t sResult) {
    BodyWriter w;
    w.i16(sAction).i16(sResult).i64(0).i32(0);
    return frame(kTypeSmallAction, w.take());
}

std::vector<Step> onMonthCard(ScriptState& state, MonthCards& cards, const ClientFrame& request) {
    const uint32_t idRole = state.roleOf(request.nLink);
    MonthCard& card = cards[idRole];
    std::map<int32_t, int64_t>& money = state.moneyOf(idRole);
    switch (request.action()) {
        case kActionMonthCard:
            if (!canClaim(state, card)) return {smallActionFrame(kActionMonthCard, 1)};
            card.unLastClaimDay = state.now() / kSecondsPerDay;
            money[kMoneyVas] += kMonthCardVas;
            money[kMoneyChips] += kMonthCardChips;
            // The new state first: the claim answer reads it.
            return {vasInfoFrame(state, idRole, card), moneyFrame(state, idRole, {kMoneyVas, kMoneyChips}),
                    smallActionFrame(kActionMonthCard, 0)};
        case kActionMonthCardExp:
            money[kMoneyCardExp] += kPoolClaim;
            return {moneyFrame(state, idRole, {kMoneyCardExp})};
        case kActionMonthCardGold:
            money[kMoneyGold] += kPoolClaim;
            return {moneyFrame(state, idRole, {kMoneyGold})};
        default:
            return {};
    }
}

// A daily fight: the acceptance (5113 action 2, result 0), then the battle against the
// opponent the request names, with its own name and team (one the sample list lacks stands as
// a plain challenger of a new role's power).
std::vector<Step> onDailyFight(ScriptState& state, const ClientFrame& request) {
    const int32_t idOpponent = readI32(request.body, 4);
    FightSide opponent;
    if (!dailyOpponentSide(static_cast<uint32_t>(idOpponent), &opponent))
        opponent = playerSide(static_cast<uint32_t>(idOpponent), "Challenger", 1001, kUnknownChallengerPower);
    BodyWriter w;
    w.i16(kActionDailyFight).i16(0).i32(idOpponent).i32(0).i32(0).i32(0).i32(0);
    std::vector<Step> steps = {frame(kTypeChallenge, w.take())};
    const RecordedBattle battle = roleBattle(state, state.roleOf(request.nLink), opponent, kBattleTypeDaily, 0);
    for (Step& step : recordedBattleSteps(battle)) steps.push_back(std::move(step));
    return steps;
}
}  // namespace

void installChallengeScript(ScriptedServer& server, const std::shared_ptr<ScriptState>& pState) {
    auto pCards = std::make_shared<MonthCards>();
    server.answer(kTypeChallenge, kActionDailyFight, [pState](const ClientFrame& f) { return onDailyFight(*pState, f); });
    for (int16_t sAction : {kActionMonthCard, kActionMonthCardExp, kActionMonthCardGold})
        server.answer(kTypeSmallAction, sAction,
                      [pState, pCards](const ClientFrame& f) { return onMonthCard(*pState, *pCards, f); });
    pState->fnVasInfo = [pCards](ScriptState& state, uint32_t idRole) {
        return vasInfoFrame(state, idRole, (*pCards)[idRole]);
    };
    // The month card comes with the money at login.
    pState->addQueryData(kQueryMoney, [pCards](ScriptState& state, const ClientFrame&, uint32_t idRole,
                                               std::vector<Step>& steps) {
        steps.push_back(vasInfoFrame(state, idRole, (*pCards)[idRole]));
    });
}

}  // namespace gameserver
