/*
 * Lets the player choose how to log in and starts the chosen method. init asks SdkSupport which
 * methods the channel offers and takes the others out of the list before centring it. Each click
 * handler first records its mode in LoginMgr, then either opens the account form or calls the SDK.
 * A touch that both starts and ends outside the panel closes the chooser.
 */
#include "SceneLogin/LayerLoginCtrl.h"

#include <functional>
#include <string>

#include "Global/Check.h"
#include "Global/CreateHelper.h"
#include "Global/EffectHelper.h"
#include "Global/TextHelper.h"
#include "Global/UIHelper.h"
#include "Global/WidgetPress.h"
#include "Mgr/LogicDataMgr.h"
#include "Mgr/LoginMgr.h"
#include "Root.h"
#include "SaveData/SaveData.h"
#include "SceneLogin/SceneLogin.h"
#include "Sdk/SdkSupport.h"
#include "input/EventListener.h"
#include "layout/LayoutReader.h"
#include "ui/ListView.h"
#include "ui/Text.h"

using namespace engine;

namespace {
// The mode values given to LoginMgr, one for each entry in the list.
constexpr LOGIN_MODE kLoginModeCps = 0;
constexpr LOGIN_MODE kLoginModeSdk = 1;
constexpr LOGIN_MODE kLoginModeVisitor = 2;
// Slot of the in-memory data that holds the chosen server's ID; clickLoginCps does not go on when
// it is 0.
constexpr LOGIC_DATA kLogicServerId = 0;

// Keeps a method's entry with its click when the channel offers it, else takes it out of the
// list. False when an offered entry is missing.
bool setLoginEntry(ui::ListView* pListView, const char* pszName, bool bShow, const UIHelper::ClickCallback& onClick) {
    ui::Widget* pEntry = UIHelper::seekWidgetByName(pListView, pszName);
    if (!bShow) {
        // Removed rather than hidden, so the list has no item left for it. An entry that is
        // neither offered nor in the layout counts as success.
        if (pEntry) pListView->removeItem(pListView->getIndex(pEntry));
        return true;
    }
    return UIHelper::setImageViewButtonListen(pListView, pszName, onClick, false, PRESS_EFFECT_NONE);
}
}  // namespace

LayerLoginCtrl* LayerLoginCtrl::create() { return CreateAutoreleased<LayerLoginCtrl>(); }

bool LayerLoginCtrl::init() {
    CHECKF(Layer::init());
    setName("LayerLoginCtrl");
    m_pCsbWidget = CSLoader::createNode("LayerLoginCtrl.csb");
    CHECKF(m_pCsbWidget);
    addChild(m_pCsbWidget);
    SdkSupport* pSdk = SdkSupport::getInstance();
    // The channel's offset is added to the position from the layout: a layout at y 10 with an
    // offset of 40 ends up at 50.
    m_pCsbWidget->setPositionY(m_pCsbWidget->getPositionY() + static_cast<float>(pSdk->getLoginCtrlModifyY()));

    if (initTouchPriority("LayerLoginCtrl", this)) {
        EventListenerTouchOneByOne* pListener = EventListenerTouchOneByOne::create();
        pListener->setSwallowTouches(true);
        pListener->onTouchBegan = [this](Touch* pTouch, Event*) { return onTouchBegan(pTouch); };
        pListener->onTouchEnded = [this](Touch* pTouch, Event*) { onTouchEnded(pTouch); };
        setTouchListener(pListener);
    }
    // No channel logs in on its own here: the chooser always waits for the player.

    auto* pListViewLogin = dynamic_cast<ui::ListView*>(UIHelper::seekNodeByName(m_pCsbWidget, "ListViewLogin"));
    CHECKF(pListViewLogin);
    CHECKF(setLoginEntry(pListViewLogin, "ImageViewLogin", pSdk->isHaveLoginCps(),
                         [this](Ref* sender) { clickLoginCps(sender); }));
    const bool bShowSdk = pSdk->isShowLoginSDK();
    CHECKF(setLoginEntry(pListViewLogin, "ImageViewLoginPlatform", bShowSdk,
                         [this](Ref* sender) { clickLoginSDK(sender); }));
    // The title is set only when the entry is offered, as otherwise it has just been removed from
    // the list.
    if (bShowSdk)
        UIHelper::setStringText(pListViewLogin, "ImageViewLoginPlatform", "TextLoginTitle", pSdk->getLoginTextSdk());
    CHECKF(setLoginEntry(pListViewLogin, "ImageViewLoginVisitor", pSdk->isShowLoginVisitor(),
                         [this](Ref* sender) { clickLoginVisitor(sender); }));
    // Comes after the three entries are settled, because centring depends on which of them remain.
    CHECKF(UIHelper::setListViewCenterAlign(m_pCsbWidget, "ListViewLogin", false, Size(0, 0)));

    auto* pTestShortNotify = dynamic_cast<ui::Text*>(UIHelper::seekNodeByName(m_pCsbWidget, "TextShortNotify"));
    // The text node is required even when no notice is saved, so a faulty layout shows up at once
    // and not with the first notice.
    CHECKF(pTestShortNotify);
    if (!GetSaveStr(SAVE_DATA_notify_short).empty()) updateShortNotify();

    setCloseImageView("ImageViewClose");
    setPopLayoutMode(TOUCH_LAYER_POP_MODE_BOTTOM);
    AddBlurScreen(this, true);
    return true;
}

