/*
 * Runs the bar around the main scene: tabs, side buttons, money line, clock, notices and a
 * scrolling hint. init wires the buttons by node name and starts the marquee, which keeps itself
 * going through changeHintText. update repaints money and clock each frame, while static stamps
 * space out the red dots and the notice poll. A poll fetches a small digest and, if that changed,
 * the full text; both answers arrive in recvHttpNotify and are told apart by their tag. Tabs go
 * through clickMain, which lights one and has the scene load its view.
 */
#include "SceneMain/LayerMain.h"

#include <vector>

#include "ConstTable/ConstTableMgr.h"
#include "Global/Check.h"
#include "Global/CreateHelper.h"
#include "Global/HttpHelper.h"
#include "Global/RandHelper.h"
#include "Global/TextHelper.h"
#include "Global/TimeHelper.h"
#include "Global/UIHelper.h"
#include "Global/WidgetPress.h"
#include "Mgr/BarrageMgr.h"
#include "Mgr/GreenTipsMgr.h"
#include "Mgr/GuideMgr.h"
#include "Mgr/ListBound.h"
#include "Mgr/LogicDataMgr.h"
#include "Mgr/LoginMgr.h"
#include "Mgr/MoneyMgr.h"
#include "Mgr/UserAttrMgr.h"
#include "Common/LayerExit.h"
#include "Root.h"
#include "Sdk/SdkSupport.h"
#include "SaveData/SaveData.h"
#include "Network/Money/MsgGameShop.h"
#include "Network/NetworkServe.h"
#include "SceneMain/Achivement/LayerAchivement.h"
#include "SceneMain/Activity/LayerActivityView.h"
#include "SceneMain/Friend/LayerFriendList.h"
#include "SceneMain/LayerBossWeapon.h"
#include "SceneMain/LayerVip.h"
#include "SceneMain/Mail/LayerMail.h"
#include "SceneMain/SceneMain.h"
#include "SceneMain/Setup/LayerNotify.h"
#include "SceneMain/Setup/LayerSetup.h"
#include "SceneMain/Shop/LayerMonthCardDetail.h"
#include "SceneMain/Shop/LayerShopRmb.h"
#include "SceneMain/Shop/LayerShopVas.h"
#include "SceneMain/Sign/LayerSign.h"
#include "SceneMain/Toplist/LayerToplistView.h"
#include "Spine/ShaderEffect.h"
#include "actions/Actions.h"
#include "app/Director.h"
#include "input/EventDispatcher.h"
#include "files/FileUtils.h"
#include "layout/LayoutReader.h"
#include "net/HttpClient.h"
#include "ui/ImageView.h"
#include "ui/Layout.h"
#include "ui/Text.h"
#include "ui/TextBMFont.h"

using namespace engine;

// Static, so a new bar continues the waiting time of the one before instead of asking the server
// again at once.
int64_t LayerMain::s_i64LastNoticePoll = 0;
int64_t LayerMain::s_i64LastGreenTips = 0;

