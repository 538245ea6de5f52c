/*
 * Keeps the friend list, the recommended players and the last search result, and mirrors changes
 * to the open friend screen. Server records enter through the add and update methods, which store
 * first and notify the screen afterwards. Gift checks combine two sources: the daily mask counters
 * for the overall limit and the day stamps in each friend's record. Adding a friend starts in
 * requestAddFriend, which only sends the request; the list itself changes when addFriend is called
 * with the full record.
 */
#include "Mgr/FriendMgr.h"

#include <algorithm>

#include "Common/AddHint.h"
#include "ConstTable/ConstTableMgr.h"
#include "Global/Check.h"
#include "Global/TimeHelper.h"
#include "Mgr/LogicDataMgr.h"
#include "Mgr/ListBound.h"
#include "Mgr/LoginMgr.h"
#include "Mgr/MaskDataMgr.h"
#include "Network/Friend/MsgGameFriend.h"
#include "Network/NetworkServe.h"
#include "SceneMain/Friend/LayerFriendList.h"
#include "SceneMain/SceneMain.h"

namespace {
FriendMgr* g_pFriendMgr = nullptr;

constexpr EUSERMASKTYPE kDailyMaskType = 3;
constexpr uint32_t kMaskGiftSent = 40003;
constexpr uint32_t kMaskGiftTaken = 40004;
constexpr int64_t kMaxGiftsADay = 20;
constexpr int64_t kPointsPerGift = 10;
constexpr int64_t kMaxPointsADay = 400;

constexpr int kTextAdded = 189;
constexpr int kTextAlreadyFriend = 160;
constexpr int kTextListFull = 161;
constexpr LOGIC_DATA kLogicUserId = 101;
constexpr int kPrizeColSort = 1;
constexpr int kPrizeColType = 2;
constexpr int kPrizeColNum = 3;
constexpr int kPrizeSortInvite = 1;
const char kListFriends[] = "friends";
LayerFriendList* openFriendList() { return SceneMain::findOpenLayer<LayerFriendList>("LayerFriendList"); }
uint32_t today() { return UtcSecondConvert(LoginMgr::getInstance()->getHeartbeatTimeZone(), TIME_DAY); }
int64_t dailyCount(uint32_t unKey) { return MaskDataMgr::getInstance()->GetUserMaskData(kDailyMaskType, unKey); }
}  // namespace

FriendMgr* FriendMgr::getInstance() {
    if (!g_pFriendMgr) g_pFriendMgr = new FriendMgr();
    return g_pFriendMgr;
}

void FriendMgr::destroyInstance() { engine::safeRelease(g_pFriendMgr); }

FriendMgr::~FriendMgr() = default;

void FriendMgr::addFriendInfo(const ST_FRIEDN_INFO& info) {
    CHECK(info.idTarget > 0);
    m_mapFriendInfo[info.idTarget] = info;
    // Storing a known id replaces its record and does not lengthen the list; only a new id can
    // push it past the limit.
    list_bound::trimOldest(m_mapFriendInfo, FRIEND_MAX_NUMBER, kListFriends);
}

void FriendMgr::updateFriendInfo(const ST_FRIEDN_INFO& info) {
    CHECK(info.idTarget > 0);
    auto iterFriend = m_mapFriendInfo.find(info.idTarget);
    // An update never adds a friend: an unknown id stops here and the screen is not told.
    CHECK(iterFriend != m_mapFriendInfo.end());
    iterFriend->second = info;
    if (LayerFriendList* pLayer = openFriendList()) pLayer->updateFriendInfo(info.idTarget);
}

bool FriendMgr::addFriend(const ST_FRIEDN_INFO& info) {
    CHECKF(info.idTarget);
    m_mapFriendInfo[info.idTarget] = info;
    // The player is a friend now and must not be offered as a recommendation any longer.
    m_mapRecommend.erase(info.idTarget);
    list_bound::trimOldest(m_mapFriendInfo, FRIEND_MAX_NUMBER, kListFriends);
    if (LayerFriendList* pLayer = openFriendList()) pLayer->addFriend(info.idTarget);
    AddConfigTextHint(kTextAdded);
    return true;
}

bool FriendMgr::delFriend(uint32_t idFriend) {
    CHECKF(idFriend);
    auto iterFriend = m_mapFriendInfo.find(idFriend);
    CHECKF(iterFriend != m_mapFriendInfo.end());
    // Erased before the screen is told, so a lookup made from there no longer finds the friend.
    m_mapFriendInfo.erase(iterFriend);
    if (LayerFriendList* pLayer = openFriendList()) pLayer->delFriend(idFriend);
    return true;
}

bool FriendMgr::updateGift(const ST_FRIEDN_INFO& info) {
    CHECKF(info.idTarget);
    auto iterFriend = m_mapFriendInfo.find(info.idTarget);
    CHECKF(iterFriend != m_mapFriendInfo.end());
    // The whole record is replaced, which brings in the day stamps that checkCanSendGift and
    // checkCanRecvGift compare.
    iterFriend->second = info;
    if (LayerFriendList* pLayer = openFriendList()) {
        pLayer->updateFriendGift(info.idTarget);
        pLayer->updateFriendPoint();
    }
    return true;
}

void FriendMgr::addRecommendInfo(const ST_FRIEDN_RECOMMEND_INFO& info) {
    CHECK(info.idTarget);
    // Recommendations gather here until addFriend removes one or clearData empties them; ending a
    // list does not clear them.
    m_mapRecommend[info.idTarget] = info;
}

