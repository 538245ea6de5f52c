/*
 * Shows the login background and passes the enter and idle animations on to the scene's
 * "LayerLogin" child. That child is looked up on every call instead of being stored, so a missing
 * scene or child is logged and the call does nothing.
 */
#include "SceneLogin/LayerLoginBg.h"

#include "Global/Check.h"
#include "Global/CreateHelper.h"
#include "Root.h"
#include "SceneLogin/LayerLogin.h"
#include "SceneLogin/SceneLogin.h"
#include "actions/Actions.h"
#include "layout/LayoutReader.h"

using namespace engine;

namespace {
constexpr int kZOrderBg = -1;

LayerLogin* findLayerLogin() {
    SceneLogin* sceneLogin = Root::getInstance()->getSceneLogin();
    if (!sceneLogin) {
        GAME_CHECK_LINE("CHECK", "sceneLogin");
        return nullptr;
    }
    LayerLogin* pLayerLogin = dynamic_cast<LayerLogin*>(sceneLogin->getChildByName("LayerLogin"));
    if (!pLayerLogin) GAME_CHECK_LINE("CHECK", "pLayerLogin");
    return pLayerLogin;
}
}  // namespace

LayerLoginBg* LayerLoginBg::create() { return CreateAutoreleased<LayerLoginBg>(); }

bool LayerLoginBg::init() {
    CHECKF(Layer::init());
    setName("LayerLoginBg");
    m_pCsbWidget = CSLoader::createNode("LayerLoginBg.csb");
    CHECKF(m_pCsbWidget);
    addChild(m_pCsbWidget);
    setLocalZOrder(kZOrderBg);
    return true;
}

void LayerLoginBg::playEnter() {
    LayerLogin* pLayerLogin = findLayerLogin();
    if (!pLayerLogin) return;
    pLayerLogin->playEnter();
    // The sequence runs on the login layer itself, so it ends with that layer and the captured
    // pointer is not used after the layer is gone.
    pLayerLogin->runAction(
        Sequence::create(DelayTime::create(1.33f), CallFunc::create([pLayerLogin] { pLayerLogin->playIdle(); }), nullptr));
}

void LayerLoginBg::playIdle() {
    LayerLogin* pLayerLogin = findLayerLogin();
    if (pLayerLogin) pLayerLogin->playIdle();
}