namespace {

const char* const kLayoutFile = "LayerMain.csb";
// The order is fixed: the tab at index i has red-dot group i + 1 and feature type i + 1, so
// LayoutPoker at index 2 is number 3 in both. Moving a name here changes its lock and its mark.
const char* const kTabNames[] = {"LayoutHome",  "LayoutInstance",  "LayoutPoker",
                                 "LayoutSmelt", "LayoutChallenge", "LayoutSJ"};
const Color3B kHintColor(217, 200, 166);
const Color3B kNotifyColor(255, 0, 0);
const Color3B kUserNameColor(255, 130, 2);
const Color3B kGoldPokerColor(253, 175, 0);
// Openers of the side buttons' pop-ups: the new screen, or null when it cannot be made (or, for
// the black market, when it opens later with the server's answer).
Node* openAchivement() { return LayerAchivement::create(); }
Node* openActivity() { return LayerActivityView::create(); }
Node* openBlackShop() {
    CMsgGameShop msg;
    CHECKF(msg.CreateBlackInfoMsg(EMSHOPA_BLACK_QUERY, 0, 0));
    NetworkServe::getInstance()->sendMsg(msg);
    return nullptr;
}
Node* openMonthCard() { return CreateAutoreleased<LayerMonthCardDetail>(); }
Node* openNotify() { return LayerNotify::create(); }
Node* openShopRmb() { return LayerShopRmb::create(); }
Node* openSetup() { return LayerSetup::create(); }
Node* openShopVas() { return CreateAutoreleased<LayerShopVas>(); }
Node* openVip() { return LayerVip::create(); }
Node* openBossWeapon() { return CreateAutoreleased<LayerBossWeapon>(); }
Node* openMail() { return LayerMail::create(); }
Node* openFriend() { return LayerFriendList::create(); }
Node* openSign() { return LayerSign::create(); }
Node* openToplist() { return LayerToplistView::create(); }

// The side buttons in their wiring order: the feature each one checks first (0: none), its
// red-dot group and its pop-up.
const struct SideButton {
    const char* pszName;
    E_GUIDE_OPEN_TYPE eFeature;
    GREEN_TIPS_TYPE eTips;
    Node* (*fnOpen)();
} kSideButtons[] = {
    {"ImageViewAchievement", 0, GREEN_TIPS_TYPE_achievement, openAchivement},
    {"ImageViewActivity", 0, GREEN_TIPS_TYPE_activity, openActivity},
    {"ImageViewBlack", 28, GREEN_TIPS_TYPE_black, openBlackShop},
    {"ImageViewCard", 0, GREEN_TIPS_TYPE_card, openMonthCard},
    {"ImageViewNotify", 18, GREEN_TIPS_TYPE_notify, openNotify},
    {"ImageViewPay", 31, GREEN_TIPS_TYPE_pay, openShopRmb},
    {"ImageViewSetup", 0, GREEN_TIPS_TYPE_setup, openSetup},
    {"ImageViewShop", 26, GREEN_TIPS_TYPE_shop, openShopVas},
    {"ImageViewVip", 0, GREEN_TIPS_TYPE_vip, openVip},
    {"ImageViewJob", 16, GREEN_TIPS_TYPE_job, openBossWeapon},
    {"ImageViewMail", 0, GREEN_TIPS_TYPE_mail, openMail},
    {"ImageViewFriend", 0, GREEN_TIPS_TYPE_friend, openFriend},
    {"ImageViewSign", 0, GREEN_TIPS_TYPE_sign, openSign},
    {"ImageViewToplist", 0, 0, openToplist},
};
// Opens the same screen as ImageViewPay under the same feature check. It stands apart from the
// table because init treats this button as optional.
const SideButton kPayVasButton = {"ImageViewPayVas", 31, GREEN_TIPS_TYPE_pay, openShopRmb};

// A side button's pop-up goes on the bar's parent, the main scene.
void clickSideButton(const SideButton& button, Node* pParent) {
    // A locked feature shows its unlock hint instead.
    if (button.eFeature != 0 && !GuideOpenMgr::getInstance()->isOpen(button.eFeature, true)) return;
    Node* pLayer = button.fnOpen();
    // An opener may return null without an error, so there may be nothing to add.
    if (pLayer && pParent) pParent->addChild(pLayer);
}

constexpr LOGIC_DATA kLogicBarrageOn = 13;
constexpr unsigned int kGuideNewbie = 1001;
constexpr int kNotifyTypeRed = 147;
constexpr int kPokerColorGold = 6;
constexpr int kConfigTextPokerAward = 144;
constexpr int kConfigTextGoldPokerAward = 145;

// Drops a leading UTF-8 byte order mark, which a text editor may have put in front. A text shorter
// than three bytes, even an empty one, simply compares unequal and is returned as it is.
std::string removeBom(const std::string& strText) {
    static const char kBom[] = "\xEF\xBB\xBF";
    return strText.compare(0, 3, kBom) == 0 ? strText.substr(3) : strText;
}

}  // namespace

LayerMain* LayerMain::create() { return CreateAutoreleased<LayerMain>(); }

LayerMain::~LayerMain() {
    // Null when init stopped before the listener was made. Otherwise the reference taken in init
    // keeps it valid until it has been removed, and is given back afterwards.
    if (!m_pKeyListener) return;
    Director::getInstance()->getEventDispatcher()->removeEventListener(m_pKeyListener);
    m_pKeyListener->release();
}

