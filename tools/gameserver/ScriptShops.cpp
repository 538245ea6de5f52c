// The shops and VIP of each role: a shop goods row of any shop is bought for its prices (refused
// when the role holds too little), the black market's offers take their costs and give their
// awards once, a redraw is allowed twelve hours after the last one and takes one market ticket,
// and the VIP rewards (a card for VIP 7 to 9, once; a daily award for VIP 1 to 9, once a day) are
// granted up to the role's VIP level. The GM console's "vip N" sets that level.
#include <cstdlib>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "gameserver/ScriptAreas.h"

namespace gameserver {

namespace {

// Message types. The first, third, fourth, fifth and sixth head frames built below; kTypeMask
// heads the mask frames. kTypeShop and kTypeSmallAction are also the types the handlers are
// registered for, with answers going back under the type of the request.
constexpr uint16_t kTypeSmallAction = 5003;
constexpr uint16_t kTypeMask = 5105;
constexpr uint16_t kTypeItem = 5108;
constexpr uint16_t kTypeShop = 5110;
constexpr uint16_t kTypeUserLevel = 5124;
constexpr uint16_t kTypePokerList = 5200;

constexpr int16_t kActionBuy = 1;
constexpr int16_t kActionBlackQuery = 2;
constexpr int16_t kActionBlackExchange = 3;
constexpr int16_t kActionBlackReset = 4;
constexpr int16_t kActionVipAward = 22;
constexpr int16_t kActionVipSign = 23;
constexpr int16_t kResultOk = 0;
constexpr int16_t kResultFail = 1;

constexpr int16_t kQueryMoney = 101;
constexpr int16_t kQueryMask = 102;
constexpr int16_t kItemAdd = 1;
constexpr int16_t kItemDel = 3;
constexpr int16_t kPokerListNew = 3;

constexpr int32_t kMaskFlags = 1;
constexpr int32_t kMaskDaily = 3;
constexpr uint32_t kMaskBlack = 10002;
constexpr uint32_t kMaskVipCard = 10004;
constexpr uint32_t kMaskVipDaily = 30003;
// The largest 32-bit value, sent as the end time of a mask that does not run out at midnight.
constexpr uint32_t kLasting = 0xFFFFFFFFu;

constexpr uint32_t kBlackResetSeconds = 43200;
// The first draw is dated this far back, so 43200 - 3600 = 39600 seconds (eleven hours) remain
// before the first redraw is allowed.
constexpr uint32_t kBlackFirstDrawAgo = 3600;
// Key of the config.csv row whose second cell is the item type a redraw costs.
constexpr int kConfigBlackResetItem = 20;
// What a role starts with: two market tickets and VIP 8 (the VIP 9 rewards stay out of reach).
constexpr int kStartTickets = 2;
constexpr int32_t kStartVipLevel = 8;
constexpr int32_t kVipMost = 9;
// Lowest VIP level with a card reward; the daily award starts at level 1 instead.
constexpr int32_t kVipCardFirst = 7;
// Item records one grant writes at most (each record is one item).
constexpr int64_t kItemsPerGrantMost = 50;

// A goods type and a count.
using Goods = std::pair<int32_t, int64_t>;

// One of the three offers of a black market row. An award type of 0 marks an empty slot, which
// onBlack refuses to exchange.
struct BlackOffer {
    std::vector<Goods> vecCost;
    Goods award{0, 0};
};
// The offers drawn together; vecExtra is granted on top once the third of them is taken.
struct BlackRow {
    BlackOffer offer[3];
    std::vector<Goods> vecExtra;
};

// Filled once by loadTables and only read by the handlers afterwards. mapBlack must stay ordered
// by key, because a redraw steps to the next larger one. With nResetItem at 0 no starting tickets
// are given and redraws are refused.
struct ShopTables {
    std::map<int32_t, std::pair<Goods, std::vector<Goods>>> mapGoods;  // key -> goods, prices
    std::map<uint32_t, BlackRow> mapBlack;
    std::map<int32_t, std::vector<int64_t>> mapVip;  // level -> row
    int32_t nResetItem = 0;
};

// One role's state, made with these defaults on first access. unBlackRow 0 means nothing has been
// drawn yet. In i64BlackTaken bits 0 to 2 are the offers and bit 3 the extra award; in the two VIP
// masks the bit number is the VIP level itself.
struct RoleShops {
    bool bSeeded = false;
    uint32_t unBlackRow = 0;
    uint32_t unBlackReset = 0;
    int64_t i64BlackTaken = 0;
    int32_t nVipLevel = kStartVipLevel;
    int64_t i64VipCards = 0;
    int64_t i64VipDaily = 0;
    int32_t nVipDay = 0;  // the day stamp i64VipDaily belongs to
};

// Shared by the callbacks through one pointer, so a change made by one request or console command
// is seen by the next.
struct ShopsState {
    ShopTables tables;
    std::map<uint32_t, RoleShops> mapRole;
};

// A pair counts when its type and its number are both set.
void addPair(std::vector<Goods>& vec, const std::vector<int64_t>& row, size_t nType) {
    // The count sits in the column after the type, so both indexes must lie inside the row. A
    // skipped pair leaves the vector as it was, which is how an empty price or award column
    // disappears.
    if (nType + 1 >= row.size() || row[nType] == 0 || row[nType + 1] == 0) return;
    vec.emplace_back(static_cast<int32_t>(row[nType]), row[nType + 1]);
}

// Converts cell by cell and keeps the positions, so column numbers in the CSV stay valid as
// indexes.
std::vector<int64_t> numbers(const std::vector<std::string>& vecCell) {
    std::vector<int64_t> row;
    for (const std::string& s : vecCell) row.push_back(toInt(s));
    return row;
}

// Reads the four tables into the maps. Rows too short for the columns used are skipped, and a
// later row with the same key replaces an earlier one.
ShopTables loadTables() {
    ShopTables tables;
    for (const auto& vecCell : readCsv("shop_goods.csv")) {
        const std::vector<int64_t> row = numbers(vecCell);
        // Columns up to 7 are read: the goods in 2 and 3, the prices in 4 and 5 and in 6 and 7.
        if (row.size() < 8) continue;
        std::vector<Goods> vecPrice;
        addPair(vecPrice, row, 4);
        addPair(vecPrice, row, 6);
        tables.mapGoods[static_cast<int32_t>(row[0])] = {Goods(static_cast<int32_t>(row[2]), row[3]), vecPrice};
    }
    for (const auto& vecCell : readCsv("shop_black.csv")) {
        const std::vector<int64_t> row = numbers(vecCell);
        if (row.size() < 24) continue;
        BlackRow black;
        for (size_t k = 0; k < 3; ++k) {
            // Each offer spans six columns from 2 + 6 * k: two cost pairs, then the award pair.
            // Offer 1 has its costs at 8 and 10 and its award at 12; offer 2 ends at column 19,
            // just before the extras at 20.
            addPair(black.offer[k].vecCost, row, 2 + 6 * k);
            addPair(black.offer[k].vecCost, row, 4 + 6 * k);
            std::vector<Goods> vecAward;
            addPair(vecAward, row, 6 + 6 * k);
            if (!vecAward.empty()) black.offer[k].award = vecAward[0];
        }
        addPair(black.vecExtra, row, 20);
        addPair(black.vecExtra, row, 22);
        tables.mapBlack[static_cast<uint32_t>(row[0])] = black;
    }
    for (const auto& vecCell : readCsv("vip.csv")) {
        const std::vector<int64_t> row = numbers(vecCell);
        // The daily award reads pairs up to columns 7 and 8, hence nine cells. The whole row is
        // kept because onVip picks its columns by the kind of claim.
        if (row.size() >= 9) tables.mapVip[static_cast<int32_t>(row[0])] = row;
    }
    for (const auto& vecCell : readCsv("config.csv"))
        if (vecCell.size() >= 2 && toInt(vecCell[0]) == kConfigBlackResetItem)
            tables.nResetItem = static_cast<int32_t>(toInt(vecCell[1]));
    return tables;
}

// The type number alone decides how goods are handled. The block 901 to 919 is cut out of the
// money range, so 900 and 920 are money while 901 is a card.
bool isCard(int32_t nType) { return nType == 99 || (nType >= 901 && nType <= 919) || (nType >= 1000 && nType <= 9999); }
bool isMoney(int32_t nType) { return nType >= 100 && nType <= 999 && !isCard(nType); }
bool isItem(int32_t nType) { return nType >= 10000 && nType <= 99999; }

// An entry of the bag is a single item without a stack size, so counting entries gives the amount.
int64_t itemCount(ScriptState& state, uint32_t idRole, int32_t nType) {
    int64_t n = 0;
    for (const auto& item : state.itemsOf(idRole))
        if (item.second == static_cast<uint32_t>(nType)) ++n;
    return n;
}

// What the role holds of a cost's type; costs are paid in money and items only.
int64_t held(ScriptState& state, uint32_t idRole, int32_t nType) {
    // Indexing creates a missing currency with 0, so a role that never had it simply holds none.
    if (isMoney(nType)) return state.moneyOf(idRole)[nType];
    if (isItem(nType)) return itemCount(state, idRole, nType);
    // With 0 held, a positive price in a card type can't be met, and pay never has to take cards.
    return 0;
}

// Must pass before pay is called, since pay takes without checking. It changes no balance, so a
// refusal leaves the role as it was.
bool canPay(ScriptState& state, uint32_t idRole, const std::vector<Goods>& vecCost, int64_t i64Times) {
    for (const Goods& cost : vecCost) {
        // Tested by division before the product below is formed: for 3 times, a cost above
        // INT64_MAX / 3 is refused instead of overflowing.
        if (i64Times > 0 && cost.second > INT64_MAX / i64Times) return false;
        if (held(state, idRole, cost.first) < cost.second * i64Times) return false;
    }
    return true;
}

// Takes the costs (checked with canPay first) and adds the frames that tell the client.
void pay(ScriptState& state, uint32_t idRole, const std::vector<Goods>& vecCost, int64_t i64Times,
         std::vector<Step>& steps) {
    for (const Goods& cost : vecCost) {
        const int64_t i64Num = cost.second * i64Times;
        if (isMoney(cost.first)) {
            state.moneyOf(idRole)[cost.first] -= i64Num;
            steps.push_back(moneyFrame(state, idRole, {cost.first}));
            continue;
        }
        // Whatever is not money is taken as items, which relies on canPay having refused other
        // types. The map is walked by ascending id, so the lowest ids go first.
        std::map<int64_t, uint32_t>& items = state.itemsOf(idRole);
        BodyWriter records;
        int16_t sCount = 0;
        for (auto it = items.begin(); it != items.end() && sCount < i64Num;) {
            if (it->second != static_cast<uint32_t>(cost.first)) {
                ++it;
                continue;
            }
            // The record is written before the erase, which would invalidate the iterator. erase
            // then returns the following entry, so the loop must not advance by itself.
            records.i64(it->first).u32(it->second).i32(1).i32(0);
            ++sCount;
            it = items.erase(it);
        }
        // The header carries the record count, known only after the loop; that is why the records
        // are collected separately and appended.
        BodyWriter w;
        w.i16(kItemDel).i16(kResultOk).u32(0).i64(0).i32(0).i16(sCount).zeros(2);
        std::vector<uint8_t> body = w.take();
        std::vector<uint8_t> tail = records.take();
        body.insert(body.end(), tail.begin(), tail.end());
        steps.push_back(frame(kTypeItem, std::move(body)));
    }
}

// Gives goods of any kind: money, items (one record each) or new cards.
void grant(ScriptState& state, uint32_t idRole, const Goods& goods, std::vector<Step>& steps) {
    // The bag or card map is changed together with building the frame, so both carry the same ids.
    const int32_t nType = goods.first;
    if (isMoney(nType)) {
        state.moneyOf(idRole)[nType] += goods.second;
        steps.push_back(moneyFrame(state, idRole, {nType}));
    } else if (isItem(nType)) {
        std::map<int64_t, uint32_t>& items = state.itemsOf(idRole);
        // New ids follow the highest one held. An empty bag starts at the role's own block: role 7
        // begins at 7001.
        int64_t idNext = items.empty() ? static_cast<int64_t>(idRole) * 1000 + 1 : items.rbegin()->first + 1;
        const int64_t i64Count = goods.second < kItemsPerGrantMost ? goods.second : kItemsPerGrantMost;
        BodyWriter w;
        w.i16(kItemAdd).i16(kResultOk).u32(0).u32(0).i32(0).i32(0).i16(static_cast<int16_t>(i64Count)).zeros(2);
        for (int64_t i = 0; i < i64Count; ++i) {
            items[idNext] = static_cast<uint32_t>(nType);
            w.i64(idNext++).u32(static_cast<uint32_t>(nType)).i32(1).i32(0);
        }
        steps.push_back(frame(kTypeItem, w.take()));
    } else if (isCard(nType) && nType >= 1000) {
        std::map<int64_t, ScriptCard>& cards = state.cardsOf(idRole);
        // Same scheme with a block of 100: role 7 without cards begins at 701.
        int64_t idNext = cards.empty() ? static_cast<int64_t>(idRole) * 100 + 1 : cards.rbegin()->first + 1;
        const int64_t i64Count = goods.second < kItemsPerGrantMost ? goods.second : kItemsPerGrantMost;
        BodyWriter w;
        w.i16(kPokerListNew).i16(static_cast<int16_t>(i64Count));
        for (int64_t i = 0; i < i64Count; ++i) {
            ScriptCard card;
            // Card types end at 9999, so the cast fits into 16 bits.
            card.sType = static_cast<int16_t>(nType);
            cards[idNext] = card;
            writePokerRecord(w, idNext++, card);
        }
        steps.push_back(frame(kTypePokerList, w.take()));
    }
}

Step shopFrame(int16_t sAction, int16_t sResult, int32_t nData1, int32_t nData2) {
    BodyWriter w;
    w.i16(sAction).i16(sResult).i32(nData1).i32(nData2);
    return frame(kTypeShop, w.take());
}

Step smallActionFrame(int16_t sAction, int16_t sResult, int64_t i64Value) {
    BodyWriter w;
    w.i16(sAction).i16(sResult).i64(i64Value).i32(0);
    return frame(kTypeSmallAction, w.take());
}

// Integer division drops the time of day, then one day is added. Exactly at a day boundary the
// result is the following boundary, so it always lies ahead of unNow, short of the end of the
// 32-bit range.
uint32_t nextMidnight(uint32_t unNow) { return (unNow / kSecondsPerDay + 1) * kSecondsPerDay; }

// An entry is {{kind, mask id}, {end time, value}}, written in just that order after the number of
// entries.
Step masksFrame(const std::vector<std::pair<std::pair<int32_t, uint32_t>, std::pair<uint32_t, int64_t>>>& vecMask) {
    BodyWriter w;
    w.i32(static_cast<int32_t>(vecMask.size()));
    for (const auto& m : vecMask) w.i32(m.first.first).u32(m.first.second).u32(m.second.first).i64(m.second.second);
    return frame(kTypeMask, w.take());
}

Step blackMaskFrame(ScriptState& state, const RoleShops& role) {
    return masksFrame({{{kMaskFlags, kMaskBlack}, {nextMidnight(state.now()), role.i64BlackTaken}}});
}

// Today's claimed VIP daily awards (a new day starts with none).
int64_t& vipDaily(ScriptState& state, RoleShops& role) {
    // The roll-over happens on access, without a timer. Code that needs the daily claims must come
    // through here, since i64VipDaily may still hold an earlier day's bits. The returned reference
    // lets onVip set its bit directly.
    if (role.nVipDay != state.today()) {
        role.nVipDay = state.today();
        role.i64VipDaily = 0;
    }
    return role.i64VipDaily;
}

Step vipMasksFrame(ScriptState& state, RoleShops& role) {
    // Fetched first so that a stale day is cleared before its value goes into the frame.
    const int64_t i64Daily = vipDaily(state, role);
    return masksFrame({{{kMaskFlags, kMaskVipCard}, {kLasting, role.i64VipCards}},
                       {{kMaskDaily, kMaskVipDaily}, {nextMidnight(state.now()), i64Daily}}});
}

Step userLevelFrame(uint32_t idRole, const RoleShops& role, uint32_t unNow) {
    // Entered the server: role id, level, zone, VIP level, created, last level change.
    BodyWriter w;
    // Only the role id, the VIP level and the time vary; level 10 and zone 1 are fixed, and both
    // time stamps are the current time.
    w.i32(1).u32(idRole).i32(10).i32(1).i32(role.nVipLevel).u32(unNow).u32(unNow).zeros(64);
    return frame(kTypeUserLevel, w.take());
}

// Settles the whole check before touching the role, then pays, grants and reports, so the client
// gets the changed holdings before the result.
std::vector<Step> onBuy(ScriptState& state, ShopsState& shops, const ClientFrame& request) {
    const uint32_t idRole = state.roleOf(request.nLink);
    const int32_t idGoods = readI32(request.body, 4);
    const int32_t nCount = readI32(request.body, 8);
    auto it = shops.tables.mapGoods.find(idGoods);
    // The count is tested before canPay and before the division further down, which need it to be
    // at least 1. Goods without a price are refused, not given away.
    if (idRole == 0 || it == shops.tables.mapGoods.end() || nCount < 1 || it->second.second.empty() ||
        !canPay(state, idRole, it->second.second, nCount))
        return {shopFrame(kActionBuy, kResultFail, idGoods, nCount)};
    const Goods& goods = it->second.first;
    // The total handed out must fit as well, and this has to be known before pay takes anything.
    if (goods.second > INT64_MAX / nCount) return {shopFrame(kActionBuy, kResultFail, idGoods, nCount)};
    std::vector<Step> steps;
    pay(state, idRole, it->second.second, nCount, steps);
    // A row's own count is multiplied by the number bought: a row of 5 bought 3 times passes 15 to
    // grant.
    grant(state, idRole, Goods(goods.first, goods.second * nCount), steps);
    steps.push_back(shopFrame(kActionBuy, kResultOk, idGoods, nCount));
    return steps;
}

// Serves the three black market actions. The role's first request draws its first row, whichever
// action it is.
std::vector<Step> onBlack(ScriptState& state, ShopsState& shops, const ClientFrame& request) {
    const uint32_t idRole = state.roleOf(request.nLink);
    RoleShops& role = shops.mapRole[idRole];
    if (role.unBlackRow == 0) {
        // With an empty table row 1 stands in; an exchange is then refused because the row isn't
        // found.
        role.unBlackRow = shops.tables.mapBlack.empty() ? 1 : shops.tables.mapBlack.begin()->first;
        role.unBlackReset = state.now() - kBlackFirstDrawAgo;
    }
    // Captures by reference and reads the role when called, so after a redraw it reports the new
    // row and time.
    auto queryFrame = [&] {
        return shopFrame(kActionBlackQuery, kResultOk, static_cast<int32_t>(role.unBlackRow),
                         static_cast<int32_t>(role.unBlackReset));
    };
    switch (request.action()) {
        case kActionBlackQuery:
            return {queryFrame()};
        case kActionBlackExchange: {
            const int32_t idRow = readI32(request.body, 4);
            const int32_t nOffer = readI32(request.body, 8);
            auto it = shops.tables.mapBlack.find(role.unBlackRow);
            // The client names the row it is looking at, so an exchange meant for an earlier draw
            // is refused. The offer's range is tested before it serves as a shift and an index,
            // and the short circuit keeps the end iterator from being read.
            if (idRole == 0 || idRow != static_cast<int32_t>(role.unBlackRow) || it == shops.tables.mapBlack.end() ||
                nOffer < 0 || nOffer > 2 || (role.i64BlackTaken >> nOffer & 1) ||
                it->second.offer[nOffer].award.first == 0 || !canPay(state, idRole, it->second.offer[nOffer].vecCost, 1))
                return {shopFrame(kActionBlackExchange, kResultFail, idRow, nOffer)};
            const BlackOffer& offer = it->second.offer[nOffer];
            std::vector<Step> steps;
            pay(state, idRole, offer.vecCost, 1, steps);
            grant(state, idRole, offer.award, steps);
            // Example: offers 0 and 1 taken give 3, and offer 2 makes it 7, so the extras are
            // granted. Adding 8 gives 15, which marks them as given.
            role.i64BlackTaken |= int64_t{1} << nOffer;
            // All three taken: the extra award comes with the last one.
            if ((role.i64BlackTaken & 7) == 7 && !(role.i64BlackTaken >> 3 & 1)) {
                for (const Goods& extra : it->second.vecExtra) grant(state, idRole, extra, steps);
                role.i64BlackTaken |= int64_t{1} << 3;
            }
            steps.push_back(blackMaskFrame(state, role));
            steps.push_back(shopFrame(kActionBlackExchange, kResultOk, idRow, nOffer));
            return steps;
        }
        case kActionBlackReset: {
            const int32_t nItem = shops.tables.nResetItem;
            // Exactly 43200 seconds after the last draw the redraw is already allowed. A missing
            // ticket type is caught before a cost is built from it.
            if (idRole == 0 || state.now() < role.unBlackReset + kBlackResetSeconds || nItem == 0 ||
                !canPay(state, idRole, {{nItem, 1}}, 1))
                return {shopFrame(kActionBlackReset, kResultFail, 0, 0)};
            std::vector<Step> steps;
            pay(state, idRole, {{nItem, 1}}, 1, steps);
            // The wait starts again from now, and clearing the mask also clears the extra award's
            // bit, so the new row can pay its extras.
            role.unBlackReset = state.now();
            role.i64BlackTaken = 0;
            // The next row of the table, round again after the last.
            auto it = shops.tables.mapBlack.upper_bound(role.unBlackRow);
            // With rows 1, 2 and 5, row 2 leads to 5 and 5 back to 1; a single row is drawn again.
            // In an empty table the second test fails and the row number stays.
            if (it == shops.tables.mapBlack.end()) it = shops.tables.mapBlack.begin();
            if (it != shops.tables.mapBlack.end()) role.unBlackRow = it->first;
            // The cleared flags go out first, then the result, then the new row.
            steps.push_back(blackMaskFrame(state, role));
            steps.push_back(shopFrame(kActionBlackReset, kResultOk, 0, 0));
            steps.push_back(queryFrame());
            return steps;
        }
        default:
            return {};
    }
}

// Handles both VIP claims. They differ in the lowest level, the mask and the columns granted; the
// checks and the answer are shared.
std::vector<Step> onVip(ScriptState& state, ShopsState& shops, const ClientFrame& request) {
    const uint32_t idRole = state.roleOf(request.nLink);
    const int16_t sAction = request.action();
    const int64_t i64Level = readI64(request.body, 4);
    RoleShops& role = shops.mapRole[idRole];
    // The lookup uses a narrowed level, but its result is only used after the full 64-bit value
    // has passed the range checks below.
    auto it = shops.tables.mapVip.find(static_cast<int32_t>(i64Level));
    const bool bCard = sAction == kActionVipAward;
    const int32_t nFirst = bCard ? kVipCardFirst : 1;
    // A reference to the stored mask, so the bit set at the end is kept. For the daily claim the
    // day is rolled over here, before the bit is tested.
    int64_t& i64Mask = bCard ? role.i64VipCards : vipDaily(state, role);
    // The range checks stand before the shift and limit it to at most 9 places.
    if (idRole == 0 || i64Level < nFirst || i64Level > kVipMost || i64Level > role.nVipLevel ||
        it == shops.tables.mapVip.end() || (i64Mask >> i64Level & 1))
        return {smallActionFrame(sAction, kResultFail, i64Level)};
    const std::vector<int64_t>& row = it->second;
    std::vector<Step> steps;
    if (bCard) {
        // A level without a card in column 1 grants nothing, yet the claim is still marked and
        // answered as a success.
        if (row[1] != 0) grant(state, idRole, Goods(static_cast<int32_t>(row[1]), 1), steps);
    } else {
        std::vector<Goods> vecAward;
        // Type columns of the three daily awards, each with its count in the next column; unset
        // pairs are left out by addPair.
        for (size_t nCol : {3u, 5u, 7u}) addPair(vecAward, row, nCol);
        for (const Goods& award : vecAward) grant(state, idRole, award, steps);
    }
    // Level 8 sets bit 8, adding 256 to the mask.
    i64Mask |= int64_t{1} << i64Level;
    steps.push_back(vipMasksFrame(state, role));
    steps.push_back(smallActionFrame(sAction, kResultOk, i64Level));
    return steps;
}

// "vip N": the role's VIP level (0 to 9), told to the client as a new role record.
std::vector<Step> onVipConsole(ScriptState& state, ShopsState& shops, uint32_t idRole, const std::string& strArgs) {
    char* pEnd = nullptr;
    // strtol leaves pEnd at the start when it finds no number, which tells "vip" without a number
    // from "vip 0". Text after the number is ignored.
    const long nLevel = std::strtol(strArgs.c_str(), &pEnd, 10);
    if (idRole == 0 || pEnd == strArgs.c_str() || nLevel < 0 || nLevel > kVipMost) return {};
    RoleShops& role = shops.mapRole[idRole];
    // Claimed rewards are untouched: raising the level opens further claims, and lowering it and
    // raising it again does not bring back claimed ones.
    role.nVipLevel = static_cast<int32_t>(nLevel);
    return {userLevelFrame(idRole, role, state.now())};
}

}  // namespace

// Loads the tables once and registers the callbacks. Those stored in the script state capture only
// pShops and get the state as an argument; capturing pState there would make the state own itself
// and never be freed.
void installShopsScript(ScriptedServer& server, const std::shared_ptr<ScriptState>& pState) {
    auto pShops = std::make_shared<ShopsState>();
    pShops->tables = loadTables();
    // Seeded once per role with the money query, before the bag is sent.
    pState->addQueryData(kQueryMoney, [pShops](ScriptState& state, const ClientFrame&, uint32_t idRole,
                                               std::vector<Step>&) {
        if (idRole == 0) return;
        RoleShops& role = pShops->mapRole[idRole];
        // The flag, not the bag, decides, so a role that has used its tickets gets no new ones at
        // a later money query.
        if (role.bSeeded) return;
        role.bSeeded = true;
        std::map<int64_t, uint32_t>& items = state.itemsOf(idRole);
        int64_t idNext = items.empty() ? static_cast<int64_t>(idRole) * 1000 + 1 : items.rbegin()->first + 1;
        // Runs not at all when no ticket type is configured, so the bag never receives items of
        // type 0.
        for (int i = 0; i < kStartTickets && pShops->tables.nResetItem != 0; ++i)
            items[idNext++] = static_cast<uint32_t>(pShops->tables.nResetItem);
    });
    // The login's masks: the black market's taken offers and the VIP rewards; and the VIP level.
    pState->addQueryData(kQueryMask, [pShops](ScriptState& state, const ClientFrame&, uint32_t idRole,
                                              std::vector<Step>& steps) {
        // Role id 0 gets no masks, and no entry is made for it here.
        if (idRole == 0) return;
        RoleShops& role = pShops->mapRole[idRole];
        steps.push_back(blackMaskFrame(state, role));
        steps.push_back(vipMasksFrame(state, role));
        steps.push_back(userLevelFrame(idRole, role, state.now()));
    });
    server.answer(kTypeShop, kActionBuy, [pState, pShops](const ClientFrame& f) { return onBuy(*pState, *pShops, f); });
    for (int16_t sAction : {kActionBlackQuery, kActionBlackExchange, kActionBlackReset})
        server.answer(kTypeShop, sAction, [pState, pShops](const ClientFrame& f) { return onBlack(*pState, *pShops, f); });
    for (int16_t sAction : {kActionVipAward, kActionVipSign})
        server.answer(kTypeSmallAction, sAction,
                      [pState, pShops](const ClientFrame& f) { return onVip(*pState, *pShops, f); });
    // Makes "vip" a console command; the text after it arrives in strArgs.
    pState->mapConsole["vip"] = [pShops](ScriptState& state, uint32_t idRole, const std::string& strArgs) {
        return onVipConsole(state, *pShops, idRole, strArgs);
    };
}

}  // namespace gameserver
