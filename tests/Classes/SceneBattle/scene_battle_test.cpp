#include <string>

#include "ConstTable/ConfigNetworkMgr.h"
#include "Mgr/BattleDataMgr.h"
#include "Root.h"
#include "SceneBattle/NodeBattleShowHp.h"
#include "SceneBattle/SceneBattle.h"
#include "app/Director.h"
#include "files/FileUtils.h"
#include "support/GameWorld.h"

using namespace engine;

namespace {

class SceneBattleTest : public testing_support::GameWorld {
protected:
    void SetUp() override {
        GameWorld::SetUp();
        // The interface archive, unpacked where the client finds its layouts.
        ASSERT_TRUE(ConfigNetworkMgr::copyMustHaveResFile(1));
        FileUtils::getInstance()->addSearchPath(writablePath() + "ui");
    }
};

TEST_F(SceneBattleTest, SetUpRegistersTheSceneWithItsLayerAndTouchGuard) {
    SceneBattle* battle = SceneBattle::create();
    ASSERT_NE(battle, nullptr);
    EXPECT_EQ(battle->getName(), "SceneBattle");
    EXPECT_EQ(Root::getInstance()->getSceneBattle(), battle);
    EXPECT_NE(battle->getChildByName("LayerBattle"), nullptr);
    EXPECT_NE(battle->getChildByName("LayerHeadOffPlayPopMode"), nullptr);

    Node* before = battle->getChildByName("LayerBattle");
    battle->playBack();
    EXPECT_NE(battle->getChildByName("LayerBattle"), nullptr);
    EXPECT_NE(battle->getChildByName("LayerBattle"), before) << "a new battle layer replaces the old one";
    stepFrames(1);
    EXPECT_EQ(Root::getInstance()->getSceneBattle(), nullptr) << "cleared when destroyed";
}

TEST_F(SceneBattleTest, HitPointDisplayHidesItsPartsAndFailsWithoutThem) {
    NodeBattleShowHp* hp = NodeBattleShowHp::create();
    ASSERT_NE(hp, nullptr);
    EXPECT_EQ(hp->getName(), "NodeBattleShowHp");
    EXPECT_EQ(hp->getTag(), 843578);

    // A layout without the number panel: set-up fails and names what is missing.
    const std::string dir = writablePath() + "bad/";
    FileUtils::getInstance()->writeStringToFile(
        R"({"root": {"type": "Node", "name": "Root", "children": [{"type": "ImageView", "name": "ImageViewMiss"}]}})",
        dir + "NodeBattleShowHp.csb");
    FileUtils::getInstance()->addSearchPath(dir, true);
    EXPECT_EQ(NodeBattleShowHp::create(), nullptr);
    EXPECT_TRUE(logs().contains("CHECKF(pLayoutNumber)"));
}

}  // namespace