void FriendMgr::endRecommendInfo() {
    LayerFriendList* pLayerFriendList = openFriendList();
    // A closed screen is created and added to the scene first, so the recommendations always have
    // a list to load into.
    if (!pLayerFriendList) {
        SceneMain* pScene = SceneMain::getRegistered();
        CHECK(pScene);
        pLayerFriendList = LayerFriendList::create();
        CHECK(pLayerFriendList);
        pScene->addChild(pLayerFriendList);
    }
    CHECK(pLayerFriendList->loadRecommendList());
}

bool FriendMgr::updateSearchInfo(const ST_FRIEDN_RECOMMEND_INFO& info) {
    CHECKF(info.idTarget);
    m_stSearching = info;
    if (LayerFriendList* pLayer = openFriendList()) pLayer->updateSearchInfo(info);
    return true;
}

bool FriendMgr::updateAutoRefuse() {
    if (LayerFriendList* pLayer = openFriendList()) pLayer->checkAutoSetupButton();
    return true;
}

void FriendMgr::clearData() {
    // The last search result is not part of this reset and stays in m_stSearching.
    m_mapFriendInfo.clear();
    m_mapRecommend.clear();
}

bool FriendMgr::IsFriend(uint32_t idFriend) const {
    CHECKF(idFriend);
    return m_mapFriendInfo.count(idFriend) != 0;
}

bool FriendMgr::getFriendInfo(uint32_t idFriend, ST_FRIEDN_INFO& out) const {
    CHECKF(idFriend);
    auto iterFriend = m_mapFriendInfo.find(idFriend);
    CHECKF(iterFriend != m_mapFriendInfo.end());
    out = iterFriend->second;
    return true;
}

bool FriendMgr::checkCanSendGift(uint32_t ifFriend) const {
    CHECKF(ifFriend);
    // The daily limit comes first: once 20 gifts are sent, the answer is no for each friend,
    // whatever the record says.
    if (dailyCount(kMaskGiftSent) >= kMaxGiftsADay) return false;
    ST_FRIEDN_INFO stInfo;
    CHECKF(this->getFriendInfo(ifFriend, stInfo));
    // One gift a day for each friend: a stamp equal to today's means it was already sent.
    return stInfo.unSendDay != today();
}

bool FriendMgr::checkCanRecvGift(uint32_t ifFriend) const {
    CHECKF(ifFriend);
    if (dailyCount(kMaskGiftTaken) >= kMaxGiftsADay) return false;
    ST_FRIEDN_INFO stInfo;
    CHECKF(this->getFriendInfo(ifFriend, stInfo));
    // Only a gift stamped today and not yet taken counts, so one received yesterday can no longer
    // be collected.
    return stInfo.unRecvDay == today() && stInfo.nRecvFlag <= 0;
}

int64_t FriendMgr::getCanAwardPoint() const {
    // The daily counters are the server's; a sum past any sensible value still gives 0.
    const int64_t i64Gifts = std::min(dailyCount(kMaskGiftSent), kMaxPointsADay) +
                             std::min(dailyCount(kMaskGiftTaken), kMaxPointsADay);
    // Each gift sent or taken uses up 10 of the 400 points. With 12 sent and 8 taken, 400 - 10 x
    // 20 leaves 200; from 40 gifts on the result is 0. Capping each counter at 400 beforehand
    // keeps the product small.
    return std::max<int64_t>(0, kMaxPointsADay - kPointsPerGift * i64Gifts);
}

bool FriendMgr::getFriendTips() const {
    // Stops at the first friend who can be sent a gift or has one waiting, so an empty list gives
    // false.
    for (const auto& kv : m_mapFriendInfo)
        if (checkCanSendGift(kv.first) || checkCanRecvGift(kv.first)) return true;
    return false;
}

bool FriendMgr::getInvitePrizes(std::vector<ST_AWARD_INFO>& vecOut) const {
    // Emptied before the table is read, so a failed read leaves no prizes from an earlier call.
    vecOut.clear();
    const ConstTableMgr* pTables = ConstTableMgr::getInstance();
    std::vector<int64_t> vecKey;
    CHECKF(ConstTableMgr::getInstance()->EnumKey(CONST_TABLE_TYPE_prizes, vecKey));
    for (int64_t i64Key : vecKey) {
        const int nKey = static_cast<int>(i64Key);
        // The prize table serves several sorts; only rows of the invite sort are taken, in the
        // order the keys are listed.
        if (pTables->GetDataSingle(CONST_TABLE_TYPE_prizes, nKey, kPrizeColSort) != kPrizeSortInvite) continue;
        ST_AWARD_INFO stAward{};
        stAward.nAwardType = static_cast<uint32_t>(pTables->GetDataSingle(CONST_TABLE_TYPE_prizes, nKey, kPrizeColType));
        stAward.i64Count = pTables->GetDataSingle(CONST_TABLE_TYPE_prizes, nKey, kPrizeColNum);
        vecOut.push_back(stAward);
    }
    return true;
}

// True means the request was dealt with, not that a message went out: the own id, an existing
// friend and a full list all return true without sending.
bool FriendMgr::requestAddFriend(uint32_t idTarget) const {
    CHECKF(idTarget);
    if (static_cast<int64_t>(idTarget) == LogicDataMgr::getInstance()->GetMemoryDataAttr(kLogicUserId)) return true;
    // Tested before the full list, so tapping an existing friend gets the matching hint even when
    // no place is left.
    if (m_mapFriendInfo.count(idTarget) != 0) {
        AddConfigTextHint(kTextAlreadyFriend);
        return true;
    }
    if (IsFull()) {
        AddConfigTextHint(kTextListFull);
        return true;
    }
    CMsgGameFriend msg;
    CHECKF(msg.CreateOperationMsg(EMFA_ADD, static_cast<int>(idTarget)));
    // A second tap while the first request is out sends nothing.
    m_holdAdd.send(msg);
    return true;
}
