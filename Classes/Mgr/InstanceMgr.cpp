/*
 * Keeps the client's picture of the player's dungeons, which server messages fill and the dungeon
 * screens read. addInstanceInfo() loads the list, and updateInstanceInfo() sets the state of the
 * explored instance, turning the seconds left into end times on the server clock. Some getters
 * then move that state on by themselves: getSearchingLeftTime() banks an ended cycle, and
 * getFightCount() and getResetLeftTime() roll the fight window, so a read can change the counts.
 * The passed flags in m_mapInstance decide which instance may be explored next, and winFight()
 * sets the current one before it tells the analytics, the guide and the open view.
 */
#include "Mgr/InstanceMgr.h"

#include <sstream>

#include "Common/AddHint.h"
#include "ConstTable/ConstTableMgr.h"
#include "Global/Check.h"
#include "Global/ConfigText.h"
#include "Mgr/GuideOpenMgr.h"
#include "Mgr/LoginMgr.h"
#include "Mgr/MoneyMgr.h"
#include "Mgr/PokerMgr.h"
#include "Network/Battle/MsgGameInstanceInfo.h"
#include "Network/NetworkServe.h"
#include "SceneMain/Instance/LayerInstanceSearchingResult.h"
#include "SceneMain/Instance/LayerInstanceView.h"
#include "SceneMain/SceneMain.h"
#include "Sdk/SdkSupport.h"

namespace {
InstanceMgr* g_pInstanceMgr = nullptr;

constexpr USER_MONEY_TYPE kMoneySearchingSlots = 132;  // bought extra exploration slots
constexpr int kTextBagFull = 81;
constexpr int kTextPokerFull = 70;
// A month card shortens each exploration cycle to 75 %.
constexpr int64_t kMonthCardTimePermyriad = 7500;

int64_t instanceData(uint32_t idInstance, INSTANCE_DATA eColumn) {
    return ConstTableMgr::getInstance()->GetDataSingle(CONST_TABLE_TYPE_instance, static_cast<int>(idInstance),
                                                       eColumn);
}

bool isInstanceRow(uint32_t idInstance) {
    return ConstTableMgr::getInstance()->IsExistSingle(CONST_TABLE_TYPE_instance, static_cast<int>(idInstance));
}

// The one clock for the timers here; end times are stored on it, so they must be compared with it
// and not with the device's time.
uint32_t serverNow() { return LoginMgr::getInstance()->getHeartbeat(); }

LayerInstanceView* findInstanceView() { return SceneMain::findOpenLayer<LayerInstanceView>("LayerInstanceView"); }
}  // namespace

InstanceMgr* InstanceMgr::getInstance() {
    if (!g_pInstanceMgr) g_pInstanceMgr = new InstanceMgr();
    return g_pInstanceMgr;
}

void InstanceMgr::destroyInstance() { engine::safeRelease(g_pInstanceMgr); }

InstanceMgr::InstanceMgr() { clearData(); }

InstanceMgr::~InstanceMgr() = default;

void InstanceMgr::clearData() {
    m_idCurInstance = kFirstInstance;
    m_unFightEndTime = 0;
    m_nFightCount = 0;
    m_unResetTime = 0;
    m_unSearchingEndTime = 0;
    m_nSearchingCount = 0;
    m_unEnterTime = 0;
    m_nCommentCount = 0;
    m_mapInstance.clear();
    m_strStrategyText.clear();
    m_idNextOpenInstance = 0;
}

void InstanceMgr::addInstanceInfo(const ST_INSTANCE_LIST_INFO& stInfo) {
    // Records are packed: their fields are read by value.
    const uint32_t idInstance = stInfo.idInstance;
    m_mapInstance[idInstance] = stInfo;
    // When several entries carry the flag, the last one added stays current.
    if (stInfo.sSearching > 0) m_idCurInstance = idInstance;
}

