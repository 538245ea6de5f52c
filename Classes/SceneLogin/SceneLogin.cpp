#include "SceneLogin/SceneLogin.h"

#include <vector>

#include "Common/AddHint.h"
#include "Common/LayerWaitting.h"
#include "Global/Check.h"
#include "Global/ConfigText.h"
#include "Global/CreateHelper.h"
#include "Global/LayerHeadOffPlayPopMode.h"
#include "Mgr/LogicDataMgr.h"
#include "Mgr/LoginMgr.h"
#include "Network/Login/MsgLoginConnect.h"
#include "Network/NetworkServe.h"
#include "Root.h"
#include "SaveData/SaveData.h"
#include "SceneLogin/LayerCreateNew.h"
#include "SceneLogin/LayerLogin.h"
#include "SceneLogin/LayerLoginAccountInputCps.h"
#include "SceneLogin/LayerLoginBg.h"
#include "SceneLogin/LayerLoginChoosePlayer.h"
#include "SceneLogin/LayerLoginCtrl.h"
#include "SceneLogin/LayerLoginLoad.h"
#include "SceneLogin/LayerLoginLogo.h"
#include "SceneLogin/LayerLoginSelectServer.h"
#include "app/Director.h"
#include "app/Scheduler.h"
#include "ui/EditBox.h"
#include "ui/TextField.h"
#include "ui/TextInput.h"

using namespace engine;

namespace {
// The splash is shown by the first login scene of the process only.
bool g_bSplashShown = false;

constexpr LOGIC_DATA kLogicServerId = 0;
constexpr LOGIC_DATA kLogicServerPort = 1;
constexpr LOGIC_STRING kLogicAccountName = 0;
constexpr LOGIC_STRING kLogicAccountPassword = 1;
constexpr LOGIC_STRING kLogicServerIp = 4;
constexpr CONNECT_STATUS kStatusNone = 0;
constexpr CONNECT_STATUS kStatusConnecting = 2;
constexpr int kTextConnectFailed = 73;
// A game server that takes the link and then says nothing (or a link that cannot be made before
// the system gives up) must not leave the player under the busy indicator for ever: without the
// role list by then, the login counts as a failed connect.
constexpr float kLoginAnswerTimeoutSec = 20.0f;
const char kLoginTimeoutKey[] = "login answer time-out";

const SAVE_DATA kRecentServerSlots[] = {SAVE_DATA_choose_server_id1, SAVE_DATA_choose_server_id2,
                                        SAVE_DATA_choose_server_id3};

void removeChildIfPresent(Node* pParent, const char* pszName) {
    if (pParent->getChildByName(pszName)) pParent->removeChildByName(pszName, true);
}

// The chosen server goes to the front of the three recent servers (most recent first, no
// repeats, zeros skipped). Without a chosen server they stay as they are.
void updateRecentServers(int64_t idServer) {
    if (idServer == 0) return;
    std::vector<int64_t> vecRecent;
    for (SAVE_DATA eSlot : kRecentServerSlots) {
        const int64_t id = GetSaveData(eSlot);
        if (id != 0) vecRecent.push_back(id);
    }
    for (auto it = vecRecent.begin(); it != vecRecent.end(); ++it) {
        if (*it == idServer) {
            vecRecent.erase(it);
            break;
        }
    }
    vecRecent.insert(vecRecent.begin(), idServer);
    for (SAVE_DATA eSlot : kRecentServerSlots) SetSaveData(eSlot, 0);
    for (size_t i = 0; i < vecRecent.size() && i < 3; ++i)
        SetSaveData(kRecentServerSlots[i], static_cast<int>(vecRecent[i]));
}

// The on-screen keyboard goes, whichever text box holds it.
void closeKeyboard() {
    ui::TextInputTarget* pTarget = ui::TextInputTarget::getCurrent();
    if (auto* pEditBox = dynamic_cast<ui::EditBox*>(pTarget)) {
        pEditBox->closeKeyboard();
    } else if (auto* pTextField = dynamic_cast<ui::TextField*>(pTarget)) {
        pTextField->detachWithIME();
    }
}

// The link to the chosen server could not be made: back to the server-and-enter screen.
void onConnectFailed() {
    LogicDataMgr::getInstance()->setConnectStatus(kStatusNone);
    NetworkServe::getInstance()->closeSocket();
    AddHint(ReadConfigText(kTextConnectFailed), nullptr, false);
    Root::getInstance()->processConnectFailed();
}
}  // namespace

