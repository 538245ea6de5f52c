/*
 * Stores one server record per activity type and combines it with the activity tables and the
 * player's money, items, cards and masks to answer what runs, what can be claimed and what the
 * events screen lists. An award check goes from the activity's row to its award type, from there
 * to the award rows of that type, and then through isAward and isCanAward for each row. Taken
 * awards are not stored here: isAward reads them from the user masks, so those have to be up to
 * date before the answers are. Changes to the records are passed on to the events screen if it is
 * open.
 */
#include "Mgr/ActivitiesMgr.h"

#include <algorithm>
#include <ctime>

#include "Common/AddHint.h"
#include "ConstTable/ConfigNetworkMgr.h"
#include "ConstTable/ConstTableMgr.h"
#include "Global/Check.h"
#include "Global/TimeHelper.h"
#include "Mgr/InstanceMgr.h"
#include "Mgr/ItemMgr.h"
#include "Mgr/LoginMgr.h"
#include "Mgr/MaskDataMgr.h"
#include "Mgr/MoneyMgr.h"
#include "Mgr/PokerMgr.h"
#include "Mgr/UserAttrMgr.h"
#include "SceneMain/Activity/LayerActivityView.h"
#include "SceneMain/SceneMain.h"
#include "Sdk/SdkSupport.h"

namespace {
ActivitiesMgr* g_pActivitiesMgr = nullptr;

// Rows of type_transform.csv by their first key, and its value column.
constexpr int kTransformAwardMask = 2;
// The row (3, activity type) names the money type whose balance is the activity's progress.
constexpr int kTransformProgressMoney = 3;
constexpr int kTransformData = 2;

constexpr int kTimeTypeTable = 7;  // the activity's own row gives its opening and closing minute
constexpr int kAwardSortNeverTaken = 2;
constexpr uint32_t kLotteryInstance = 10024;
constexpr EUSERMASKTYPE kAwardMaskType = 1;

constexpr int kTextCardsFull = 70;
constexpr int kTextBagFull = 81;
constexpr int kTextExchangeShort = 108;
constexpr int kTextTaken = CONFIG_TEXT_ID_AWARD_ALREADY;

// GetActivityInfo hands this out by reference for an unknown type, so it has to outlive every
// call; callers recognise it by nId 0.
const ACTIVITY_INFO kNoActivity = {};

int64_t activityData(uint32_t idActivity, int nCol) {
    return ConstTableMgr::getInstance()->GetDataSingle(CONST_TABLE_TYPE_activity, static_cast<int>(idActivity), nCol);
}
int64_t awardData(uint32_t idAward, int nCol) {
    return ConstTableMgr::getInstance()->GetDataSingle(CONST_TABLE_TYPE_activity_award, static_cast<int>(idAward),
                                                       nCol);
}
// type_transform.csv (kind, id) data; 0 without the row.
int64_t transformData(int nKind, int nId) {
    const ConstTableMgr* pTables = ConstTableMgr::getInstance();
    if (!pTables->IsExistDouble(CONST_TABLE_TYPE_type_transform, nKind, nId)) return 0;
    return pTables->GetDataDouble(CONST_TABLE_TYPE_type_transform, nKind, nId, kTransformData);
}

// One award pair of an award row: goods type and count.
struct AWARD_PAIR {
    int64_t i64Type;
    int64_t i64Count;
};
// The result has six entries, with unused pairs included as zeros, so callers have to skip those.
// Pair 0 is read from columns 7 and 8, pair 5 from columns 17 and 18.
std::vector<AWARD_PAIR> awardPairs(uint32_t idAward) {
    std::vector<AWARD_PAIR> vecPair;
    for (int i = 0; i < ACTIVITY_AWARD_DATA_PAIRS; ++i) {
        const int nCol = ACTIVITY_AWARD_DATA_FIRST_PAIR + 2 * i;
        vecPair.push_back({awardData(idAward, nCol), awardData(idAward, nCol + 1)});
    }
    return vecPair;
}
// The range is tested before the cast to unsigned: a cell of 4294967297 would otherwise wrap to 1
// and be taken for another goods type.
int thingTypeOf(int64_t i64Goods) {
    return i64Goods > 0 && i64Goods <= UINT32_MAX ? getUserThingType(static_cast<unsigned>(i64Goods))
                                                  : E_USER_THING_TYPE_NONE;
}

// The stored activity's first award row, or 0.
uint32_t firstAwardRow(const ActivitiesMgr* pMgr, ACTIVITY_TYPE eType) {
    const ACTIVITY_INFO& info = pMgr->GetActivityInfo(eType);
    if (info.nId == 0) return 0;
    std::vector<int64_t> vecKey;
    // A successful enumeration may still have found no row, so emptiness is tested as well before
    // front() is read.
    if (!pMgr->enumActivityAwardKey(static_cast<int>(activityData(info.nId, ACTIVITY_DATA_AWARD_TYPE)), vecKey) ||
        vecKey.empty())
        return 0;
    return static_cast<uint32_t>(vecKey.front());
}
}  // namespace

