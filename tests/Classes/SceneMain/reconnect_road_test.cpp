// The reconnect of the main scene against the scripted game server: a cut link is opened again
// after 3 s and the whole login runs again with the player kept on the same main scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Classes/Network/LoginWorld.h"
#include "Common/LayerWaitting.h"
#include "Mgr/GuideMgr.h"
#include "SceneMain/SceneMain.h"

namespace {

using testing_support::LoginWorld;

// A fixed server time. The scripted player hands it out through fnNow, so the login script answers
// with the same time on every run.
constexpr uint32_t kServerNow = 1907755200u;

// Each test begins with logIn, then breaks the link or taps a button and watches two sides: the
// server's counters (linkCount, sent) and the client's attributes and running scene. Of the memory
// attributes used here, 1 holds the port, 10 the reconnect flag, 11 the attempts made and 12 the
// start of their window in seconds.
class ReconnectRoadTest : public LoginWorld {
protected:
    // Logs in through the default script and returns the main scene it ends on.
    SceneMain* logIn() {
        gameserver::DefaultPlayer player;
        player.fnNow = [] { return kServerNow; };
        gameserver::installDefaultScript(server(), player);
        runLoginScene();
        // Checks with EXPECT_ because an ASSERT_ cannot be used in a function that returns a
        // value. A failed login therefore goes on to the return, and the caller has to test the
        // pointer.
        EXPECT_TRUE(startLogin(2, "ann", "pw"));
        EXPECT_TRUE(runUntil([&] { return loggedIn(); }));
        // The address of the game server, as the login scene keeps it once connected.
        logic()->SetMemoryStringAttr(4, "127.0.0.1");
        // The reconnect dials the saved port, so it must be the scripted server's own port before
        // a test cuts the link. One test below overwrites it to make the attempt fail.
        logic()->SetMemoryDataAttr(1, server().port());
        return Root::getInstance()->getSceneMain();
    }
    // The status and the scene are both needed. During a reconnect the main scene keeps running,
    // so only the status tells that the login is complete; during the first login it is the
    // running scene that shows the change from the login scene.
    bool loggedIn() {
        SceneMain* pMain = Root::getInstance()->getSceneMain();
        return logic()->getConnectStatus() == 5 && pMain && engine::Director::getInstance()->getRunningScene() == pMain;
    }
    // Cuts the link from the server's side and runs frames until the client has handled it.
    void cutLink() {
        // An ASSERT_ that fails here leaves only this helper, not the test that called it. The two
        // frames after the status has dropped to 0 give the scene time to react to the break.
        ASSERT_TRUE(server().push({gameserver::close()}));
        ASSERT_TRUE(runUntil([&] { return logic()->getConnectStatus() == 0; }));
        stepFrames(2);
    }
    // Compares with the configured text of that number, so a change of wording does not break the
    // tests.
    static bool hasHint(engine::Scene* pScene, int nText) {
        const std::vector<std::string> vecHint = hints(pScene);
        return std::find(vecHint.begin(), vecHint.end(), ReadConfigText(nText)) != vecHint.end();
    }
};

TEST_F(ReconnectRoadTest, ACutLinkIsOpenedAgainAfterThreeSecondsAndTheLoginRunsAgain) {
    SceneMain* pMain = logIn();
    ASSERT_NE(pMain, nullptr);
    // Both counters already hold the first login, so the checks below compare with these starting
    // values and not with fixed numbers.
    const int nLinks = server().linkCount();
    const size_t nFinished = sent(5001, 2).size();

    cutLink();
    EXPECT_TRUE(hasHint(pMain, 84));
    EXPECT_TRUE(LayerWaitting::isWaitting(pMain));
    // cutLink has already run some frames since the break, so 2700 ms more keeps a margin below
    // the 3 s limit.
    advance(2700);
    EXPECT_EQ(server().linkCount(), nLinks) << "no new link before 3 s";

    // The additional 5001 frame proves that the login ran again, and loggedIn that it reached its
    // end.
    ASSERT_TRUE(runUntil([&] { return sent(5001, 2).size() > nFinished && loggedIn(); }));
    EXPECT_EQ(server().linkCount(), nLinks + 1);
    EXPECT_EQ(Root::getInstance()->getSceneMain(), pMain) << "the same main scene stays";
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), pMain);
    EXPECT_EQ(logic()->GetMemoryDataAttr(10), 0);
    EXPECT_TRUE(hasHint(pMain, 85));
    EXPECT_FALSE(LayerWaitting::isWaitting(pMain));
    // One 1001 from the first login and one from the second: the reconnect repeats the login from
    // its start instead of resuming it.
    EXPECT_EQ(sent(1001).size(), 2u);
    EXPECT_TRUE(server().errors().empty());
}

TEST_F(ReconnectRoadTest, TheEndOfLoginShowsTheHomeViewWithTheHomeTabLit) {
    SceneMain* pMain = logIn();
    ASSERT_NE(pMain, nullptr);
    stepFrames(2);
    engine::Node* pHome = pMain->getChildByName("LayerHomeView");
    ASSERT_NE(pHome, nullptr);
    EXPECT_TRUE(pHome->isVisible());
    EXPECT_EQ(pHome->getLocalZOrder(), 0);
    for (const char* pszHidden : {"LayerInstanceView", "LayerSmeltView"}) {
        engine::Node* pView = pMain->getChildByName(pszHidden);
        ASSERT_NE(pView, nullptr) << pszHidden;
        EXPECT_FALSE(pView->isVisible()) << pszHidden;
    }
    EXPECT_TRUE(pMain->getChildByName("LayoutHome")->getChildByName("ImageViewLight")->isVisible());
}

