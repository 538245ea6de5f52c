/*
 * Holds the daily and the world challenge as the server reports them and passes changes on to the
 * open screens. Each list is filled in the same order: reset, one add for each record, then an end
 * call that stores the closing values and refreshes the view. Cooldowns, remaining fights and tip
 * dots are not stored but worked out on request from these values, the server heartbeat and the
 * daily mask counters. Seen flags of the fight log are changed locally first and then reported.
 */
#include "Mgr/ChallengeMgr.h"

#include "ConstTable/ConstTableMgr.h"
#include "Global/Check.h"
#include "Global/ConfigText.h"
#include "Mgr/ListBound.h"
#include "Mgr/LoginMgr.h"
#include "Mgr/MaskDataMgr.h"
#include "Network/Battle/MsgGameChallenge.h"
#include "Network/Battle/MsgGameChallengeLog.h"
#include "Network/NetworkServe.h"
#include "SceneMain/Challenge/LayerChallengeList.h"
#include "SceneMain/Challenge/LayerChallengeView.h"
#include "SceneMain/Challenge/LayerChallengeWorldList.h"
#include "SceneMain/Challenge/LayerChallengeWorldRank.h"
#include "SceneMain/SceneMain.h"

namespace {
ChallengeMgr* g_pChallengeMgr = nullptr;

constexpr EUSERMASKTYPE kMaskDaily = 3;
constexpr uint32_t kMaskWorldFightMade = 40002;
constexpr uint32_t kMaskWorldFightBought = 40005;

int64_t serverNow() { return LoginMgr::getInstance()->getHeartbeat(); }

// Seconds from the server clock to the given end, never below 0. An end of 1000 at time 940 gives
// 60, and at time 1005 gives 0.
int leftUntil(int64_t i64End) {
    const int64_t i64Left = i64End - serverNow();
    return i64Left > 0 ? static_cast<int>(i64Left) : 0;
}

void sendWorldListQuery() {
    CMsgGameChallenge msg;
    CHECK(msg.CreateMsg(EMCHALLENGEA_QUERY_WORLD_LIST, EMCHALLENGER_SUC));
    NetworkServe::getInstance()->sendMsg(msg);
}
}  // namespace

ChallengeMgr* ChallengeMgr::getInstance() {
    if (!g_pChallengeMgr) g_pChallengeMgr = new ChallengeMgr();
    return g_pChallengeMgr;
}

void ChallengeMgr::destroyInstance() { engine::safeRelease(g_pChallengeMgr); }

ChallengeMgr::~ChallengeMgr() = default;

void ChallengeMgr::resetChallengeData() {
    m_nChallengeRefreshTime = 0;
    m_nChallengeLeftCount = 0;
    m_nChallengeWinCount = 0;
    m_vecChallenge.clear();
}

void ChallengeMgr::addChallengeData(const CHALLENGER_INFO& stInfo) { m_vecChallenge.push_back(stInfo); }

void ChallengeMgr::endChallengeData(int nRefreshTime, int nLeftCount, int nWinCount) {
    m_nChallengeRefreshTime = nRefreshTime;
    m_nChallengeLeftCount = nLeftCount;
    m_nChallengeWinCount = nWinCount;
    // An empty list still has its three values stored, but no screen is refreshed or shown.
    if (m_vecChallenge.empty()) return;
    LayerChallengeList* pList = SceneMain::findOpenLayer<LayerChallengeList>("LayerChallengeList");
    if (!pList) return;
    pList->updateListInfo();
    SceneMain::getRegistered()->loadMainView("LayoutChallengeList", true);
}

bool ChallengeMgr::updateChallengeCount() {
    // With 0 left this stops before the decrement, so the count cannot go from 0 to -1.
    CHECKF(m_nChallengeLeftCount);
    --m_nChallengeLeftCount;
    if (auto* pList = SceneMain::findOpenLayer<LayerChallengeList>("LayerChallengeList")) pList->updateFightLeftCount();
    return true;
}

void ChallengeMgr::winChallengeFight(uint32_t idDefender) {
    ++m_nChallengeWinCount;
    if (auto* pList = SceneMain::findOpenLayer<LayerChallengeList>("LayerChallengeList")) pList->winFight(idDefender);
}

void ChallengeMgr::resetWorldData() {
    m_nWorldRank = 0;
    m_nWorldFightTime = 0;
    m_vecWorld.clear();
}

void ChallengeMgr::addWorldData(const CHALLENGER_INFO& stInfo) { m_vecWorld.push_back(stInfo); }

void ChallengeMgr::endWorldData(int nRank, int nFightTime) {
    m_nWorldRank = nRank;
    m_nWorldFightTime = nFightTime;
    if (auto* pHub = SceneMain::findOpenLayer<LayerChallengeView>("LayerChallengeView")) pHub->updateWorldRank();
    if (auto* pList = SceneMain::findOpenLayer<LayerChallengeWorldList>("LayerChallengeWorldList"))
        pList->updateListInfo();
}

void ChallengeMgr::updateWorldFightInfo(int nFightTime) { m_nWorldFightTime = nFightTime; }

