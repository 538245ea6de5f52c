/*
 * Drives the Root singleton through frames of a test world and checks timers, queued clicks, the
 * touch lock, broken links, the red packet text and the scene slots. RootTest starts Root in
 * SetUp. Most tests then put state in, as a click, link attributes or a moved clock, and run
 * frames before they look at the result. Breaks told to the main scene are counted in one variable
 * that SetUp sets back to zero. The colour test has its own fixture because it must empty the
 * effects before Root starts.
 */
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "Global/CreateHelper.h"
#include "Mgr/LogicDataMgr.h"
#include "Root.h"
#include "SceneBattle/SceneBattle.h"
#include "SceneLogin/SceneLogin.h"
#include "SceneMain/SceneMain.h"
#include "Spine/ShaderEffect.h"
#include "Spine/SpineModel.h"
#include "app/Director.h"
#include "app/Scheduler.h"
#include "input/EventDispatcher.h"
#include "render/Renderer.h"
#include "render/SdlRenderer.h"
#include "support/GameWorld.h"

using namespace engine;
using testing_support::find;

namespace {

// Kept outside the scene so that the count can still be read after a kick has replaced the main
// scene.
int g_mainBreaks = 0;

// A main scene that counts the breaks it is told about.
class CountingSceneMain : public SceneMain {
public:
    static CountingSceneMain* create() { return CreateAutoreleased<CountingSceneMain>(); }
    // The base version is not called, so its own answer to a break plays no part in these tests.
    void OnConnectBreak() override { ++g_mainBreaks; }
};

class RootTest : public testing_support::GameWorld {
protected:
    void SetUp() override {
        GameWorld::SetUp();
        g_mainBreaks = 0;
        // A fatal failure in SetUp makes the framework skip the test body, so no test runs on a
        // Root that did not start.
        ASSERT_TRUE(Root::getInstance()->init());
    }

    // Listens to every touch at the fixed priority below the guard and records where it began.
    void recordTouches() {
        auto* l = EventListenerTouchOneByOne::create();
        l->onTouchBegan = [this](Touch* t, Event*) {
            m_touches.push_back(t->getLocation());
            return true;
        };
        Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(l, -200);
    }

    // Only stores the state of a broken link: nothing reacts until frames run. Attribute 2 is the
    // flag that Root sets back to 0 once it has dealt with the break.
    void breakLink(int64_t reason, const std::string& kickText) {
        LogicDataMgr* logic = LogicDataMgr::getInstance();
        logic->SetMemoryDataAttr(2, 1);
        logic->SetMemoryDataAttr(9, reason);
        logic->SetMemoryStringAttr(5, kickText);
    }

