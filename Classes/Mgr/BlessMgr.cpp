/*
 * Keeps the server's last blessing answer in memory and works out from it whether another blessing
 * is possible today. The answer arrives through query, which also refreshes an open sign-in
 * screen, while prizes are stored one kind at a time and stay until clear puts everything back to
 * the unanswered state.
 */
#include "Mgr/BlessMgr.h"

#include "ConstTable/ConstTableMgr.h"
#include "Global/TimeHelper.h"
#include "Mgr/LoginMgr.h"
#include "SceneMain/SceneMain.h"
#include "SceneMain/Sign/LayerSign.h"

namespace {
BlessMgr* g_pBlessMgr = nullptr;

constexpr int kConfigCost2 = 42;
constexpr int kConfigCost3 = 43;
constexpr int kDefaultCost2 = 50;
constexpr int kDefaultCost3 = 100;
}  // namespace

BlessMgr* BlessMgr::getInstance() {
    if (!g_pBlessMgr) g_pBlessMgr = new BlessMgr();
    return g_pBlessMgr;
}

void BlessMgr::destroyInstance() { engine::safeRelease(g_pBlessMgr); }

BlessMgr::~BlessMgr() = default;

void BlessMgr::query(int nMaxLev, int nDay, int nType) {
    m_nMaxLev = nMaxLev;
    m_nBlessDay = nDay;
    m_eType = nType == 0 ? BLESS_TYPE_1 : nType;
    if (auto* pLayer = SceneMain::findOpenLayer<LayerSign>("LayerSign")) pLayer->loadBlessInfo();
}

void BlessMgr::addPrizeInfo(const ST_BLESS_PRIZE& stPrize) { m_mapPrize[stPrize.nType] = stPrize; }

int BlessMgr::getCost(BLESS_TYPE eType) const {
    switch (eType) {
        case BLESS_TYPE_2:
            return ConstTableMgr::getInstance()->GetConfigData(kConfigCost2, kDefaultCost2);
        case BLESS_TYPE_3:
            return ConstTableMgr::getInstance()->GetConfigData(kConfigCost3, kDefaultCost3);
        // The default kind and any unknown value both cost 0.
        default:
            return 0;
    }
}

bool BlessMgr::isCanBless() const {
    const int nToday = static_cast<int>(UtcSecondConvert(LoginMgr::getInstance()->getHeartbeatTimeZone(), TIME_DAY));
    // Only equality counts, so the initial stamp of 1 also reads as not blessed today; isNeedQuery
    // tells that case apart.
    return m_nBlessDay != nToday;
}

void BlessMgr::clear() {
    m_nMaxLev = 0;
    m_nBlessDay = kNotAnswered;
    m_eType = BLESS_TYPE_1;
    m_mapPrize.clear();
}
