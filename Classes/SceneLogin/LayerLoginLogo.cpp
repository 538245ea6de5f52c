#include "SceneLogin/LayerLoginLogo.h"

#include "Global/Check.h"
#include "Global/CreateHelper.h"
#include "Root.h"
#include "SceneLogin/LayerLoginBg.h"
#include "SceneLogin/SceneLogin.h"
#include "actions/Actions.h"

using namespace engine;

namespace {
constexpr int kZOrderLogo = 700;
}

LayerLoginLogo* LayerLoginLogo::create() { return CreateAutoreleased<LayerLoginLogo>(); }

bool LayerLoginLogo::init() {
    CHECKF(Layer::init());
    setName("LayerLoginLogo");
    setCascadeOpacityEnabled(true);
    setLocalZOrder(kZOrderLogo);
    return true;
}

void LayerLoginLogo::playLogo() {
    runAction(Sequence::create(DelayTime::create(0.618f), FadeOut::create(1.236f), DelayTime::create(0.1236f),
                               CallFunc::create([this] {
                                   // The removal may end this layer: nothing of it is used after.
                                   removeFromParentAndCleanup(true);
                                   SceneLogin* sceneLogin = Root::getInstance()->getSceneLogin();
                                   CHECK(sceneLogin);
                                   LayerLoginBg* layerLoginBg = LayerLoginBg::create();
                                   CHECK(layerLoginBg);
                                   sceneLogin->addChild(layerLoginBg, layerLoginBg->getLocalZOrder());
                                   layerLoginBg->playEnter();
                               }),
                               nullptr));
}