bool InstanceMgr::updateInstanceInfo(const ST_INSTANCE_INFO& stInfo) {
    CHECKF(stInfo.idInstance);
    // The old flag goes first, while m_idCurInstance still names the old instance. When the
    // message is about that same instance, the flag is set again below.
    setSearchingFlag(m_idCurInstance, 0);
    // This test must come before setSearchingFlag() for the new id, which lists the instance and
    // would make it look known.
    if (!IsExist(stInfo.idInstance)) {
        // Entering the first pass of a chapter counts as starting the level named by the chapter.
        if (instanceData(stInfo.idInstance, INSTANCE_DATA_PASS) == 1)
            SdkSupport::getInstance()->analyticsStartLevel(
                static_cast<int>(instanceData(stInfo.idInstance, INSTANCE_DATA_CHAPTER)), 0);
        GuideOpenMgr::getInstance()->checkOpen(stInfo.idInstance);
    }
    setSearchingFlag(stInfo.idInstance, 1);
    // A boss still to be waited for means the instance is not passed. A wait of 0 proves nothing,
    // so the flag then stays as it was. The instance is listed by now, which setPassFlag() needs
    // to have any effect.
    if (stInfo.nFightLeftSecond > 0) setPassFlag(stInfo.idInstance, 0);

    // One reading of the clock serves both end times, so they stay consistent with each other.
    const uint32_t unNow = serverNow();
    m_idCurInstance = stInfo.idInstance;
    m_unFightEndTime = unNow + static_cast<uint32_t>(stInfo.nFightLeftSecond);
    m_nFightCount = stInfo.nFightCount;
    m_unResetTime = stInfo.unResetTime;
    m_nSearchingCount = stInfo.nSearchingCount;
    m_unEnterTime = stInfo.unEnterTime;
    m_nCommentCount = stInfo.nCommentCount;
    m_unSearchingEndTime = unNow + static_cast<uint32_t>(stInfo.nSearchingLeftSecond);
    return true;
}

bool InstanceMgr::updateSearchingPass() {
    CHECKF(SceneMain::getRegistered());
    LayerInstanceView* pView = findInstanceView();
    if (!pView) return false;
    pView->checkSearching();
    return true;
}

bool InstanceMgr::updateSearchingCount() {
    CHECKF(SceneMain::getRegistered());
    LayerInstanceView* pView = findInstanceView();
    if (!pView) return false;
    pView->updateSearchingCount();
    return true;
}

// Unlike the two methods above, this one succeeds with no screen open, since either screen may be
// absent.
bool InstanceMgr::updateMaxSearchingCount() {
    CHECKF(SceneMain::getRegistered());
    if (LayerInstanceView* pView = findInstanceView()) pView->updateSearchingMaxCount();
    if (auto* pResult = SceneMain::findOpenLayer<LayerInstanceSearchingResult>("LayerInstanceSearchingResult"))
        pResult->updateSearchingMaxCount();
    return true;
}

bool InstanceMgr::updateSearchingResult(const std::vector<ST_AWARD_INFO>& vecInfo) {
    CHECKF(vecInfo.size() > 0);
    if (auto* pResult = SceneMain::findOpenLayer<LayerInstanceSearchingResult>("LayerInstanceSearchingResult"))
        pResult->loadAwardList(vecInfo);
    return true;
}

// Mode 2, chapter 13, pass 4 gives 20000 + 130 + 4 = 20134. The parts stay readable only while the
// pass is below 10 and the chapter below 1000.
int InstanceMgr::getInstanceKey(int nMode, int nChapter, int nPass) {
    CHECKF(nMode && nChapter && nPass);
    return nMode * 10000 + nChapter * 10 + nPass;
}

bool InstanceMgr::IsExist(uint32_t idInstance) const {
    CHECKF(idInstance);
    return m_mapInstance.count(idInstance) != 0;
}

bool InstanceMgr::isPass(uint32_t idInstance) const {
    CHECKF(idInstance);
    auto iter = m_mapInstance.find(idInstance);
    return iter != m_mapInstance.end() && iter->second.sPass > 0;
}

bool InstanceMgr::isSearching(uint32_t idInstance) const {
    CHECKF(idInstance);
    auto iter = m_mapInstance.find(idInstance);
    return iter != m_mapInstance.end() && iter->second.sSearching > 0;
}

// An unlisted instance also gives true, so the CHECK in winFight() stops only on id 0.
bool InstanceMgr::setPassFlag(uint32_t idInstance, int nFlag) {
    CHECKF(idInstance);
    auto iter = m_mapInstance.find(idInstance);
    if (iter != m_mapInstance.end()) iter->second.sPass = static_cast<int16_t>(nFlag);
    return true;
}

bool InstanceMgr::setSearchingFlag(uint32_t idInstance, int nFlag) {
    CHECKF(idInstance);
    auto iter = m_mapInstance.find(idInstance);
    if (iter == m_mapInstance.end()) {
        // Listed as not passed; the fields are in the order id, searching, pass.
        m_mapInstance[idInstance] = ST_INSTANCE_LIST_INFO{idInstance, static_cast<int16_t>(nFlag), 0};
        return true;
    }
    iter->second.sSearching = static_cast<int16_t>(nFlag);
    return true;
}

// Walks the whole table, not the player's list, so an instance the server has not listed yet
// counts as not passed. The first such row settles the answer as 1; 2 needs at least one matching
// row.
int InstanceMgr::getModeThroughState(int nChapter, int nMode) const {
    std::vector<int64_t> vecKey;
    if (!ConstTableMgr::getInstance()->EnumKey(CONST_TABLE_TYPE_instance, vecKey)) return 0;
    bool bAny = false;
    for (int64_t i64Key : vecKey) {
        const uint32_t idInstance = static_cast<uint32_t>(i64Key);
        if (instanceData(idInstance, INSTANCE_DATA_CHAPTER) != nChapter) continue;
        if (instanceData(idInstance, INSTANCE_DATA_MODE) != nMode) continue;
        if (!isPass(idInstance)) return 1;
        bAny = true;
    }
    return bAny ? 2 : 0;
}