ActivitiesMgr* ActivitiesMgr::getInstance() {
    if (!g_pActivitiesMgr) g_pActivitiesMgr = new ActivitiesMgr();
    return g_pActivitiesMgr;
}

void ActivitiesMgr::destroyInstance() { engine::safeRelease(g_pActivitiesMgr); }

ActivitiesMgr::~ActivitiesMgr() = default;

void ActivitiesMgr::updateActivity(const ACTIVITY_INFO& info, bool bRefresh) {
    // The key is the type, not the id: a record with another id but the same type replaces the
    // earlier one.
    m_mapActivity[static_cast<ACTIVITY_TYPE>(info.type)] = info;
    if (!bRefresh) return;
    if (auto* pLayer = SceneMain::findOpenLayer<LayerActivityView>("LayerActivityView")) pLayer->loadActivityList();
}

void ActivitiesMgr::deleteActivity(ACTIVITY_TYPE eType) {
    // The record goes first, so anything that asks this manager while the row is being closed no
    // longer finds the activity.
    m_mapActivity.erase(eType);
    if (auto* pLayer = SceneMain::findOpenLayer<LayerActivityView>("LayerActivityView")) pLayer->closeActivity(eType);
}

// Nothing is recorded here; whether the award counts as taken comes from the user mask that
// isAward reads. The result is true even when the events screen is not open.
bool ActivitiesMgr::awardActivity(uint32_t idActivity, uint32_t idAward) {
    CHECKF(idActivity);
    CHECKF(idAward);
    if (!SceneMain::getRegistered()) return false;
    if (auto* pLayer = SceneMain::findOpenLayer<LayerActivityView>("LayerActivityView"))
        pLayer->awardActivity(idActivity, idAward);
    return true;
}

void ActivitiesMgr::clearData() { m_mapActivity.clear(); }

// The reference points into the map: a later update of the type changes it in place, and
// deleteActivity or clearData leaves it dangling. Copy the record if it has to last beyond that.
const ACTIVITY_INFO& ActivitiesMgr::GetActivityInfo(ACTIVITY_TYPE eType) const {
    auto iter = m_mapActivity.find(eType);
    return iter == m_mapActivity.end() ? kNoActivity : iter->second;
}

// Both the server's running flag and the time window must agree, and the window includes its first
// and last second. An activity that enumActivityType lists from the table alone has no record here
// and so counts as not running.
bool ActivitiesMgr::isActivityRunning(ACTIVITY_TYPE eType) const {
    if (eType == ACTIVITY_TYPE_Lottery && !InstanceMgr::getInstance()->isPass(kLotteryInstance)) return false;
    if (eType == ACTIVITY_TYPE_Official && !SdkSupport::getInstance()->isOfficialChannel()) return false;
    auto iter = m_mapActivity.find(eType);
    if (iter == m_mapActivity.end() || iter->second.nRunning == 0) return false;
    const uint32_t unNow = LoginMgr::getInstance()->getHeartbeat();
    return iter->second.nStartSecond <= unNow && unNow <= iter->second.nEndSecond;
}

// Keys are added to what vecKey already holds, so callers start with an empty vector. True means
// only that the table could be read; it is also returned when no row matches.
bool ActivitiesMgr::enumActivityAwardKey(int nAwardType, std::vector<int64_t>& vecKey) const {
    std::vector<int64_t> vecAll;
    CHECKF(ConstTableMgr::getInstance()->EnumKey(CONST_TABLE_TYPE_activity_award, vecAll));
    for (int64_t i64Key : vecAll)
        if (awardData(static_cast<uint32_t>(i64Key), ACTIVITY_AWARD_DATA_TYPE) == nAwardType) vecKey.push_back(i64Key);
    return true;
}

