/*
 * Shows one main view at a time inside the menu bar layer, together with a touch layer and a
 * barrage overlay. A view key leads through one table to a node name and a factory; loadMainView
 * hides the tagged views, then finds or creates the wanted one. After a broken link,
 * OnConnectBreak counts the attempt and starts a timer, reconnect opens the socket, and one of two
 * free functions finishes. Link state and attempt counts live in LogicDataMgr.
 */
#include "SceneMain/SceneMain.h"

#include <functional>
#include <vector>

#include "Common/AddHint.h"
#include "Common/LayerWaitting.h"
#include "Global/Check.h"
#include "Global/ConfigText.h"
#include "Global/CreateHelper.h"
#include "Global/LayerHeadOffPlayPopMode.h"
#include "Global/TouchPriority.h"
#include "Mgr/LogicDataMgr.h"
#include "Mgr/LoginMgr.h"
#include "Network/Login/MsgLoginConnect.h"
#include "Network/NetworkServe.h"
#include "Root.h"
#include "SceneLogin/SceneLogin.h"
#include "SceneMain/Barrage/LayerBarrageView.h"
#include "SceneMain/Challenge/LayerChallengeList.h"
#include "SceneMain/Challenge/LayerChallengeView.h"
#include "SceneMain/Challenge/LayerChallengeWorldList.h"
#include "SceneMain/Challenge/LayerLadderList.h"
#include "SceneMain/Challenge/LayerWorldBossView.h"
#include "SceneMain/Instance/LayerInstanceView.h"
#include "SceneMain/LayerHomeView.h"
#include "SceneMain/LayerMain.h"
#include "SceneMain/Poker/LayerPokerView.h"
#include "SceneMain/LayerSJView.h"
#include "SceneMain/Smelt/LayerSmeltView.h"
#include "app/Director.h"
#include "base/Clock.h"

using namespace engine;

namespace {

// Slot numbers in LogicDataMgr's in-memory attributes. The attempt count and the window start are
// kept there, and creating a new main scene does not reset them.
constexpr LOGIC_DATA kLogicServerPort = 1;
constexpr LOGIC_DATA kLogicBreakCode = 9;
constexpr LOGIC_DATA kLogicReconnecting = 10;
constexpr LOGIC_DATA kLogicReconnectCount = 11;
constexpr LOGIC_DATA kLogicReconnectWindow = 12;
constexpr LOGIC_DATA kLogicBarrageOn = 13;
constexpr LOGIC_STRING kLogicServerIp = 4;

constexpr CONNECT_STATUS kStatusNone = 0;
constexpr CONNECT_STATUS kStatusConnecting = 2;

constexpr int kTextConnectFailed = 73;
constexpr int kTextReconnecting = 84;

const char* const kReconnectKey = "SceneMain::reconnect";

struct MainViewEntry {
    const char* pszKey;
    // Must equal the name the created layer gives itself: loadMainView looks for an existing view
    // by this name, and a mismatch would add a fresh copy on every load.
    const char* pszLayerName;
    std::function<Node*()> fnCreate;  // empty: found by name only, never created here
};

// The main views by view key.
const MainViewEntry kMainViews[] = {
    {"LayoutHome", "LayerHomeView", [] { return LayerHomeView::create(); }},
    {"LayoutInstance", "LayerInstanceView", [] { return LayerInstanceView::create(); }},
    {"LayoutPoker", "LayerPokerView", [] { return LayerPokerView::create(); }},
    {"LayoutSmelt", "LayerSmeltView", [] { return LayerSmeltView::create(); }},
    {"LayoutChallenge", "LayerChallengeView", [] { return LayerChallengeView::create(); }},
    {"LayoutChallengeList", "LayerChallengeList", [] { return LayerChallengeList::create(); }},
    {"LayoutChallengeWorldList", "LayerChallengeWorldList", [] { return LayerChallengeWorldList::create(); }},
    {"LayoutWorldBossView", "LayerWorldBossView", [] { return LayerWorldBossView::create(); }},
    {"LayoutCrossFight", "LayerLadderList", [] { return LayerLadderList::create(); }},
    {"LayoutSJ", "LayerSJView", [] { return LayerSJView::create(); }},
    {"LayerInstanceMap", "LayerInstanceMap", nullptr},
};

const MainViewEntry* findMainView(const std::string& strViewKey) {
    for (const MainViewEntry& entry : kMainViews)
        if (strViewKey == entry.pszKey) return &entry;
    return nullptr;
}

Node* findDeep(const Node* pNode, const std::string& strName) {
    const std::vector<Node*>& children = pNode->getChildren();
    for (Node* pChild : children)
        if (pChild->getName() == strName) return pChild;
    // Only when no direct child matches does the search go down, one whole subtree at a time: a
    // deep match under the first child wins over a shallower one under the second.
    for (Node* pChild : children) {
        Node* pFound = findDeep(pChild, strName);
        if (pFound) return pFound;
    }
    return nullptr;
}

void clearPopNames() {
    TouchPriority* pTouchPriority = TouchPriority::getInstance();
    while (!pTouchPriority->isPopNameEmpty()) pTouchPriority->popPopName();
}

// Sends the login message with the stored account name and password, then marks the reconnect as
// under way. It captures no scene, so it does not depend on one being alive.
void onReconnectOk() {
    LogicDataMgr* pLogic = LogicDataMgr::getInstance();
    LoginMgr* pLogin = LoginMgr::getInstance();
    CMsgLoginConnect msg;
    CHECK(msg.CreateAccountConnect(pLogin->getAccountFinalName().c_str(), pLogin->getAccountFinalPassword().c_str()));
    NetworkServe::getInstance()->sendMsg(msg);
    pLogic->setConnectStatus(kStatusConnecting);
    pLogic->SetMemoryDataAttr(kLogicReconnecting, 1);
}

// Shared by the connect callback and by reconnect's immediate refusal. Status, socket and flag are
// cleared before the root object handles the failure.
void onReconnectFailed() {
    LogicDataMgr* pLogic = LogicDataMgr::getInstance();
    pLogic->setConnectStatus(kStatusNone);
    NetworkServe::getInstance()->closeSocket();
    pLogic->SetMemoryDataAttr(kLogicReconnecting, 0);
    Root* pRoot = Root::getInstance();
    pRoot->processConnectFailed();
    // The login scene that now takes over shows why (the main scene goes with the switch).
    Scene* pScene = pRoot->getSceneLogin();
    AddHint(ReadConfigText(kTextConnectFailed), pScene ? pScene : Director::getInstance()->getRunningScene(), false);
}

}  // namespace

