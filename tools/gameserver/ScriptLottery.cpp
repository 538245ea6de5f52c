// Card draws and top-ups. The gold, friend-point and premium draws (5003 actions 11 to 14) take
// their price from the role's money and give new cards: the money, the new cards (5200 action 3,
// which the client shows as new-card awards) and, for gold, the raised gold-draw counter come
// before the small-action answer that frees the screen's draw lock. A draw the role cannot pay
// is answered with result 1 and changes nothing. A top-up is reported as the channel's pay
// server would: the GM console's "pay N" credits pay item N (its premium currency, plus the
// first-purchase bonus the first time or the regular bonus after) and sends the purchase-done
// notice; a month-card item only says it was bought.
//
// The event lottery (activity 1008) runs for every role from login, with its prices in the
// activity's two parameters; its draws are the premium draws with parameter 2, scored one point a
// card, and its ranking (5206) puts the role among a few rivals. The event needs dungeon 10024
// passed on the client: the GM console's "lottery" passes it for the role (and "lottery end"
// ends the event). The bless draws (actions 15 and 16) take 3000 or 10000 bless points for one
// orange or gold card. The summon shop (5203) offers twelve cards for card chips while it is in
// its buying window ("holy close" and "holy open" on the console move it); a refresh takes a
// refresh ticket, of which every role is given two.
#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "gameserver/DefaultScript.h"
#include "gameserver/ScriptAreas.h"