int ActivitiesMgr::getFirstPayAwardKey() const {
    const ACTIVITY_INFO& info = GetActivityInfo(ACTIVITY_TYPE_Forever_First_Pay);
    if (info.nId == 0) return 0;
    const int nAwardType = static_cast<int>(activityData(info.nId, ACTIVITY_DATA_AWARD_TYPE));
    std::vector<int64_t> vecKey;
    CHECKF(ActivitiesMgr::getInstance()->enumActivityAwardKey(nAwardType, vecKey));
    CHECKF(vecKey.size() >= 1);
    return static_cast<int>(vecKey.front());
}

// The money type comes from one of three places: need_param of the first award row for 1006 and
// 1012, the goods type of the first cost pair for an exchange, and type_transform for the other
// types.
int ActivitiesMgr::GetMoneyTypeByActivity(ACTIVITY_TYPE eType) const {
    switch (eType) {
        case ACTIVITY_TYPE_Money_1006:
        case ACTIVITY_TYPE_Money_1012: {
            const uint32_t idAward = firstAwardRow(this, eType);
            return idAward ? static_cast<int>(awardData(idAward, ACTIVITY_AWARD_DATA_NEED_PARAM)) : 0;
        }
        case ACTIVITY_TYPE_Exchange: {
            const uint32_t idAward = firstAwardRow(this, eType);
            return idAward ? static_cast<int>(awardData(idAward, ACTIVITY_AWARD_DATA_FIRST_PAIR)) : 0;
        }
        default:
            return static_cast<int>(transformData(kTransformProgressMoney, eType));
    }
}

int64_t ActivitiesMgr::GetActivityProcess(ACTIVITY_TYPE eType, uint32_t idAward) const {
    // Without an award id the parameter is 0, so the cases below that choose a colour or money
    // type by it need a real award row.
    const int64_t i64NeedParam = idAward ? awardData(idAward, ACTIVITY_AWARD_DATA_NEED_PARAM) : 0;
    switch (eType) {
        case ACTIVITY_TYPE_Forever_First_Pay:
            // The mask is reduced to 0 or 1, so an award row with a need_point of 1 is met by any
            // first payment.
            return MoneyMgr::getInstance()->getVasFirstMask() > 0 ? 1 : 0;
        case ACTIVITY_TYPE_Max_Score:
            return UserAttrMgr::getInstance()->getAttr(1);
        case ACTIVITY_TYPE_Poker_Color: {
            // The cell is checked against the colour range before it is cast, because any number
            // can stand in the table.
            CHECKF(i64NeedParam >= POKER_COLOR_TYPE_white && i64NeedParam <= POKER_COLOR_TYPE_gold);
            const POKER_COLOR_TYPE eColor = static_cast<POKER_COLOR_TYPE>(i64NeedParam);
            const PokerMgr* pPoker = PokerMgr::getInstance();
            return static_cast<int64_t>(pPoker->getPokerCountByColor(eColor, eColor)) +
                   pPoker->getBookCountByColor(eColor, eColor);
        }
        case ACTIVITY_TYPE_Money_1006:
        case ACTIVITY_TYPE_Money_1012:
            // The money type is taken from the award row asked about, while GetMoneyTypeByActivity
            // reads the activity's first row; the two agree only when the rows share one
            // need_param.
            return MoneyMgr::getInstance()->getMoney(static_cast<USER_MONEY_TYPE>(i64NeedParam));
        case ACTIVITY_TYPE_Week_Once_Pay: {
            const int64_t nPayMoneyType = i64NeedParam;
            CHECKF(nPayMoneyType >= USER_MONEY_TYPE_Week_Once_Pay_Begin &&
                   nPayMoneyType <= USER_MONEY_TYPE_Week_Once_Pay_End);
            return MoneyMgr::getInstance()->getMoney(static_cast<USER_MONEY_TYPE>(nPayMoneyType));
        }
        // These types have no balance to measure. Listed here they return 0 and do not reach the
        // money type check in the default case.
        case 0:
        case ACTIVITY_TYPE_Login:
        case ACTIVITY_TYPE_Code:
        case ACTIVITY_TYPE_Lottery:
        case ACTIVITY_TYPE_Official:
            return 0;
        // An activity without a money type in type_transform fails the check and reports 0.
        // Instance activities are decided in isCanAward before this method is called.
        default: {
            const USER_MONEY_TYPE eMoneyType = GetMoneyTypeByActivity(eType);
            CHECKF(USER_MONEY_TYPE_NONE != eMoneyType);
            return MoneyMgr::getInstance()->getMoney(eMoneyType);
        }
    }
}

