/*
 * Runs the hub from which the card and lottery screens are opened, and keeps its marks, prices and
 * remaining time current. One table drives the buttons: init() wires a listener for each entry,
 * and clickEntry() checks the unlock, has createScreen() build the layer by name and adds it to
 * the main scene. After init(), update() refreshes the labels each frame and swaps the normal
 * lottery panel for the activity panel when the activity starts or ends. The marks are refreshed
 * less often, timed by a static value that all instances share.
 */
#include "SceneMain/Poker/LayerPokerView.h"

#include <cstdio>

#include "Global/Check.h"
#include "Global/ConfigText.h"
#include "Global/CreateHelper.h"
#include "Global/TimeHelper.h"
#include "Global/UIHelper.h"
#include "Global/WidgetPress.h"
#include "Mgr/ActivitiesMgr.h"
#include "Mgr/GreenTipsMgr.h"
#include "Mgr/GuideMgr.h"
#include "Mgr/GuideOpenMgr.h"
#include "Mgr/LoginMgr.h"
#include "Mgr/MaskDataMgr.h"
#include "Mgr/MoneyMgr.h"
#include "Mgr/PokerMgr.h"
#include "SceneMain/Lottery/LayerLotteryActivity.h"
#include "SceneMain/Lottery/LayerLotteryBless.h"
#include "SceneMain/Lottery/LayerLotteryFriend.h"
#include "SceneMain/Lottery/LayerLotteryMoney.h"
#include "SceneMain/Lottery/LayerLotteryVas.h"
#include "SceneMain/Poker/LayerMyPoker.h"
#include "SceneMain/Poker/LayerPokerDistractAbility.h"
#include "SceneMain/Poker/LayerPokerBookList.h"
#include "SceneMain/Poker/LayerPokerFightGroup.h"
#include "SceneMain/Poker/LayerPokerResolve.h"
#include "SceneMain/SceneMain.h"
#include "SceneMain/Shop/LayerShopCall.h"
#include "input/EventListener.h"
#include "layout/LayoutReader.h"
#include "ui/UI.h"

using namespace engine;

namespace {
constexpr ACTIVITY_TYPE kActivityLottery = static_cast<ACTIVITY_TYPE>(1008);
constexpr int kVasOnePrice = 100;
constexpr int kVasTenPrice = 880;
constexpr int kFriendPrice = 150;
constexpr uint32_t kGoldCounterKey = 40001;
constexpr int kMoneyBless = 140;
constexpr int64_t kBlessFull = 3000;
constexpr int kTextDays = 110;
constexpr int kTextEndingSoon = 224;
constexpr unsigned kGuideDistract = 24001;
constexpr int kTipsCards = 3;

// Each row holds the layout the button is searched in (empty for the whole widget), the button,
// the unlock number (0 for none) and the screen name. That name must also have a branch in
// createScreen(), or the click opens nothing. Button names are also used in clickEntry() and
// updateGreenTips(), so a renamed button has to be changed there too.
const LayerPokerView::ENTRY_INFO kEntries[] = {
    {"LayoutMenu", "ImageViewMyPokerBg", 0, "LayerMyPoker"},
    {"LayoutMenu", "ImageViewFightGroupBg", 0, "LayerPokerFightGroup"},
    {"LayoutMenu", "ImageViewDistractAbilityBg", 15, "LayerPokerDistractAbility"},
    {"LayoutMenu", "ImageViewDeleteBg", 22, "LayerPokerResolve"},
    {"LayoutMenu", "ImageViewHolyShopBg", 29, "LayerShopCall"},
    {"LayoutMenu", "ImageViewBookBg", 0, "LayerPokerBookList"},
    {"LayoutMoney", "ImageViewMoney", 8, "LayerLotteryMoney"},
    {"LayoutFriend", "ImageViewFriend", 8, "LayerLotteryFriend"},
    {"LayoutVas", "ImageViewVas", 8, "LayerLotteryVas"},
    {"LayoutVasActivity", "ImageViewVasActivity", 8, "LayerLotteryActivity"},
    {"", "ImageViewBlessBg", 0, "LayerLotteryBless"},
};

// The screens the hub opens.
Node* createScreen(const std::string& strName) {
    if (strName == "LayerPokerFightGroup") return LayerPokerFightGroup::create();
    if (strName == "LayerPokerResolve") return LayerPokerResolve::create();
    if (strName == "LayerMyPoker") return LayerMyPoker::create();
    if (strName == "LayerPokerDistractAbility") return LayerPokerDistractAbility::create();
    if (strName == "LayerPokerBookList") return LayerPokerBookList::create();
    if (strName == "LayerLotteryMoney") return LayerLotteryMoney::create();
    if (strName == "LayerLotteryFriend") return LayerLotteryFriend::create();
    if (strName == "LayerLotteryVas") return LayerLotteryVas::create();
    if (strName == "LayerLotteryActivity") return LayerLotteryActivity::create();
    if (strName == "LayerLotteryBless") return LayerLotteryBless::create();
    if (strName == "LayerShopCall") return LayerShopCall::create();
    // An unknown name gives null, which clickEntry() handles like a screen that failed to build.
    return nullptr;
}
}  // namespace

