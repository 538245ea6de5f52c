#include "SceneLogin/SceneLogin.h"

#include "Global/Check.h"
#include "Global/CreateHelper.h"
#include "Global/LayerHeadOffPlayPopMode.h"
#include "Mgr/LogicDataMgr.h"
#include "Root.h"
#include "SceneLogin/LayerLogin.h"
#include "SceneLogin/LayerLoginBg.h"
#include "SceneLogin/LayerLoginLogo.h"

namespace {
// The splash is shown by the first login scene of the process only.
bool g_bSplashShown = false;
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

void SceneLogin::reInit() {}

void SceneLogin::callbackStartLogin(std::string account, std::string password) {
    LogicDataMgr* pLogic = LogicDataMgr::getInstance();
    pLogic->SetMemoryStringAttr(0, account);
    pLogic->SetMemoryStringAttr(1, password);
}

void SceneLogin::OnConnectOK() {}

void SceneLogin::OnConnectBreak() {}