// The row (2, activity type) gives the mask id, and the award row's mask index gives the bit in
// it. A type without such a row has no mask, so its awards are not reported as taken.
bool ActivitiesMgr::isAward(ACTIVITY_TYPE eType, uint32_t idAward) const {
    const int64_t i64Key = transformData(kTransformAwardMask, eType);
    if (i64Key == 0) return false;
    int nBit = 0;
    if (idAward != 0) {
        // Repeatable rows leave before the mask is read, so a set bit cannot block them.
        if (awardData(idAward, ACTIVITY_AWARD_DATA_SORT) == kAwardSortNeverTaken) return false;
        nBit = static_cast<int>(awardData(idAward, ACTIVITY_AWARD_DATA_MASK_INDEX));
    }
    return MaskDataMgr::getInstance()->ChkUserMaskData(kAwardMaskType, static_cast<uint32_t>(i64Key), nBit);
}

bool ActivitiesMgr::isCanAward(ACTIVITY_TYPE eType, uint32_t idAward, bool bHint) const {
    CHECKF(idAward);
    // The taken check comes before the cost and progress checks, so an award already claimed gives
    // the "taken" hint even when its conditions are no longer met.
    if (isAward(eType, idAward)) {
        if (bHint) AddConfigTextHint(kTextTaken);
        return false;
    }
    // For an exchange the six pairs are the price, and each filled pair must be covered by what
    // the player holds. A pair asking for 3 with 2 held refuses the exchange at once. Goods that
    // are neither card, item nor money count as 0 held and so refuse it too.
    if (eType == ACTIVITY_TYPE_Exchange) {
        for (const AWARD_PAIR& pair : awardPairs(idAward)) {
            if (pair.i64Type == 0 || pair.i64Count <= 0) continue;
            int64_t i64Held = 0;
            switch (thingTypeOf(pair.i64Type)) {
                case E_USER_THING_TYPE_POKER:
                    i64Held = PokerMgr::getInstance()->getPokerTypeHaveCountNoFight(static_cast<uint32_t>(pair.i64Type));
                    break;
                case E_USER_THING_TYPE_ITEM:
                    i64Held = ItemMgr::getInstance()->getItemAmountByType(static_cast<unsigned>(pair.i64Type));
                    break;
                case E_USER_THING_TYPE_MONEY:
                    i64Held = MoneyMgr::getInstance()->getMoney(static_cast<USER_MONEY_TYPE>(pair.i64Type));
                    break;
                default:
                    break;  // nothing else can be held
            }
            if (i64Held < pair.i64Count) {
                if (bHint) AddConfigTextHint(kTextExchangeShort);
                return false;
            }
        }
        return true;
    }
    const int64_t i64NeedPoint = awardData(idAward, ACTIVITY_AWARD_DATA_NEED_POINT);
    // A need_point of 0 marks a row that cannot be claimed; without this test a progress of 0
    // would satisfy it. Refusals from here on show no hint, even with bHint.
    if (i64NeedPoint == 0) return false;
    // For this type need_point is not an amount but the id of the instance to pass, hence the
    // range test before it is narrowed to 32 bits.
    if (eType == ACTIVITY_TYPE_Instance)
        return i64NeedPoint > 0 && i64NeedPoint <= UINT32_MAX &&
               InstanceMgr::getInstance()->isPass(static_cast<uint32_t>(i64NeedPoint));
    // Any positive balance of the row's money type is enough here; need_point only has to be
    // nonzero.
    if (eType == ACTIVITY_TYPE_Week_Once_Pay) return GetActivityProcess(eType, idAward) > 0;
    // Reaching the amount exactly is enough: with a need_point of 100, a progress of 99 is refused
    // and 100 is accepted.
    return GetActivityProcess(eType, idAward) >= i64NeedPoint;
}

