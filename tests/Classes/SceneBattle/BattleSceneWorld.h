#pragma once
// A running main scene with the interface layouts, on which recorded battles are played as the
// client receives them, with readers of the battle scene's layer and end screen.
#include <string>
#include <vector>

#include "Classes/Mgr/PlayerStateWorld.h"
#include "ConstTable/ConfigNetworkMgr.h"
#include "Global/SpriteWithHue.h"
#include "Classes/Mgr/BattleFrames.h"
#include "Mgr/BattleDataMgr.h"
#include "Network/NetMsg.h"
#include "Root.h"
#include "SceneBattle/LayerBattle.h"
#include "SceneBattle/NodeBattleShowEnd.h"
#include "SceneBattle/NodeBattleShowHp.h"
#include "SceneBattle/SceneBattle.h"
#include "app/Director.h"
#include "files/FileUtils.h"
#include "gameserver/RecordedBattle.h"
#include "Global/UIHelper.h"
#include "Mgr/LogicDataMgr.h"
#include "SceneMain/SceneMain.h"
#include "ui/LoadingBar.h"
#include "ui/Text.h"

namespace testing_support {

class BattleSceneWorld : public PlayerStateWorld {
protected:
    static constexpr uint32_t kBattleRole = 100001;

    void SetUp() override {
        PlayerStateWorld::SetUp();
        // The interface archive, unpacked where the client finds its layouts.
        ASSERT_TRUE(ConfigNetworkMgr::copyMustHaveResFile(1));
        engine::FileUtils::getInstance()->addSearchPath(writablePath() + "ui");
        SceneBattle::s_i64LastPumpMs = 0;
        LogicDataMgr::getInstance()->SetMemoryDataAttr(101, kBattleRole);
        m_pMain = runMainScene();
    }
    static BattleDataMgr* battle() { return BattleDataMgr::getInstance(); }
    // Every frame of the recorded battle, as the server sends them; the scene is then running.
    void play(const gameserver::RecordedBattle& recorded) {
        for (const gameserver::Step& step : gameserver::recordedBattleSteps(recorded)) battle_frames::applyFrame(step.usType, step.data);
        stepFrames(1);
    }
    SceneBattle* scene() { return Root::getInstance()->getSceneBattle(); }
    LayerBattle* layer() { return scene() ? dynamic_cast<LayerBattle*>(scene()->getChildByName("LayerBattle")) : nullptr; }
    engine::Node* endNode(const std::string& strName) {
        engine::Node* pEnd = layer() ? layer()->getChildByName("NodeBattleShowEnd") : nullptr;
        return pEnd ? UIHelper::seekNodeByName(pEnd, strName) : nullptr;
    }
    std::string lifeText(const char* pszPanel) {
        auto* pText = dynamic_cast<engine::ui::Text*>(UIHelper::seekNodeByName(
            UIHelper::seekNodeByName(layer()->getCsbWidget(), pszPanel), "TextLife"));
        return pText ? pText->getString() : "<missing>";
    }
    // Frames until the state is reached; the rounds popped on the way, one entry per pop.
    std::vector<int64_t> runUntilState(E_PLAY_STATE eState, int nMaxFrames = 2000) {
        std::vector<int64_t> vecPopMs;
        int nRound = battle()->getPlayRound();
        for (int i = 0; i < nMaxFrames && battle()->getPlayState() != eState; ++i) {
            stepFrames(1);
            if (battle()->getPlayRound() != nRound) {
                nRound = battle()->getPlayRound();
                vecPopMs.push_back(clock().utcMs());
            }
        }
        return vecPopMs;
    }

    SceneMain* m_pMain = nullptr;
};


}  // namespace testing_support
