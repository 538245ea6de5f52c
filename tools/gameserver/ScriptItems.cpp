// The bag: using an item takes it out (a sealed chest also pays out gold, announced as a reward
// and as a floating amount); buying bag cells costs gold, doubling with each purchase.
#include <map>
#include <memory>
#include <vector>

#include "gameserver/ScriptAreas.h"
#include "gameserver/ScriptState.h"

namespace gameserver {

namespace {

// Both item requests work on state kept per role: a handler finds the role behind the link, makes
// its checks before it takes or pays anything, and returns its messages in order with the reply to
// the request last. A refused request gets that reply alone, with the fail result. Items and money
// live in the script state, while the purchase handler and the login query share one map of
// expansion counts.
constexpr uint16_t kTypeMoneyHint = 5103;
constexpr uint16_t kTypeMask = 5105;
constexpr uint16_t kTypeItem = 5108;
constexpr uint16_t kTypeAwardHint = 5116;

constexpr int16_t kItemDel = 3;
constexpr int16_t kItemUse = 4;
constexpr int16_t kItemExpansion = 5;
constexpr int16_t kResultOk = 0;
constexpr int16_t kResultFail = 1;

constexpr int32_t kMoneyGold = 501;
constexpr int32_t kMoneyBagSlots = 130;
constexpr int32_t kMaskExpansionType = 2;
constexpr uint32_t kMaskExpansionKey = 20001;
constexpr int64_t kExpansionBasePrice = 100;
constexpr int64_t kExpansionMost = 30;
constexpr int64_t kCellsPerExpansion = 2;
constexpr uint32_t kNeverExpires = 0xFFFFFFFFu;
constexpr int16_t kQueryMask = 102;

constexpr uint32_t kChestType = 10004;
constexpr int64_t kChestGold = 500;
constexpr int32_t kAwardKindPlain = 0;

// Expansions bought per role.
using Expansions = std::map<uint32_t, int64_t>;

// Uses the same header as the removal message in onUse, but with a record count of 0, so no item
// records follow.
std::vector<uint8_t> itemReply(int16_t sAction, int16_t sResult, int64_t i64Param) {
    BodyWriter w;
    w.i16(sAction).i16(sResult).u32(0).i64(i64Param).i32(0).i16(0).zeros(2);
    return w.take();
}

// The count of expansions bought, a lasting mask.
std::vector<uint8_t> expansionMask(int64_t i64Bought) {
    BodyWriter w;
    // Carries the running total, not the step, so one layout serves both a purchase and a login.
    w.i32(1).i32(kMaskExpansionType).u32(kMaskExpansionKey).u32(kNeverExpires).i64(i64Bought);
    return w.take();
}

std::vector<Step> onUse(ScriptState& state, const ClientFrame& request) {
    const uint32_t idRole = state.roleOf(request.nLink);
    const int64_t idItem = readI64(request.body, 8);
    std::map<int64_t, uint32_t>& items = state.itemsOf(idRole);
    auto it = items.find(idItem);
    // Using the same item twice fails the second time, because the first use erased it.
    if (idRole == 0 || it == items.end()) return {frame(kTypeItem, itemReply(kItemUse, kResultFail, idItem))};
    // Copied before the erase, which makes the iterator invalid.
    const uint32_t idType = it->second;
    items.erase(it);

    BodyWriter gone;
    gone.i16(kItemDel).i16(kResultOk).u32(0).i64(0).i32(0).i16(1).zeros(2);
    gone.i64(idItem).u32(idType).i32(1).i32(0);
    std::vector<Step> steps = {frame(kTypeItem, gone.take())};
    if (idType == kChestType) {
        // Credited before moneyFrame is built, so that the frame can report the new balance.
        state.moneyOf(idRole)[kMoneyGold] += kChestGold;
        steps.push_back(moneyFrame(state, idRole, {kMoneyGold}));
        BodyWriter award;
        award.i32(kAwardKindPlain).i32(0).i32(0).i32(1).u32(static_cast<uint32_t>(kMoneyGold)).i64(kChestGold);
        steps.push_back(frame(kTypeAwardHint, award.take()));
        BodyWriter hint;
        hint.i16(1).i16(1).i32(kMoneyGold).i64(kChestGold);
        steps.push_back(frame(kTypeMoneyHint, hint.take()));
    }
    // Items other than the chest get here with just the removal sent before.
    steps.push_back(frame(kTypeItem, itemReply(kItemUse, kResultOk, idItem)));
    return steps;
}

std::vector<Step> onExpansion(ScriptState& state, Expansions& expansions, const ClientFrame& request) {
    const uint32_t idRole = state.roleOf(request.nLink);
    // A reference into the shared map; a first request creates the entry at 0, even if it is then
    // refused.
    int64_t& i64Bought = expansions[idRole];
    std::map<int32_t, int64_t>& money = state.moneyOf(idRole);
    // The price is 100 after 0 purchases, 800 after 3 and 53687091200 after 29. At 30 the shift
    // drops to 0, but the count check below refuses the purchase anyway.
    const int64_t i64Price = kExpansionBasePrice << (i64Bought < kExpansionMost ? i64Bought : 0);
    if (idRole == 0 || i64Bought >= kExpansionMost || money[kMoneyGold] < i64Price)
        return {frame(kTypeItem, itemReply(kItemExpansion, kResultFail, 0))};
    money[kMoneyGold] -= i64Price;
    money[kMoneyBagSlots] += kCellsPerExpansion;
    // Raised after the price was taken from the old count and before expansionMask reads the new
    // one.
    ++i64Bought;
    // The new size and the count come before the confirmation: the bag reads them when told.
    return {moneyFrame(state, idRole, {kMoneyGold, kMoneyBagSlots}),
            frame(kTypeMask, expansionMask(i64Bought)), frame(kTypeItem, itemReply(kItemExpansion, kResultOk, 0))};
}

}  // namespace

void installItemsScript(ScriptedServer& server, const std::shared_ptr<ScriptState>& pState) {
    // The query callback captures this map but not pState, which stores the callback and would
    // otherwise be kept alive by it.
    auto pExpansions = std::make_shared<Expansions>();
    server.answer(kTypeItem, kItemUse, [pState](const ClientFrame& f) { return onUse(*pState, f); });
    server.answer(kTypeItem, kItemExpansion,
                  [pState, pExpansions](const ClientFrame& f) { return onExpansion(*pState, *pExpansions, f); });
    // A login after expansions learns how many were bought.
    pState->addQueryData(kQueryMask, [pExpansions](ScriptState&, const ClientFrame&, uint32_t idRole,
                                                   std::vector<Step>& steps) {
        // Looks up with find so that a login adds no entry; a role without purchases is sent
        // nothing.
        auto it = pExpansions->find(idRole);
        if (it != pExpansions->end() && it->second > 0) steps.push_back(frame(kTypeMask, expansionMask(it->second)));
    });
}

}  // namespace gameserver