bool ActivitiesMgr::checkAwardPackageSize(uint32_t idAward) const {
    int64_t i64CardNeed = 0;
    int64_t i64ItemNeed = 0;
    // This tests the row's own award type, as no activity is passed in, so it works only for
    // exchange rows whose award type is also 1013.
    if (awardData(idAward, ACTIVITY_AWARD_DATA_TYPE) == ACTIVITY_TYPE_Exchange) {
        // An exchange row's pairs are its cost; what it gives is need_point of need_param.
        const int64_t nAwardType = awardData(idAward, ACTIVITY_AWARD_DATA_NEED_PARAM);
        const int64_t nAwardNum = awardData(idAward, ACTIVITY_AWARD_DATA_NEED_POINT);
        CHECKF(nAwardType && nAwardNum);
        switch (thingTypeOf(nAwardType)) {
            case E_USER_THING_TYPE_POKER:
                i64CardNeed = nAwardNum;
                break;
            case E_USER_THING_TYPE_ITEM:
                i64ItemNeed = nAwardNum;
                break;
            default:
                // Goods that are neither card nor item, such as money, take no room, so neither
                // storage is checked.
                return true;
        }
    } else {
        for (const AWARD_PAIR& pair : awardPairs(idAward)) {
            if (pair.i64Type == 0 || pair.i64Count == 0) continue;
            const int nThing = thingTypeOf(pair.i64Type);
            // Counts add up over the pairs: two card pairs of 2 and 3 need room for 5 cards. Other
            // goods are left out of both sums.
            if (nThing == E_USER_THING_TYPE_POKER) i64CardNeed += pair.i64Count;
            if (nThing == E_USER_THING_TYPE_ITEM) i64ItemNeed += pair.i64Count;
        }
    }
    // The bag is checked before the cards, so when both lack room only the bag hint appears.
    if (i64ItemNeed > ItemMgr::getInstance()->getLeftPackageSize()) {
        AddConfigTextHint(kTextBagFull);
        return false;
    }
    const PokerMgr* pPoker = PokerMgr::getInstance();
    // Filling the storage exactly is allowed: with a maximum of 100, 98 cards plus 2 fit and 99
    // plus 2 do not.
    if (pPoker->getPokerCount() + i64CardNeed > pPoker->getPokerCountMax()) {
        AddConfigTextHint(kTextCardsFull);
        return false;
    }
    return true;
}

bool ActivitiesMgr::checkActivityAward(uint32_t idActivity) const {
    CHECKF(idActivity);
    // The type is read from the table, not from the stored record, so this also works for an
    // activity the server has not sent.
    const ACTIVITY_TYPE eType = static_cast<ACTIVITY_TYPE>(activityData(idActivity, ACTIVITY_DATA_TYPE));
    std::vector<int64_t> vecKey;
    if (!enumActivityAwardKey(static_cast<int>(activityData(idActivity, ACTIVITY_DATA_AWARD_TYPE)), vecKey))
        return false;
    // Hints are off because a refusal of one row means nothing while a later row may still be
    // claimable.
    for (int64_t i64Key : vecKey)
        if (isCanAward(eType, static_cast<uint32_t>(i64Key), false)) return true;
    return false;
}

bool ActivitiesMgr::getActivityTips() const {
    for (const auto& kv : m_mapActivity) {
        const ACTIVITY_INFO& info = kv.second;
        if (info.nRunning == 0 || info.type == ACTIVITY_TYPE_Forever_First_Pay) continue;
        if (checkActivityAward(info.nId)) return true;
    }
    return false;
}

bool ActivitiesMgr::isRowTimeOrdered(int idActivity, int64_t i64Open, int64_t i64Close) const {
    if (i64Close >= i64Open) return true;
    // insert reports true only for an id not seen before, which keeps repeated listings from
    // logging the same row again. clearData leaves this set alone, so the row stays silent for the
    // life of the manager.
    if (m_setLoggedBadRow.insert(idActivity).second)
        LOG_MSG("activity[%d] closes at [%lld] before it opens at [%lld]: never running", idActivity,
                static_cast<long long>(i64Close), static_cast<long long>(i64Open));
    return false;
}

