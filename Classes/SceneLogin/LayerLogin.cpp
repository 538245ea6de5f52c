/*
 * Runs the login screen: it shows the chosen server, refreshes the server list about once a
 * minute, and passes the two buttons on to SceneLogin, which opens the server list or the login
 * chooser. The chosen server is not kept here but in LogicDataMgr, where init() puts the last used
 * one and finishConfigNetworkData() the newest if none is set. updateLoginServerName() checks that
 * id against the server list and shows it. The layer appears with its controls hidden until
 * playEnter() or playIdle() is called.
 */
#include "SceneLogin/LayerLogin.h"

#include <string>

#include "Common/AddHint.h"
#include "ConstTable/ConfigNetworkMgr.h"
#include "ConstTable/ConstTableMgr.h"
#include "Global/Check.h"
#include "Global/CreateHelper.h"
#include "Global/TimeHelper.h"
#include "Global/UIHelper.h"
#include "Global/WidgetPress.h"
#include "Mgr/LogicDataMgr.h"
#include "Root.h"
#include "SaveData/SaveData.h"
#include "SceneLogin/SceneLogin.h"
#include "Sdk/SdkSupport.h"
#include "app/Director.h"
#include "input/EventDispatcher.h"
#include "input/EventListener.h"
#include "layout/LayoutReader.h"
#include "ui/ImageView.h"

using namespace engine;

namespace {
// UTC seconds of the last server-list refresh, shared by every login screen of the process.
unsigned g_uLastRefreshServerList = 0;
constexpr unsigned kRefreshServerListSec = 60;
constexpr LOGIC_DATA kLogicServerId = 0;
constexpr int kServerShortName = 1;  // server_list.csv `short_name`
constexpr int kServerName = 2;       // server_list.csv `name`

// Zero stands for "no server chosen" and is turned down before the table is asked.
bool isServerListed(int64_t idServer) {
    return idServer != 0 &&
           ConstTableMgr::getInstance()->IsExistSingle(CONST_TABLE_TYPE_server_list, static_cast<int>(idServer));
}
}  // namespace

LayerLogin* LayerLogin::create() { return CreateAutoreleased<LayerLogin>(); }

// With the time at 0 the next update() of a login screen passes its one-minute test at once.
void LayerLogin::resetLastRefreshTime() { g_uLastRefreshServerList = 0; }

LayerLogin::~LayerLogin() {
    // Balances the retain() in init(); the pointer is null if init() failed before the timeline
    // was loaded.
    if (m_pAction) m_pAction->release();
    if (m_pKeyListener) {
        // The Director may already be gone at shutdown, so it is only peeked at. The listener is
        // taken out of the dispatcher before its release because its callback holds a pointer to
        // this layer.
        if (Director* pDirector = Director::peekInstance())
            pDirector->getEventDispatcher()->removeEventListener(m_pKeyListener);
        m_pKeyListener->release();
        m_pKeyListener = nullptr;
    }
}