bool ChallengeMgr::updateWorldRankInfo(const std::vector<CHALLENGER_INFO>& vecInfo) {
    SceneMain* pScene = SceneMain::getRegistered();
    CHECKF(pScene);
    auto* pRank = SceneMain::findOpenLayer<LayerChallengeWorldRank>("LayerChallengeWorldRank");
    // An open pop-up is filled again rather than stacked with a second one.
    if (!pRank) {
        pRank = LayerChallengeWorldRank::create();
        CHECKF(pRank);
        pScene->addChild(pRank);
    }
    pRank->updateWorldRankInfo(vecInfo);
    return true;
}

void ChallengeMgr::clearChallengeLog() { m_mapLog.clear(); }

void ChallengeMgr::updateChallengeLog(const CHALLENGE_LOG_INFO& stInfo) {
    // Records are packed: the key is read by value.
    const int64_t i64LogID = stInfo.i64LogID;
    m_mapLog[i64LogID] = stInfo;
    // The trim comes after the insert, so the new entry counts towards the bound.
    list_bound::trimOldest(m_mapLog, list_bound::defaultRows(), "challenge logs");
}

void ChallengeMgr::checkWorldRank() {
    // A ranked player costs no message; a rank of 0, which is also the value before any answer,
    // does ask.
    if (isNotInRank(m_nWorldRank)) sendWorldListQuery();
}

void ChallengeMgr::winWorldFight() { sendWorldListQuery(); }

void ChallengeMgr::viewLog() {
    bool bChanged = false;
    for (auto& entry : m_mapLog) {
        // Entries already seen are skipped, so a second call with nothing new finds no change and
        // sends no message.
        if (entry.second.sViewed != 0) continue;
        entry.second.sViewed = 1;
        bChanged = true;
    }
    if (!bChanged) return;
    CMsgGameChallengeLog msg;
    CHECK(msg.CreateMsg(EMCLA_VIEW_WORLD_LOG));
    NetworkServe::getInstance()->sendMsg(msg);
}

int ChallengeMgr::getChallengeRefreshLeftTime() const {
    // Widened before the addition so that the sum cannot overflow an int. A list drawn at 10000
    // and read at 12000 gives 17200 - 12000 = 5200 seconds.
    return leftUntil(static_cast<int64_t>(m_nChallengeRefreshTime) + kRefreshSeconds);
}

int ChallengeMgr::getWorldFightLeftTime() const {
    return leftUntil(static_cast<int64_t>(m_nWorldFightTime) + kWorldFightCooldown);
}

int ChallengeMgr::getWorldFightLeftCount() const {
    const MaskDataMgr* pMask = MaskDataMgr::getInstance();
    // With 2 bought and 5 made this gives 2 + 10 - 5 = 7. The result is not clamped, so callers
    // compare it with 0 rather than test for nonzero.
    return static_cast<int>(getWorldFightBought() + kWorldFightsPerDay -
                            pMask->GetUserMaskData(kMaskDaily, kMaskWorldFightMade));
}

int64_t ChallengeMgr::getWorldFightBought() const {
    return MaskDataMgr::getInstance()->GetUserMaskData(kMaskDaily, kMaskWorldFightBought);
}

int ChallengeMgr::getKingBadgeByRank(int nRank) {
    struct Badge {
        int nLastRank;
        int nBadge;
    };
    // Rows must stay in rising order of last rank, because the first row that reaches the rank
    // wins. Rank 15 passes the rows for 1, 2 and 3 and stops at 20, which gives 5 badges; rank
    // 2001 passes them all and gives 0.
    static const Badge kBadges[] = {{1, 10}, {2, 8}, {3, 6}, {20, 5}, {100, 4}, {200, 3}, {500, 2}, {2000, 1}};
    // Without this test a rank of 0, meaning not ranked, would match the first row and earn 10.
    if (nRank < 1) return 0;
    for (const Badge& badge : kBadges)
        if (nRank <= badge.nLastRank) return badge.nBadge;
    return 0;
}

bool ChallengeMgr::isNotInRank(int nRank) { return nRank == 0 || nRank > kLastRankedRank; }

std::string ChallengeMgr::getRankText(int nRank) {
    return isNotInRank(nRank) ? ReadConfigText(CONFIG_TEXT_ID_NOT_IN_RANK) : std::to_string(nRank);
}

bool ChallengeMgr::getLogTips() const {
    for (const auto& entry : m_mapLog)
        if (entry.second.sViewed == 0) return true;
    return false;
}

bool ChallengeMgr::getChallengeGreenTips() const {
    // Lit when a new list may be drawn, or when fights remain and fewer than 6 wins are made. With
    // 3 fights left and 6 wins it stays dark until the two hours are over.
    return getChallengeRefreshLeftTime() == 0 || (m_nChallengeLeftCount > 0 && m_nChallengeWinCount < kWinSteps);
}

// Both conditions are needed: fights left during the cooldown do not light the dot.
bool ChallengeMgr::getWorldGreenTips() const { return getWorldFightLeftCount() > 0 && getWorldFightLeftTime() == 0; }
