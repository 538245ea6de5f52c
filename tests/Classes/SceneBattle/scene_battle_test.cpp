// The battle scene driven by the frame stepper: a recorded battle applied as the server sends it
// opens the scene, the banner holds the pump, every round is popped at least 200 ms apart, the
// end screen shows and a tap leaves; replays, skips, breaks and failed layers.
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

using namespace engine;
namespace gs = gameserver;
using battle_frames::applyFrame;
using battle_frames::hpOf;

namespace {

constexpr uint32_t kRole = 100001;

class SceneBattleTest : public testing_support::PlayerStateWorld {
protected:
    void SetUp() override {
        PlayerStateWorld::SetUp();
        // The interface archive, unpacked where the client finds its layouts.
        ASSERT_TRUE(ConfigNetworkMgr::copyMustHaveResFile(1));
        FileUtils::getInstance()->addSearchPath(writablePath() + "ui");
        SceneBattle::s_i64LastPumpMs = 0;
        LogicDataMgr::getInstance()->SetMemoryDataAttr(101, kRole);
        m_pMain = runMainScene();
    }
    static BattleDataMgr* battle() { return BattleDataMgr::getInstance(); }
    // Every frame of the recorded battle, as the server sends them; the scene is then running.
    void play(const gs::RecordedBattle& recorded) {
        for (const gs::Step& step : gs::recordedBattleSteps(recorded)) applyFrame(step.usType, step.data);
        stepFrames(1);
    }
    SceneBattle* scene() { return Root::getInstance()->getSceneBattle(); }
    LayerBattle* layer() { return scene() ? dynamic_cast<LayerBattle*>(scene()->getChildByName("LayerBattle")) : nullptr; }
    Node* endNode(const std::string& strName) {
        Node* pEnd = layer() ? layer()->getChildByName("NodeBattleShowEnd") : nullptr;
        return pEnd ? UIHelper::seekNodeByName(pEnd, strName) : nullptr;
    }
    std::string lifeText(const char* pszPanel) {
        auto* pText = dynamic_cast<ui::Text*>(UIHelper::seekNodeByName(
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

TEST_F(SceneBattleTest, ARecordedBattlePlaysFromItsBannerToTheEndScreenAndATapLeavesOnce) {
    const gs::RecordedBattle recorded = gs::recordedDungeonBattle(kRole, true);
    play(recorded);
    ASSERT_NE(scene(), nullptr);
    EXPECT_EQ(Director::getInstance()->getRunningScene(), scene());
    ASSERT_NE(layer(), nullptr);
    EXPECT_EQ(battle()->getPlayState(), E_PLAY_STATE_BEGIN) << "the banner holds the pump";
    EXPECT_EQ(battle()->getPlayRound(), 0);
    EXPECT_NE(layer()->getChildByName("SpriteWithHueBattleBackground"), nullptr)
        << "a dungeon fight shows the current dungeon (10011 before any list)";
    EXPECT_EQ(lifeText("LayoutAttackerData"), "5,000");
    EXPECT_NE(UIHelper::seekNodeByName(layer()->getCsbWidget(), "spineFighter_1"), nullptr);
    advance(1900);
    EXPECT_EQ(battle()->getPlayRound(), 0) << "nothing during the 2 s banner";

    const std::vector<int64_t> vecPop = runUntilState(E_PLAY_STATE_BATTELE_END);
    ASSERT_EQ(vecPop.size(), recorded.rounds.size());
    for (size_t i = 1; i < vecPop.size(); ++i) EXPECT_GE(vecPop[i] - vecPop[i - 1], 200) << i;
    EXPECT_EQ(hpOf(E_PLAY_FACTION_DEF), 0);
    EXPECT_EQ(hpOf(E_PLAY_FACTION_ATK), 3900);
    EXPECT_EQ(lifeText("LayoutDefenderData"), "0");
    EXPECT_TRUE(endNode("TextExitHint")->isVisible());
    EXPECT_FALSE(endNode("ImageViewSkip")->isVisible());
    EXPECT_NE(endNode("spineEnd"), nullptr);
    advance(1500);
    EXPECT_EQ(UIHelper::seekNodeByName(UIHelper::seekNodeByName(layer()->getCsbWidget(), "LayoutDefenderFightGroup"),
                                       "spineFighter_1"),
              nullptr)
        << "the loser's figures fade away";

    testing_support::tap(endNode("Layout"));
    testing_support::tap(endNode("Layout"));
    stepFrames(2);
    EXPECT_EQ(Director::getInstance()->getRunningScene(), m_pMain);
    EXPECT_EQ(scene(), nullptr);
    EXPECT_EQ(battle()->getPlayState(), E_PLAY_STATE_IDLE);
}

TEST_F(SceneBattleTest, AReplayStartsAgainFromTheBannerAndTheFirstRound) {
    play(gs::recordedDungeonBattle(kRole, false));
    runUntilState(E_PLAY_STATE_BATTELE_END);
    EXPECT_EQ(hpOf(E_PLAY_FACTION_ATK), 0);
    LayerBattle* pOld = layer();
    Node* pPlayBack = endNode("ImageViewPlayBack");
    ASSERT_NE(pPlayBack, nullptr);
    pPlayBack->setVisible(true);  // the replay feature is open for this player
    testing_support::tap(pPlayBack);
    stepFrames(1);
    ASSERT_NE(layer(), nullptr);
    EXPECT_NE(layer(), pOld);
    EXPECT_EQ(battle()->getPlayState(), E_PLAY_STATE_BEGIN);
    EXPECT_EQ(battle()->getPlayRound(), 0);
    EXPECT_EQ(hpOf(E_PLAY_FACTION_ATK), 5000);
    for (int i = 0; i < 300 && battle()->getPlayRound() < 1; ++i) stepFrames(1);
    EXPECT_EQ(hpOf(E_PLAY_FACTION_DEF), 3400) << "round one again: the first blow";
}

TEST_F(SceneBattleTest, TheSkipShowsAfterFiveRoundsAndEndsTheFightMidway) {
    play(gs::recordedDungeonBattle(kRole, true));
    runUntilState(E_PLAY_STATE_READY);
    while (battle()->getPlayRound() < 5) stepFrames(1);
    stepFrames(1);
    ASSERT_TRUE(endNode("ImageViewSkip")->isVisible());
    testing_support::tap(endNode("ImageViewSkip"));
    EXPECT_EQ(battle()->getPlayState(), E_PLAY_STATE_BATTELE_END);
    const int nRound = battle()->getPlayRound();
    advance(2000);
    EXPECT_EQ(battle()->getPlayRound(), nRound) << "no round after the skip";
    EXPECT_TRUE(endNode("TextExitHint")->isVisible());
}

TEST_F(SceneBattleTest, ABreakOfTheLinkLeavesTheBattleOnce) {
    play(gs::recordedDungeonBattle(kRole, true));
    advance(2500);
    ASSERT_NE(scene(), nullptr);
    scene()->OnConnectBreak();
    scene()->OnConnectBreak();
    stepFrames(2);
    EXPECT_EQ(Director::getInstance()->getRunningScene(), m_pMain);
    EXPECT_EQ(scene(), nullptr);
    EXPECT_EQ(battle()->getPlayState(), E_PLAY_STATE_IDLE);
}

TEST_F(SceneBattleTest, ALayerThatCannotBeBuiltLeavesNoSceneAndAZeroLifeBarIsEmpty) {
    const std::string dir = writablePath() + "bad/";
    FileUtils::getInstance()->writeStringToFile(R"({"root": {"type": "Layer", "name": "LayerBattle"}})",
                                                dir + "LayerBattle.csb");
    const std::vector<std::string> vecPaths = FileUtils::getInstance()->getSearchPaths();
    FileUtils::getInstance()->addSearchPath(dir, true);
    play(gs::recordedDungeonBattle(kRole, true));
    EXPECT_EQ(scene(), nullptr);
    EXPECT_EQ(Director::getInstance()->getRunningScene(), m_pMain);
    EXPECT_TRUE(logs().contains("CHECKF(layerBattle)"));
    FileUtils::getInstance()->setSearchPaths(vecPaths);

    gs::RecordedBattle recorded = gs::recordedDungeonBattle(kRole, true);
    recorded.defender.i64Score = 0;
    play(recorded);
    ASSERT_NE(layer(), nullptr);
    auto* pBar = dynamic_cast<ui::LoadingBar*>(UIHelper::seekNodeByName(
        UIHelper::seekNodeByName(layer()->getCsbWidget(), "LayoutDefenderData"), "LoadingBarLife"));
    ASSERT_NE(pBar, nullptr);
    EXPECT_EQ(pBar->getPercent(), 0.0f);
    layer()->udpateFighterHp(E_PLAY_FACTION_DEF);
    advance(500);
    EXPECT_EQ(pBar->getPercent(), 0.0f);
}

TEST_F(SceneBattleTest, HitPointDisplayHidesItsPartsAndFailsWithoutThem) {
    NodeBattleShowHp* hp = NodeBattleShowHp::create();
    ASSERT_NE(hp, nullptr);
    EXPECT_EQ(hp->getName(), "NodeBattleShowHp");
    EXPECT_EQ(hp->getTag(), 843578);

    const std::string dir = writablePath() + "bad/";
    FileUtils::getInstance()->writeStringToFile(
        R"({"root": {"type": "Node", "name": "Root", "children": [{"type": "ImageView", "name": "ImageViewMiss"}]}})",
        dir + "NodeBattleShowHp.csb");
    FileUtils::getInstance()->addSearchPath(dir, true);
    EXPECT_EQ(NodeBattleShowHp::create(), nullptr);
    EXPECT_TRUE(logs().contains("CHECKF(pLayoutNumber)"));
}

}  // namespace