// The list is built in two passes: first the server's records, then table rows of four types the
// server sent no record for. Only the newly appended part is sorted, so entries the caller already
// had keep their place.
bool ActivitiesMgr::enumActivityType(std::vector<ACTIVITY_INFO>& vecOut) const {
    const ConstTableMgr* pTables = ConstTableMgr::getInstance();
    const bool bOfficial = SdkSupport::getInstance()->isOfficialChannel();
    const bool bVerify = ConfigNetworkMgr::getInstance()->verify;
    // Without a first payment row the key is 0, and isAward then tests bit 0 of that activity's
    // mask.
    const bool bFirstPayTaken = isAward(ACTIVITY_TYPE_Forever_First_Pay, static_cast<uint32_t>(getFirstPayAwardKey()));
    const int64_t i64ServerMinute = UtcSecondConvert(LoginMgr::getInstance()->getHeartbeatTimeZone(), TIME_MINUTE);
    const size_t nFirst = vecOut.size();

    for (const auto& kv : m_mapActivity) {
        const ACTIVITY_INFO& info = kv.second;
        const int idActivity = static_cast<int>(info.nId);
        if (!pTables->IsExistSingle(CONST_TABLE_TYPE_activity, idActivity)) continue;
        if (info.type == ACTIVITY_TYPE_Forever_First_Pay && bFirstPayTaken) continue;
        if (info.type == ACTIVITY_TYPE_Official && !bOfficial) continue;
        if (info.type == ACTIVITY_TYPE_Login && bVerify) continue;
        // A record flagged as running is listed without a look at its times. One not flagged can
        // still be listed through the table's window, but keeps nRunning 0 and so sorts behind the
        // running ones.
        if (info.nRunning == 0) {
            if (activityData(info.nId, ACTIVITY_DATA_TIME_TYPE) != kTimeTypeTable) continue;
            const int64_t i64Open = activityData(info.nId, ACTIVITY_DATA_ACTIVITE_TIME);
            const int64_t i64Close = activityData(info.nId, ACTIVITY_DATA_CLOSE_TIME);
            if (!isRowTimeOrdered(idActivity, i64Open, i64Close)) continue;
            // Packed minutes compare like times because the year leads and the minute comes last.
            // The closing minute itself is outside: with a close of 2501020000, 2501012359 is
            // listed and 2501020000 is not.
            if (!(i64Open <= i64ServerMinute && i64ServerMinute < i64Close)) continue;
        }
        vecOut.push_back(info);
    }

    std::vector<int64_t> vecAllActivityKey;
    CHECKF(ConstTableMgr::getInstance()->EnumKey(CONST_TABLE_TYPE_activity, vecAllActivityKey));
    const int64_t i64DeviceNow = TimeGet(1);
    for (int64_t i64Key : vecAllActivityKey) {
        const uint32_t idActivity = static_cast<uint32_t>(i64Key);
        const ACTIVITY_TYPE eType = static_cast<ACTIVITY_TYPE>(activityData(idActivity, ACTIVITY_DATA_TYPE));
        // Only these four types may appear without a server record; any other type in the table
        // waits for the server.
        if (eType != ACTIVITY_TYPE_Lottery && eType != ACTIVITY_TYPE_Official && eType != ACTIVITY_TYPE_Table_1022 &&
            eType != ACTIVITY_TYPE_Table_1023)
            continue;
        if (eType == ACTIVITY_TYPE_Official && !bOfficial) continue;
        // A server record takes precedence over the table row, even if the first pass left it out.
        // Without this test a type could be listed twice.
        if (m_mapActivity.count(eType) != 0) continue;
        if (activityData(idActivity, ACTIVITY_DATA_TIME_TYPE) != kTimeTypeTable) continue;
        const int64_t i64Open = activityData(idActivity, ACTIVITY_DATA_ACTIVITE_TIME);
        const int64_t i64Close = activityData(idActivity, ACTIVITY_DATA_CLOSE_TIME);
        if (!isRowTimeOrdered(static_cast<int>(idActivity), i64Open, i64Close)) continue;
        // This pass compares seconds on the device clock, not the server's packed minute, so both
        // cells are converted first. Both ends of the window are included here.
        const int64_t i64From = getUtcSecondFromMinute(static_cast<uint32_t>(i64Open));
        const int64_t i64To = getUtcSecondFromMinute(static_cast<uint32_t>(i64Close));
        if (i64DeviceNow < i64From || i64DeviceNow > i64To) continue;
        // The start and end seconds stay 0 in such an entry, so its window has to be read from the
        // table. nRunning 1 places it among the running ones.
        ACTIVITY_INFO info = {};
        info.nId = idActivity;
        info.type = static_cast<uint32_t>(eType);
        info.param1 = static_cast<int32_t>(activityData(idActivity, ACTIVITY_DATA_PARAM1));
        info.param2 = static_cast<int32_t>(activityData(idActivity, ACTIVITY_DATA_PARAM2));
        info.nRunning = 1;
        vecOut.push_back(info);
    }
    std::sort(vecOut.begin() + static_cast<std::ptrdiff_t>(nFirst), vecOut.end());
    return true;
}

