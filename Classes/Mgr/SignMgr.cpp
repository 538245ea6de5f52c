/*
 * Collects the prize rows of one server day and tells whether the current sign-in slot is still
 * free. A new list runs clearData, then addData per row, then endData, which stamps the day and
 * refreshes the open sign-in screen. isNeedQueryPrize compares that stamp with the current server
 * day, so yesterday's list counts as missing. Signed slots live in the user mask data, so no
 * method here records a sign-in.
 */
#include "Mgr/SignMgr.h"

#include "ConstTable/ConstTableMgr.h"
#include "Global/TimeHelper.h"
#include "Mgr/LoginMgr.h"
#include "Mgr/MaskDataMgr.h"
#include "SceneMain/SceneMain.h"
#include "SceneMain/Sign/LayerSign.h"

namespace {
SignMgr* g_pSignMgr = nullptr;

// Where the day's three slots begin, HHMMSS of the server's wall clock.
constexpr int kConfigSlot1 = 17;
constexpr int kConfigSlot2 = 18;
constexpr int kConfigSlot3 = 19;
constexpr int kDefaultSlot1 = 0;
constexpr int kDefaultSlot2 = 120000;
constexpr int kDefaultSlot3 = 180000;
constexpr TIME_TYPE kTimeHhmmss = 5;

// Today's signed slots: bits 0..2.
constexpr EUSERMASKTYPE kSignMaskType = 3;
constexpr uint32_t kSignMaskKey = 30001;
}  // namespace

SignMgr* SignMgr::getInstance() {
    if (!g_pSignMgr) g_pSignMgr = new SignMgr();
    return g_pSignMgr;
}

void SignMgr::destroyInstance() { engine::safeRelease(g_pSignMgr); }

SignMgr::~SignMgr() = default;

void SignMgr::clearData() {
    m_nLastSignDays = 0;
    m_vecPrize.clear();
}

// Appends without looking for duplicates, so rows of a second list pile up behind the first unless
// clearData ran before it.
void SignMgr::addData(const ST_SIGN_AWARD_INFO& info) { m_vecPrize.push_back(info); }

void SignMgr::endData(int nDays) {
    m_nLastSignDays = nDays;
    // The stamp above comes first so that a screen calling isCanSign while it reloads already
    // finds the list current.
    if (auto* pLayer = SceneMain::findOpenLayer<LayerSign>("LayerSign")) pLayer->loadSignInfo();
}

bool SignMgr::signSuc() {
    if (!SceneMain::getRegistered()) return false;
    if (auto* pLayer = SceneMain::findOpenLayer<LayerSign>("LayerSign")) pLayer->updateSign();
    return true;
}

bool SignMgr::isNeedQueryPrize() const { return m_nLastSignDays != LoginMgr::getInstance()->GetServerStartDays(); }

int SignMgr::getSignSlot() {
    const ConstTableMgr* pTables = ConstTableMgr::getInstance();
    const unsigned a = static_cast<unsigned>(pTables->GetConfigData(kConfigSlot1, kDefaultSlot1));
    const unsigned b = static_cast<unsigned>(pTables->GetConfigData(kConfigSlot2, kDefaultSlot2));
    const unsigned c = static_cast<unsigned>(pTables->GetConfigData(kConfigSlot3, kDefaultSlot3));
    const unsigned t = UtcSecondConvert(LoginMgr::getInstance()->getHeartbeatTimeZone(), kTimeHhmmss);
    // With the default starts, 093000 reads as 93000 and gives slot 0, 120000 exactly gives slot
    // 1, and 200000 gives slot 2.
    if (a <= t && t < b) return 0;
    if (b <= t && t < c) return 1;
    return 2;  // from the third start to midnight, and before the first start
}

bool SignMgr::isCanSign() const {
    if (isNeedQueryPrize()) return false;
    return !MaskDataMgr::getInstance()->ChkUserMaskData(kSignMaskType, kSignMaskKey, getSignSlot());
}
