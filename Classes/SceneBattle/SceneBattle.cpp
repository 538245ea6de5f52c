#include "SceneBattle/SceneBattle.h"

#include "Global/CreateHelper.h"


#include "Global/Check.h"
#include "Global/LayerHeadOffPlayPopMode.h"
#include "Mgr/BattleDataMgr.h"
#include "Root.h"
#include "SceneBattle/LayerBattle.h"
#include "app/Director.h"

using namespace engine;

SceneBattle* SceneBattle::create() { return CreateAutoreleased<SceneBattle>(); }

SceneBattle::~SceneBattle() {
    if (Root::getInstance()->getSceneBattle() == this) Root::getInstance()->setSceneBattle(nullptr);
    Root::getInstance()->autoClearCache();
    if (m_bSetUp) BattleDataMgr::getInstance()->processBattleEnd();
}

bool SceneBattle::init() {
    CHECKF(Scene::init());
    setName("SceneBattle");
    Root::getInstance()->setSceneBattle(this);
    LayerBattle* layerBattle = LayerBattle::create();
    CHECKF(layerBattle);
    addChild(layerBattle);
    scheduleUpdate();
    LayerHeadOffPlayPopMode* layertouch = LayerHeadOffPlayPopMode::create(SCENE_TYPE_BATTLE);
    CHECKF(layertouch);
    addChild(layertouch);
    m_bSetUp = true;
    return true;
}

void SceneBattle::update(float) {}

void SceneBattle::OnConnectOK() {}

void SceneBattle::OnConnectBreak() { Director::getInstance()->popScene(); }

void SceneBattle::playBack() {
    removeChildByName("LayerBattle");
    LayerBattle* layerBattle = LayerBattle::create();
    CHECK(layerBattle);
    addChild(layerBattle);
}