namespace gameserver {

namespace {
constexpr uint16_t kTypeSmallAction = 5003;
constexpr uint16_t kTypeMoneyHint = 5103;
constexpr uint16_t kTypeMask = 5105;
constexpr uint16_t kTypePokerList = 5200;
constexpr uint16_t kTypeActivities = 5013;
constexpr uint16_t kTypeItem = 5108;
constexpr uint16_t kTypeInstanceList = 5114;
constexpr uint16_t kTypeHoly = 5203;
constexpr uint16_t kTypeEventRank = 5206;
constexpr int16_t kActionGold = 11;
constexpr int16_t kActionFriend = 12;
constexpr int16_t kActionVas = 13;
constexpr int16_t kActionVas10 = 14;
constexpr int16_t kActionBless5 = 15;
constexpr int16_t kActionBless6 = 16;
constexpr int16_t kPokerListNew = 3;
constexpr int16_t kMoneyHintPayDone = 2;
constexpr int16_t kQueryMoney = 101;
constexpr int16_t kQueryMask = 102;
constexpr int16_t kQueryPackage = 103;
constexpr int16_t kQueryActivities = 110;
constexpr int16_t kQueryInstanceList = 111;
constexpr int32_t kMoneyGold = 501;
constexpr int32_t kMoneyFriend = 134;
constexpr int32_t kMoneyVas = 998;
constexpr int32_t kMoneyBless = 140;
constexpr int32_t kMoneyChips = 119;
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

// The event lottery: its activity row, prices and pool (the activity's award row in the table).
constexpr uint32_t kEventId = 1008;
constexpr uint32_t kEventType = 1008;
constexpr int32_t kEventPriceOne = 90;
constexpr int32_t kEventPriceTen = 800;
constexpr int32_t kParamEvent = 2;
constexpr uint32_t kEventInstance = 10024;
constexpr int16_t kEventPool[] = {6001, 6002, 5001, 5002, 4001, 4002};
// Rivals of the ranking, with their scores.
struct Rival {
    const char* pszName;
    int32_t nScore;
};
const Rival kRivals[] = {{"Ash", 40}, {"Birch", 25}, {"Cedar", 12}, {"Dune", 6}};

// The bless draws: one orange card for 3000 points or one gold card for 10000. Every role starts
// with enough points for a few.
constexpr int64_t kBlessPrice5 = 3000;
constexpr int64_t kBlessPrice6 = 10000;
constexpr int64_t kStartBlessPoints = 16000;
constexpr int16_t kBlessPool5[] = {5001, 5002};
constexpr int16_t kBlessPool6[] = {6001, 6002};

// The summon shop: twelve offers from the card pool at a price each, new every six hours.
constexpr int kHolyCount = 12;
constexpr uint32_t kHolyPeriod = 6 * 3600;
constexpr uint32_t kRefreshTicket = 10039;
constexpr int kStartTickets = 2;
constexpr uint32_t kHolyPrices[] = {300, 300, 400, 400, 600, 600, 900, 900, 1500, 1500, 2500, 2500};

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

// The event lottery, bless draws and summon shop of each role.
struct EventRole {
    int32_t nScore = 0;
    bool bInstancePassed = false;
    bool bEventEnded = false;
    bool bTicketsGiven = false;
    size_t nNextEventCard = 0;
    size_t nNextBlessCard = 0;
    int nHolyShift = 0;          // which offer of the pool the shop shows
    bool bHolyClosed = false;    // out of its buying window
    uint32_t unHolyRefresh = 0;  // the end of the current offer
};
using EventRoles = std::map<uint32_t, EventRole>;

Step smallActionFrame(int16_t sAction, int16_t sResult, int32_t nParam = -1) {
    BodyWriter w;
    w.i16(sAction).i16(sResult).i64(0);
    if (nParam < 0)
        w.i32(0);
    else
        w.i32(1).i32(nParam);
    return frame(kTypeSmallAction, w.take());
}

// The first parameter of a small-action request; -1 without one.
int32_t firstParam(const ClientFrame& request) {
    return readI32(request.body, 12) > 0 ? readI32(request.body, 16) : -1;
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

// nCount new cards for the role from a pool, taken in turn from *pNext, as one new-card list.
Step newCardsFrame(ScriptState& state, uint32_t idRole, const int16_t* pPool, size_t nPool, size_t& nNext,
                   int nCount) {
    std::map<int64_t, ScriptCard>& cards = state.cardsOf(idRole);
    int64_t idNext = cards.empty() ? static_cast<int64_t>(idRole) * 100 + 1 : cards.rbegin()->first + 1;
    BodyWriter w;
    w.i16(kPokerListNew).i16(static_cast<int16_t>(nCount));
    for (int i = 0; i < nCount; ++i) {
        ScriptCard card;
        card.sType = pPool[nNext++ % nPool];
        cards[idNext] = card;
        writePokerRecord(w, idNext++, card);
    }
    return frame(kTypePokerList, w.take());
}
Step newCardsFrame(ScriptState& state, DrawState& draws, uint32_t idRole, int nCount) {
    return newCardsFrame(state, idRole, kDrawPool, kPoolSize, draws.nNextCard, nCount);
}

std::vector<Step> onEventDraw(ScriptState& state, EventRole& role, uint32_t idRole, const ClientFrame& request);

std::vector<Step> onDraw(ScriptState& state, DrawStates& states, EventRoles& events, const ClientFrame& request) {
    const int16_t sAction = request.action();
    const uint32_t idRole = state.roleOf(request.nLink);
    if (idRole == 0) return {smallActionFrame(sAction, 1)};
    if ((sAction == kActionVas || sAction == kActionVas10) && firstParam(request) == kParamEvent)
        return onEventDraw(state, events[idRole], idRole, request);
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

// The event as the activities message carries it: running until "lottery end".
Step eventFrame(ScriptState& state, const EventRole& role) {
    BodyWriter w;
    w.i16(1).i16(0).i32(1);
    w.u32(kEventId).u32(kEventType).u32(state.openTime()).u32(state.now() + 30 * kSecondsPerDay);
    w.i32(kEventPriceOne).i32(kEventPriceTen).i32(role.bEventEnded ? 0 : 1);
    return frame(kTypeActivities, w.take());
}

std::vector<Step> onEventDraw(ScriptState& state, EventRole& role, uint32_t idRole, const ClientFrame& request) {
    const int16_t sAction = request.action();
    const bool bTen = sAction == kActionVas10;
    int64_t& i64Held = state.moneyOf(idRole)[kMoneyVas];
    const int64_t i64Price = bTen ? kEventPriceTen : kEventPriceOne;
    if (role.bEventEnded || i64Held < i64Price) return {smallActionFrame(sAction, 1, kParamEvent)};
    i64Held -= i64Price;
    const int nCards = bTen ? 10 : 1;
    role.nScore += nCards;
    return {moneyFrame(state, idRole, {kMoneyVas}),
            newCardsFrame(state, idRole, kEventPool, sizeof(kEventPool) / sizeof(kEventPool[0]), role.nNextEventCard,
                          nCards),
            smallActionFrame(sAction, 0, kParamEvent)};
}

// One page of the ranking.
Step rankFrame(int32_t nSelfScore, bool bFirst, const std::vector<std::pair<std::string, int32_t>>& vecRow,
               int32_t nFirstRank) {
    BodyWriter w;
    w.i16(1).i16(0).i32(nSelfScore).i8(bFirst ? 1 : 0).i8(0).i16(static_cast<int16_t>(vecRow.size()));
    int32_t nRank = nFirstRank;
    for (const auto& row : vecRow) w.zeros(12).i32(nRank++).i32(row.second).text(row.first, 32);
    return frame(kTypeEventRank, w.take());
}

// The ranking in two pages: the role among the rivals by score.
std::vector<Step> onEventRank(ScriptState& state, EventRoles& events, const ClientFrame& request) {
    const uint32_t idRole = state.roleOf(request.nLink);
    if (idRole == 0) return {};
    const EventRole& role = events[idRole];
    std::string strName = "Me";
    for (const auto& account : state.mapAccount)
        for (const RoleInfo& info : account.second.vecRole)
            if (info.idRole == idRole) strName = info.strName;
    std::vector<std::pair<std::string, int32_t>> vecRow;
    for (const Rival& rival : kRivals) vecRow.emplace_back(rival.pszName, rival.nScore);
    vecRow.emplace_back(strName, role.nScore);
    std::stable_sort(vecRow.begin(), vecRow.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    const size_t nHalf = vecRow.size() / 2;
    return {rankFrame(role.nScore, true, {vecRow.begin(), vecRow.begin() + static_cast<std::ptrdiff_t>(nHalf)}, 1),
            rankFrame(role.nScore, false, {vecRow.begin() + static_cast<std::ptrdiff_t>(nHalf), vecRow.end()},
                      static_cast<int32_t>(nHalf) + 1)};
}

std::vector<Step> onBlessDraw(ScriptState& state, EventRoles& events, const ClientFrame& request) {
    const int16_t sAction = request.action();
    const uint32_t idRole = state.roleOf(request.nLink);
    if (idRole == 0) return {smallActionFrame(sAction, 1)};
    EventRole& role = events[idRole];
    const bool bGold = sAction == kActionBless6;
    int64_t& i64Held = state.moneyOf(idRole)[kMoneyBless];
    const int64_t i64Price = bGold ? kBlessPrice6 : kBlessPrice5;
    if (i64Held < i64Price) return {smallActionFrame(sAction, 1)};
    i64Held -= i64Price;
    const int16_t* pPool = bGold ? kBlessPool6 : kBlessPool5;
    return {moneyFrame(state, idRole, {kMoneyBless}), newCardsFrame(state, idRole, pPool, 2, role.nNextBlessCard, 1),
            smallActionFrame(sAction, 0)};
}

// A new offer once the last one ran out.
void rollHoly(ScriptState& state, EventRole& role) {
    const uint32_t unNow = state.now();
    if (role.unHolyRefresh > unNow) return;
    if (role.unHolyRefresh != 0) ++role.nHolyShift;
    role.unHolyRefresh = (unNow / kHolyPeriod + 1) * kHolyPeriod;
}

// The summon shop as the role sees it now.
Step holyFrame(ScriptState& state, EventRole& role, int16_t sAction, int16_t sResult) {
    rollHoly(state, role);
    const uint32_t unNow = state.now();
    const uint32_t unCanBuy = role.bHolyClosed ? role.unHolyRefresh : unNow;
    BodyWriter w;
    w.i16(sAction).i16(sResult).u32(unCanBuy).u32(role.unHolyRefresh);
    for (int i = 0; i < kHolyCount; ++i)
        w.u32(static_cast<uint32_t>(kDrawPool[static_cast<size_t>(i + role.nHolyShift) % kPoolSize]));
    for (uint32_t unPrice : kHolyPrices) w.u32(unPrice);
    return frame(kTypeHoly, w.take());
}

std::vector<Step> onHoly(ScriptState& state, EventRoles& events, const ClientFrame& request) {
    const uint32_t idRole = state.roleOf(request.nLink);
    const int16_t sAction = request.action();
    if (idRole == 0) return {};
    EventRole& role = events[idRole];
    if (sAction == 1) return {holyFrame(state, role, 1, 0)};
    if (sAction == 2) {
        const int32_t nIndex = readI32(request.body, 4);
        rollHoly(state, role);
        int64_t& i64Chips = state.moneyOf(idRole)[kMoneyChips];
        if (role.bHolyClosed || nIndex < 0 || nIndex >= kHolyCount || i64Chips < kHolyPrices[nIndex])
            return {holyFrame(state, role, 2, 1)};
        i64Chips -= kHolyPrices[nIndex];
        const size_t nCard = static_cast<size_t>(nIndex + role.nHolyShift) % kPoolSize;
        size_t nNext = nCard;
        return {moneyFrame(state, idRole, {kMoneyChips}), newCardsFrame(state, idRole, kDrawPool, kPoolSize, nNext, 1),
                holyFrame(state, role, 2, 0)};
    }
    if (sAction == 3) {
        std::map<int64_t, uint32_t>& items = state.itemsOf(idRole);
        auto it = items.begin();
        while (it != items.end() && it->second != kRefreshTicket) ++it;
        if (role.bHolyClosed || it == items.end()) return {holyFrame(state, role, 3, 1)};
        const int64_t idItem = it->first;
        items.erase(it);
        ++role.nHolyShift;
        BodyWriter gone;
        gone.i16(3).i16(0).u32(0).i64(0).i32(0).i16(1).zeros(2);
        gone.i64(idItem).u32(kRefreshTicket).i32(1).i32(0);
        return {frame(kTypeItem, gone.take()), holyFrame(state, role, 1, 0)};
    }
    return {};
}

// The tickets a role is given once, as an item-added message.
Step ticketsFrame(ScriptState& state, uint32_t idRole) {
    std::map<int64_t, uint32_t>& items = state.itemsOf(idRole);
    BodyWriter w;
    w.i16(1).i16(0).u32(0).i64(0).i32(0).i16(kStartTickets).zeros(2);
    int64_t idItem = static_cast<int64_t>(idRole) * 1000 + 900;
    for (int i = 0; i < kStartTickets; ++i) {
        items[++idItem] = kRefreshTicket;
        w.i64(idItem).u32(kRefreshTicket).i32(1).i32(0);
    }
    return frame(kTypeItem, w.take());
}

Step passedEventInstanceFrame() {
    BodyWriter w;
    w.i32(1).u32(kEventInstance).i16(0).i16(1);
    return frame(kTypeInstanceList, w.take());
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
    auto pEvents = std::make_shared<EventRoles>();
    for (int16_t sAction : {kActionGold, kActionFriend, kActionVas, kActionVas10})
        server.answer(kTypeSmallAction, sAction,
                      [pState, pDraws, pEvents](const ClientFrame& f) { return onDraw(*pState, *pDraws, *pEvents, f); });
    for (int16_t sAction : {kActionBless5, kActionBless6})
        server.answer(kTypeSmallAction, sAction,
                      [pState, pEvents](const ClientFrame& f) { return onBlessDraw(*pState, *pEvents, f); });
    server.answer(kTypeEventRank, 1, [pState, pEvents](const ClientFrame& f) { return onEventRank(*pState, *pEvents, f); });
    server.answer(kTypeHoly, kAnyAction, [pState, pEvents](const ClientFrame& f) { return onHoly(*pState, *pEvents, f); });
    // What the query callbacks keep must not hold the script state (it holds them).
    pState->addQueryData(kQueryActivities, [pEvents](ScriptState& state, const ClientFrame&, uint32_t idRole,
                                                     std::vector<Step>& steps) {
        if (idRole != 0) steps.push_back(eventFrame(state, (*pEvents)[idRole]));
    });
    pState->addQueryData(kQueryInstanceList, [pEvents](ScriptState&, const ClientFrame&, uint32_t idRole,
                                                       std::vector<Step>& steps) {
        if (idRole != 0 && (*pEvents)[idRole].bInstancePassed) steps.push_back(passedEventInstanceFrame());
    });
    pState->addQueryData(kQueryPackage, [pEvents](ScriptState& state, const ClientFrame&, uint32_t idRole,
                                                  std::vector<Step>& steps) {
        if (idRole == 0) return;
        EventRole& role = (*pEvents)[idRole];
        if (!role.bTicketsGiven) {
            role.bTicketsGiven = true;
            steps.push_back(ticketsFrame(state, idRole));
        }
        steps.push_back(holyFrame(state, role, 1, 0));
    });
    pState->mapConsole["lottery"] = [pEvents](ScriptState& state, uint32_t idRole, const std::string& strArgs) {
        if (idRole == 0) return std::vector<Step>{};
        EventRole& role = (*pEvents)[idRole];
        role.bInstancePassed = true;
        role.bEventEnded = strArgs == "end";
        return std::vector<Step>{passedEventInstanceFrame(), eventFrame(state, role)};
    };
    pState->mapConsole["holy"] = [pEvents](ScriptState& state, uint32_t idRole, const std::string& strArgs) {
        if (idRole == 0 || (strArgs != "close" && strArgs != "open")) return std::vector<Step>{};
        EventRole& role = (*pEvents)[idRole];
        role.bHolyClosed = strArgs == "close";
        return std::vector<Step>{holyFrame(state, role, 1, 0)};
    };
    // Friend points to draw with from the first login on.
    pState->addQueryData(kQueryMoney, [](ScriptState& state, const ClientFrame&, uint32_t idRole,
                                         std::vector<Step>& steps) {
        if (idRole == 0) return;
        state.moneyOf(idRole).emplace(kMoneyFriend, kStartFriendPoints);
        state.moneyOf(idRole).emplace(kMoneyBless, kStartBlessPoints);
        steps.push_back(moneyFrame(state, idRole, {kMoneyFriend, kMoneyBless}));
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
