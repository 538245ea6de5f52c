// The challenge rules pop-up: four pages behind four tabs, the ladder tab following the ladder
// switch, and the pop-up's outside-touch rule.
#include <gtest/gtest.h>

#include <string>

#include "Classes/Mgr/PlayerStateWorld.h"
#include "Global/UIHelper.h"
#include "SaveData/SaveData.h"
#include "SceneMain/Challenge/LayerChallengeRule.h"
#include "support/Harness.h"

namespace {

using testing_support::PlayerStateWorld;
using testing_support::tap;

const char* const kPages[] = {"LayoutWorld", "LayoutChallenge", "LayoutWorldBoss", "LayoutCrossFight"};
const char* const kTabs[] = {"LayoutWorldBtn", "LayoutChallengeBtn", "LayoutWorldBossBtn", "LayoutCrossFightBtn"};

class ChallengeRuleTest : public PlayerStateWorld {
protected:
    LayerChallengeRule* open() {
        if (!m_pScene) m_pScene = runMainScene();
        LayerChallengeRule* pRule = LayerChallengeRule::create();
        if (pRule) m_pScene->addChild(pRule);
        advance(400);  // the slide in ends
        return pRule;
    }
    static engine::Node* seek(engine::Node* pRoot, const std::string& strName) {
        return UIHelper::seekNodeByName(pRoot, strName);
    }
    // The page shown and, for each tab, whether its selected look is on and its other look off.
    static void expectShown(LayerChallengeRule* pRule, int nShown) {
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(kPages[i]);
            EXPECT_EQ(seek(pRule, kPages[i])->isVisible(), i == nShown);
            engine::Node* pTab = seek(pRule, kTabs[i]);
            EXPECT_EQ(seek(pTab, "ImageViewEnable")->isVisible(), i == nShown);
            EXPECT_EQ(seek(pTab, "ImageViewDisable")->isVisible(), i != nShown);
        }
    }
    SceneMain* m_pScene = nullptr;
};

TEST_F(ChallengeRuleTest, OpensOnTheWorldPageAndEachTabShowsItsPageAlone) {
    SetSaveData(SAVE_DATA_debuginfo, 1);  // the ladder tab is there to be tapped
    LayerChallengeRule* pRule = open();
    ASSERT_NE(pRule, nullptr);
    EXPECT_EQ(pRule->getName(), "LayerChallengeRule");
    EXPECT_EQ(pRule->getPopLayoutMode(), TOUCH_LAYER_POP_MODE_LEFT);
    expectShown(pRule, 0);

    for (int nTab : {2, 3, 1, 1, 0}) {  // tapping the tab already selected shows the same page
        SCOPED_TRACE(kTabs[nTab]);
        tap(seek(seek(pRule, kTabs[nTab]), "ImageViewText"));
        stepFrames(2);
        expectShown(pRule, nTab);
    }
    // A name that is no page changes nothing.
    EXPECT_TRUE(pRule->updateRuleView("LayoutNoSuchPage"));
    expectShown(pRule, 0);
}

TEST_F(ChallengeRuleTest, TheLadderTabFollowsTheLadderSwitchAndItsPageStaysHidden) {
    LayerChallengeRule* pRule = open();
    ASSERT_NE(pRule, nullptr);
    EXPECT_FALSE(seek(pRule, "LayoutCrossFightBtn")->isVisible()) << "config 48 and debuginfo are 0";
    ASSERT_NE(seek(pRule, "LayoutCrossFight"), nullptr);
    EXPECT_FALSE(seek(pRule, "LayoutCrossFight")->isVisible());
    pRule->removeFromParent();
    advance(400);

    SetSaveData(SAVE_DATA_debuginfo, 1);
    pRule = open();
    ASSERT_NE(pRule, nullptr);
    EXPECT_TRUE(seek(pRule, "LayoutCrossFightBtn")->isVisible());
}

TEST_F(ChallengeRuleTest, OnlyATouchThatBeginsAndEndsOutsideThePanelCloses) {
    LayerChallengeRule* pRule = open();
    ASSERT_NE(pRule, nullptr);
    const engine::Vec2 outside(540, 100), inside = testing_support::worldCenter(seek(pRule, "TextTitle"));
    testing_support::drag(outside, inside);
    advance(400);
    EXPECT_EQ(m_pScene->getChildByName("LayerChallengeRule"), pRule) << "out, then in";
    testing_support::drag(inside, outside);
    advance(400);
    EXPECT_EQ(m_pScene->getChildByName("LayerChallengeRule"), pRule) << "in, then out";
    testing_support::tapAt(outside.x, outside.y);
    advance(400);
    EXPECT_EQ(m_pScene->getChildByName("LayerChallengeRule"), nullptr);
}

TEST_F(ChallengeRuleTest, ALayoutWithoutATabFailsTheOpening) {
    // A layout whose pages are fine but that lacks the daily tab's button: nothing opens.
    engine::FileUtils::getInstance()->writeStringToFile(
        R"({"root":{"type":"Node","name":"N","children":[{"type":"Layout","name":"LayoutTouch","size":[100,100],)"
        R"("children":[{"type":"ImageView","name":"ImageViewClose"},{"type":"Layout","name":"LayoutWorldBtn",)"
        R"("children":[{"type":"ImageView","name":"ImageViewText"}]}]}]}})",
        writablePath() + "LayerChallengeRule.csb");
    engine::FileUtils::getInstance()->addSearchPath(writablePath(), true);
    runMainScene();
    EXPECT_EQ(LayerChallengeRule::create(), nullptr);
    EXPECT_TRUE(logs().contains("CHECKF(UIHelper::setImageViewButtonListen("));
}

}  // namespace