TEST_F(ReconnectRoadTest, TheBlackMarketButtonAsksTheServerAndOpensNothingYet) {
    SceneMain* pMain = logIn();
    ASSERT_NE(pMain, nullptr);
    stepFrames(2);
    GuideMgr::getInstance()->closeGuide(0);
    engine::Node* pButton = pMain->getChildByName("ImageViewBlack");
    ASSERT_NE(pButton, nullptr);
    // The answer is held back until the screen has been seen waiting for it.
    server().holdNext(5110, 2);
    testing_support::tap(pButton);
    ASSERT_TRUE(runUntil([&] { return !sent(5110).empty(); }));
    // The request is out but its answer is held, so these extra frames would reveal a second
    // request or a pop-up that opens too early.
    stepFrames(5);
    const std::vector<gameserver::ClientFrame> vecShop = sent(5110);
    ASSERT_EQ(vecShop.size(), 1u);
    EXPECT_EQ(vecShop[0].body, (std::vector<uint8_t>{2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0})) << "action 2, zeros";
    EXPECT_EQ(pMain->getChildByName("LayerShopBlack"), nullptr) << "the pop-up waits for the answer";
    ASSERT_TRUE(server().releaseHeld());
    EXPECT_TRUE(runUntil([&] { return pMain->getChildByName("LayerShopBlack") != nullptr; })) << "and opens with it";
}

TEST_F(ReconnectRoadTest, AKickWithReasonThreeReturnsToTheLoginScene) {
    SceneMain* pMain = logIn();
    ASSERT_NE(pMain, nullptr);
    const int nLinks = server().linkCount();
    // 1005: reason 3, parameter 0; then the server ends the link.
    ASSERT_TRUE(server().push({gameserver::frame(1005, {3, 0, 0, 0, 0, 0, 0, 0}), gameserver::close()}));
    // The kick frame and the close went out in one push, in that order, so the client knows the
    // reason before it sees the break. A close alone, as in cutLink, would start a reconnect and
    // keep the main scene.
    ASSERT_TRUE(runUntil([&] { return Root::getInstance()->getSceneMain() == nullptr; }));
    engine::Scene* pRunning = engine::Director::getInstance()->getRunningScene();
    ASSERT_NE(Root::getInstance()->getSceneLogin(), nullptr);
    EXPECT_EQ(pRunning, Root::getInstance()->getSceneLogin());
    EXPECT_TRUE(hasHint(pRunning, 13)) << "the kick's own text";
    // Goes well past the 3 s wait, so a reconnect that was still pending would have opened its
    // link by now.
    advance(5000);
    EXPECT_EQ(server().linkCount(), nLinks) << "no reconnect after a kick";
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), Root::getInstance()->getSceneLogin());
}

TEST_F(ReconnectRoadTest, ABreakPastFiveInTheWindowStaysWithoutALink) {
    SceneMain* pMain = logIn();
    ASSERT_NE(pMain, nullptr);
    // Five attempts were made in the window that began a minute ago.
    logic()->SetMemoryDataAttr(11, 5);
    // The attribute is in seconds and the clock in milliseconds, hence the division. A start 60 s
    // ago lies inside the 180 s window, so the five attempts still count and a sixth is refused.
    logic()->SetMemoryDataAttr(12, clock().utcMs() / 1000 - 60);
    const int nLinks = server().linkCount();

    cutLink();
    advance(5000);
    EXPECT_EQ(server().linkCount(), nLinks);
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), pMain);
    EXPECT_EQ(logic()->getConnectStatus(), 0);
    EXPECT_EQ(logic()->GetMemoryDataAttr(10), 0);
    // A refused attempt shows neither the reconnect text nor the waiting layer, so the player is
    // not left waiting for a link that will not come.
    EXPECT_FALSE(hasHint(pMain, 84));
    EXPECT_FALSE(LayerWaitting::isWaitting(pMain));
}

TEST_F(ReconnectRoadTest, AReconnectToAServerThatIsGoneEndsOnTheLoginScene) {
    SceneMain* pMain = logIn();
    ASSERT_NE(pMain, nullptr);
    logic()->SetMemoryDataAttr(1, 1);  // nothing listens there

    cutLink();
    // The main scene outlives the break and the 3 s wait. It goes only when the attempt on the
    // changed port fails, which is what this waits for.
    ASSERT_TRUE(runUntil([&] { return Root::getInstance()->getSceneMain() == nullptr; }));
    engine::Scene* pRunning = engine::Director::getInstance()->getRunningScene();
    ASSERT_NE(Root::getInstance()->getSceneLogin(), nullptr);
    EXPECT_EQ(pRunning, Root::getInstance()->getSceneLogin());
    EXPECT_TRUE(hasHint(pRunning, 73));
    // The flag is cleared after a failed attempt as well as after a successful one.
    EXPECT_EQ(logic()->GetMemoryDataAttr(10), 0);
}

}  // namespace