SceneLogin* SceneLogin::create() { return CreateAutoreleased<SceneLogin>(); }

void SceneLogin::resetSplashShown() { g_bSplashShown = false; }

SceneLogin::~SceneLogin() {
    if (Root::getInstance()->getSceneLogin() == this) Root::getInstance()->setSceneLogin(nullptr);
}

bool SceneLogin::init() {
    CHECKF(Scene::init());
    setName("SceneLogin");
    Root::getInstance()->setSceneLogin(this);

    LayerLogin* layerLogin = LayerLogin::create();
    CHECKF(layerLogin);
    addChild(layerLogin, 0);
    if (g_bSplashShown) {
        LayerLoginBg* layerLoginBg = LayerLoginBg::create();
        CHECKF(layerLoginBg);
        layerLoginBg->playEnter();
        addChild(layerLoginBg, layerLoginBg->getLocalZOrder());
    } else {
        LayerLoginLogo* layerLoginLogo = LayerLoginLogo::create();
        CHECKF(layerLoginLogo);
        addChild(layerLoginLogo, layerLoginLogo->getLocalZOrder());
        g_bSplashShown = true;
    }

    LayerHeadOffPlayPopMode* layertouch = LayerHeadOffPlayPopMode::create(SCENE_TYPE_LOGIN);
    CHECKF(layertouch);
    addChild(layertouch);
    return true;
}

void SceneLogin::reInit() {
    // Collected first: the removals change the child list. Pop-ups close with their animation,
    // the loading screen goes at once.
    std::vector<Node*> vecGone;
    for (Node* pChild : getChildren()) {
        const std::string& strName = pChild->getName();
        if (strName == "LayerLoginAccountInputCps" || strName == "LayerCreateNew" || strName == "LayerLoginLoad" ||
            strName == "LayerWaitting")
            vecGone.push_back(pChild);
    }
    for (Node* pChild : vecGone) pChild->removeFromParent();

    if (!getChildByName("LayerLogin")) {
        LayerLogin* layerLogin = LayerLogin::create();
        CHECK(layerLogin);
        addChild(layerLogin, 0);
    }
    if (auto* layerLoginBg = dynamic_cast<LayerLoginBg*>(getChildByName("LayerLoginBg"))) layerLoginBg->playIdle();
    removeChildIfPresent(this, "LayerLoginChoosePlayer");
}

void SceneLogin::popLayerCtrl() {
    if (getChildByName("LayerLoginCtrl")) return;
    LayerLoginCtrl* layerCtrl = LayerLoginCtrl::create();
    CHECK(layerCtrl);
    addChild(layerCtrl);
}

void SceneLogin::popLayerServerList() {
    if (getChildByName("LayerLoginSelectServer")) return;
    LayerLoginSelectServer* layerServer = LayerLoginSelectServer::create();
    CHECK(layerServer);
    addChild(layerServer);
}

void SceneLogin::popLayerLoginAccountInputCps() {
    if (getChildByName("LayerLoginAccountInputCps")) return;
    LayerLoginAccountInputCps* layerInput = LayerLoginAccountInputCps::create();
    CHECK(layerInput);
    addChild(layerInput);
}

void SceneLogin::popLayerCreateNew() {
    removeChildIfPresent(this, "LayerLogin");
    LayerCreateNew* layerCreate = LayerCreateNew::create();
    CHECK(layerCreate);
    addChild(layerCreate);
}

