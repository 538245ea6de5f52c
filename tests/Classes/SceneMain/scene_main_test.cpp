// The main scene on its own: the deep name lookup, the switching of the main views and the
// reconnect rules after a break, on the manual clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/Mgr/PlayerStateWorld.h"
#include "Common/LayerWaitting.h"
#include "Global/ConfigText.h"
#include "Global/CreateHelper.h"
#include "Global/TouchPriority.h"
#include "Mgr/LogicDataMgr.h"
#include "Root.h"
#include "SceneLogin/SceneLogin.h"
#include "SceneMain/Instance/LayerInstanceView.h"
#include "SceneMain/LayerMain.h"
#include "SceneMain/SceneMain.h"
#include "SceneMain/Smelt/LayerSmeltView.h"
#include "scene/Node.h"

namespace {

using testing_support::PlayerStateWorld;

// Runs the main scene without a game server. Views are switched through loadMainView and breaks
// are reported by calling OnConnectBreak directly, with the break code and flag set by hand. The
// helpers read the container "LayoutChildView", where the main views live.
class SceneMainTest : public PlayerStateWorld {
protected:
    // Fetched anew on each call, so no pointer outlives the scene. Null without a main scene.
    engine::Node* childView() {
        SceneMain* pScene = Root::getInstance()->getSceneMain();
        return pScene ? pScene->getChildByName("LayoutChildView") : nullptr;
    }
    // The names of the views in "LayoutChildView" that are shown, in child order.
    std::vector<std::string> shownViews() {
        // Only nodes with the main view tag count, so anything else placed in the container does
        // not disturb the comparison.
        std::vector<std::string> vecName;
        for (engine::Node* pChild : childView()->getChildren())
            if (pChild->isVisible() && pChild->getTag() == SceneMain::kMainViewTag) vecName.push_back(pChild->getName());
        return vecName;
    }
    // Counts hidden views as well. A view created twice would go unnoticed by getChildByName,
    // which returns a single node.
    int countNamed(const std::string& strName) {
        int n = 0;
        for (engine::Node* pChild : childView()->getChildren()) n += pChild->getName() == strName ? 1 : 0;
        return n;
    }
};

TEST_F(SceneMainTest, CreationBuildsTheBarTheGuardAndTheHiddenViews) {
    TouchPriority::getInstance()->pushPopName("LayerLeftOver");
    // As the creation leaves it, before the bar opens the home view on the first frame.
    SceneMain* pScene = SceneMain::create();
    ASSERT_NE(pScene, nullptr);
    // The scene registers itself with Root while it is created; it does not have to be running.
    EXPECT_EQ(Root::getInstance()->getSceneMain(), pScene);
    EXPECT_TRUE(TouchPriority::getInstance()->isPopNameEmpty()) << "no pop-up of an earlier scene counts as open";
    ASSERT_NE(pScene->getLayerMain(), nullptr);
    EXPECT_NE(pScene->getChildByName("LayerHeadOffPlayPopMode"), nullptr);
    EXPECT_NE(pScene->getChildByName("LayerBarrageView"), nullptr);
    ASSERT_NE(childView(), nullptr);
    // These two views are made with the scene and stay hidden until loadMainView shows them.
    for (const char* pszName : {"LayerInstanceView", "LayerSmeltView"}) {
        engine::Node* pView = pScene->getChildByName(pszName);
        ASSERT_NE(pView, nullptr) << pszName;
        EXPECT_FALSE(pView->isVisible()) << pszName;
    }
    // The view loaded last keeps z order 0; the one before it was put behind.
    EXPECT_EQ(pScene->getChildByName("LayerInstanceView")->getLocalZOrder(), -1);
    EXPECT_EQ(pScene->getChildByName("LayerSmeltView")->getLocalZOrder(), 0);
    // No frame has run yet, so the home view is not open either.
    EXPECT_TRUE(shownViews().empty());
}

TEST_F(SceneMainTest, TheSceneUnregistersWhenItGoes) {
    SceneMain* pScene = SceneMain::create();
    ASSERT_NE(pScene, nullptr);
    pScene->retain();
    // Pushed after the creation, which empties the list itself, so the empty list at the end can
    // only come from the scene's removal.
    TouchPriority::getInstance()->pushPopName("LayerOpen");
    pScene->release();
    // The release only undoes the retain above. The last reference belongs to the autorelease
    // pool, which lets go of it when the frame ends.
    stepFrames(1);
    EXPECT_EQ(Root::getInstance()->getSceneMain(), nullptr);
    EXPECT_TRUE(TouchPriority::getInstance()->isPopNameEmpty());
}

TEST_F(SceneMainTest, TheLookupSearchesTheWholeTreeAndForgetsClosedScreens) {
    SceneMain* pScene = runMainScene();
    EXPECT_EQ(pScene->getChildByName("SceneMain"), pScene);
    EXPECT_EQ(pScene->getChildByName("NoSuchScreen"), nullptr);

    // A screen opened inside a main view (below the bar) and one opened on the scene.
    engine::Node* pInner = engine::Node::create();
    pInner->setName("LayerInner");
    // This puts the node several levels below the scene: inside a view, which itself lies in the
    // container. A search of direct children would miss it.
    pScene->getChildByName("LayerInstanceView")->addChild(pInner);
    engine::Node* pTop = engine::Node::create();
    pTop->setName("LayerTop");
    pScene->addChild(pTop);
    EXPECT_EQ(pScene->getChildByName("LayerInner"), pInner);
    EXPECT_EQ(pScene->getChildByName("LayerTop"), pTop);

    // A direct child wins over a deeper node of the same name.
    engine::Node* pDeepTwin = engine::Node::create();
    pDeepTwin->setName("LayerTop");
    pInner->addChild(pDeepTwin);
    EXPECT_EQ(pScene->getChildByName("LayerTop"), pTop);

    // The twin named "LayerTop" hangs below pInner and goes with it. If only pTop were removed,
    // the lookup would rightly find the twin. The null results also show that the lookup keeps no
    // pointer to a node that has left the tree.
    pInner->removeFromParent();
    pTop->removeFromParent();
    EXPECT_EQ(pScene->getChildByName("LayerInner"), nullptr);
    EXPECT_EQ(pScene->getChildByName("LayerTop"), nullptr);
}

TEST_F(SceneMainTest, LoadingAViewShowsItAloneAndCreatesItOnce) {
    SceneMain* pScene = runMainScene();
    // Pairs of tab key and view name. The name does not always follow from the key
    // ("LayoutCrossFight" opens "LayerLadderList"), so a new view needs its own entry.
    const struct {
        const char* key;
        const char* layer;
    } views[] = {
        {"LayoutHome", "LayerHomeView"},
        {"LayoutPoker", "LayerPokerView"},
        {"LayoutInstance", "LayerInstanceView"},
        {"LayoutChallenge", "LayerChallengeView"},
        {"LayoutChallengeList", "LayerChallengeList"},
        {"LayoutChallengeWorldList", "LayerChallengeWorldList"},
        {"LayoutWorldBossView", "LayerWorldBossView"},
        {"LayoutCrossFight", "LayerLadderList"},
        {"LayoutSJ", "LayerSJView"},
        {"LayoutSmelt", "LayerSmeltView"},
    };
    // The first round creates the views that do not exist yet. The second must find them again, so
    // the count of each name stays at 1.
    for (int nRound = 0; nRound < 2; ++nRound) {
        for (const auto& v : views) {
            SCOPED_TRACE(testing::Message() << v.key << " round " << nRound);
            EXPECT_EQ(SceneMain::getLayerName(v.key), v.layer);
            ASSERT_TRUE(pScene->loadMainView(v.key, true));
            EXPECT_EQ(shownViews(), std::vector<std::string>{v.layer});
            EXPECT_EQ(countNamed(v.layer), 1);
            engine::Node* pView = pScene->getChildByName(v.layer);
            ASSERT_NE(pView, nullptr);
            EXPECT_EQ(pView->getLocalZOrder(), 0);
            // Hiding is not enough: the other main views also have to go behind, to z order -1,
            // while the shown one is at 0.
            for (engine::Node* pOther : childView()->getChildren()) {
                if (pOther != pView && pOther->getTag() == SceneMain::kMainViewTag) {
                    EXPECT_EQ(pOther->getLocalZOrder(), -1);
                }
            }
        }
    }
}

TEST_F(SceneMainTest, UnknownKeysHideEveryViewAndTheMapIsNeverMadeHere) {
    SceneMain* pScene = runMainScene();
    // Shows a view first, so that the unknown key has something to hide.
    ASSERT_TRUE(pScene->loadMainView("LayoutInstance", true));
    logs().clear();
    EXPECT_EQ(SceneMain::getLayerName("LayoutNothing"), "");
    // The call fails and still has an effect: the old view is hidden before the key turns out to
    // be unknown, so a caller that gets false is left with no view shown.
    EXPECT_FALSE(pScene->loadMainView("LayoutNothing", true));
    EXPECT_TRUE(logs().contains("error MainView[LayoutNothing]"));
    EXPECT_TRUE(shownViews().empty());

    // The map is found by name only: the main scene never makes it.
    EXPECT_EQ(SceneMain::getLayerName("LayerInstanceMap"), "LayerInstanceMap");
    // The name is known and maps to itself, but no such node exists and loadMainView does not
    // create one, so it fails at a later check than an unknown key does.
    EXPECT_FALSE(pScene->loadMainView("LayerInstanceMap", true));
    EXPECT_TRUE(logs().contains("CHECKF(childLayer)"));
}

TEST_F(SceneMainTest, TheSmeltingViewAlwaysComesBackOnItsMainTab) {
    SceneMain* pScene = runMainScene();
    auto* pSmelt = dynamic_cast<LayerSmeltView*>(pScene->getChildByName("LayerSmeltView"));
    ASSERT_NE(pSmelt, nullptr);
    // Moves away from the main tab first; otherwise the reset could not be seen.
    pSmelt->setShowType(SMELT_SHOW_TYPE_items);
    ASSERT_TRUE(pScene->loadMainView("LayoutSmelt", true));
    EXPECT_EQ(pSmelt->getShowType(), SMELT_SHOW_TYPE_main);
    // The tab was reset on the existing view, not by replacing it with a new one.
    EXPECT_EQ(pScene->getChildByName("LayerSmeltView"), pSmelt);
}

TEST_F(SceneMainTest, AForeignNodeUnderTheSmeltingNameIsRefused) {
    SceneMain* pScene = runMainScene();
    pScene->getChildByName("LayerSmeltView")->removeFromParent();
    engine::Node* pImpostor = engine::Node::create();
    pImpostor->setName("LayerSmeltView");
    // The lookup by name finds this plain node, but it is no LayerSmeltView, so loading stops at
    // the type check before the tab is reset.
    childView()->addChild(pImpostor);
    logs().clear();
    EXPECT_FALSE(pScene->loadMainView("LayoutSmelt", true));
    EXPECT_TRUE(logs().contains("CHECKF(pLayerSmeltView)"));
}

TEST_F(SceneMainTest, WithoutTheBarNoViewLoads) {
    SceneMain* pScene = runMainScene();
    pScene->removeChildByName("LayerMain");
    logs().clear();
    // The instance view exists already, yet it is not shown: loadMainView needs the bar even for a
    // view that it would not have to create.
    EXPECT_FALSE(pScene->loadMainView("LayoutInstance", true));
    EXPECT_TRUE(logs().contains("CHECKF(pLayerMain)"));
}

// Breaks reported to the main scene, at seconds after the first, and what each leads to.
TEST_F(SceneMainTest, ReconnectsFollowTheBreakCodeAndTheWindow) {
    SceneMain* pScene = runMainScene();
    LogicDataMgr* pLogic = LogicDataMgr::getInstance();
    // All break times are offsets from this moment, which also becomes the start of the first
    // window.
    const int64_t i64StartMs = clock().utcMs();
    const std::string strReconnecting = ReadConfigText(84);
    // Codes 0 and 10 ask for a reconnect and count as an attempt; 3 and 1 do neither. Five
    // attempts fit into one window. It opens at second 0, so the breaks at 180 still belong to it:
    // the first is attempt five and the next two are refused. At 181 more than 180 s have passed,
    // so a new window opens with a count of 1.
    struct Case {
        int64_t nSecond;
        int64_t nCode;
        bool bReconnects;
        int64_t nAttempts;  // afterwards
    } cases[] = {
        {0, 0, true, 1},    {10, 10, true, 2},  {20, 3, false, 2},  {25, 1, false, 2},
        {30, 0, true, 3},   {40, 10, true, 4},  {180, 0, true, 5},  // exactly 180 s: the same window
        {180, 0, false, 5}, {180, 10, false, 5},
        {181, 0, true, 1},  // a new window
    };
    // The rows build on each other, as the count and the window start carry over, so their order
    // matters.
    for (const Case& c : cases) {
        // What the break before showed goes away first.
        for (engine::Node* pChild : std::vector<engine::Node*>(pScene->getChildren()))
            if (dynamic_cast<LayerHint*>(pChild)) pChild->removeFromParent();
        LayerWaitting::clearWaitting(pScene);
        SCOPED_TRACE(testing::Message() << "break at " << c.nSecond << " s, code " << c.nCode);
        // The clock moves without frames: the 3 s step is looked at on its own below.
        clock().setUtcMs(i64StartMs + c.nSecond * 1000);
        pLogic->SetMemoryDataAttr(9, c.nCode);
        // Set for every row, so that a flag cleared by OnConnectBreak can be told from one it left
        // alone.
        pLogic->SetMemoryDataAttr(10, 1);
        pScene->OnConnectBreak();
        EXPECT_EQ(pLogic->GetMemoryDataAttr(11), c.nAttempts);
        EXPECT_EQ(LayerWaitting::isWaitting(pScene), c.bReconnects);
        if (c.bReconnects) {
            // The whole list is compared, so a second hint for the same break would fail too.
            EXPECT_EQ(hints(), std::vector<std::string>{strReconnecting});
            EXPECT_EQ(pLogic->GetMemoryDataAttr(10), 1);
        } else {
            // Two kinds of break end here. Code 0 at 180 s would reconnect but is past the limit,
            // so the flag becomes 0; code 3 at 20 s never asks for a reconnect, so it stays 1.
            EXPECT_TRUE(hints().empty());
            // Past the fifth attempt the flag is cleared; other codes leave it alone.
            EXPECT_EQ(pLogic->GetMemoryDataAttr(10), Root::isNeedReconnectBreakCode(c.nCode) ? 0 : 1);
        }
    }
    // The window start is kept in seconds and moves only when a new window opens, here by the last
    // row.
    EXPECT_EQ(pLogic->GetMemoryDataAttr(12), i64StartMs / 1000 + 181);
}

TEST_F(SceneMainTest, AReconnectThatCannotConnectEndsOnTheLoginScene) {
    SceneMain* pScene = runMainScene();
    LogicDataMgr* pLogic = LogicDataMgr::getInstance();
    pLogic->SetMemoryStringAttr(4, "");  // no address: the link is refused at once
    pLogic->SetMemoryDataAttr(1, 0);
    // Code 0 is one that reconnects, so the failure below comes from the missing address and not
    // from the break code.
    pLogic->SetMemoryDataAttr(9, 0);
    pScene->OnConnectBreak();
    advance(2900);
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), pScene) << "nothing before 3 s";
    EXPECT_EQ(Root::getInstance()->getSceneLogin(), nullptr);
    // Brings the total to 3100 ms, just past the 3 s step. The attempt then fails at once and the
    // login scene takes over.
    advance(200);
    engine::Scene* pRunning = engine::Director::getInstance()->getRunningScene();
    ASSERT_NE(Root::getInstance()->getSceneLogin(), nullptr);
    EXPECT_EQ(pRunning, Root::getInstance()->getSceneLogin());
    // The failed attempt also clears the flag and leaves the status at 0, so nothing of the
    // reconnect is still pending on the login scene.
    EXPECT_EQ(pLogic->GetMemoryDataAttr(10), 0);
    EXPECT_EQ(pLogic->getConnectStatus(), 0);
    const std::vector<std::string> vecHint = hints();
    ASSERT_FALSE(vecHint.empty());
    // Text 73 is the last hint shown, so the player sees the failure and not the earlier message
    // about reconnecting.
    EXPECT_EQ(vecHint.back(), ReadConfigText(73));
}

}  // namespace
