// Cards: a level-up costs card experience at the sample table's price, refused when the pool is
// short or the card is at its cap; a strengthen costs the materials of its level and the gems of
// the bought extra chance and always succeeds here; a weapon costs its gold and souls; a star-up
// its gold and statues; a grow fruit one fruit; a breakthrough chips and statues, its attribute
// change gold and chips (the proposal is the next attribute type). The
// changed card and money come back before the reply. Dismantling removes the unlocked cards
// outside the fight groups and pays their price in card chips; the leader carries any weapon the
// role has unlocked (the first three). A growth transfer exchanges two cards' growth for premium
// currency. A recall takes twice the type's dismantling price in chips
// and one book of the type, a creation (types from 5000 on) the type's creation price in chips;
// both add a new card of the type. The books of each role come with the login's package query.
// Fight groups: cards go up into the active group, down (never the last one), are swapped and
// reordered; the changed cards come back before the reply. The group rename is echoed.
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "gameserver/ScriptAreas.h"
#include "gameserver/ScriptState.h"

namespace gameserver {

namespace {

constexpr uint16_t kTypeUserMoney = 5102;
constexpr uint16_t kTypePokerList = 5200;
constexpr uint16_t kTypePokerOpt = 5201;
constexpr int16_t kPokerListChanged = 2;
constexpr uint16_t kTypeAlterName = 5122;
constexpr int16_t kOptUpLev = 1;
constexpr int16_t kOptUpStar = 2;
constexpr int16_t kOptStrengthen = 3;
constexpr int16_t kOptGrowFruit = 19;
constexpr int16_t kOptBreakthrough = 4;
constexpr int16_t kOptChangeBreak = 16;
constexpr int16_t kOptChangeBreakOk = 17;
constexpr int32_t kMoneyChips = 119;
constexpr int16_t kBreakMax = 35;
constexpr int64_t kBreakChips = 500;
constexpr int64_t kBreakStatues = 5;
constexpr int64_t kChangeGold = 10000000;
constexpr int32_t kMoneyStatue = 116;
constexpr int32_t kMoneyGrowFruit = 152;
constexpr int16_t kMaxGrowFruit = 20;
// The gold and statues of a star-up from star s (1..4), as the card rules price it.
const int64_t kUpStarGold[5] = {0, 6000, 666000, 6000000, 66000000};
const int64_t kUpStarStatue[5] = {0, 0, 1, 3, 5};
constexpr int16_t kOptMakeWeapon = 5;
constexpr int32_t kMoneyGold = 501;
constexpr int32_t kMoneyVas = 998;
constexpr int32_t kMaterialFirst = 101;
constexpr int32_t kMaterialLast = 118;
constexpr int kMaterialColumnOffset = 98;
constexpr int16_t kStrengthenCap = 50;
constexpr int64_t kWeaponGold = 100000000;
constexpr int64_t kWeaponSoul = 8;
const int32_t kWeaponSouls[] = {111, 113, 114};
constexpr int16_t kOptGoUp = 8;
constexpr int16_t kOptGoDown = 9;
constexpr int16_t kOptSwap = 10;
constexpr int16_t kOptSetFightGroup = 11;
constexpr int16_t kOptChangeSort = 13;
constexpr int16_t kAlterFightGroupName = 2;
constexpr int16_t kAlterFightGroupNameDone = 3;
constexpr int kMaxGroup = 5;
constexpr int kMaxGroupSlots = 25;
constexpr int16_t kResultOk = 0;
constexpr int16_t kResultFail = 1;
constexpr int32_t kMoneyExp = 502;
// The level a card stops at below its top star, and the last level it may leave at its top star.
constexpr int16_t kLevelCapBelowTop = 25;
constexpr int16_t kTopLevelBeforeCap = 98;

// What the area reads from the sample tables.
struct CardTables {
    std::map<std::pair<int, int>, int64_t> mapLevExp;  // (star, level) -> experience
    std::map<int, int> mapMaxStar;                       // card type -> its top star
    std::map<int, std::vector<int64_t>> mapStrengthen;  // strengthen level -> its row
    std::map<int, int64_t> mapSuccPrice;                 // extra success -> gems
    std::map<int, int64_t> mapResolvePrice;              // card type -> chips when dismantled
    std::map<int, int> mapColor;                         // card type -> its colour
    std::map<int, bool> mapHasWeapon;                    // card type -> it can carry a weapon
    std::map<int, int64_t> mapCreatePrice;               // card type -> chips to create one
};

// Breakthrough attributes proposed and not yet taken, per card.
using Proposals = std::map<int64_t, int16_t>;

std::shared_ptr<CardTables> loadTables() {
    auto pTables = std::make_shared<CardTables>();
    for (const auto& row : readCsv("lev_exp.csv"))
        if (row.size() >= 3)
            pTables->mapLevExp[{static_cast<int>(toInt(row[0])), static_cast<int>(toInt(row[1]))}] = toInt(row[2]);
    for (const auto& row : readCsv("poker_strengthen_type.csv")) {
        std::vector<int64_t> vecValue;
        for (const std::string& cell : row) vecValue.push_back(toInt(cell));
        if (!vecValue.empty()) pTables->mapStrengthen[static_cast<int>(vecValue[0])] = vecValue;
    }
    for (const auto& row : readCsv("strengthen_succ_type.csv"))
        if (row.size() >= 2) pTables->mapSuccPrice[static_cast<int>(toInt(row[0]))] = toInt(row[1]);
    for (const auto& row : readCsv("poker_type.csv"))
        if (row.size() >= 15) {
            pTables->mapMaxStar[static_cast<int>(toInt(row[0]))] = static_cast<int>(toInt(row[3]));
            pTables->mapResolvePrice[static_cast<int>(toInt(row[0]))] = toInt(row[14]);
            pTables->mapColor[static_cast<int>(toInt(row[0]))] = static_cast<int>(toInt(row[2]));
            if (row.size() >= 19) pTables->mapHasWeapon[static_cast<int>(toInt(row[0]))] = toInt(row[18]) != 0;
            if (row.size() >= 30) pTables->mapCreatePrice[static_cast<int>(toInt(row[0]))] = toInt(row[29]);
        }
    return pTables;
}

// The 5201 reply; nExtra > 0 carries one extra id (the strengthen outcome).
std::vector<uint8_t> optReply(int16_t sAction, int16_t sResult, int64_t idPoker, int64_t i64Extra = 0) {
    BodyWriter w;
    w.i16(sAction).i16(sResult).i64(idPoker).i64(0).zeros(24).i32(i64Extra ? 1 : 0).i64(i64Extra);
    return w.take();
}

// The money records of these types, as they stand now.
Step moneyFrame(ScriptState& state, uint32_t idRole, const std::vector<int32_t>& vecType) {
    std::map<int32_t, int64_t>& money = state.moneyOf(idRole);
    BodyWriter w;
    w.i16(1).i16(static_cast<int16_t>(vecType.size()));
    for (int32_t nType : vecType) w.i32(nType).i64(money[nType]).u32(state.now()).u32(0).u32(0);
    return frame(kTypeUserMoney, w.take());
}

Step cardFrame(int64_t idPoker, const ScriptCard& card) {
    BodyWriter list;
    list.i16(kPokerListChanged).i16(1);
    writePokerRecord(list, idPoker, card);
    return frame(kTypePokerList, list.take());
}

// Takes every cost when all are held; false (nothing taken) otherwise.
bool pay(std::map<int32_t, int64_t>& money, const std::vector<std::pair<int32_t, int64_t>>& vecCost) {
    for (const auto& cost : vecCost)
        if (money[cost.first] < cost.second) return false;
    for (const auto& cost : vecCost) money[cost.first] -= cost.second;
    return true;
}

std::vector<Step> onStrengthen(ScriptState& state, const CardTables& tables, const ClientFrame& request) {
    const uint32_t idRole = state.roleOf(request.nLink);
    const int64_t idPoker = readI64(request.body, 4);
    const int64_t i64AddSucc = readI64(request.body, 12);
    std::map<int64_t, ScriptCard>& cards = state.cardsOf(idRole);
    auto it = cards.find(idPoker);
    const std::vector<Step> refuse = {frame(kTypePokerOpt, optReply(kOptStrengthen, kResultFail, idPoker))};
    if (idRole == 0 || it == cards.end() || it->second.sStrengthen >= kStrengthenCap) return refuse;
    auto itRow = tables.mapStrengthen.find(it->second.sStrengthen);
    if (itRow == tables.mapStrengthen.end()) return refuse;
    std::vector<std::pair<int32_t, int64_t>> vecCost;
    std::vector<int32_t> vecType;
    for (int32_t nType = kMaterialFirst; nType <= kMaterialLast; ++nType) {
        const size_t nColumn = static_cast<size_t>(nType - kMaterialColumnOffset);
        if (nColumn < itRow->second.size() && itRow->second[nColumn] > 0) {
            vecCost.push_back({nType, itRow->second[nColumn]});
            vecType.push_back(nType);
        }
    }
    if (i64AddSucc > 0) {
        auto itPrice = tables.mapSuccPrice.find(static_cast<int>(i64AddSucc));
        if (itPrice == tables.mapSuccPrice.end()) return refuse;
        vecCost.push_back({kMoneyVas, (9 * itPrice->second + 9) / 10});
        vecType.push_back(kMoneyVas);
    }
    if (!pay(state.moneyOf(idRole), vecCost)) return refuse;
    ++it->second.sStrengthen;
    std::vector<Step> steps;
    if (!vecType.empty()) steps.push_back(moneyFrame(state, idRole, vecType));
    steps.push_back(cardFrame(idPoker, it->second));
    steps.push_back(frame(kTypePokerOpt, optReply(kOptStrengthen, kResultOk, idPoker, 1)));
    return steps;
}

std::vector<Step> onMakeWeapon(ScriptState& state, const ClientFrame& request) {
    const uint32_t idRole = state.roleOf(request.nLink);
    const int64_t idPoker = readI64(request.body, 4);
    std::map<int64_t, ScriptCard>& cards = state.cardsOf(idRole);
    auto it = cards.find(idPoker);
    const std::vector<Step> refuse = {frame(kTypePokerOpt, optReply(kOptMakeWeapon, kResultFail, idPoker))};
    if (idRole == 0 || it == cards.end() || it->second.nWeapon != 0) return refuse;
    std::vector<std::pair<int32_t, int64_t>> vecCost = {{kMoneyGold, kWeaponGold}};
    for (int32_t nSoul : kWeaponSouls) vecCost.push_back({nSoul, kWeaponSoul});
    if (!pay(state.moneyOf(idRole), vecCost)) return refuse;
    it->second.nWeapon = 1;
    return {moneyFrame(state, idRole, {kMoneyGold, kWeaponSouls[0], kWeaponSouls[1], kWeaponSouls[2]}),
            cardFrame(idPoker, it->second), frame(kTypePokerOpt, optReply(kOptMakeWeapon, kResultOk, idPoker))};
}

// The experience of the next level, 0 when the card may not level.
int64_t upLevExp(const CardTables& tables, const ScriptCard& card) {
    auto itMax = tables.mapMaxStar.find(card.sType);
    if (itMax == tables.mapMaxStar.end()) return 0;
    if (card.sStar < itMax->second ? card.sLevel >= kLevelCapBelowTop : card.sLevel > kTopLevelBeforeCap) return 0;
    auto it = tables.mapLevExp.find({card.sStar, card.sLevel});
    return it == tables.mapLevExp.end() ? 0 : it->second;
}

std::vector<Step> onUpLev(ScriptState& state, const CardTables& tables, const ClientFrame& request) {
    const uint32_t idRole = state.roleOf(request.nLink);
    const int64_t idPoker = readI64(request.body, 4);
    std::map<int64_t, ScriptCard>& cards = state.cardsOf(idRole);
    auto it = cards.find(idPoker);
    if (idRole == 0 || it == cards.end()) return {frame(kTypePokerOpt, optReply(kOptUpLev, kResultFail, idPoker))};
    ScriptCard& card = it->second;
    int64_t& i64Pool = state.moneyOf(idRole)[kMoneyExp];
    const int64_t i64Exp = upLevExp(tables, card);
    if (i64Exp <= 0 || i64Pool < i64Exp) return {frame(kTypePokerOpt, optReply(kOptUpLev, kResultFail, idPoker))};
    i64Pool -= i64Exp;
    ++card.sLevel;

    return {moneyFrame(state, idRole, {kMoneyExp}), cardFrame(idPoker, card),
            frame(kTypePokerOpt, optReply(kOptUpLev, kResultOk, idPoker))};
}

std::vector<Step> onUpStar(ScriptState& state, const CardTables& tables, const ClientFrame& request) {
    const uint32_t idRole = state.roleOf(request.nLink);
    const int64_t idPoker = readI64(request.body, 4);
    std::map<int64_t, ScriptCard>& cards = state.cardsOf(idRole);
    auto it = cards.find(idPoker);
    const std::vector<Step> refuse = {frame(kTypePokerOpt, optReply(kOptUpStar, kResultFail, idPoker))};
    if (idRole == 0 || it == cards.end()) return refuse;
    ScriptCard& card = it->second;
    auto itMax = tables.mapMaxStar.find(card.sType);
    if (itMax == tables.mapMaxStar.end() || card.sStar < 1 || card.sStar >= itMax->second || card.sStar > 4 ||
        card.sLevel < kLevelCapBelowTop)
        return refuse;
    if (!pay(state.moneyOf(idRole), {{kMoneyGold, kUpStarGold[card.sStar]}, {kMoneyStatue, kUpStarStatue[card.sStar]}}))
        return refuse;
    ++card.sStar;
    return {moneyFrame(state, idRole, {kMoneyGold, kMoneyStatue}), cardFrame(idPoker, card),
            frame(kTypePokerOpt, optReply(kOptUpStar, kResultOk, idPoker))};
}

std::vector<Step> onGrowFruit(ScriptState& state, const ClientFrame& request) {
    const uint32_t idRole = state.roleOf(request.nLink);
    const int64_t idPoker = readI64(request.body, 4);
    std::map<int64_t, ScriptCard>& cards = state.cardsOf(idRole);
    auto it = cards.find(idPoker);
    const std::vector<Step> refuse = {frame(kTypePokerOpt, optReply(kOptGrowFruit, kResultFail, idPoker))};
    if (idRole == 0 || it == cards.end() || it->second.sStar < 5 || it->second.sGrowFruit >= kMaxGrowFruit) return refuse;
    if (!pay(state.moneyOf(idRole), {{kMoneyGrowFruit, 1}})) return refuse;
    ++it->second.sGrowFruit;
    return {moneyFrame(state, idRole, {kMoneyGrowFruit}), cardFrame(idPoker, it->second),
            frame(kTypePokerOpt, optReply(kOptGrowFruit, kResultOk, idPoker))};
}

// Breakthrough, its attribute change and the accept of a proposal.
std::vector<Step> onBreak(ScriptState& state, const CardTables& tables, Proposals& proposals, int16_t sAction,
                          const ClientFrame& request) {
    const uint32_t idRole = state.roleOf(request.nLink);
    const int64_t idPoker = readI64(request.body, 4);
    std::map<int64_t, ScriptCard>& cards = state.cardsOf(idRole);
    auto it = cards.find(idPoker);
    const std::vector<Step> refuse = {frame(kTypePokerOpt, optReply(sAction, kResultFail, idPoker))};
    if (idRole == 0 || it == cards.end() || it->second.sStar < 5 || it->second.sType == kLeaderCardType) return refuse;
    ScriptCard& card = it->second;
    std::map<int32_t, int64_t>& money = state.moneyOf(idRole);
    if (sAction == kOptBreakthrough) {
        if (card.sBreakthrough >= kBreakMax || !pay(money, {{kMoneyChips, kBreakChips}, {kMoneyStatue, kBreakStatues}}))
            return refuse;
        ++card.sBreakthrough;
        if (card.sAttr == 0) card.sAttr = 11;  // attack +1
        return {moneyFrame(state, idRole, {kMoneyChips, kMoneyStatue}), cardFrame(idPoker, card),
                frame(kTypePokerOpt, optReply(sAction, kResultOk, idPoker))};
    }
    if (sAction == kOptChangeBreak) {
        auto itPrice = tables.mapResolvePrice.find(card.sType);
        const int64_t i64Chips = itPrice == tables.mapResolvePrice.end() ? 0 : static_cast<int64_t>(itPrice->second * 0.8f);
        if (card.sBreakthrough < kBreakMax || !pay(money, {{kMoneyGold, kChangeGold}, {kMoneyChips, i64Chips}}))
            return refuse;
        // The next attribute type, value 5.
        const int16_t sProposal = static_cast<int16_t>(((card.sAttr / 10) % 5 + 1) * 10 + 5);
        proposals[idPoker] = sProposal;
        BodyWriter w;
        w.i16(sAction).i16(kResultOk).i64(idPoker).i64(sProposal).zeros(24).i32(0).zeros(8);
        return {moneyFrame(state, idRole, {kMoneyGold, kMoneyChips}), frame(kTypePokerOpt, w.take())};
    }
    auto itProposal = proposals.find(idPoker);
    if (itProposal == proposals.end()) return refuse;
    card.sAttr = itProposal->second;
    proposals.erase(itProposal);
    return {cardFrame(idPoker, card), frame(kTypePokerOpt, optReply(sAction, kResultOk, idPoker))};
}

// The active fight group of each role (1 until the client switches).
using ActiveGroups = std::map<uint32_t, int>;

int activeGroup(const ActiveGroups& groups, uint32_t idRole) {
    auto it = groups.find(idRole);
    return it == groups.end() ? 1 : it->second;
}

// The extra ids of a 5201 request, as many as its count says and its body holds.
std::vector<int64_t> extraIds(const std::vector<uint8_t>& body) {
    std::vector<int64_t> vecId;
    if (body.size() < 48) return vecId;
    const int32_t nCount = readI32(body, 44);
    for (int32_t i = 0; i < nCount && 48 + 8 * static_cast<size_t>(i + 1) <= body.size(); ++i)
        vecId.push_back(readI64(body, 48 + 8 * static_cast<size_t>(i)));
    return vecId;
}

// Applies one group change to the role's cards; false refuses it. `changed` collects the cards
// whose slots moved.
bool changeGroup(std::map<int64_t, ScriptCard>& cards, int g, int16_t sAction, const std::vector<uint8_t>& body,
                 std::vector<int64_t>& changed) {
    const size_t k = static_cast<size_t>(g - 1);
    std::vector<std::pair<int, int64_t>> members;
    for (const auto& kv : cards)
        if (kv.second.cGroup[k] > 0) members.emplace_back(kv.second.cGroup[k], kv.first);
    std::sort(members.begin(), members.end());
    std::vector<int64_t> order;
    for (const auto& m : members) order.push_back(m.second);
    const int64_t idPoker = readI64(body, 4);
    const int64_t idOther = readI64(body, 12);
    auto inGroup = [&](int64_t id) { return std::find(order.begin(), order.end(), id) != order.end(); };
    switch (sAction) {
        case kOptGoUp:
            for (int64_t id : extraIds(body)) {
                if (!cards.count(id) || inGroup(id) || order.size() >= static_cast<size_t>(kMaxGroupSlots)) return false;
                order.push_back(id);
            }
            break;
        case kOptGoDown:
            if (!inGroup(idPoker) || order.size() <= 1) return false;
            order.erase(std::find(order.begin(), order.end(), idPoker));
            cards[idPoker].cGroup[k] = 0;
            changed.push_back(idPoker);
            break;
        case kOptSwap:
            if (!inGroup(idPoker) || !cards.count(idOther) || inGroup(idOther)) return false;
            *std::find(order.begin(), order.end(), idPoker) = idOther;
            cards[idPoker].cGroup[k] = 0;
            changed.push_back(idPoker);
            break;
        case kOptChangeSort: {
            std::vector<int64_t> vecNew = extraIds(body);
            std::vector<int64_t> a = vecNew, b = order;
            std::sort(a.begin(), a.end());
            std::sort(b.begin(), b.end());
            if (a != b) return false;
            order = vecNew;
            break;
        }
        default:
            return false;
    }
    for (size_t i = 0; i < order.size(); ++i) {
        ScriptCard& card = cards[order[i]];
        if (card.cGroup[k] == static_cast<int8_t>(i + 1)) continue;
        card.cGroup[k] = static_cast<int8_t>(i + 1);
        changed.push_back(order[i]);
    }
    return true;
}

std::vector<Step> onFightGroup(ScriptState& state, ActiveGroups& groups, const ClientFrame& request) {
    const int16_t sAction = readI16(request.body, 0);
    const uint32_t idRole = state.roleOf(request.nLink);
    if (idRole == 0 || request.body.size() < 20) return {frame(kTypePokerOpt, optReply(sAction, kResultFail, 0))};
    if (sAction == kOptSetFightGroup) {
        const int64_t g = readI64(request.body, 12);
        if (g < 1 || g > kMaxGroup) return {frame(kTypePokerOpt, optReply(sAction, kResultFail, 0))};
        groups[idRole] = static_cast<int>(g);
        return {frame(kTypePokerOpt, optReply(sAction, kResultOk, 0))};
    }
    std::map<int64_t, ScriptCard>& cards = state.cardsOf(idRole);
    std::map<int64_t, ScriptCard> before = cards;
    std::vector<int64_t> changed;
    if (!changeGroup(cards, activeGroup(groups, idRole), sAction, request.body, changed)) {
        cards = before;
        return {frame(kTypePokerOpt, optReply(sAction, kResultFail, 0))};
    }
    BodyWriter list;
    list.i16(kPokerListChanged).i16(static_cast<int16_t>(changed.size()));
    for (int64_t id : changed) writePokerRecord(list, id, cards[id]);
    return {frame(kTypePokerList, list.take()), frame(kTypePokerOpt, optReply(sAction, kResultOk, 0))};
}

std::vector<Step> onAlterFightGroupName(const ClientFrame& request) {
    BodyWriter w;
    w.i16(kAlterFightGroupNameDone).i16(kResultOk).text(readText(request.body, 4, 32), 32);
    return {frame(kTypeAlterName, w.take())};
}

constexpr uint16_t kTypeMask = 5105;
constexpr int16_t kQueryMask = 102;
constexpr int16_t kPokerListRemoved = 4;
constexpr int16_t kOptChangeWeapon = 6;
constexpr int16_t kOptDelete = 15;
constexpr int32_t kMaskFlags = 1;
constexpr uint32_t kMaskLeaderWeapons = 10001;
constexpr int64_t kUnlockedWeapons = 0x7;  // weapons 1, 2 and 3
constexpr size_t kExCountAt = 44;
constexpr size_t kExDataAt = 48;
constexpr int32_t kMaxExData = 119;
// The fight group the script's roles play with.
constexpr int kCurrentGroup = 1;

// The 5201 reply with a value in its data field.
std::vector<uint8_t> optReplyData(int16_t sAction, int16_t sResult, int64_t idPoker, int64_t i64Data) {
    BodyWriter w;
    w.i16(sAction).i16(sResult).i64(idPoker).i64(i64Data).zeros(24).i32(0).zeros(8);
    return w.take();
}

bool inFightGroup(const ScriptCard& card) {
    for (int8_t cSlot : card.cGroup)
        if (cSlot > 0) return true;
    return false;
}

// Every listed card that may go is removed and paid for; the removed cards and the chips come back
// at once, the reply after the batch's last message (data 1).
std::vector<Step> onDelete(ScriptState& state, const CardTables& tables, const ClientFrame& request) {
    const uint32_t idRole = state.roleOf(request.nLink);
    if (idRole == 0) return {frame(kTypePokerOpt, optReplyData(kOptDelete, kResultFail, 0, 0))};
    const int64_t i64Data = readI64(request.body, 12);
    const int32_t nCount = readI32(request.body, kExCountAt);
    if (nCount < 0 || nCount > kMaxExData || request.body.size() < kExDataAt + 8u * static_cast<size_t>(nCount))
        return {frame(kTypePokerOpt, optReplyData(kOptDelete, kResultFail, 0, i64Data))};
    std::map<int64_t, ScriptCard>& cards = state.cardsOf(idRole);
    int64_t& i64Chip = state.moneyOf(idRole)[kMoneyChips];
    BodyWriter list;
    int16_t sRemoved = 0;
    BodyWriter records;
    for (int32_t i = 0; i < nCount; ++i) {
        const int64_t idPoker = readI64(request.body, kExDataAt + 8u * static_cast<size_t>(i));
        auto it = cards.find(idPoker);
        if (it == cards.end() || it->second.sType == kLeaderCardType || it->second.cLock != 0 || inFightGroup(it->second))
            continue;
        auto itPrice = tables.mapResolvePrice.find(it->second.sType);
        if (itPrice != tables.mapResolvePrice.end()) i64Chip += itPrice->second;
        writePokerRecord(records, idPoker, it->second);
        cards.erase(it);
        ++sRemoved;
    }
    std::vector<uint8_t> vecRecords = records.take();
    list.i16(kPokerListRemoved).i16(sRemoved);
    std::vector<uint8_t> body = list.take();
    body.insert(body.end(), vecRecords.begin(), vecRecords.end());
    std::vector<Step> steps = {moneyFrame(state, idRole, {kMoneyChips}), frame(kTypePokerList, body)};
    if (i64Data == 1) steps.push_back(frame(kTypePokerOpt, optReplyData(kOptDelete, kResultOk, 0, i64Data)));
    return steps;
}

// The leader carries an unlocked weapon in the current group: two decimal digits per group.
std::vector<Step> onChangeWeapon(ScriptState& state, const ClientFrame& request) {
    const uint32_t idRole = state.roleOf(request.nLink);
    const int64_t idPoker = readI64(request.body, 4);
    const int64_t i64Weapon = readI64(request.body, 12);
    std::map<int64_t, ScriptCard>& cards = state.cardsOf(idRole);
    auto it = cards.find(idPoker);
    const bool bUnlocked = i64Weapon >= 1 && i64Weapon <= 12 && ((kUnlockedWeapons >> (i64Weapon - 1)) & 1) != 0;
    if (idRole == 0 || it == cards.end() || it->second.sType != kLeaderCardType || !bUnlocked)
        return {frame(kTypePokerOpt, optReplyData(kOptChangeWeapon, kResultFail, idPoker, i64Weapon))};
    int32_t nScale = 1;
    for (int g = 1; g < kCurrentGroup; ++g) nScale *= 100;
    int32_t& nWeapon = it->second.nWeapon;
    nWeapon = nWeapon - (nWeapon / nScale) % 100 * nScale + static_cast<int32_t>(i64Weapon) * nScale;
    return {cardFrame(idPoker, it->second),
            frame(kTypePokerOpt, optReplyData(kOptChangeWeapon, kResultOk, idPoker, i64Weapon))};
}

// Growth transfer: each card takes the other's level, stars, strengthening, breakthrough and
// weapon, capped by what its own type allows; paid in premium currency by the dearer colour. The
// script runs no free-transfer event, so a transfer is always paid.
constexpr int16_t kOptDistract = 7;
const int64_t kDistractCost[7] = {0, 20, 50, 200, 500, 1000, 1000};
const int16_t kDistractLevelCap[6] = {0, 25, 25, 25, 25, 99};

ScriptCard takeGrowth(const CardTables& tables, const ScriptCard& giver, const ScriptCard& receiver) {
    ScriptCard card = receiver;
    auto itMax = tables.mapMaxStar.find(receiver.sType);
    const int nMaxStar = itMax == tables.mapMaxStar.end() ? 0 : itMax->second;
    card.sStar = static_cast<int16_t>(std::clamp<int>(giver.sStar, 0, std::min(nMaxStar, 5)));
    card.sLevel = std::min(giver.sLevel, kDistractLevelCap[card.sStar]);
    card.sStrengthen = giver.sStrengthen;
    card.sBreakthrough = nMaxStar > 4 ? giver.sBreakthrough : 0;
    auto itWeapon = tables.mapHasWeapon.find(receiver.sType);
    card.nWeapon = itWeapon != tables.mapHasWeapon.end() && itWeapon->second ? giver.nWeapon : 0;
    return card;
}

std::vector<Step> onDistract(ScriptState& state, const CardTables& tables, const ClientFrame& request) {
    const uint32_t idRole = state.roleOf(request.nLink);
    const int64_t idSrc = readI64(request.body, 4);
    const int64_t idTarget = readI64(request.body, 12);
    std::map<int64_t, ScriptCard>& cards = state.cardsOf(idRole);
    auto itSrc = cards.find(idSrc);
    auto itTarget = cards.find(idTarget);
    const std::vector<Step> refuse = {frame(kTypePokerOpt, optReplyData(kOptDistract, kResultFail, idSrc, idTarget))};
    if (idRole == 0 || idSrc == idTarget || itSrc == cards.end() || itTarget == cards.end() ||
        itSrc->second.sType == kLeaderCardType || itTarget->second.sType == kLeaderCardType)
        return refuse;
    auto colourCost = [&](const ScriptCard& card) {
        auto it = tables.mapColor.find(card.sType);
        return it == tables.mapColor.end() || it->second < 1 || it->second > 6 ? -1 : kDistractCost[it->second];
    };
    const int64_t i64SrcCost = colourCost(itSrc->second);
    const int64_t i64TargetCost = colourCost(itTarget->second);
    if (i64SrcCost < 0 || i64TargetCost < 0 || !pay(state.moneyOf(idRole), {{kMoneyVas, std::max(i64SrcCost, i64TargetCost)}}))
        return refuse;
    const ScriptCard src = itSrc->second;
    itSrc->second = takeGrowth(tables, itTarget->second, src);
    itTarget->second = takeGrowth(tables, src, itTarget->second);
    BodyWriter list;
    list.i16(kPokerListChanged).i16(2);
    writePokerRecord(list, idSrc, itSrc->second);
    writePokerRecord(list, idTarget, itTarget->second);
    return {moneyFrame(state, idRole, {kMoneyVas}), frame(kTypePokerList, list.take()),
            frame(kTypePokerOpt, optReplyData(kOptDistract, kResultOk, idSrc, idTarget))};
}

constexpr uint16_t kTypeBookList = 5202;
constexpr int16_t kBookListAll = 1;
constexpr int16_t kBookListChanged = 2;
constexpr int16_t kQueryPackage = 103;
constexpr int16_t kOptRecall = 12;
constexpr int16_t kOptCreate = 20;
constexpr int kCreateFirstType = 5000;
constexpr int32_t kMoneyExtraSlots = 131;
constexpr int kBaseSlots = 50;

// Each role's books (card type -> count); a count of 0 is a type met whose books are spent.
using Books = std::map<uint32_t, std::map<uint32_t, int32_t>>;

std::map<uint32_t, int32_t>& booksOf(Books& books, uint32_t idRole) {
    auto it = books.find(idRole);
    if (it != books.end()) return it->second;
    std::map<uint32_t, int32_t>& mine = books[idRole];
    mine = {{1001, 2}, {2001, 1}, {3001, 0}, {5001, 1}};
    return mine;
}

Step bookFrame(int16_t sAction, const std::map<uint32_t, int32_t>& mapBook) {
    BodyWriter w;
    w.i16(sAction).i16(static_cast<int16_t>(mapBook.size()));
    for (const auto& kv : mapBook) w.u32(kv.first).i32(kv.second);
    return frame(kTypeBookList, w.take());
}

// Recall (one book and twice the dismantling price) and creation (the creation price) both add a
// new card of the type.
std::vector<Step> onRecall(ScriptState& state, const CardTables& tables, Books& books, int16_t sAction,
                           const ClientFrame& request) {
    const uint32_t idRole = state.roleOf(request.nLink);
    const int64_t i64Type = readI64(request.body, 12);
    const int nType = static_cast<int>(i64Type);
    const std::vector<Step> refuse = {frame(kTypePokerOpt, optReplyData(sAction, kResultFail, 0, i64Type))};
    auto itResolve = tables.mapResolvePrice.find(nType);
    // A type must fit the card record's 16 bits: a larger one would pass as another type.
    if (idRole == 0 || i64Type <= 0 || i64Type > INT16_MAX || nType == kLeaderCardType ||
        itResolve == tables.mapResolvePrice.end())
        return refuse;
    std::map<int32_t, int64_t>& money = state.moneyOf(idRole);
    std::map<int64_t, ScriptCard>& cards = state.cardsOf(idRole);
    if (static_cast<int64_t>(cards.size()) >= kBaseSlots + money[kMoneyExtraSlots]) return refuse;
    std::map<uint32_t, int32_t>& mine = booksOf(books, idRole);
    const uint32_t idType = static_cast<uint32_t>(nType);
    if (sAction == kOptRecall) {
        // Looked up, not indexed: a refused recall of a type never met must not make it met.
        auto itBook = mine.find(idType);
        if (itBook == mine.end() || itBook->second <= 0 || !pay(money, {{kMoneyChips, 2 * itResolve->second}}))
            return refuse;
        --itBook->second;
    } else {
        auto itCreate = tables.mapCreatePrice.find(nType);
        if (nType < kCreateFirstType || itCreate == tables.mapCreatePrice.end() || itCreate->second <= 0 ||
            readI64(request.body, 4) != i64Type || !pay(money, {{kMoneyChips, itCreate->second}}))
            return refuse;
    }
    const int64_t idPoker = (cards.empty() ? static_cast<int64_t>(idRole) * 100 : cards.rbegin()->first) + 1;
    ScriptCard card;
    card.sType = static_cast<int16_t>(nType);
    cards[idPoker] = card;
    std::vector<Step> steps = {moneyFrame(state, idRole, {kMoneyChips})};
    if (sAction == kOptRecall) steps.push_back(bookFrame(kBookListChanged, {{idType, mine[idType]}}));
    steps.push_back(cardFrame(idPoker, card));
    steps.push_back(frame(kTypePokerOpt, optReplyData(sAction, kResultOk, idPoker, i64Type)));
    return steps;
}

}  // namespace

void installCardsScript(ScriptedServer& server, const std::shared_ptr<ScriptState>& pState) {
    std::shared_ptr<CardTables> pTables = loadTables();
    server.answer(kTypePokerOpt, kOptUpLev,
                  [pState, pTables](const ClientFrame& f) { return onUpLev(*pState, *pTables, f); });
    server.answer(kTypePokerOpt, kOptStrengthen,
                  [pState, pTables](const ClientFrame& f) { return onStrengthen(*pState, *pTables, f); });
    server.answer(kTypePokerOpt, kOptUpStar,
                  [pState, pTables](const ClientFrame& f) { return onUpStar(*pState, *pTables, f); });
    auto pProposals = std::make_shared<Proposals>();
    for (int16_t sAction : {kOptBreakthrough, kOptChangeBreak, kOptChangeBreakOk})
        server.answer(kTypePokerOpt, sAction, [pState, pTables, pProposals, sAction](const ClientFrame& f) {
            return onBreak(*pState, *pTables, *pProposals, sAction, f);
        });
    server.answer(kTypePokerOpt, kOptGrowFruit, [pState](const ClientFrame& f) { return onGrowFruit(*pState, f); });
    server.answer(kTypePokerOpt, kOptMakeWeapon, [pState](const ClientFrame& f) { return onMakeWeapon(*pState, f); });
    // The GM console's "money TYPE N" sets the role's money of a type to N; "money" alone gives
    // what a card's weapon costs, so that the heart tower can be reached on a local server.
    pState->mapConsole["money"] = [](ScriptState& state, uint32_t idRole, const std::string& strArgs) {
        if (idRole == 0) return std::vector<Step>();
        std::map<int32_t, int64_t>& money = state.moneyOf(idRole);
        if (strArgs.empty()) {
            money[kMoneyGold] = std::max(money[kMoneyGold], kWeaponGold);
            for (int32_t nSoul : kWeaponSouls) money[nSoul] = std::max(money[nSoul], kWeaponSoul);
            return std::vector<Step>{
                moneyFrame(state, idRole, {kMoneyGold, kWeaponSouls[0], kWeaponSouls[1], kWeaponSouls[2]})};
        }
        char* pEnd = nullptr;
        const long lType = std::strtol(strArgs.c_str(), &pEnd, 10);
        char* pAmountEnd = nullptr;
        const long long llAmount = std::strtoll(pEnd, &pAmountEnd, 10);
        if (pEnd == strArgs.c_str() || pAmountEnd == pEnd || *pAmountEnd != '\0' || lType <= 0 || lType > 100000 ||
            llAmount < 0)
            return std::vector<Step>();
        const int32_t nType = static_cast<int32_t>(lType);
        money[nType] = llAmount;
        return std::vector<Step>{moneyFrame(state, idRole, {nType})};
    };
    // "strengthen N": every card of the role strengthened to N (0 to the cap); a weapon needs 20.
    pState->mapConsole["strengthen"] = [](ScriptState& state, uint32_t idRole, const std::string& strArgs) {
        std::vector<Step> steps;
        char* pEnd = nullptr;
        const long lLevel = std::strtol(strArgs.c_str(), &pEnd, 10);
        if (idRole == 0 || pEnd == strArgs.c_str() || *pEnd != '\0' || lLevel < 0 || lLevel > kStrengthenCap) return steps;
        for (auto& card : state.cardsOf(idRole)) {
            card.second.sStrengthen = static_cast<int16_t>(lLevel);
            steps.push_back(cardFrame(card.first, card.second));
        }
        return steps;
    };
    auto pGroups = std::make_shared<ActiveGroups>();
    for (int16_t sAction : {kOptGoUp, kOptGoDown, kOptSwap, kOptSetFightGroup, kOptChangeSort})
        server.answer(kTypePokerOpt, sAction,
                      [pState, pGroups](const ClientFrame& f) { return onFightGroup(*pState, *pGroups, f); });
    server.answer(kTypeAlterName, kAlterFightGroupName, [](const ClientFrame& f) { return onAlterFightGroupName(f); });
    server.answer(kTypePokerOpt, kOptDelete,
                  [pState, pTables](const ClientFrame& f) { return onDelete(*pState, *pTables, f); });
    server.answer(kTypePokerOpt, kOptChangeWeapon, [pState](const ClientFrame& f) { return onChangeWeapon(*pState, f); });
    server.answer(kTypePokerOpt, kOptDistract,
                  [pState, pTables](const ClientFrame& f) { return onDistract(*pState, *pTables, f); });
    auto pBooks = std::make_shared<Books>();
    for (int16_t sAction : {kOptRecall, kOptCreate})
        server.answer(kTypePokerOpt, sAction, [pState, pTables, pBooks, sAction](const ClientFrame& f) {
            return onRecall(*pState, *pTables, *pBooks, sAction, f);
        });
    pState->addQueryData(kQueryPackage, [pBooks](ScriptState&, const ClientFrame&, uint32_t idRole,
                                                 std::vector<Step>& steps) {
        if (idRole != 0) steps.push_back(bookFrame(kBookListAll, booksOf(*pBooks, idRole)));
    });
    // The leader's unlocked weapons come with the login's masks.
    pState->addQueryData(kQueryMask, [](ScriptState&, const ClientFrame&, uint32_t, std::vector<Step>& steps) {
        BodyWriter w;
        w.i32(1).i32(kMaskFlags).u32(kMaskLeaderWeapons).u32(0xFFFFFFFFu).i64(kUnlockedWeapons);
        steps.push_back(frame(kTypeMask, w.take()));
    });
}

}  // namespace gameserver