void SceneLogin::popLayerChoosePlayer() {
    removeChildIfPresent(this, "LayerLogin");
    removeChildIfPresent(this, "LayerLoginChoosePlayer");
    LayerLoginChoosePlayer* layerChoose = LayerLoginChoosePlayer::create();
    CHECK(layerChoose);
    addChild(layerChoose);
}

void SceneLogin::popLayerLoad() {
    for (const char* pszName : {"LayerLogin", "LayerLoginLoad", "LayerCreateNew", "LayerLoginChoosePlayer"})
        removeChildIfPresent(this, pszName);
    LayerLoginLoad* layerLoad = LayerLoginLoad::create();
    CHECK(layerLoad);
    addChild(layerLoad);
}

void SceneLogin::callbackStartLogin(std::string account, std::string password) {
    for (const char* pszName : {"LayerLoginAccountInputCps", "LayerLoginAccountRegeditCps", "LayerLoginCtrl"})
        removeChildIfPresent(this, pszName);

    LogicDataMgr* pLogic = LogicDataMgr::getInstance();
    pLogic->SetMemoryStringAttr(kLogicAccountName, account);
    pLogic->SetMemoryStringAttr(kLogicAccountPassword, password);
    const std::string strIp = pLogic->getLoginServerIp();
    const int nPort = pLogic->getLoginServerPort();

    CHECK(NetworkServe::getInstance()->getStatus() != NETWORK_STATUS_CONNECT);

    pLogic->setConnectStatus(kStatusConnecting);
    LayerWaitting::startWaitting(this, true);
    LOG_MSG("SceneLogin::callbackStartLogin");
    GLView* pGLView = Director::getInstance()->getOpenGLView();
    CHECK(pGLView);
    closeKeyboard();

    updateRecentServers(pLogic->GetMemoryDataAttr(kLogicServerId));

    auto onOk = [strIp, nPort] {
        LogicDataMgr* pLogicData = LogicDataMgr::getInstance();
        pLogicData->SetMemoryStringAttr(kLogicServerIp, strIp);
        pLogicData->SetMemoryDataAttr(kLogicServerPort, nPort);
        LoginMgr* pLogin = LoginMgr::getInstance();
        CMsgLoginConnect msg;
        CHECK(msg.CreateAccountConnect(pLogin->getAccountFinalName().c_str(), pLogin->getAccountFinalPassword().c_str()));
        NetworkServe::getInstance()->sendMsg(msg);
    };
    // A port out of range in the server list is no port: the attempt fails.
    const unsigned short usPort = (nPort > 0 && nPort <= 65535) ? static_cast<unsigned short>(nPort) : 0;
    NetworkServe* pNet = NetworkServe::getInstance();
    if (pNet->connect(strIp, usPort, onOk, onConnectFailed)) {
        scheduleOnce(
            [](float) {
                // The role list moves the status on; a failure or a break has set it back to 0.
                if (LogicDataMgr::getInstance()->getConnectStatus() != kStatusConnecting) return;
                LOG_MSG("no answer from the game server within %d s", static_cast<int>(kLoginAnswerTimeoutSec));
                onConnectFailed();
            },
            kLoginAnswerTimeoutSec, kLoginTimeoutKey);
        return;
    }

    // Refused at once: neither callback will run. With nothing else under way this is a failed
    // connect, handled on the next frame (after the caller of this login has finished, as an
    // attempt that failed would be) so that the busy indicator goes with it. When another
    // attempt is under way, its outcome ends this wait too.
    LOG_MSG("connect to [%s:%d] refused", strIp.c_str(), nPort);
    if (pNet->getStatus() != NETWORK_STATUS_IDLE) return;
    Director::getInstance()->getScheduler()->runOnMainThread(onConnectFailed);
}

void SceneLogin::OnConnectOK() {}

void SceneLogin::OnConnectBreak() {
    LayerWaitting::clearWaitting(this);
    reInit();
}