bool LayerLoginCtrl::onTouchBegan(Touch* pTouch) {
    // Only a touch that begins outside is claimed; one on the panel is left to the buttons.
    m_bTouchBeganOutside = !isInTouchRect(pTouch->getLocation());
    return m_bTouchBeganOutside;
}

void LayerLoginCtrl::onTouchEnded(Touch* pTouch) {
    // The end point is tested too, so a player who presses outside and slides onto the panel
    // before letting go keeps the chooser open.
    if (m_bTouchBeganOutside && !isInTouchRect(pTouch->getLocation())) removeFromParent();
}

// An empty saved notice leaves the text already shown as it is.
void LayerLoginCtrl::updateShortNotify() {
    auto* pTestShortNotify = dynamic_cast<ui::Text*>(UIHelper::seekNodeByName(m_pCsbWidget, "TextShortNotify"));
    CHECK(pTestShortNotify);
    std::string strNotify = GetSaveStr(SAVE_DATA_notify_short);
    if (strNotify.empty()) return;
    // Turns "\r\n" line ends into plain "\n", so no carriage returns reach the text node.
    ReplaceStdString(strNotify, "\r", "", true);
    // Keeps the current width, so long lines wrap, and the zero height lets the text grow as tall
    // as it needs.
    pTestShortNotify->setTextAreaSize(Size(pTestShortNotify->getContentSize().width, 0));
    pTestShortNotify->setString(strNotify);
}

void LayerLoginCtrl::clickLoginCps(Ref*) {
    // The mode is recorded before the server is checked, so it stays set even if the click goes no
    // further.
    LoginMgr::getInstance()->setLoginMode(kLoginModeCps);
    const int64_t idLoginServer = LogicDataMgr::getInstance()->GetMemoryDataAttr(kLogicServerId);
    CHECK(idLoginServer);
    SceneLogin* sceneLogin = Root::getInstance()->getSceneLogin();
    CHECK(sceneLogin);
    sceneLogin->popLayerLoginAccountInputCps();
}

void LayerLoginCtrl::clickLoginSDK(Ref*) {
    // Set before the request, so the mode is already in place whenever the login answer arrives.
    LoginMgr::getInstance()->setLoginMode(kLoginModeSdk);
    SdkSupport::getInstance()->reqLogin();
}

void LayerLoginCtrl::clickLoginVisitor(Ref*) {
    LoginMgr::getInstance()->setLoginMode(kLoginModeVisitor);
    SdkSupport::getInstance()->reqLoginVs();
}
