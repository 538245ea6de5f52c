// The hold of a paid request: one request at a time, freed by the answer, a link break or a
// time-out that tells the player.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/ConstTable/TableWorld.h"
#include "Common/AddHint.h"
#include "ConstTable/ConstTableMgr.h"
#include "Global/RequestHold.h"
#include "Network/NetMsg.h"
#include "Network/NetworkServe.h"
#include "app/Director.h"
#include "scene/Scene.h"

namespace {

// Loads the sample tables and runs an empty scene, because a time-out takes its wording from the
// config texts and shows it as a hint in the running scene.
class RequestHoldTest : public testing_support::TableWorld {
protected:
    void SetUp() override {
        TableWorld::SetUp();
        engine::FileUtils::getInstance()->addSearchPath(CORVELLINE_RESOURCES_DIR "/ui/");
        installSampleArchives();
        ASSERT_TRUE(ConstTableMgr::getInstance()->Init());
        engine::Director::getInstance()->runWithScene(engine::Scene::create());
        stepFrames(1);
    }

    // Looks only at direct children of the running scene; the cast skips nodes that are not hints.
    static std::vector<std::string> hints() {
        std::vector<std::string> vecText;
        engine::Scene* pScene = engine::Director::getInstance()->getRunningScene();
        for (engine::Node* pChild : pScene->getChildren())
            if (auto* pHint = dynamic_cast<LayerHint*>(pChild)) vecText.push_back(pHint->getHintText());
        return vecText;
    }
};

TEST_F(RequestHoldTest, OneRequestAtATimeUntilTheAnswer) {
    RequestHold hold;
    EXPECT_FALSE(hold.isHeld());
    EXPECT_TRUE(hold.take());
    EXPECT_TRUE(hold.isHeld());
    EXPECT_FALSE(hold.take());
    // Waiting 5000 does not free a default hold, so its limit is longer than that.
    advance(5000);
    EXPECT_FALSE(hold.take());
    hold.release();
    EXPECT_FALSE(hold.isHeld());
    EXPECT_TRUE(hold.take());
    EXPECT_TRUE(hints().empty());
}

TEST_F(RequestHoldTest, ALinkBreakFreesItWithoutAHint) {
    RequestHold hold;
    ASSERT_TRUE(hold.take());
    // Nothing calls release here: the hold has to notice the closed link of the shared service by
    // itself.
    NetworkServe::getInstance()->onClosed();
    EXPECT_FALSE(hold.isHeld());
    EXPECT_TRUE(hold.take());
    EXPECT_TRUE(hints().empty());
}

TEST_F(RequestHoldTest, ATimeOutFreesItAndTellsThePlayerOnce) {
    RequestHold hold(2000);
    ASSERT_TRUE(hold.take());
    advance(1900);
    EXPECT_TRUE(hold.isHeld());
    // 1900 + 200 = 2100 passes the limit of 2000.
    advance(200);
    EXPECT_FALSE(hold.isHeld());
    // The repeated query must not produce a second hint; the one-element comparison below would
    // catch it.
    EXPECT_FALSE(hold.isHeld());
    stepFrames(1);
    EXPECT_EQ(hints(), std::vector<std::string>{ConstTableMgr::getInstance()->GetConfigText(18)});
}

TEST_F(RequestHoldTest, ARefusedSendLeavesItFree) {
    // No link: the network service refuses the message, so nothing is out.
    RequestHold hold;
    CNetMsg msg;
    // A failed send must not leave the hold taken, or the player could not try again until the
    // time-out.
    EXPECT_FALSE(hold.send(msg));
    EXPECT_FALSE(hold.isHeld());
}

}  // namespace