// The layout comes first, since everything after it looks up nodes there. A missing tab or table
// button makes init fail as a whole, so later code can expect them.
bool LayerMain::init() {
    CHECKF(Layer::init());
    setName("LayerMain");
    m_pCsbWidget = CSLoader::createNodeWithVisibleSize(kLayoutFile);
    CHECKF(m_pCsbWidget);
    addChild(m_pCsbWidget);

    m_pKeyListener = EventListenerKeyboard::create();
    CHECKF(m_pKeyListener);
    // This own reference is what the destructor relies on, independent of what the dispatcher does
    // with the listener.
    m_pKeyListener->retain();
    m_pKeyListener->onKeyPressed = [this](EventKeyboard::KeyCode eKeyCode, Event*) { onKeyPressed(eKeyCode); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(m_pKeyListener, this);

    for (const char* pszTab : kTabNames) {
        CHECKF(initMainButtonListen(pszTab, [this](Ref* pSender) { clickMain(pSender); }));
        // All tabs start dark; the scheduled clickMain below lights the first one.
        CHECKF(updateMainButton(pszTab, false));
    }
    for (const SideButton& button : kSideButtons) {
        // The lambda keeps a reference to the table row, not a copy. That holds because the table
        // is static and outlives every bar. getParent is asked at the click, since the bar has no
        // parent during init.
        CHECKF(UIHelper::setImageViewButtonListen(
            m_pCsbWidget, "LayoutFrame", button.pszName, [this, &button](Ref*) { clickSideButton(button, getParent()); }, true,
            PRESS_EFFECT_SHRINK));
    }
    // The result is not checked, so a layout without this button still gives a working bar.
    UIHelper::setImageViewButtonListen(
        m_pCsbWidget, kPayVasButton.pszName, [this](Ref*) { clickSideButton(kPayVasButton, getParent()); }, false,
        PRESS_EFFECT_SHRINK);

    // The main scene opens on the home view with the home tab lit.
    Node* pDefaultLayout = UIHelper::seekNodeByName(m_pCsbWidget, "LayoutHome");
    CHECKF(pDefaultLayout);
    Node* pDefaultImage = pDefaultLayout->getChildByName("ImageView");
    CHECKF(pDefaultImage);
    // Deferred because clickMain needs Root's main scene, and init runs before the bar has been
    // added anywhere. Going through clickMain gives the first view the same path as a real tap,
    // the lock check included.
    scheduleOnce([this, pDefaultImage](float) { clickMain(pDefaultImage); }, 0.0f, "open LayoutInstance");

    Node* nodeTextHint = m_pCsbWidget->getChildByName("TextHint");
    CHECKF(nodeTextHint);
    // Must be read before the first changeHintText: the marquee moves the node away, and every
    // round starts again from this point.
    m_posHintHome = nodeTextHint->getPosition();
    changeHintText();

    updateGreenTips();

    const bool bBarrageOn = GuideOpenMgr::getInstance()->isOpen(E_GUIDE_OPEN_TYPE_barrage);
    // The stored flag and the visible state are set from the same answer so that they agree from
    // the start.
    LogicDataMgr::getInstance()->SetMemoryDataAttr(kLogicBarrageOn, bBarrageOn ? 1 : 0);
    BarrageMgr::getInstance()->visibleBarrageView(bBarrageOn);

    scheduleUpdate();
    // Runs after the tabs are wired, because it changes the look and press effect of the same
    // images.
    initGuideOpen();
    scheduleOnce([](float) { GuideMgr::getInstance()->addGuide(kGuideNewbie); }, 0.0f, "newbie guide");
    return true;
}

// Only the keys listed below lead to leaving the game; others are ignored.
void LayerMain::onKeyPressed(EventKeyboard::KeyCode eKeyCode) {
    // Escape is the desktop's back key.
    if (eKeyCode != EventKeyboard::KeyCode::KEY_BACK && eKeyCode != EventKeyboard::KeyCode::KEY_ESCAPE &&
        eKeyCode != EventKeyboard::KeyCode::KEY_RETURN)
        return;
    // The platform's SDK is asked first. If it reports that it handles the exit, the game's own
    // dialog is not shown.
    if (SdkSupport::getInstance()->exitGame()) return;
    SceneMain* pScene = Root::getInstance()->getSceneMain();
    // The check by name keeps a repeated key press from stacking several exit dialogs.
    if (!pScene || pScene->getChildByName("LayerExit")) return;
    LayerExit* pLayerExit = LayerExit::create();
    CHECK(pLayerExit);
    pScene->addChild(pLayerExit, LayerExit::kZOrder);
}

// Money and clock are cheap enough to be set every frame, which also keeps the blinking part of
// the clock smooth; the rest is held back by time stamps.
void LayerMain::update(float) {
    updateTopBar();
    updateServerClock();
    const int64_t i64Now = TimeGet(1);
    if (i64Now >= s_i64LastGreenTips + 1) {
        // The stamp is shared by all bars. init calls updateGreenTips directly, so a new bar shows
        // its marks even when this second has already been used.
        s_i64LastGreenTips = i64Now;
        updateGreenTips();
    }
    pollNotice();
}

// Shows or hides each mark according to GreenTipsMgr, so a mark disappears by itself when its
// group has nothing new.
void LayerMain::updateGreenTips() {
    CHECK(m_pCsbWidget);
    GreenTipsMgr* pTips = GreenTipsMgr::getInstance();
    // A missing parent, button or mark is passed over without an error, so a button without an
    // ImageViewMark is allowed.
    auto showMark = [pTips](Node* pParent, const char* pszName, GREEN_TIPS_TYPE eType) {
        Node* pNode = pParent ? pParent->getChildByName(pszName) : nullptr;
        Node* pMark = pNode ? pNode->getChildByName("ImageViewMark") : nullptr;
        if (pMark) pMark->setVisible(pTips->isHaveTips(eType));
    };
    Node* pLayoutCtrl = m_pCsbWidget->getChildByName("LayoutCtrl");
    // Group numbers start at 1 while the array starts at 0. The 6 is the length of kTabNames and
    // has to change with it.
    for (int i = 0; i < 6; ++i) showMark(pLayoutCtrl, kTabNames[i], i + 1);
    Node* pNodeLayoutFrame = m_pCsbWidget->getChildByName("LayoutFrame");
    CHECK(pNodeLayoutFrame);
    for (const auto& button : kSideButtons) showMark(pNodeLayoutFrame, button.pszName, button.eTips);
}

void LayerMain::updateTopBar() {
    Node* pLayoutTop = m_pCsbWidget ? m_pCsbWidget->getChildByName("LayoutTop") : nullptr;
    CHECK(pLayoutTop);
    // A label the layout lacks is skipped, and the remaining ones are still updated.
    auto setText = [pLayoutTop](const char* pszName, int64_t i64Value) {
        auto* pText = dynamic_cast<ui::TextBMFont*>(pLayoutTop->getChildByName(pszName));
        if (pText) pText->setString(MoneyMgr::getBigForamt(i64Value));
    };
    MoneyMgr* pMoney = MoneyMgr::getInstance();
    setText("TextBMFontScore", UserAttrMgr::getInstance()->getAttr(USER_ATTR_score));
    setText("TextBMFontExp", pMoney->getMoney(static_cast<USER_MONEY_TYPE>(502)));
    setText("TextBMFontMoney", pMoney->getMoney(USER_MONEY_TYPE_AUTO_MONEY));
    setText("TextBMFontVas", pMoney->getMoney(USER_MONEY_TYPE_VAS));
}

void LayerMain::updateServerClock() {
    Node* pLayoutHint = m_pCsbWidget ? m_pCsbWidget->getChildByName("LayoutHint") : nullptr;
    CHECK(pLayoutHint);
    const unsigned unTime = UtcSecondConvert(LoginMgr::getInstance()->getHeartbeatTimeZone(), 5);
    auto* pTextTime = dynamic_cast<ui::Text*>(pLayoutHint->getChildByName("TextTime"));
    if (pTextTime) {
        char szTime[32] = {};
        // Takes the number apart by decimal places: 153042 gives 15 from the division by 10000 and
        // 30 from 1530 % 100, shown as "15  30". The last two digits are dropped. The two spaces
        // leave a gap between the parts.
        snprintf(szTime, sizeof(szTime), "%02u  %02u", unTime / 10000, (unTime / 100) % 100);
        pTextTime->setString(szTime);
    }
    Node* pBlink = pLayoutHint->getChildByName("TextTimeBlink");
    // Visible for the milliseconds 619 to 999 of each second, so it is off for somewhat longer
    // than it is on.
    if (pBlink) pBlink->setVisible(GetUtcMillisecond() % 1000 > 618);
}

// Called every frame, but does nothing until kNoticePollSeconds have passed since the last
// request. With the stamp at 0 the first frame asks at once.
void LayerMain::pollNotice() {
    const int64_t i64Now = TimeGet(1);
    if (i64Now < s_i64LastNoticePoll + kNoticePollSeconds) return;
    // Set when the request goes out, not when it is answered, so a slow or failed answer does not
    // cause a new request every frame.
    s_i64LastNoticePoll = i64Now;
    requestNotice("notify_long_md5.txt", "notify_long_md5");
}

// The tag travels with the request and is the only thing by which recvHttpNotify knows which file
// it has received, so it must match one of the tags tested there.
void LayerMain::requestNotice(const std::string& strFile, const char* pszTag) {
    HttpRequest request;
    request.setRequestType(HttpRequest::Type::GET);
    request.setUrl(ConstTableMgr::getInstance()->GetUrl(URL_TYPE_NOTICE) + strFile);
    request.setTag(pszTag);
    // The bar may be gone when the answer comes: the answer goes to the bar of that moment.
    request.setResponseCallback([](HttpClient* pClient, HttpResponse* pResponse) {
        SceneMain* pScene = Root::getInstance()->getSceneMain();
        LayerMain* pLayerMain = pScene ? pScene->getLayerMain() : nullptr;
        if (pLayerMain) pLayerMain->recvHttpNotify(pClient, pResponse);
    });
    HttpClient::getInstance()->send(request);
}

// Handles both steps of the poll. A digest that differs from the saved one triggers the request
// for the full text, and a full text that differs is saved and announced. A failed response is
// logged and leaves the saved values as they are.
void LayerMain::recvHttpNotify(HttpClient*, HttpResponse* response) {
    CHECK(response);
    if (!response->isSucceed()) {
        HttpHelper::logFailedResponse(response);
        return;
    }
    const std::string strTag = response->getHttpRequest()->getTag();
    LOG_MSG("ConfigNetworkMgr::recvHttpNotify [%s] completed", strTag.c_str());
    // Done for both files before any comparison, so a mark at the start does not make an unchanged
    // file look new.
    const std::string strText = removeBom(HttpHelper::responseText(response));
    if (strTag == "notify_long_md5") {
        std::vector<std::string> vecSplitString;
        SpiltString(strText, "\n", vecSplitString, 100);
        CHECK(vecSplitString.size() >= 1);
        std::string strDigest = vecSplitString[0];
        // The split is at "\n" only, so a file with Windows line ends leaves a "\r" on the line:
        // "abc\r" has to become "abc" to equal the saved digest.
        ReplaceStdString(strDigest, "\r", "", true);
        // In the usual case the poll ends here, and the longer text is not downloaded.
        if (strDigest == GetSaveStr(SAVE_DATA_notify_long_md5)) return;
        SetSaveStr(SAVE_DATA_notify_long_md5, strDigest);
        requestNotice("notify_long.txt", "notify_long");
        return;
    }
    if (strTag == "notify_long") {
        // A second comparison on the text itself: a new digest with the same words does not
        // disturb the player.
        if (strText == GetSaveStr(SAVE_DATA_notify_long)) return;
        SetSaveStr(SAVE_DATA_notify_long, strText);
        GreenTipsMgr* pTips = GreenTipsMgr::getInstance();
        // The flag decides how the news is shown. When it is off, only the notice mark is raised;
        // when it is on, the notice opens by itself.
        if (!pTips->getNeedNotify()) {
            pTips->setNotifyTips(true);
            return;
        }
        SceneMain* pScene = Root::getInstance()->getSceneMain();
        LayerNotify* layer = LayerNotify::create();
        CHECK(layer);
        if (pScene) pScene->addChild(layer);
        // Cleared after opening, so further changes raise just the mark until the flag is set
        // again elsewhere.
        pTips->setNeedNotify(false);
    }
}

// Looks for the image inside the named tab of LayoutCtrl. The callback receives that image as
// sender, and clickMain relies on this to find the tab from its parent.
bool LayerMain::initMainButtonListen(const std::string& strLayoutName, const std::function<void(Ref*)>& callback) {
    CHECKF(m_pCsbWidget);
    Node* pLayoutCtrl = m_pCsbWidget->getChildByName("LayoutCtrl");
    Node* pLayout = pLayoutCtrl ? pLayoutCtrl->getChildByName(strLayoutName) : nullptr;
    CHECKF(pLayout);
    auto* pImage = dynamic_cast<ui::ImageView*>(pLayout->getChildByName("ImageView"));
    CHECKF(pImage);
    pImage->addClickEventListener(callback);
    pImage->setTouchEnabled(true);
    return true;
}

// Changes just the light of one tab and leaves the others alone, so callers have to go through all
// of them to keep a single one lit.
bool LayerMain::updateMainButton(const std::string& strTabName, bool bLit) {
    CHECKF(m_pCsbWidget);
    Node* pLayoutCtrl = m_pCsbWidget->getChildByName("LayoutCtrl");
    CHECKF(pLayoutCtrl);
    Node* pLayout = pLayoutCtrl->getChildByName(strTabName);
    Node* pLight = pLayout ? pLayout->getChildByName("ImageViewLight") : nullptr;
    CHECKF(pLight);
    pLight->setVisible(bLit);
    return true;
}

// Turns a tap into a change of view. Tapping the tab whose view is already showing leads back to
// home, so each tab also works as its own close button.
void LayerMain::clickMain(Ref* pSender) {
    auto* pSenderNode = dynamic_cast<Node*>(pSender);
    CHECK(pSenderNode && m_pCsbWidget);
    SceneMain* sceneMain = Root::getInstance()->getSceneMain();
    CHECK(sceneMain);
    Node* pLayoutCtrl = m_pCsbWidget->getChildByName("LayoutCtrl");
    CHECK(pLayoutCtrl);
    auto* pLayoutChoose = dynamic_cast<ui::Layout*>(pSenderNode->getParent());
    CHECK(pLayoutChoose);
    // The layout's name is the key for everything that follows: the lock check, the name of the
    // view and the light.
    const std::string strTabName = pLayoutChoose->getName();
    // Tested before anything changes, so a tap on a locked tab leaves both light and view as they
    // were.
    if (!GuideOpenMgr::getInstance()->isOpen(strTabName)) return;

    Node* pLayoutChildView = m_pCsbWidget->getChildByName("LayoutChildView");
    CHECK(pLayoutChildView);
    std::string strTarget = strTabName;
    // Tabs and views have different names, so the tab's name is translated before it is compared
    // with the children on display.
    const std::string strLayerName = SceneMain::getLayerName(strTabName);
    for (Node* pChild : pLayoutChildView->getChildren())
        if (pChild->isVisible() && pChild->getName() == strLayerName) strTarget = "LayoutHome";

    // Sets every tab, not just the new one, which puts out the former light in the same pass. If
    // LayoutPoker is tapped while its view is open, the target is LayoutHome and that one lights
    // up.
    for (const char* pszTab : kTabNames) updateMainButton(pszTab, strTarget == pszTab);
    sceneMain->loadMainView(strTarget, true);
    // Compares the target, not the tapped tab, so closing this view by a second tap does not raise
    // the event. It is raised after the view has been loaded.
    if (strTarget == "LayoutInstance") Root::getInstance()->pushGuideEvent(1101);
}

void LayerMain::initGuideOpen() {
    GuideOpenMgr* pMgr = GuideOpenMgr::getInstance();
    // The bar's own look, also in a bar that watches guideOpen calls.
    for (E_GUIDE_OPEN_TYPE eType = 1; eType <= 6; ++eType) LayerMain::guideOpen(eType, pMgr->isOpen(eType));
}

// Gives one tab its open or locked look. Types outside 1 to 6 belong to features without a tab and
// are ignored, so it can be called for any feature.
void LayerMain::guideOpen(E_GUIDE_OPEN_TYPE eType, bool bOpen) {
    if (eType < 1 || eType > 6 || !m_pCsbWidget) return;
    Node* pLayoutCtrl = m_pCsbWidget->getChildByName("LayoutCtrl");
    // Types count from 1: type 3 is kTabNames[2], LayoutPoker.
    Node* pLayout = pLayoutCtrl ? pLayoutCtrl->getChildByName(kTabNames[eType - 1]) : nullptr;
    CHECK(pLayout);
    Node* pLock = pLayout->getChildByName("ImageViewGuideLock");
    CHECK(pLock);
    pLock->setVisible(!bOpen);
    auto* pImage = dynamic_cast<ui::ImageView*>(pLayout->getChildByName("ImageView"));
    CHECK(pImage);
    // A locked tab is drawn in black and white and loses its press effect; opening it restores
    // both, so the method can be called repeatedly in either direction.
    pImage->setColorEffect(bOpen ? MY_SHADER_EFFECT_NONE : MY_SHADER_EFFECT_BLACK_AND_WHITE);
    WidgetPress::setImageViewPress(pImage, bOpen, bOpen ? PRESS_EFFECT_SHRINK : PRESS_EFFECT_NONE);
}

// Queues a notice for the marquee and also sends it out as a barrage entry. Only type 0 and the
// red type enter the queue; others just fly past.
void LayerMain::pushNotify(const char* pszNotify, int nType) {
    CHECK(pszNotify);
    if (nType == 0 || nType == kNotifyTypeRed) {
        m_deqNotify.push_back(pszNotify);
        // Keeps the queue bounded when notices arrive faster than the marquee shows them; the
        // oldest are dropped.
        list_bound::trimOldest(m_deqNotify, list_bound::defaultRows(), "notices");
        // Type 0 is a request for the default, so it is turned into 147 before it is used as the
        // colour below.
        nType = kNotifyTypeRed;
    }
    // The notice also flies over the screen and joins the message wall.
    ST_BARRAGE_INFO info = {};
    // The field has a fixed size, so a long notice is cut here, while the marquee's copy keeps the
    // full text.
    SafeCopyUtf8(info.szText, pszNotify, static_cast<int>(sizeof(info.szText)));
    info.nColor = nType;
    BarrageMgr::getInstance()->pushBarrage(info, true);
}

// Stores just the name and the type id; the words are put together when changeHintText takes the
// entry out.
void LayerMain::pushPokerAwardHint(const char* pszUserName, uint32_t idPokerType) {
    CHECK(pszUserName && idPokerType);
    // An unknown type is refused here, because the marquee later reads its name and colour from
    // this table without checking again.
    CHECK(ConstTableMgr::getInstance()->IsExistSingle(CONST_TABLE_TYPE_poker_type, static_cast<int>(idPokerType)));
    m_deqPokerAward.emplace_back(pszUserName, idPokerType);
}

// Plays one round of the marquee and schedules the next. Notices go first, then poker awards, and
// a random hint fills in when both queues are empty. Each path has to reach runAction at the end,
// since the cycle continues only through its callback.
void LayerMain::changeHintText() {
    CHECK(m_pCsbWidget);
    auto* textHint = dynamic_cast<ui::Text*>(m_pCsbWidget->getChildByName("TextHint"));
    CHECK(textHint);
    // The parts of a former award are children of the label. They have to go first, or they would
    // show beside the new text and be there when the label is cloned.
    for (const char* pszName : {"textUserName", "textConfigMid", "textPokerName"}) textHint->removeChildByName(pszName);

    float fExtraWidth = 0.0f;
    if (!m_deqNotify.empty()) {
        // The text is handed over before pop_front destroys the entry it refers to.
        textHint->setString(m_deqNotify.front());
        m_deqNotify.pop_front();
        textHint->setTextColor(Color4B(kNotifyColor.r, kNotifyColor.g, kNotifyColor.b, 255));
    } else if (!m_deqPokerAward.empty()) {
        // A copy, not a reference, because the entry is removed on the next line and used until
        // the end of the branch.
        const std::pair<std::string, uint32_t> award = m_deqPokerAward.front();
        m_deqPokerAward.pop_front();
        ConstTableMgr* pTable = ConstTableMgr::getInstance();
        const int idType = static_cast<int>(award.second);
        // Gold changes two things: the middle words use text 145 instead of 144, and the poker's
        // name takes the gold colour. The player's name keeps its own colour in both cases.
        const bool bGold = pTable->GetDataSingle(CONST_TABLE_TYPE_poker_type, idType, 2) == kPokerColorGold;
        // Emptied and coloured before cloning, so the three copies start with no text, the hint
        // colour and the label's font. The label itself stays empty and only carries them along as
        // it moves.
        textHint->setString("");
        textHint->setTextColor(Color4B(kHintColor.r, kHintColor.g, kHintColor.b, 255));
        auto* textUserName = dynamic_cast<ui::Text*>(textHint->clone());
        auto* textConfigMid = dynamic_cast<ui::Text*>(textHint->clone());
        auto* textPokerName = dynamic_cast<ui::Text*>(textHint->clone());
        CHECK(textUserName && textConfigMid && textPokerName);
        const Color3B colorName = bGold ? kGoldPokerColor : kUserNameColor;
        textUserName->setString(award.first);
        textUserName->setTextColor(Color4B(kUserNameColor.r, kUserNameColor.g, kUserNameColor.b, 255));
        textConfigMid->setString(pTable->GetConfigText(bGold ? kConfigTextGoldPokerAward : kConfigTextPokerAward));
        textPokerName->setString(pTable->GetStrSingle(CONST_TABLE_TYPE_poker_type, idType, 1));
        textPokerName->setTextColor(Color4B(colorName.r, colorName.g, colorName.b, 255));
        // Each part starts where the one before ended: widths of 100 and 60 put the three at x =
        // 0, 100 and 160. The left anchor set below makes this sum the part's left edge.
        float fX = 0.0f;
        const std::pair<ui::Text*, const char*> parts[] = {
            {textUserName, "textUserName"}, {textConfigMid, "textConfigMid"}, {textPokerName, "textPokerName"}};
        for (const auto& part : parts) {
            part.first->setName(part.second);
            part.first->setAnchorPoint(Vec2(0.0f, 0.0f));
            part.first->setPosition(Vec2(fX, 0.0f));
            textHint->addChild(part.first);
            fX += part.first->getContentSize().width;
        }
        fExtraWidth = textConfigMid->getContentSize().width + textPokerName->getContentSize().width;
    } else {
        std::vector<int64_t> vecKey;
        // Besides reading the keys, this makes sure there is at least one, which the random index
        // on the next line needs.
        CHECK(ConstTableMgr::getInstance()->EnumKey(CONST_TABLE_TYPE_main_hint, vecKey) && !vecKey.empty());
        const int64_t i64Key = vecKey[static_cast<size_t>(RandGet(static_cast<int>(vecKey.size()), false))];
        textHint->setString(
            ConstTableMgr::getInstance()->GetStrSingle(CONST_TABLE_TYPE_main_hint, static_cast<int>(i64Key), 1));
        textHint->setTextColor(Color4B(kHintColor.r, kHintColor.g, kHintColor.b, 255));
    }

    // Ends any move still running, so that two never pull at the label together, and the reset
    // below starts every round from the same place.
    textHint->stopAllActions();
    textHint->setPosition(m_posHintHome);
    const float fDistance = textHint->getContentSize().width + kMarqueeTail + fExtraWidth;
    // The time is the distance divided by the speed, so long and short texts scroll equally fast:
    // twice the distance takes twice as long. The callback runs after the move has finished and
    // starts the next round.
    textHint->runAction(Sequence::create(MoveBy::create(fDistance / kMarqueeSpeed, Vec2(-fDistance, 0.0f)),
                                         CallFunc::create([this] { changeHintText(); }), nullptr));
}