bool InstanceMgr::checkSearching(uint32_t idInstance) const {
    CHECKF(idInstance);
    if (IsExist(idInstance)) return true;
    if (!isInstanceRow(idInstance)) return false;
    // Within a chapter the ids are consecutive, so 10012 needs 10011 passed. With no row just
    // below, the instance opens a chapter and the rules further down apply.
    if (isInstanceRow(idInstance - 1)) return isPass(idInstance - 1);
    // The first pass of a chapter.
    const int nMode = static_cast<int>(instanceData(idInstance, INSTANCE_DATA_MODE));
    const int nChapter = static_cast<int>(instanceData(idInstance, INSTANCE_DATA_CHAPTER));
    // A harder mode needs the mode below it fully passed in the same chapter: mode 2 of chapter 3
    // needs mode 1 of chapter 3. Easy mode needs the easy mode of the chapter before, and chapter
    // 1 has nothing before it.
    if (nMode > E_INSTANCE_MODE_TYPE_EASY) return getModeThroughState(nChapter, nMode - 1) == 2;
    if (nChapter < 2) return true;
    return getModeThroughState(nChapter - 1, E_INSTANCE_MODE_TYPE_EASY) == 2;
}

uint32_t InstanceMgr::GetGoNextInstanceID() const {
    if (m_idCurInstance == 0) return 0;
    // The last digit is the pass, so 10013 can lead to 10014, but from pass 4 on there is no next
    // one here.
    if (m_idCurInstance % 10 < 4 && isPass(m_idCurInstance) && !isPass(m_idCurInstance + 1))
        return m_idCurInstance + 1;
    return 0;
}

// Skips all windows that have ended in one step and leaves the reset time later than now. With a
// reset time of 1000 and now 12000, 11000 / 10800 + 1 = 2 windows are added, giving 22600. At the
// exact reset second the next window has already begun.
void InstanceMgr::rollFightWindow() {
    const uint32_t unNow = serverNow();
    if (unNow < m_unResetTime) return;
    m_unResetTime = m_unResetTime + ((unNow - m_unResetTime) / kFightWindowSeconds + 1) * kFightWindowSeconds;
    m_nFightCount = 0;
}

// Overloads the const getter of the same name: through a const object or pointer the stored count
// comes back without the roll.
int InstanceMgr::getFightCount() {
    rollFightWindow();
    return m_nFightCount;
}

int InstanceMgr::getResetLeftTime() {
    rollFightWindow();
    return static_cast<int>(m_unResetTime - serverNow());
}

int InstanceMgr::getFightLeftTime() const {
    const uint32_t unNow = serverNow();
    // The comparison comes first because the times are unsigned, and a past end time would wrap to
    // a huge number.
    return m_unFightEndTime > unNow ? static_cast<int>(m_unFightEndTime - unNow) : 0;
}

int InstanceMgr::getSearchingTime(uint32_t idInstance, bool bRegular) const {
    CHECKF(idInstance);
    int64_t i64Seconds = instanceData(idInstance, INSTANCE_DATA_SEARCHING_TIME);
    if (!bRegular) {
        const int64_t i64Init = instanceData(idInstance, INSTANCE_DATA_SEARCHING_INIT_TIME);
        // The entry length holds up to and including enter time + entry length: entered at 1000
        // with 60 seconds, it holds until 1060. The sum is made in 64 bits so that it cannot wrap.
        if (static_cast<int64_t>(serverNow()) <= static_cast<int64_t>(m_unEnterTime) + i64Init) i64Seconds = i64Init;
    }
    return GetSearchTimeEffect(static_cast<int>(i64Seconds));
}

int InstanceMgr::GetSearchTimeEffect(int nSeconds) const {
    if (!MoneyMgr::getInstance()->isMonthcard()) return nSeconds;
    // Multiplied in 64 bits, as an int would overflow above 286331 seconds. The result is rounded
    // down: 61 seconds become 45.
    const int64_t i64Seconds = static_cast<int64_t>(nSeconds) * kMonthCardTimePermyriad / 10000;
    return i64Seconds > 0 ? static_cast<int>(i64Seconds) : 0;
}

