/*
 * Paces the playback of a battle whose rounds already lie in BattleDataMgr. update() is the pump:
 * depending on the play state it takes the next round and hands it to LayerBattle, or calls
 * endPlay() when none is left. The battle layer is looked up by name on each use and not stored,
 * because playBack() replaces it. Popping the scene leads to the destructor, which tells
 * BattleDataMgr that the battle is over.
 */
#include "SceneBattle/SceneBattle.h"

#include "ConstTable/ConstTableMgr.h"
#include "Global/Check.h"
#include "Global/CreateHelper.h"
#include "Global/LayerHeadOffPlayPopMode.h"
#include "Global/TimeHelper.h"
#include "Mgr/BattleDataMgr.h"
#include "Root.h"
#include "SceneBattle/LayerBattle.h"
#include "app/Director.h"

using namespace engine;

namespace {
constexpr int kConfigSkipRounds = 76;
constexpr int kDefaultSkipRounds = 5;

LayerBattle* findLayerBattle(Scene* pScene) { return dynamic_cast<LayerBattle*>(pScene->getChildByName("LayerBattle")); }
}  // namespace

int64_t SceneBattle::s_i64LastPumpMs = 0;

SceneBattle* SceneBattle::create() { return CreateAutoreleased<SceneBattle>(); }

SceneBattle::~SceneBattle() {
    // Clears the registration only if it is still this scene's, so a scene registered later is not
    // wiped out.
    if (Root::getInstance()->getSceneBattle() == this) Root::getInstance()->setSceneBattle(nullptr);
    Root::getInstance()->autoClearCache();
    if (m_bSetUp) BattleDataMgr::getInstance()->processBattleEnd();
}

void SceneBattle::onEnterTransitionDidFinish() { Scene::onEnterTransitionDidFinish(); }

bool SceneBattle::init() {
    CHECKF(Scene::init());
    setName("SceneBattle");
    // Registered before the layers are created, so Root already returns this scene while they are
    // being built.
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

void SceneBattle::update(float) {
    const int64_t i64Now = GetUtcMillisecond();
    // With the last step at 1000 ms, a frame at 1199 returns here and one at 1200 goes on.
    if (i64Now <= s_i64LastPumpMs + kPumpMs - 1) return;
    s_i64LastPumpMs = i64Now;

    BattleDataMgr* pBattle = BattleDataMgr::getInstance();
    const E_PLAY_STATE eState = pBattle->getPlayState();
    // In these two states nothing moves: the opening banner or the end screen is up, and no round
    // may be taken.
    if (eState == E_PLAY_STATE_BEGIN || eState == E_PLAY_STATE_BATTELE_END) return;
    LayerBattle* layerBattle = findLayerBattle(this);
    CHECK(layerBattle);
    // In the other states a round is still playing, so nothing is popped and only the time display
    // below is refreshed.
    if (eState == E_PLAY_STATE_READY || eState == E_PLAY_STATE_ROUND_END) {
        BATTLE_ROUND_INFO stRound;
        if (pBattle->popRoundResult(stRound))
            layerBattle->playRound(stRound);
        else
            endPlay();
    }
    // The end screen may have replaced everything above; the layer is looked up again.
    layerBattle = findLayerBattle(this);
    CHECK(layerBattle);
    layerBattle->updateTimeShow();
    // The end screen has put the skip away for good.
    if (pBattle->getPlayState() != E_PLAY_STATE_BATTELE_END &&
        ConstTableMgr::getInstance()->GetConfigData(kConfigSkipRounds, kDefaultSkipRounds) == pBattle->getPlayRound())
        layerBattle->viewSkip();
}

void SceneBattle::endPlay() {
    // The state goes first: it stops the pump and makes a further tap on the skip button do
    // nothing.
    BattleDataMgr::getInstance()->updatePlayState(E_PLAY_STATE_BATTELE_END);
    LayerBattle* layerBattle = findLayerBattle(this);
    CHECK(layerBattle);
    layerBattle->endPlay();
}

void SceneBattle::playBack() {
    // The old layer must be gone before the new one is added, as both would answer to the name
    // "LayerBattle" in findLayerBattle().
    Node* pOld = getChildByName("LayerBattle");
    if (pOld) {
        // Kept until the end of the frame: the tap that asked for the replay runs inside it.
        pOld->retain();
        pOld->removeFromParentAndCleanup(true);
        pOld->autorelease();
    }
    LayerBattle* layerBattle = LayerBattle::create();
    CHECK(layerBattle);
    addChild(layerBattle);
}

bool SceneBattle::leave() {
    // Several taps, or a tap and a lost connection, can ask to leave; a second popScene() would
    // also pop the scene below.
    if (m_bLeaving) return false;
    m_bLeaving = true;
    Director::getInstance()->popScene();
    return true;
}

void SceneBattle::OnConnectOK() {}

void SceneBattle::OnConnectBreak() {
    // The battle is not resumed after a reconnection, and neither are those that waited for it.
    BattleDataMgr::getInstance()->dropWaitingBattles();
    leave();
}
