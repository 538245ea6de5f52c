// The default script's events screen: the activities of every page kind at login, their claims
// and exchanges by the sample tables' award rows, one working gift code and invite codes. Each
// role keeps what it claimed, the codes it used and its event points.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "gameserver/BattleRules.h"
#include "gameserver/ScriptAreas.h"

namespace gameserver {

namespace {

constexpr uint16_t kTypeActivities = 5013;
constexpr uint16_t kTypeNewCard = 5015;
constexpr uint16_t kTypePokerList = 5200;
constexpr uint16_t kTypeMask = 5105;
constexpr uint16_t kTypeItem = 5108;
constexpr uint16_t kTypeFriend = 5109;
constexpr uint16_t kTypeAwardHint = 5116;

constexpr int16_t kQueryMask = 102;
constexpr int16_t kQueryActivities = 110;
// Action numbers belong to their frame type, so values may repeat: 1 is the list under 5013 and
// the code entry under 5015. The award, code and invite actions serve both as the request matched
// and as the answer's first field.
constexpr int16_t kActionList = 1;
constexpr int16_t kActionAward = 4;
constexpr int16_t kActionUseCode = 1;
constexpr int16_t kActionInvite = 11;
constexpr int16_t kPokerListAdded = 3;
constexpr int16_t kPokerListRemoved = 4;
constexpr int16_t kItemAdded = 1;
constexpr int16_t kItemRemoved = 3;

constexpr int32_t kMaskFlags = 1;
constexpr uint32_t kLasting = 0xFFFFFFFFu;

// The event points the point exchange trades, and what a new role holds of them.
constexpr int32_t kMoneyEventPoints = 161;
constexpr int64_t kStartEventPoints = 600;

// The one gift code that works, once per role, and what it gives.
const char kGiftCode[] = "CORVELLINE";
constexpr int32_t kGiftCodeGems = 100;
constexpr int32_t kGiftCodePotions = 2;
// What a counted invitation gives.
constexpr int32_t kInviteGems = 20;

// Results of the code answers.
constexpr int16_t kCodeUnknown = 2;
constexpr int16_t kCodeUsed = 4;
constexpr int16_t kInviteUnknown = 12;
constexpr int16_t kInviteUsed = 13;

// The activities this area adds to the login list (the other areas send theirs): the plain
// award list, the dungeon trail, the point exchange, the strengthening sale and the welcome note.
const uint32_t kActivityIds[] = {4901, 4902, 4903, 4904, 4906};
// The dungeon the sample player has passed.
constexpr int64_t kPassedInstance = 10011;

// The type picks the rule in reached and the mask key; the award type is what an award row must
// match to be claimed under this activity.
struct ActivityRow {
    int64_t nType = 0;
    int64_t nAwardType = 0;
};
// What need_point and need_param mean depends on the activity's type: a power to reach for 101, an
// amount of goods to hold for 1012 and 1022, the goods received for 1013.
struct AwardRow {
    int64_t nType = 0;  // the award type it belongs to
    int64_t nSort = 0;  // 2: repeatable
    int64_t i64NeedPoint = 0;
    int64_t i64NeedParam = 0;
    // Bit position in the role's 64-bit mask of taken awards, so the table has to keep it between
    // 0 and 63 and distinct among awards sharing a mask key.
    int nMaskIndex = 0;
    std::vector<std::pair<int64_t, int64_t>> vecPair;  // goods type and count, empty pairs left out
};
struct Tables {
    std::map<int64_t, ActivityRow> mapActivity;
    std::map<int64_t, AwardRow> mapAward;
    std::map<int64_t, uint32_t> mapMaskKey;  // activity type -> mask of its taken awards
};

// Reads the three tables into maps by id. Rows too short for the columns used are skipped, and a
// repeated id keeps its last row.
std::shared_ptr<Tables> loadTables() {
    auto pTables = std::make_shared<Tables>();
    for (const auto& row : readCsv("activities.csv")) {
        if (row.size() < 3) continue;
        pTables->mapActivity[toInt(row[0])] = {toInt(row[1]), toInt(row[2])};
    }
    for (const auto& row : readCsv("activities_award.csv")) {
        if (row.size() < 19) continue;
        AwardRow award;
        award.nType = toInt(row[1]);
        award.nSort = toInt(row[2]);
        award.i64NeedPoint = toInt(row[3]);
        award.i64NeedParam = toInt(row[4]);
        award.nMaskIndex = static_cast<int>(toInt(row[5]));
        // Columns 7 to 18 hold six type and count pairs: (7, 8), (9, 10) and so on to (17, 18).
        // The size check above makes all these indexes valid.
        for (size_t i = 7; i + 1 < 19; i += 2)
            if (toInt(row[i]) != 0 && toInt(row[i + 1]) != 0)
                award.vecPair.push_back({toInt(row[i]), toInt(row[i + 1])});
        pTables->mapAward[toInt(row[0])] = award;
    }
    // Only rows with 2 in the first column map an activity type to a mask key. A type without one
    // can't have once-only awards, because onAward refuses them.
    for (const auto& row : readCsv("type_transform.csv"))
        if (row.size() >= 3 && toInt(row[0]) == 2)
            pTables->mapMaskKey[toInt(row[1])] = static_cast<uint32_t>(toInt(row[2]));
    return pTables;
}

// Held in memory for each role and created empty on first access. The login queries and the three
// request handlers share it.
struct RoleActivity {
    std::map<uint32_t, int64_t> mapTaken;  // mask key -> taken bits
    std::set<std::string> setCode;         // gift codes used
    bool bInvited = false;
    bool bPointsGiven = false;
};
using RoleActivities = std::map<uint32_t, RoleActivity>;

// The money, card and item ranges must not overlap, as heldOf and changeGoods choose the storage
// by them. 901 to 919 lie inside the money numbers but are cards: 905 is a card, 998 is money.
bool isMoney(int64_t nType) { return nType >= 100 && nType <= 999 && (nType < 901 || nType > 919); }
// The upper bound of 9999 also lets changeGoods store the type in the card's 16-bit field without
// loss.
bool isCard(int64_t nType) { return nType == 99 || (nType >= 901 && nType <= 919) || (nType >= 1000 && nType <= 9999); }
bool isItem(int64_t nType) { return nType >= 10000 && nType <= 99999; }
// A single non-zero slot is enough to keep the card from being counted or spent.
bool inFightGroup(const ScriptCard& card) {
    for (int8_t cSlot : card.cGroup)
        if (cSlot != 0) return true;
    return false;
}

// What a role holds of a goods type (cards outside the fight groups only).
int64_t heldOf(ScriptState& state, uint32_t idRole, int64_t nType) {
    if (isMoney(nType)) return state.moneyOf(idRole)[static_cast<int32_t>(nType)];
    int64_t i64Held = 0;
    if (isItem(nType))
        for (const auto& item : state.itemsOf(idRole)) i64Held += item.second == nType ? 1 : 0;
    // Counts only the cards changeGoods would remove: right type, outside the groups and unlocked.
    // Change both tests together, or a claim could pass its check and then find too few cards to
    // take.
    if (isCard(nType))
        for (const auto& card : state.cardsOf(idRole))
            i64Held += card.second.sType == nType && !inFightGroup(card.second) && card.second.cLock == 0 ? 1 : 0;
    return i64Held;
}

// Goods given (a positive count) or taken (negative) with the frames that tell the client.
void changeGoods(ScriptState& state, uint32_t idRole, int64_t nType, int64_t i64Count, std::vector<Step>& steps) {
    // The balance is changed without a lower limit here, so a caller that takes money has to check
    // the amount held first, as onAward does through reached.
    if (isMoney(nType)) {
        state.moneyOf(idRole)[static_cast<int32_t>(nType)] += i64Count;
        steps.push_back(moneyFrame(state, idRole, {static_cast<int32_t>(nType)}));
        return;
    }
    // Records are gathered apart from the header because the header carries their number, which is
    // known only after the loops.
    BodyWriter records;
    int16_t sRecords = 0;
    if (isItem(nType)) {
        std::map<int64_t, uint32_t>& items = state.itemsOf(idRole);
        // The sign decides which loop runs. With a count of 2 this one adds two and the removal
        // loop stops at once, since 0 < -2 is false; with -2 this one is skipped and the other
        // removes up to two.
        for (int64_t i = 0; i < i64Count; ++i, ++sRecords) {
            // New ids follow the role's highest one, or start from the role id: role 7 without
            // items gets 7001, then 7002.
            const int64_t idItem = (items.empty() ? static_cast<int64_t>(idRole) * 1000 : items.rbegin()->first) + 1;
            items[idItem] = static_cast<uint32_t>(nType);
            records.i64(idItem).u32(static_cast<uint32_t>(nType)).i32(1).i32(0);
        }
        // Walks from the lowest id, so the oldest numbers go first. If fewer items exist than
        // asked for, the frame lists just those removed.
        for (auto it = items.begin(); it != items.end() && sRecords < -i64Count;) {
            if (it->second != nType) {
                ++it;
                continue;
            }
            records.i64(it->first).u32(it->second).i32(1).i32(0);
            // The erased entry's iterator is dead, so the walk goes on from the one erase returns;
            // the record had to be written before this.
            it = items.erase(it);
            ++sRecords;
        }
        BodyWriter w;
        w.i16(i64Count > 0 ? kItemAdded : kItemRemoved).i16(0).u32(0).u32(0).i32(0).i32(0).i16(sRecords).zeros(2);
        std::vector<uint8_t> body = w.take();
        const std::vector<uint8_t> tail = records.take();
        body.insert(body.end(), tail.begin(), tail.end());
        steps.push_back(frame(kTypeItem, body));
        return;
    }
    // A type in none of the ranges changes nothing and sends no frame.
    if (!isCard(nType)) return;
    std::map<int64_t, ScriptCard>& cards = state.cardsOf(idRole);
    for (int64_t i = 0; i < i64Count; ++i, ++sRecords) {
        const int64_t idPoker = (cards.empty() ? static_cast<int64_t>(idRole) * 100 : cards.rbegin()->first) + 1;
        // Indexing creates the card with its default fields; the type is set before the record is
        // written so that the client receives it.
        ScriptCard& card = cards[idPoker];
        card.sType = static_cast<int16_t>(nType);
        writePokerRecord(records, idPoker, card);
    }
    for (auto it = cards.begin(); it != cards.end() && sRecords < -i64Count;) {
        // Grouped and locked cards are stepped over, so a cost can't break up a fight group.
        if (it->second.sType != nType || inFightGroup(it->second) || it->second.cLock != 0) {
            ++it;
            continue;
        }
        writePokerRecord(records, it->first, it->second);
        it = cards.erase(it);
        ++sRecords;
    }
    BodyWriter w;
    w.i16(i64Count > 0 ? kPokerListAdded : kPokerListRemoved).i16(sRecords);
    std::vector<uint8_t> body = w.take();
    const std::vector<uint8_t> tail = records.take();
    body.insert(body.end(), tail.begin(), tail.end());
    steps.push_back(frame(kTypePokerList, body));
}

// The goods given, with the award pop-up that shows them.
void giveAward(ScriptState& state, uint32_t idRole, const std::vector<std::pair<int64_t, int64_t>>& vecGoods,
               std::vector<Step>& steps) {
    // The pop-up's body grows alongside the changes but is pushed after the loop, so the client
    // has the new balances, items and cards before it shows them.
    BodyWriter hint;
    hint.i32(0).i32(0).i32(0).i32(static_cast<int32_t>(vecGoods.size()));
    for (const auto& goods : vecGoods) {
        changeGoods(state, idRole, goods.first, goods.second, steps);
        hint.u32(static_cast<uint32_t>(goods.first)).i64(goods.second);
    }
    steps.push_back(frame(kTypeAwardHint, hint.take()));
}

// Carries the whole mask of one key, not just the newly set bit, so the same frame serves a fresh
// claim and the login.
Step maskFrame(uint32_t unKey, int64_t i64Bits) {
    BodyWriter w;
    w.i32(1).i32(kMaskFlags).u32(unKey).u32(kLasting).i64(i64Bits);
    return frame(kTypeMask, w.take());
}

// Result 0 means granted, and onAward uses 1 for every refusal. Both ids are echoed from the
// request, even when the tables don't hold them.
Step awardAnswer(int16_t sResult, int32_t idActivity, int32_t idAward) {
    BodyWriter w;
    w.i16(kActionAward).i16(sResult).i32(idActivity).i32(idAward);
    return frame(kTypeActivities, w.take());
}

Step activityListFrame(ScriptState& state, const Tables& tables) {
    // All listed activities share one period, from the server's opening to 30 days after the
    // present moment, so the end moves forward each time the list is sent.
    const uint32_t unStart = state.openTime();
    const uint32_t unEnd = state.now() + 30 * kSecondsPerDay;
    BodyWriter w;
    w.i16(kActionList).i16(0).i32(static_cast<int32_t>(sizeof(kActivityIds) / sizeof(kActivityIds[0])));
    for (uint32_t idActivity : kActivityIds) {
        auto it = tables.mapActivity.find(idActivity);
        // An activity absent from the table is still written, with type 0, because the count sent
        // above already includes it.
        const uint32_t nType = it == tables.mapActivity.end() ? 0 : static_cast<uint32_t>(it->second.nType);
        w.u32(idActivity).u32(nType).u32(unStart).u32(unEnd).i32(0).i32(0).i32(1);
    }
    return frame(kTypeActivities, w.take());
}

// Whether the role has reached the award row of an activity of that type now.
bool reached(ScriptState& state, uint32_t idRole, int64_t nActivityType, const AwardRow& award) {
    // Only tests, never takes: the costs of types 1012 and 1013 are collected in onAward after
    // this has returned true.
    switch (nActivityType) {
        case 2:
            return state.mapFirstPayMask[idRole] > 0;
        case 101:
            return rolePower(state, idRole) >= award.i64NeedPoint;
        case 105:
            return award.i64NeedPoint == kPassedInstance;
        case 1012:
        case 1022:
            // Without a need_param the goods counted are type 501: a row with need_point 300 and
            // need_param 0 is reached at 300 of that money.
            return heldOf(state, idRole, award.i64NeedParam ? award.i64NeedParam : 501) >= award.i64NeedPoint;
        case 1013:
            // Every cost pair must be held in full, and the row must name something to give in a
            // positive amount.
            for (const auto& cost : award.vecPair)
                if (heldOf(state, idRole, cost.first) < cost.second) return false;
            return award.i64NeedParam != 0 && award.i64NeedPoint > 0;
        default:
            return false;  // the code activity and the plain lists have nothing to claim here
    }
}

// All checks come before the first change to goods or taken bits, so a refused claim costs nothing
// and gets a single answer with result 1.
std::vector<Step> onAward(ScriptState& state, const Tables& tables, RoleActivities& roles, const ClientFrame& request) {
    const uint32_t idRole = state.roleOf(request.nLink);
    // The ids sit where awardAnswer writes them: after two 16-bit fields, the activity at offset 4
    // and the award at 8.
    const int32_t idActivity = readI32(request.body, 4);
    const int32_t idAward = readI32(request.body, 8);
    auto itActivity = tables.mapActivity.find(idActivity);
    auto itAward = tables.mapAward.find(idAward);
    if (idRole == 0 || itActivity == tables.mapActivity.end() || itAward == tables.mapAward.end() ||
        itAward->second.nType != itActivity->second.nAwardType)
        return {awardAnswer(1, idActivity, idAward)};
    const int64_t nType = itActivity->second.nType;
    const AwardRow& award = itAward->second;
    auto itMask = tables.mapMaskKey.find(nType);
    const bool bOnce = award.nSort != 2;
    // A once-only award needs a mask to remember it; without a key the claim is refused rather
    // than left open to repetition.
    if (bOnce && itMask == tables.mapMaskKey.end()) return {awardAnswer(1, idActivity, idAward)};
    // Null marks a repeatable award, which skips both the taken test and the marking. The pointer
    // stays valid because map entries don't move.
    int64_t* pBits = bOnce ? &roles[idRole].mapTaken[itMask->second] : nullptr;
    // The shift binds before the &. With a mask of 5 (binary 101), index 2 is taken and index 1 is
    // still free.
    if ((pBits && (*pBits >> award.nMaskIndex & 1)) || !reached(state, idRole, nType, award))
        return {awardAnswer(1, idActivity, idAward)};

    std::vector<Step> steps;
    if (pBits) {
        *pBits |= int64_t{1} << award.nMaskIndex;
        steps.push_back(maskFrame(itMask->second, *pBits));
    }
    if (nType == 1013) {
        // An exchange: the pairs are what it costs, need_point of need_param what it gives.
        for (const auto& cost : award.vecPair) changeGoods(state, idRole, cost.first, -cost.second, steps);
        // The costs are gone before the gain arrives. A row with the pair (161, 50), need_param
        // 10001 and need_point 2 takes 50 event points and gives two of item 10001.
        giveAward(state, idRole, {{award.i64NeedParam, award.i64NeedPoint}}, steps);
    } else {
        // Type 1012 spends the amount it requires, while 1022 passes the same test but keeps the
        // goods.
        if (nType == 1012) changeGoods(state, idRole, award.i64NeedParam, -award.i64NeedPoint, steps);
        giveAward(state, idRole, award.vecPair, steps);
    }
    // The answer closes the sequence, after the mask and goods frames it confirms.
    steps.push_back(awardAnswer(0, idActivity, idAward));
    return steps;
}

std::vector<uint8_t> codeAnswer(int16_t sResult, const std::string& strCode) {
    BodyWriter w;
    w.i16(kActionUseCode).i16(sResult).text(strCode, 64);
    return w.take();
}

// The comparison is exact, so letter case counts. A wrong code is answered as unknown without
// being recorded for the role.
std::vector<Step> onGiftCode(ScriptState& state, RoleActivities& roles, const ClientFrame& request) {
    const uint32_t idRole = state.roleOf(request.nLink);
    const std::string strCode = readText(request.body, 4, 64);
    if (idRole == 0 || strCode != kGiftCode) return {frame(kTypeNewCard, codeAnswer(kCodeUnknown, strCode))};
    // The insert both tests and records: it fails when the role has already used the code, and
    // otherwise marks it before the goods are given.
    if (!roles[idRole].setCode.insert(strCode).second) return {frame(kTypeNewCard, codeAnswer(kCodeUsed, strCode))};
    std::vector<Step> steps;
    // 998 falls in the money range and 10001 in the item range, so this yields a money frame, an
    // item frame and then the pop-up.
    giveAward(state, idRole, {{998, kGiftCodeGems}, {10001, kGiftCodePotions}}, steps);
    steps.push_back(frame(kTypeNewCard, codeAnswer(0, strCode)));
    return steps;
}

std::vector<uint8_t> inviteAnswer(int16_t sResult, int32_t nCount) {
    BodyWriter w;
    w.i16(kActionInvite).i16(sResult).i32(nCount).zeros(60);
    return w.take();
}

// An invite code is the user code of another role of this server.
std::vector<Step> onInvite(ScriptState& state, RoleActivities& roles, const ClientFrame& request) {
    const uint32_t idRole = state.roleOf(request.nLink);
    const std::string strCode = readText(request.body, 4, 32);
    // Searches the roles of all accounts. The asking role is left out, so its own code is answered
    // as unknown.
    bool bKnown = false;
    for (const auto& account : state.mapAccount)
        for (const RoleInfo& role : account.second.vecRole)
            bKnown = bKnown || (role.idRole != idRole && userCodeOf(role.idRole) == strCode);
    if (idRole == 0 || !bKnown) return {frame(kTypeFriend, inviteAnswer(kInviteUnknown, 0))};
    RoleActivity& role = roles[idRole];
    // The limit is one invitation for each role, whichever code it enters. The gems go to the role
    // entering the code, and the code's owner receives nothing here.
    if (role.bInvited) return {frame(kTypeFriend, inviteAnswer(kInviteUsed, 1))};
    role.bInvited = true;
    std::vector<Step> steps;
    giveAward(state, idRole, {{998, kInviteGems}}, steps);
    steps.push_back(frame(kTypeFriend, inviteAnswer(0, 1)));
    return steps;
}

}  // namespace

// The callbacks share the tables and the role records through shared pointers, which keep both
// alive after this returns. Each install starts with no claims.
void installActivityScript(ScriptedServer& server, const std::shared_ptr<ScriptState>& pState) {
    auto pTables = loadTables();
    auto pRoles = std::make_shared<RoleActivities>();

    // Login: the taken awards, then this area's activities and a new role's event points.
    pState->addQueryData(kQueryMask,
                         [pRoles](ScriptState&, const ClientFrame&, uint32_t idRole, std::vector<Step>& steps) {
                             // A role that has claimed nothing has no masks, so no frame is added.
                             for (const auto& taken : (*pRoles)[idRole].mapTaken)
                                 steps.push_back(maskFrame(taken.first, taken.second));
                         });
    pState->addQueryData(kQueryActivities, [pTables, pRoles](ScriptState& state, const ClientFrame&, uint32_t idRole,
                                                             std::vector<Step>& steps) {
        RoleActivity& role = (*pRoles)[idRole];
        // The flag makes the starting points a single gift: a role that spent 200 of its 600 sees
        // 400 at the next login. Role id 0 means no role and gets neither points nor a balance,
        // only the list.
        if (idRole != 0 && !role.bPointsGiven) {
            role.bPointsGiven = true;
            state.moneyOf(idRole)[kMoneyEventPoints] += kStartEventPoints;
        }
        if (idRole != 0) steps.push_back(moneyFrame(state, idRole, {kMoneyEventPoints}));
        steps.push_back(activityListFrame(state, *pTables));
    });

    server.answer(kTypeActivities, kActionAward, [pState, pTables, pRoles](const ClientFrame& request) {
        return onAward(*pState, *pTables, *pRoles, request);
    });
    server.answer(kTypeNewCard, kActionUseCode,
                  [pState, pRoles](const ClientFrame& request) { return onGiftCode(*pState, *pRoles, request); });
    server.answer(kTypeFriend, kActionInvite,
                  [pState, pRoles](const ClientFrame& request) { return onInvite(*pState, *pRoles, request); });
}

}  // namespace gameserver