bool ActivitiesMgr::getLotteryActivityAwardWeight(int nAwardType, std::vector<int>& vecOut) const {
    // Unlike the other enumerations this one clears the output first. An unknown award type
    // therefore leaves it empty and still returns true, so check the size before indexing.
    vecOut.clear();
    std::vector<int64_t> vecKey;
    CHECKF(ConstTableMgr::getInstance()->EnumKey(CONST_TABLE_TYPE_activity_award, vecKey));
    for (int64_t i64Key : vecKey) {
        const uint32_t idAward = static_cast<uint32_t>(i64Key);
        if (awardData(idAward, ACTIVITY_AWARD_DATA_TYPE) != nAwardType) continue;
        // Columns 7 to 18 are copied in table order, type and count alternating, with empty cells
        // kept as 0 so that positions stay fixed. The break below ends the search after the first
        // matching row.
        for (int nCol = ACTIVITY_AWARD_DATA_FIRST_PAIR; nCol < ACTIVITY_AWARD_DATA_FIRST_PAIR + 2 * ACTIVITY_AWARD_DATA_PAIRS; ++nCol)
            vecOut.push_back(static_cast<int>(awardData(idAward, nCol)));
        break;
    }
    return true;
}

int64_t ActivitiesMgr::GetActivityData(uint32_t idActivity, ACTIVITY_DATA eCol) { return activityData(idActivity, eCol); }

std::string ActivitiesMgr::GetActivityText(uint32_t idActivity, ACTIVITY_DATA eCol) {
    return ConstTableMgr::getInstance()->GetStrSingle(CONST_TABLE_TYPE_activity, static_cast<int>(idActivity), eCol);
}

int64_t ActivitiesMgr::GetAwardData(uint32_t idAward, ACTIVITY_AWARD_DATA eCol) { return awardData(idAward, eCol); }

std::string ActivitiesMgr::GetAwardText(uint32_t idAward, ACTIVITY_AWARD_DATA eCol) {
    return ConstTableMgr::getInstance()->GetStrSingle(CONST_TABLE_TYPE_activity_award, static_cast<int>(idAward), eCol);
}

// Pairs of decimal digits are cut out by division and remainder: 2503081430 gives year 2025, month
// 3, day 8, hour 14 and minute 30. The argument has to fit 32 bits, which holds for years up to
// 2042.
int64_t ActivitiesMgr::getUtcSecondFromMinute(uint32_t unPacked) {
    const std::time_t tNow = static_cast<std::time_t>(TimeGet(1));
    std::tm stTime{};
    localtime_r(&tNow, &stTime);  // the calendar fields not given (daylight saving) are those of now
    // tm_year counts from 1900 and tm_mon from 0, so year 25 is stored as 125 and month 3 as 2.
    stTime.tm_year = static_cast<int>(2000 + unPacked / 100000000u) - 1900;
    stTime.tm_mon = static_cast<int>(unPacked / 1000000u % 100u) - 1;
    stTime.tm_mday = static_cast<int>(unPacked / 10000u % 100u);
    stTime.tm_hour = static_cast<int>(unPacked / 100u % 100u);
    stTime.tm_min = static_cast<int>(unPacked % 100u);
    stTime.tm_sec = 0;
    // mktime reads the fields in the device's time zone and normalises those out of range: an
    // empty cell of 0 becomes a moment in 1999, so a row with both times empty is long closed.
    return static_cast<int64_t>(std::mktime(&stTime));
}