bool LayerLogin::init() {
    CHECKF(Layer::init());
    setCascadeOpacityEnabled(true);
    setName("LayerLogin");
    m_bDeviceCode = false;
    m_bConfigNetworkFinished = false;

    m_pCsbWidget = CSLoader::createNode("LayerLogin.csb");
    CHECKF(m_pCsbWidget);
    addChild(m_pCsbWidget);
    m_pAction = CSLoader::createTimeline("LayerLogin.csb");
    CHECKF(m_pAction);
    // The pointer is used again by playEnter() and playIdle(), so the layer holds its own
    // reference and gives it back in the destructor.
    m_pAction->retain();
    runAction(m_pAction);

    if (initTouchPriority("LayerLogin", this)) {
        EventListenerTouchOneByOne* pListener = EventListenerTouchOneByOne::create();
        pListener->setSwallowTouches(true);
        pListener->onTouchBegan = [this](Touch* pTouch, Event*) { return onTouchBegan(pTouch); };
        setTouchListener(pListener);
    }

    m_pKeyListener = EventListenerKeyboard::create();
    m_pKeyListener->retain();
    m_pKeyListener->onKeyPressed = [this](EventKeyboard::KeyCode eKeyCode, Event*) { onKeyPressed(eKeyCode); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(m_pKeyListener, this);

    auto* pImageViewChooseBg = dynamic_cast<ui::ImageView*>(UIHelper::seekNodeByName(m_pCsbWidget, "ImageViewChooseBg"));
    CHECKF(pImageViewChooseBg);
    // Holding the background for kDeviceCodeHoldMs shows nothing by itself; it only arms the flag
    // that the next clickChooseServer() reads.
    WidgetPress::setPressing(
        pImageViewChooseBg, [this](ui::Widget*) { m_bDeviceCode = true; }, nullptr, nullptr, kDeviceCodeHoldMs);

    CHECKF(UIHelper::setImageViewButtonListen(
        m_pCsbWidget, "LayoutChooseServer", "ImageViewChooseServerBg", [this](Ref* sender) { clickChooseServer(sender); },
        false, PRESS_EFFECT_SHRINK));
    CHECKF(UIHelper::setImageViewButtonListen(
        m_pCsbWidget, "LayoutEnter", "ImageViewEnterBg", [this](Ref* sender) { clickOpenCtrl(sender); }, false,
        PRESS_EFFECT_NONE));
    // The enter animation shows it.
    CHECKF(UIHelper::setVisable(m_pCsbWidget, "LayoutTouch", false));

    // The most recent server of an earlier login, while the server list still has it.
    const int64_t idRecent = GetSaveData(SAVE_DATA_choose_server_id1);
    if (idRecent != 0) {
        if (isServerListed(idRecent)) {
            LogicDataMgr::getInstance()->SetMemoryDataAttr(kLogicServerId, idRecent);
            updateLoginServerName();
        } else {
            // When the first saved server has left the list, all three saved ids are dropped. The
            // shared id is not touched here, so if it is 0, finishConfigNetworkData() picks the
            // newest server.
            SetSaveData(SAVE_DATA_choose_server_id1, 0);
            SetSaveData(SAVE_DATA_choose_server_id2, 0);
            SetSaveData(SAVE_DATA_choose_server_id3, 0);
        }
    }

    scheduleUpdate();
    return true;
}

// Claims touches outside the touch area, which keeps them from the layers below; touches inside go
// on to the buttons.
bool LayerLogin::onTouchBegan(Touch* pTouch) { return !isInTouchRect(pTouch->getLocation()); }

void LayerLogin::onKeyPressed(EventKeyboard::KeyCode eKeyCode) {
    switch (eKeyCode) {
        case EventKeyboard::KeyCode::KEY_BACK:
        case EventKeyboard::KeyCode::KEY_ESCAPE:
        // KEY_RETURN belongs to the exit keys here; only KEY_ENTER acts as the enter button.
        case EventKeyboard::KeyCode::KEY_RETURN:
            SdkSupport::getInstance()->exitGame();
            break;
        case EventKeyboard::KeyCode::KEY_ENTER:
            // The keyboard's Enter presses the enter button while it shows and nothing covers it.
            if (isEnterShown()) clickOpenCtrl(nullptr);
            break;
        default:
            break;
    }
}

// Answers whether a tap could reach the enter button now, in two passes: the button and its
// ancestors must all be visible, and no touch-taking layer may lie over this one.
bool LayerLogin::isEnterShown() const {
    Node* pEnter = UIHelper::seekNodeByName(m_pCsbWidget, "ImageViewEnterBg");
    if (!pEnter || !getParent()) return false;
    // A hidden parent leaves the button's own flag set. While LayoutTouch is hidden, for example,
    // only the walk up the parents finds it out.
    for (Node* pNode = pEnter; pNode; pNode = pNode->getParent())
        if (!pNode->isVisible()) return false;
    // A layer over the login screen that takes touches (the splash, the login chooser, the server
    // list, a dialog) takes the key too.
    for (const Node* pNode = this; pNode->getParent(); pNode = pNode->getParent()) {
        bool bAfter = false;
        for (const Node* pSibling : pNode->getParent()->getChildren()) {
            if (pSibling == pNode) {
                bAfter = true;
            } else if (bAfter && pSibling->isVisible() && pSibling->getLocalZOrder() >= pNode->getLocalZOrder() &&
                       dynamic_cast<const LayerTouchPriorityBase*>(pSibling)) {
                return false;
            }
        }
    }
    return true;
}

// Has to be called once the network configuration is there: until then update() sends no list
// request. A server that is already chosen is kept, and only an id of 0 is replaced by the newest
// server.
void LayerLogin::finishConfigNetworkData() {
    m_bConfigNetworkFinished = true;
    LogicDataMgr* pLogic = LogicDataMgr::getInstance();
    if (pLogic->GetMemoryDataAttr(kLogicServerId) == 0) {
        const int idNewestServer = ConstTableMgr::getInstance()->GetNewestServerID();
        // With no newest server the method stops, and the name on the screen stays as it was.
        CHECK(idNewestServer);
        pLogic->SetMemoryDataAttr(kLogicServerId, idNewestServer);
    }
    updateLoginServerName();
}

void LayerLogin::updateLoginServerName() {
    CHECK(m_pCsbWidget);
    LogicDataMgr* pLogic = LogicDataMgr::getInstance();
    const int64_t idServer = pLogic->GetMemoryDataAttr(kLogicServerId);
    std::string strName = "?????";
    // Short name "S1" and name "Dawn" would show as "S1-Dawn". An id that is not listed shows the
    // question marks and is reset to 0, so a later finishConfigNetworkData() can choose again.
    if (isServerListed(idServer)) {
        ConstTableMgr* pTables = ConstTableMgr::getInstance();
        const int nId = static_cast<int>(idServer);
        strName = pTables->GetStrSingle(CONST_TABLE_TYPE_server_list, nId, kServerShortName) + "-" +
                  pTables->GetStrSingle(CONST_TABLE_TYPE_server_list, nId, kServerName);
    } else {
        pLogic->SetMemoryDataAttr(kLogicServerId, 0);
    }
    UIHelper::setStringText(m_pCsbWidget, "LayoutChooseServer", "TextServerName", strName);
}

void LayerLogin::playEnter() {
    CHECK(m_pAction);
    // Made visible before the animation starts, because init() hid the node that holds the
    // controls.
    UIHelper::setVisable(m_pCsbWidget, "LayoutTouch", true);
    m_pAction->play("enter", false);
}

void LayerLogin::playIdle() {
    CHECK(m_pAction);
    UIHelper::setVisable(m_pCsbWidget, "LayoutTouch", true);
    // Loops, whereas "enter" plays once. It shows the controls as well, so it can be used without
    // playEnter() before it.
    m_pAction->play("idle", true);
}

void LayerLogin::update(float) {
    const unsigned uNow = TimeGet(1);
    // With the last refresh at 1000 s, frames up to 1059 return here and the one at 1060 goes on.
    // The time is shared by the process, so opening a new login screen does not start the minute
    // again.
    if (uNow < g_uLastRefreshServerList + kRefreshServerListSec) return;
    // Stored even before the configuration is done: the first refresh follows a minute later.
    g_uLastRefreshServerList = uNow;
    if (m_bConfigNetworkFinished) ConfigNetworkMgr::getInstance()->reqUpdateServerList();
}

void LayerLogin::clickChooseServer(Ref*) {
    // The armed flag works for one click: it is cleared, the device code is shown as a hint, and
    // the server list still opens below.
    if (m_bDeviceCode) {
        m_bDeviceCode = false;
        std::string strDeviceCode;
        SdkSupport::getInstance()->getDeviceCode(strDeviceCode);
        AddHint(strDeviceCode, nullptr, true);
    }
    SceneLogin* sceneLogin = Root::getInstance()->getSceneLogin();
    CHECK(sceneLogin);
    sceneLogin->popLayerServerList();
}

// onKeyPressed() calls this with a null sender, so the parameter must stay unused or be tested
// first.
void LayerLogin::clickOpenCtrl(Ref*) {
    SceneLogin* sceneLogin = Root::getInstance()->getSceneLogin();
    CHECK(sceneLogin);
    sceneLogin->popLayerCtrl();
}
