// Card draws and top-ups. The gold, friend-point and premium draws (5003 actions 11 to 14) take
// their price from the role's money and give new cards: the money, the new cards (5200 action 3,
// which the client shows as new-card awards) and, for gold, the raised gold-draw counter come
// before the small-action answer that frees the screen's draw lock. A draw the role cannot pay
// is answered with result 1 and changes nothing. A top-up is reported as the channel's pay
// server would: the GM console's "pay N" credits pay item N (its premium currency, plus the
// first-purchase bonus the first time or the regular bonus after) and sends the purchase-done
// notice; a month-card item only says it was bought.
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "gameserver/ScriptAreas.h"

namespace gameserver {

namespace {
constexpr uint16_t kTypeSmallAction = 5003;
constexpr uint16_t kTypeMoneyHint = 5103;
constexpr uint16_t kTypeMask = 5105;
constexpr uint16_t kTypePokerList = 5200;
constexpr int16_t kActionGold = 11;
constexpr int16_t kActionFriend = 12;
constexpr int16_t kActionVas = 13;
constexpr int16_t kActionVas10 = 14;
constexpr int16_t kPokerListNew = 3;
constexpr int16_t kMoneyHintPayDone = 2;
constexpr int16_t kQueryMoney = 101;
constexpr int16_t kQueryMask = 102;
constexpr int32_t kMoneyGold = 501;
constexpr int32_t kMoneyFriend = 134;
constexpr int32_t kMoneyVas = 998;
constexpr int32_t kMaskCounters = 3;
constexpr uint32_t kMaskGoldDraws = 40001;
constexpr int64_t kGoldBasePrice = 1000;
constexpr int kGoldCounterMax = 30;
constexpr int64_t kFriendPrice = 150;
constexpr int64_t kVasPriceOne = 100;
constexpr int64_t kVasPriceTen = 880;
// Friend points a role starts with, enough for a few draws.
constexpr int64_t kStartFriendPoints = 600;
// Cards the draws give, in turn.
constexpr int16_t kDrawPool[] = {1001, 1002, 2001, 2002, 3001, 3002, 4001, 4002, 5001, 5002, 6001, 6002};
constexpr size_t kPoolSize = sizeof(kDrawPool) / sizeof(kDrawPool[0]);

// The pay items of the sample table: premium currency, the bonuses, and whether it is the month card.
struct PayItem {
    int64_t i64Vas = 0;
    int64_t i64FreeVas = 0;
    int64_t i64FirstFreeVas = 0;
    bool bMonthCard = false;
};
using PayItems = std::map<long, PayItem>;

PayItems loadPayItems() {
    PayItems items;
    for (const auto& row : readCsv("pay_config.csv"))
        if (row.size() >= 9)
            items[static_cast<long>(toInt(row[0]))] = {toInt(row[3]), toInt(row[4]), toInt(row[6]), toInt(row[8]) > 0};
    return items;
}

// The draw state of each role: gold draws counted today and the next card of the pool.
struct DrawState {
    int nGoldDraws = 0;
    uint32_t unGoldDay = 0;
    size_t nNextCard = 0;
};
using DrawStates = std::map<uint32_t, DrawState>;

Step smallActionFrame(int16_t sAction, int16_t sResult) {
    BodyWriter w;
    w.i16(sAction).i16(sResult).i64(0).i32(0);
    return frame(kTypeSmallAction, w.take());
}

// Today's gold draws of a role (the counter starts again each day).
int& goldDraws(ScriptState& state, DrawState& draws) {
    const uint32_t unDay = state.now() / kSecondsPerDay;
    if (draws.unGoldDay != unDay) {
        draws.unGoldDay = unDay;
        draws.nGoldDraws = 0;
    }
    return draws.nGoldDraws;
}

// The gold-draw counter as a user mask that runs out at the end of the day.
Step goldCounterFrame(ScriptState& state, DrawState& draws) {
    const uint32_t unExpiry = (state.now() / kSecondsPerDay + 1) * kSecondsPerDay;
    BodyWriter w;
    w.i32(1).i32(kMaskCounters).u32(kMaskGoldDraws).u32(unExpiry).i64(goldDraws(state, draws));
    return frame(kTypeMask, w.take());
}

// nCount new cards for the role, as one new-card list.
Step newCardsFrame(ScriptState& state, DrawState& draws, uint32_t idRole, int nCount) {
    std::map<int64_t, ScriptCard>& cards = state.cardsOf(idRole);
    int64_t idNext = cards.empty() ? static_cast<int64_t>(idRole) * 100 + 1 : cards.rbegin()->first + 1;
    BodyWriter w;
    w.i16(kPokerListNew).i16(static_cast<int16_t>(nCount));
    for (int i = 0; i < nCount; ++i) {
        ScriptCard card;
        card.sType = kDrawPool[draws.nNextCard++ % kPoolSize];
        cards[idNext] = card;
        writePokerRecord(w, idNext++, card);
    }
    return frame(kTypePokerList, w.take());
}

std::vector<Step> onDraw(ScriptState& state, DrawStates& states, const ClientFrame& request) {
    const int16_t sAction = request.action();
    const uint32_t idRole = state.roleOf(request.nLink);
    if (idRole == 0) return {smallActionFrame(sAction, 1)};
    DrawState& draws = states[idRole];
    int32_t nMoney = kMoneyVas;
    int64_t i64Price = kVasPriceOne;
    int nCards = 1;
    switch (sAction) {
        case kActionGold: {
            const int n = goldDraws(state, draws);
            nMoney = kMoneyGold;
            i64Price = kGoldBasePrice << (n < kGoldCounterMax ? n : kGoldCounterMax);
            break;
        }
        case kActionFriend:
            nMoney = kMoneyFriend;
            i64Price = kFriendPrice;
            break;
        case kActionVas10:
            i64Price = kVasPriceTen;
            nCards = 10;
            break;
        default:
            break;
    }
    int64_t& i64Held = state.moneyOf(idRole)[nMoney];
    if (i64Held < i64Price) return {smallActionFrame(sAction, 1)};
    i64Held -= i64Price;
    std::vector<Step> steps = {moneyFrame(state, idRole, {nMoney})};
    if (sAction == kActionGold) {
        ++goldDraws(state, draws);
        steps.push_back(goldCounterFrame(state, draws));
    }
    steps.push_back(newCardsFrame(state, draws, idRole, nCards));
    steps.push_back(smallActionFrame(sAction, 0));
    return steps;
}

// "pay N": pay item N bought and credited.
std::vector<Step> onPay(ScriptState& state, const PayItems& items, uint32_t idRole, const std::string& strArgs) {
    char* pEnd = nullptr;
    const long nPay = std::strtol(strArgs.c_str(), &pEnd, 10);
    auto it = items.find(nPay);
    if (idRole == 0 || pEnd == strArgs.c_str() || nPay < 1 || nPay > 30 || it == items.end()) return {};
    const PayItem& item = it->second;
    std::vector<Step> steps;
    int64_t i64Vas = 0;
    if (!item.bMonthCard) {
        int32_t& nFirstMask = state.mapFirstPayMask[idRole];
        const bool bFirst = (nFirstMask >> nPay & 1) == 0;
        i64Vas = item.i64Vas + (bFirst ? item.i64FirstFreeVas : item.i64FreeVas);
        nFirstMask |= static_cast<int32_t>(1u << nPay);
        state.moneyOf(idRole)[kMoneyVas] += i64Vas;
        if (state.fnVasInfo) steps.push_back(state.fnVasInfo(state, idRole));
        steps.push_back(moneyFrame(state, idRole, {kMoneyVas}));
    }
    BodyWriter w;
    w.i16(kMoneyHintPayDone).i16(0).u32(static_cast<uint32_t>(nPay)).i64(i64Vas);
    steps.push_back(frame(kTypeMoneyHint, w.take()));
    return steps;
}
}  // namespace

void installLotteryScript(ScriptedServer& server, const std::shared_ptr<ScriptState>& pState) {
    auto pDraws = std::make_shared<DrawStates>();
    for (int16_t sAction : {kActionGold, kActionFriend, kActionVas, kActionVas10})
        server.answer(kTypeSmallAction, sAction,
                      [pState, pDraws](const ClientFrame& f) { return onDraw(*pState, *pDraws, f); });
    // Friend points to draw with from the first login on.
    pState->addQueryData(kQueryMoney, [](ScriptState& state, const ClientFrame&, uint32_t idRole,
                                         std::vector<Step>& steps) {
        if (idRole == 0) return;
        state.moneyOf(idRole).emplace(kMoneyFriend, kStartFriendPoints);
        steps.push_back(moneyFrame(state, idRole, {kMoneyFriend}));
    });
    pState->addQueryData(kQueryMask, [pDraws](ScriptState& state, const ClientFrame&, uint32_t idRole,
                                              std::vector<Step>& steps) {
        if (idRole != 0) steps.push_back(goldCounterFrame(state, (*pDraws)[idRole]));
    });
    auto pPayItems = std::make_shared<PayItems>(loadPayItems());
    pState->mapConsole["pay"] = [pPayItems](ScriptState& state, uint32_t idRole, const std::string& strArgs) {
        return onPay(state, *pPayItems, idRole, strArgs);
    };
}

}  // namespace gameserver