int InstanceMgr::getSearchingLeftTime() {
    const uint32_t unNow = serverNow();
    // At the exact end second the result is 0; the cycle is banked by the first call after it.
    // However long ago the cycle ended, a call banks one, and the new cycle runs from now.
    if (m_unSearchingEndTime < unNow) {
        m_unSearchingEndTime = unNow + static_cast<uint32_t>(getSearchingTime(m_idCurInstance, true));
        // A full bank is not raised, but the next cycle has started all the same.
        if (m_nSearchingCount < getSearchingMaxCount()) ++m_nSearchingCount;
        if (LayerInstanceView* pView = findInstanceView()) {
            pView->updateloadingBarSearchingTime();
            pView->updateSearchingCount();
        }
    }
    return static_cast<int>(m_unSearchingEndTime - unNow);
}

int InstanceMgr::getSearchingMaxCount() const {
    const int64_t i64Max = MoneyMgr::getInstance()->getMoney(kMoneySearchingSlots) + kBaseSearchingCount;
    return i64Max > INT32_MAX ? INT32_MAX : static_cast<int>(i64Max);
}

// Adds up the places needed for cards and items from the award text and compares each sum with the
// room left. For "10005 2 1001 1" that is 2 items and 1 card. Awards of other kinds take no room,
// an id without a count is ignored, and reading ends at the first word that is not a number.
bool InstanceMgr::checkFightAwardPackage(uint32_t idInstance) const {
    CHECKF(idInstance);
    const std::string strCmd = ConstTableMgr::getInstance()->GetStrSingle(
        CONST_TABLE_TYPE_instance, static_cast<int>(idInstance), INSTANCE_DATA_FIGHT_AWARD_CMD);
    std::istringstream in(strCmd);
    int64_t i64Number = 0;
    int64_t i64PendingId = 0;
    int64_t i64PokerNeed = 0;
    int64_t i64ItemNeed = 0;
    while (in >> i64Number) {
        // A pending id of 0 or less takes the next number as the id again.
        if (i64PendingId <= 0) {
            i64PendingId = i64Number;
            continue;
        }
        const int64_t i64Count = i64Number;
        const int64_t i64Id = i64PendingId;
        i64PendingId = 0;
        // Skipped because the cast below would cut a larger id down, possibly into the range of
        // another kind.
        if (i64Id > UINT32_MAX) continue;
        switch (getUserThingType(static_cast<unsigned>(i64Id))) {
            case E_USER_THING_TYPE_POKER:
                i64PokerNeed += i64Count;
                break;
            case E_USER_THING_TYPE_ITEM:
                i64ItemNeed += i64Count;
                break;
            default:
                break;
        }
    }
    // The room left can be negative, so a fight that awards no items must not be held back by an
    // overfull bag.
    if (i64ItemNeed > 0 && i64ItemNeed > ItemMgr::getInstance()->getLeftPackageSize()) {
        AddHint(ReadConfigText(kTextBagFull), nullptr, false);
        return false;
    }
    PokerMgr* pPokerMgr = PokerMgr::getInstance();
    if (i64PokerNeed > 0 && pPokerMgr->getPokerCount() + i64PokerNeed > pPokerMgr->getPokerCountMax()) {
        AddHint(ReadConfigText(kTextPokerFull), nullptr, false);
        return false;
    }
    return true;
}

void InstanceMgr::winFight() {
    CHECK(m_idCurInstance);
    // Set before the mode is examined, since getModeThroughState() reads this flag and the win may
    // be the one that completes the mode.
    CHECK(this->setPassFlag(m_idCurInstance, 1));
    const int nChapter = static_cast<int>(instanceData(m_idCurInstance, INSTANCE_DATA_CHAPTER));
    const int nMode = static_cast<int>(instanceData(m_idCurInstance, INSTANCE_DATA_MODE));
    if (getModeThroughState(nChapter, nMode) == 2) SdkSupport::getInstance()->analyticsFinishLevel(nChapter, 0);
    GuideOpenMgr::getInstance()->checkOpen(m_idCurInstance);
    if (LayerInstanceView* layerInstanceView = findInstanceView()) CHECKB(layerInstanceView->winFight());
}

// With an empty list the current instance is still the first one, 10011, because the methods that
// change it also list it. The list is filled later by the answer, so true does not mean that it is
// there.
bool InstanceMgr::checkInstance() {
    if (!m_mapInstance.empty()) return true;
    CMsgGameInstanceInfo msg;
    CHECKF(msg.CreateMsg(EMSGINSTANCEA_SEARCHING, EMSGINSTANCER_SUC, m_idCurInstance));
    NetworkServe::getInstance()->sendMsg(msg);
    return true;
}

bool InstanceMgr::getInstanceTips() {
    if (m_idCurInstance == 0) return false;
    // A passed instance also has no time left, so the flag is needed to tell a waiting boss from a
    // beaten one.
    if (!isPass(m_idCurInstance) && getFightLeftTime() == 0) return true;
    return m_nSearchingCount == getSearchingMaxCount();
}
