#include "SceneLogin/SceneLogin.h"

#include "Global/CreateHelper.h"


#include "Global/Check.h"
#include "Global/LayerHeadOffPlayPopMode.h"
#include "Root.h"

SceneLogin* SceneLogin::create() { return CreateAutoreleased<SceneLogin>(); }

SceneLogin::~SceneLogin() {
    if (Root::getInstance()->getSceneLogin() == this) Root::getInstance()->setSceneLogin(nullptr);
}

bool SceneLogin::init() {
    CHECKF(Scene::init());
    setName("SceneLogin");
    Root::getInstance()->setSceneLogin(this);
    LayerHeadOffPlayPopMode* pLayerTouch = LayerHeadOffPlayPopMode::create(SCENE_TYPE_LOGIN);
    CHECKF(pLayerTouch);
    addChild(pLayerTouch);
    return true;
}

void SceneLogin::reInit() {}

void SceneLogin::OnConnectOK() {}

void SceneLogin::OnConnectBreak() {}