unsigned LayerPokerView::s_unLastGreenTips = 0;

// The count is worked out from the array, so added rows are included without further changes. The
// table is constant and lives for the whole run, so the pointer stays valid.
const LayerPokerView::ENTRY_INFO* LayerPokerView::getEntries(size_t& nCount) {
    nCount = sizeof(kEntries) / sizeof(kEntries[0]);
    return kEntries;
}

LayerPokerView* LayerPokerView::create() { return CreateAutoreleased<LayerPokerView>(); }

bool LayerPokerView::init() {
    CHECKF(Layer::init());
    setName("LayerPokerView");
    setCascadeOpacityEnabled(true);
    m_pCsbWidget = CSLoader::createNode("LayerPokerView.csb");
    CHECKF(m_pCsbWidget);
    addChild(m_pCsbWidget);
    initTouchPriority("LayerPokerView", this);
    auto* pListener = EventListenerTouchOneByOne::create();
    CHECKF(pListener);
    pListener->setSwallowTouches(true);
    // Returning false declines the touch, so it goes on to other listeners even though swallowing
    // is switched on.
    pListener->onTouchBegan = [](Touch*, Event*) { return false; };
    setTouchListener(pListener);
    if (ActionTimeline* pAction = CSLoader::createTimeline("LayerPokerView.csb")) {
        m_pCsbWidget->runAction(pAction);
        // Played in a loop, and only if the layout has an animation of that name.
        if (pAction->IsAnimationInfoExists("lottery_light")) pAction->play("lottery_light", true);
    }
    for (const ENTRY_INFO& entry : kEntries) {
        // The listeners keep this pointer after init() has returned, which works because kEntries
        // is never destroyed during the run.
        const ENTRY_INFO* pEntry = &entry;
        const bool bOk =
            *entry.pszParent
                ? UIHelper::setImageViewButtonListen(m_pCsbWidget, entry.pszParent, entry.pszButton,
                                                     [this, pEntry](Ref*) { clickEntry(*pEntry); }, true, PRESS_EFFECT_SHRINK)
                : UIHelper::setImageViewButtonListen(m_pCsbWidget, entry.pszButton,
                                                     [this, pEntry](Ref*) { clickEntry(*pEntry); }, true, PRESS_EFFECT_SHRINK);
        // One missing button makes the whole hub fail to build. The log line is written by hand so
        // that it names the button.
        if (!bOk) {
            LOG_MSG("%s(%u): CHECKF(%s)", __FILE__, __LINE__, entry.pszButton);
            return false;
        }
    }
    // Picks the right lottery panel before the first frame is drawn; later changes are caught by
    // updateActivityTime().
    refreshVasLottery();
    scheduleUpdate();
    return true;
}

void LayerPokerView::clickEntry(const ENTRY_INFO& entry) {
    // Entries with 0 skip the unlock test. A locked entry stops here, before any screen is built.
    if (entry.nGuideOpen && !GuideOpenMgr::getInstance()->isOpen(static_cast<E_GUIDE_OPEN_TYPE>(entry.nGuideOpen), true))
        return;
    SceneMain* pScene = SceneMain::getRegistered();
    CHECK(pScene);
    Node* layer = createScreen(entry.pszOpens);
    if (!layer) {
        // A screen that could not be built (its layout or data missing) opens nothing.
        LOG_MSG("%s(%u): CHECK(%s)", __FILE__, __LINE__, entry.pszOpens);
        return;
    }
    // The screen is added to the scene, not to this hub, so it is not tied to the hub's own node.
    pScene->addChild(layer);
    // Wrapped in a string because comparing two char pointers would compare addresses, not text.
    if (std::string(entry.pszButton) == "ImageViewDistractAbilityBg") {
        // The guide starts with a delay of 0, that is on the next frame, when the new screen is
        // already in the scene.
        Node* pButton = UIHelper::seekNodeByName(m_pCsbWidget, entry.pszButton);
        if (pButton)
            pButton->scheduleOnce([](float) { GuideMgr::getInstance()->addGuide(kGuideDistract); }, 0,
                                  "Guide OpenDistractAbility");
    }
}

void LayerPokerView::update(float) {
    updateGreenTips();
    updateActivityTime();
    updateNeedMoney();
}

// The panel's own visibility serves as the state, so there is no separate flag to keep in step. A
// missing panel reads as not shown.
bool LayerPokerView::isActivityShow() const {
    Node* pLayoutVasActivity = UIHelper::seekNodeByName(m_pCsbWidget, "LayoutVasActivity");
    CHECKF(pLayoutVasActivity);
    return pLayoutVasActivity->isVisible();
}

// Both panels are set from the same value, so exactly one of them is visible.
void LayerPokerView::refreshVasLottery() {
    Node* pLayoutLottery = UIHelper::seekNodeByName(m_pCsbWidget, "LayoutLottery");
    CHECK(pLayoutLottery);
    const bool bRunning = ActivitiesMgr::getInstance()->isActivityRunning(kActivityLottery);
    UIHelper::setVisable(pLayoutLottery, "LayoutVas", !bRunning);
    UIHelper::setVisable(pLayoutLottery, "LayoutVasActivity", bRunning);
}

