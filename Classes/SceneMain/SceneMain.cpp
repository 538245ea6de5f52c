#include "SceneMain/SceneMain.h"

#include "Global/CreateHelper.h"


#include "Global/Check.h"
#include "Root.h"

SceneMain* SceneMain::create() { return CreateAutoreleased<SceneMain>(); }

SceneMain::~SceneMain() {
    if (Root::getInstance()->getSceneMain() == this) Root::getInstance()->setSceneMain(nullptr);
}

bool SceneMain::init() {
    CHECKF(Scene::init());
    setName("SceneMain");
    Root::getInstance()->setSceneMain(this);
    return true;
}

void SceneMain::OnConnectOK() {}

void SceneMain::OnConnectBreak() {}