    std::vector<Vec2> m_touches;
};

// The colour effects come with the start: a model asked to be black and white is drawn so, not
// only marked.
class RootEffectsTest : public testing_support::GameWorld {};

TEST_F(RootEffectsTest, AGreyedModelIsDrawnGrey) {
    // Effects left by an earlier test in the same process would otherwise hide an init that fails
    // to load them.
    ColorEffects::clear();  // as at the program's start
    ASSERT_TRUE(Root::getInstance()->init());
    std::unique_ptr<SdlRenderer> pRenderer = SdlRenderer::create(540, 960, Size(1080, 1920));
    ASSERT_NE(pRenderer, nullptr);
    // Drawn pixels of the card figure, and how many of them are coloured (not grey).
    auto draw = [&](MY_SHADER_EFFECT eEffect, size_t* pColoured) {
        SpineModel* pModel = SpineModel::createWithPokerType(2001);
        EXPECT_NE(pModel, nullptr);
        // ASSERT cannot be used in a lambda that returns a value. The 0 returned here makes the
        // caller's own ASSERT_GT stop the test.
        if (!pModel) return size_t(0);
        pModel->setShaderEffect(eEffect);
        pModel->setPosition(Vec2(200, 60));
        // The target starts fully transparent, so a pixel with alpha 0 is one the model did not
        // draw.
        pRenderer->beginTarget(400, 400, Color4B(0, 0, 0, 0));
        pModel->visit(pRenderer.get(), AffineTransform::IDENTITY);
        const std::vector<uint8_t> vecPixels = pRenderer->endTarget();
        size_t nDrawn = 0;
        *pColoured = 0;
        for (size_t i = 0; i + 3 < vecPixels.size(); i += 4) {
            if (vecPixels[i + 3] == 0) continue;
            ++nDrawn;
            const int r = vecPixels[i], g = vecPixels[i + 1], b = vecPixels[i + 2];
            // A difference of 2 is allowed for rounding: 120, 121, 119 counts as grey, while 120,
            // 123, 123 differs by 3 and counts as coloured.
            if (std::abs(r - g) > 2 || std::abs(g - b) > 2) ++*pColoured;
        }
        return nDrawn;
    };
    size_t nColoured = 0;
    ASSERT_GT(draw(MY_SHADER_EFFECT_NONE, &nColoured), 100u);
    EXPECT_GT(nColoured, 100u) << "the figure has colours of its own";
    // Without a minimum of drawn pixels, an empty picture would also have no coloured ones and
    // pass.
    ASSERT_GT(draw(MY_SHADER_EFFECT_BLACK_AND_WHITE, &nColoured), 100u);
    EXPECT_EQ(nColoured, 0u) << "black and white";
}

TEST_F(RootTest, TimersAreScheduledUnderTheirKeys) {
    Scheduler* s = Director::getInstance()->getScheduler();
    for (const char* key : {"Root::onTimerFastest", "Root::onTimerSecond", "Root::onTimerMinute"})
        EXPECT_TRUE(s->isScheduled(key, Root::getInstance())) << key;
}

TEST_F(RootTest, OneClientEventPerFrameAtFlippedDesignCoordinates) {
    recordTouches();
    Root::getInstance()->pushClickEvent(540, 0);
    // Y is flipped over the height of 1920: (540, 0) arrives as (540, 1920) and this click as
    // (100, 0). It waits one frame longer because the clicks leave the queue in order, one per
    // frame.
    Root::getInstance()->pushClickEvent(100, 1920);
    stepFrames(1);
    ASSERT_EQ(m_touches.size(), 1u);
    EXPECT_EQ(m_touches[0], Vec2(540, 1920));
    stepFrames(1);
    ASSERT_EQ(m_touches.size(), 2u);
    EXPECT_EQ(m_touches[1], Vec2(100, 0));
    // Further frames must not deliver a click twice.
    stepFrames(3);
    EXPECT_EQ(m_touches.size(), 2u);
}

TEST_F(RootTest, EventsWaitWhileTheDispatcherIsDisabled) {
    recordTouches();
    Root::getInstance()->pushClickEvent(1, 1);
    Director::getInstance()->getEventDispatcher()->setEnabled(false);
    stepFrames(3);
    // The count tells a click that is held back from one that was taken out and lost.
    EXPECT_EQ(Root::getInstance()->getEventCount(), 1u);
    Director::getInstance()->getEventDispatcher()->setEnabled(true);
    stepFrames(1);
    EXPECT_EQ(Root::getInstance()->getEventCount(), 0u);
    EXPECT_EQ(m_touches.size(), 1u);
}

TEST_F(RootTest, TouchComesBackStrictlyAfterFiveSeconds) {
    Root* root = Root::getInstance();
    root->setCanTouch(false);
    // The clock is moved by hand and a single frame run, so that Root sees exactly 5000 ms and
    // then 5001.
    clock().advance(5000);
    Director::getInstance()->mainLoop(kFrame);
    EXPECT_FALSE(root->getCanTouch()) << "at exactly T + 5000 ms touch stays off";
    clock().advance(1);
    Director::getInstance()->mainLoop(kFrame);
    EXPECT_TRUE(root->getCanTouch());
}

TEST_F(RootTest, TouchComesBackEvenWhenTheWallClockIsSetBack) {
    Root* root = Root::getInstance();
    root->setCanTouch(false);
    // One hour back is 3,600,000 ms. Measured by wall time, the elapsed time would be negative
    // after the 5100 ms and touch would stay off.
    clock().setUtcMs(clock().utcMs() - 3600 * 1000);
    advance(5100);
    EXPECT_TRUE(root->getCanTouch());
}

TEST_F(RootTest, BreakThatMayReconnectShowsTheKickTextAndKeepsTheMainScene) {
    CountingSceneMain* main = CountingSceneMain::create();
    Director::getInstance()->runWithScene(main);
    stepFrames(1);
    breakLink(10, "link lost");
    stepFrames(2);
    EXPECT_EQ(Director::getInstance()->getRunningScene(), main);
    EXPECT_NE(main->getChildByName("LayerHint"), nullptr);
    EXPECT_EQ(g_mainBreaks, 1);
    EXPECT_TRUE(logs().contains("\"Root::OnConnectBreak\""));
    // With the flag left at 1, a later frame could report the same break again.
    EXPECT_EQ(LogicDataMgr::getInstance()->GetMemoryDataAttr(2), 0);
}

TEST_F(RootTest, KickWithoutLoginSceneShowsTheTextOnANewLoginScene) {
    CountingSceneMain* main = CountingSceneMain::create();
    Director::getInstance()->runWithScene(main);
    stepFrames(1);
    breakLink(3, "kicked");
    stepFrames(2);
    Scene* running = Director::getInstance()->getRunningScene();
    ASSERT_NE(running, nullptr);
    EXPECT_EQ(running->getName(), "SceneLogin");
    // The slot must hold the very scene that runs, not a second login scene.
    EXPECT_EQ(static_cast<Scene*>(Root::getInstance()->getSceneLogin()), running);
    EXPECT_NE(running->getChildByName("LayerHint"), nullptr);
    EXPECT_EQ(g_mainBreaks, 1);
}

TEST_F(RootTest, BreakWithoutKickTextShowsNothingAndCreatesNoScene) {
    CountingSceneMain* main = CountingSceneMain::create();
    Director::getInstance()->runWithScene(main);
    stepFrames(1);
    // Same reason as the kick test above: only the empty text keeps the login scene from being
    // made, and the main scene is still told.
    breakLink(3, "");
    stepFrames(2);
    EXPECT_EQ(Director::getInstance()->getRunningScene(), main);
    EXPECT_EQ(main->getChildByName("LayerHint"), nullptr);
    EXPECT_EQ(Root::getInstance()->getSceneLogin(), nullptr);
    EXPECT_EQ(g_mainBreaks, 1);
}

TEST_F(RootTest, KickDuringABattleLeavesTheNewLoginSceneRunning) {
    Director::getInstance()->runWithScene(CountingSceneMain::create());
    stepFrames(1);
    SceneBattle* battle = SceneBattle::create();
    ASSERT_NE(battle, nullptr);
    Director::getInstance()->pushScene(battle);
    stepFrames(1);
    ASSERT_EQ(Root::getInstance()->getRunningSceneType(), SCENE_TYPE_BATTLE);
    breakLink(3, "kicked");
    stepFrames(2);
    // A break can also close the battle by itself, and that must not take the new login scene away
    // with it.
    EXPECT_EQ(Root::getInstance()->getRunningSceneType(), SCENE_TYPE_LOGIN);
    EXPECT_EQ(Root::getInstance()->getSceneBattle(), nullptr) << "the battle scene was destroyed";
}

TEST_F(RootTest, BattleSceneClosesOnABreakThatMayReconnect) {
    Director::getInstance()->runWithScene(CountingSceneMain::create());
    stepFrames(1);
    Director::getInstance()->pushScene(SceneBattle::create());
    stepFrames(1);
    breakLink(0, "");
    stepFrames(2);
    // The battle was pushed over the main scene, so closing it brings that scene back.
    EXPECT_EQ(Root::getInstance()->getRunningSceneType(), SCENE_TYPE_MAIN);
    EXPECT_EQ(Root::getInstance()->getSceneBattle(), nullptr);
}

TEST_F(RootTest, RedPacketWithDelayZeroDoesNothingAndLeavesTheOnceFlag) {
    Root* root = Root::getInstance();
    Scheduler* s = Director::getInstance()->getScheduler();
    // A zero delay returns before the once flag is set, which is why "second" can still act.
    root->RedPackage(0, "first");
    EXPECT_FALSE(s->isScheduled("RedPackage", root));
    EXPECT_EQ(root->getRedPackageText(), "");
    root->RedPackage(2, "second");
    EXPECT_TRUE(s->isScheduled("RedPackage", root));
    EXPECT_EQ(root->getRedPackageText(), "second");
    root->RedPackage(2, "third");
    EXPECT_EQ(root->getRedPackageText(), "second") << "acts only once per process";
    advance(2100);
    EXPECT_FALSE(s->isScheduled("RedPackage", root));
    // The flag is already used up here, so the null text is caught even when the call would do
    // nothing more.
    root->RedPackage(1, nullptr);
    EXPECT_TRUE(logs().contains("CHECK(pszText)"));
}

TEST_F(RootTest, ScenesRegisterThemselvesAndClearTheirSlotWhenDestroyed) {
    SceneLogin* login = SceneLogin::create();
    ASSERT_NE(login, nullptr);
    EXPECT_EQ(Root::getInstance()->getSceneLogin(), login);
    EXPECT_NE(login->getChildByName("LayerHeadOffPlayPopMode"), nullptr);
    stepFrames(1);  // not retained by anyone: gone at the end of the frame
    // The slot must not keep a pointer to the destroyed scene.
    EXPECT_EQ(Root::getInstance()->getSceneLogin(), nullptr);
}

}  // namespace