void LayerPokerView::updateGreenTips() {
    const unsigned unNow = TimeGet(1);
    // After a stored time of 100, calls at 100 return and a call at 101 goes through. As the time
    // is static, a hub reopened within the same step waits for the next one.
    if (unNow < s_unLastGreenTips + 1) return;
    s_unLastGreenTips = unNow;
    Node* pLayoutMenu = UIHelper::seekNodeByName(m_pCsbWidget, "LayoutMenu");
    CHECK(pLayoutMenu);
    PokerMgr* pPokerMgr = PokerMgr::getInstance();
    UIHelper::setVisable(pLayoutMenu, "ImageViewFightGroupBg", "ImageViewMark",
                         GreenTipsMgr::getInstance()->isHaveTips(static_cast<GREEN_TIPS_TYPE>(kTipsCards)));
    UIHelper::setVisable(pLayoutMenu, "ImageViewHolyShopBg", "ImageViewMark", pPokerMgr->isHolyCanBuy());
    UIHelper::setVisable(pLayoutMenu, "ImageViewBookBg", "ImageViewMark", pPokerMgr->isHaveNewBook());
    // The mark appears from 3000 on; 2999 still shows none.
    UIHelper::setVisable(m_pCsbWidget, "ImageViewBlessBg", "ImageViewMark",
                         MoneyMgr::getInstance()->getMoney(kMoneyBless) >= kBlessFull);
}

void LayerPokerView::updateActivityTime() {
    Node* pLayoutLottery = UIHelper::seekNodeByName(m_pCsbWidget, "LayoutLottery");
    CHECK(pLayoutLottery);
    ActivitiesMgr* pActivities = ActivitiesMgr::getInstance();
    const bool bRunning = pActivities->isActivityRunning(kActivityLottery);
    // Compared each frame, but the panels are only touched when the activity has started or ended
    // since the last call.
    if (bRunning != isActivityShow()) refreshVasLottery();
    char szText[64];
    // Outside the activity the label shows the fixed prices, "100/880"; during it both numbers
    // come from the activity's data.
    if (!bRunning) {
        std::snprintf(szText, sizeof(szText), "%d/%d", kVasOnePrice, kVasTenPrice);
        UIHelper::setStringText(pLayoutLottery, "LayoutVas", "TextNeed", szText);
        return;
    }
    const ACTIVITY_INFO& info = pActivities->GetActivityInfo(kActivityLottery);
    std::snprintf(szText, sizeof(szText), "%d/%d", info.param1, info.param2);
    UIHelper::setStringText(pLayoutLottery, "LayoutVasActivity", "TextNeed", szText);
    auto* pLeftTime = dynamic_cast<ui::Text*>(UIHelper::seekNodeByName(pLayoutLottery, "TextActivityLeftTime"));
    CHECK(pLeftTime);
    const uint32_t unNowTime = LoginMgr::getInstance()->getHeartbeat();
    const uint32_t unEndTime = info.nEndSecond;
    // Both times are unsigned, so an end already past would wrap round: 10 minus 11 gives
    // 4294967295 seconds left. The label is left as it is in that case.
    CHECK(unNowTime <= unEndTime);
    const uint32_t unLeft = unEndTime - unNowTime;
    // At 299 seconds or less a fixed text replaces the clock; at 300 it still reads 00:05:00.
    if (unLeft <= 299) {
        pLeftTime->setString(ReadConfigText(kTextEndingSoon));
        return;
    }
    // 7384 seconds give 7384 / 3600 = 2 hours, 123 % 60 = 3 minutes and 7384 % 60 = 4 seconds,
    // shown as 02:03:04.
    std::snprintf(szText, sizeof(szText), "%02u:%02u:%02u", (unLeft / 3600) % 24, (unLeft / 60) % 60, unLeft % 60);
    pLeftTime->setString((unLeft > 86399 ? ReadConfigText(kTextDays) : std::string()) + szText);
}

void LayerPokerView::updateNeedMoney() {
    Node* pLayoutLottery = UIHelper::seekNodeByName(m_pCsbWidget, "LayoutLottery");
    CHECK(pLayoutLottery);
    // The gold price depends on a counter kept for the user, so it is read again on each call. The
    // price rule itself stays in LayerLotteryMoney::goldPrice(), while the friend price below is
    // fixed.
    const int64_t i64Counter =
        MaskDataMgr::getInstance()->GetUserMaskData(static_cast<EUSERMASKTYPE>(3), kGoldCounterKey);
    UIHelper::setStringText(pLayoutLottery, "LayoutMoney", "TextNeed",
                            MoneyMgr::getBigForamt(LayerLotteryMoney::goldPrice(i64Counter)));
    UIHelper::setStringText(pLayoutLottery, "LayoutFriend", "TextNeed", MoneyMgr::getBigForamt(kFriendPrice));
}