SceneMain* SceneMain::create() { return CreateAutoreleased<SceneMain>(); }

SceneMain::~SceneMain() {
    // A newer main scene may already be registered when this one is destroyed; the comparison
    // keeps its registration from being wiped.
    if (Root::getInstance()->getSceneMain() == this) Root::getInstance()->setSceneMain(nullptr);
    clearPopNames();
}

Node* SceneMain::getChildByName(const std::string& name) const {
    if (getName() == name) return const_cast<SceneMain*>(this);
    return findDeep(this, name);
}

bool SceneMain::init() {
    CHECKF(Scene::init());
    setName("SceneMain");
    // Registered before the children are built, so code they run while setting up can already
    // reach this scene through getRegistered or findOpenLayer.
    Root::getInstance()->setSceneMain(this);

    // The bar has to be in the tree before the views: loadMainView searches the scene for
    // "LayerMain" and puts them inside it. Without the bar, init fails at the barrage layout.
    LayerMain* pLayerMain = LayerMain::create();
    if (pLayerMain) addChild(pLayerMain);

    // The dungeon and smelting views exist hidden from the start so that they can be found.
    loadMainView("LayoutInstance", false);
    loadMainView("LayoutSmelt", false);

    LayerHeadOffPlayPopMode* layertouch = LayerHeadOffPlayPopMode::create(SCENE_TYPE_MAIN);
    CHECKF(layertouch);
    addChild(layertouch);

    LayerBarrageView* layerBarrageView = LayerBarrageView::create();
    CHECKF(layerBarrageView);
    Node* pLayoutChildBarrage = pLayerMain ? findDeep(pLayerMain, "LayoutChildBarrage") : nullptr;
    CHECKF(pLayoutChildBarrage);
    pLayoutChildBarrage->addChild(layerBarrageView);
    // The bar decided the barrage switch before the overlay existed: the overlay follows it now.
    layerBarrageView->setVisible(LogicDataMgr::getInstance()->GetMemoryDataAttr(kLogicBarrageOn) != 0);

    // Done last, so names pushed while the layers above were being built are dropped too.
    clearPopNames();
    return true;
}

SceneMain* SceneMain::getRegistered() { return Root::getInstance()->getSceneMain(); }

bool SceneMain::addToMainScene(Node* pLayer) {
    CHECKF(pLayer);
    SceneMain* pScene = getRegistered();
    CHECKF(pScene);
    pScene->addChild(pLayer);
    return true;
}

LayerMain* SceneMain::getLayerMain() const {
    for (Node* pChild : getChildren())
        if (pChild->getName() == "LayerMain") return dynamic_cast<LayerMain*>(pChild);
    return nullptr;
}

std::string SceneMain::getLayerName(const std::string& strViewKey) {
    const MainViewEntry* pEntry = findMainView(strViewKey);
    return pEntry ? pEntry->pszLayerName : "";
}

bool SceneMain::loadMainView(const std::string& strViewKey, bool bVisible) {
    Node* pLayerMain = getChildByName("LayerMain");
    CHECKF(pLayerMain);
    Node* pLayoutChildView = findDeep(pLayerMain, "LayoutChildView");
    CHECKF(pLayoutChildView);

    // Views tagged by an earlier call are hidden and moved behind; other children stay as they
    // are. This precedes the key check, so an unknown key returns false with the tagged views
    // already hidden.
    for (Node* pChild : pLayoutChildView->getChildren()) {
        if (pChild->getTag() != kMainViewTag) continue;
        pChild->setLocalZOrder(-1);
        pChild->setVisible(false);
    }

    const MainViewEntry* pEntry = findMainView(strViewKey);
    if (!pEntry) {
        LOG_MSG("error MainView[%s]", strViewKey.c_str());
        return false;
    }

    Node* childLayer = nullptr;
    for (Node* pChild : pLayoutChildView->getChildren()) {
        if (pChild->getName() == pEntry->pszLayerName) {
            childLayer = pChild;
            break;
        }
    }
    if (!childLayer) {
        childLayer = pEntry->fnCreate ? pEntry->fnCreate() : nullptr;
        CHECKF(childLayer);
        pLayoutChildView->addChild(childLayer);
    }

    // Applied on reuse as well as on creation, so coming back to this view starts from its main
    // mode whatever it showed before.
    if (strViewKey == "LayoutSmelt") {
        LayerSmeltView* pLayerSmeltView = dynamic_cast<LayerSmeltView*>(childLayer);
        CHECKF(pLayerSmeltView);
        pLayerSmeltView->setShowType(SMELT_SHOW_TYPE_main);
    }

    // The tag is what lets the next call hide this view; a layer added elsewhere gets it the first
    // time it is loaded here.
    childLayer->setTag(kMainViewTag);
    childLayer->setLocalZOrder(0);
    childLayer->setVisible(bVisible);
    return true;
}

void SceneMain::OnConnectOK() {}

void SceneMain::OnConnectBreak() {
    LogicDataMgr* pLogic = LogicDataMgr::getInstance();
    const int64_t i64BreakCode = pLogic->GetMemoryDataAttr(kLogicBreakCode);
    if (!Root::isNeedReconnectBreakCode(i64BreakCode)) return;

    const int64_t i64Now = Clock::get()->utcMs() / 1000;
    // A window lasts 180 seconds from its first counted break. With a start of 1000, a break at
    // 1180 still belongs to it, and one at 1181 opens a new window with the count back at 0.
    if (i64Now > pLogic->GetMemoryDataAttr(kLogicReconnectWindow) + kReconnectWindowSeconds) {
        pLogic->SetMemoryDataAttr(kLogicReconnectWindow, i64Now);
        pLogic->SetMemoryDataAttr(kLogicReconnectCount, 0);
    }
    // Tested before the count is raised: five breaks in one window bring it from 0 to 5 and each
    // gets an attempt, the sixth is turned away.
    if (pLogic->GetMemoryDataAttr(kLogicReconnectCount) >= kMaxReconnectsPerWindow) {
        LOG_MSG("SceneMain::OnConnectBreak no more reconnects in this window");
        pLogic->SetMemoryDataAttr(kLogicReconnecting, 0);
        return;
    }
    pLogic->AddMemoryDataAttr(kLogicReconnectCount, 1);
    AddHint(ReadConfigText(kTextReconnecting), this, false);
    LayerWaitting::startWaitting(this, true);
    scheduleOnce([this](float dt) { reconnect(dt); }, kReconnectDelay, kReconnectKey);
}

void SceneMain::reconnect(float) {
    NetworkServe* pNet = NetworkServe::getInstance();
    pNet->closeSocket();
    LogicDataMgr* pLogic = LogicDataMgr::getInstance();
    const std::string strIp = pLogic->GetMemoryStringAttr(kLogicServerIp);
    const unsigned short usPort = static_cast<unsigned short>(pLogic->GetMemoryDataAttr(kLogicServerPort));
    LOG_MSG("SceneMain::reconnect [%s:%u]", strIp.c_str(), static_cast<unsigned>(usPort));
    if (pNet->connect(strIp, usPort, onReconnectOk, onReconnectFailed)) return;
    // Refused at once: neither callback runs, so this is a failed attempt.
    onReconnectFailed();
}
