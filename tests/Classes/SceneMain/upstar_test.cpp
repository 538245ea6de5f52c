// The star-up pop-up: its tabs and their fall-backs, the star-up effect before the request, the
// breakthrough proposal and its accept, and grow fruits at their maximum.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Classes/Mgr/PokerWorld.h"
#include "Global/UIHelper.h"
#include "Mgr/MoneyMgr.h"
#include "Mgr/Poker.h"
#include "Mgr/PokerMgr.h"
#include "Network/NetMsg.h"
#include "Root.h"
#include "SceneMain/SceneMain.h"
#include "SceneMain/Strengthen/LayerPokerUpStar.h"
#include "app/Director.h"
#include "input/EventDispatcher.h"
#include "ui/UI.h"

namespace {

using testing_support::PokerWorld;

// The fixture drives the layer straight through its methods and feeds it server answers built by
// hand, so no connection is needed: open puts a layer on the scene, shown and effect read its
// nodes, reply stands in for the server.
class UpStarTest : public PokerWorld {
protected:
    // Reuses the running main scene if there is one, so a test may open several layers in turn.
    // The pointer is null when the layer refuses the card, hence the ASSERT_NE in the callers. The
    // 20 frames give the layer time to settle before it is inspected.
    LayerPokerUpStar* open(int64_t idPoker, POKER_UP_STAR_TAB eTab) {
        SceneMain* pScene = Root::getInstance()->getSceneMain() ? Root::getInstance()->getSceneMain() : runMainScene();
        LayerPokerUpStar* pLayer = LayerPokerUpStar::createWithPoker(idPoker, eTab);
        if (pLayer) pScene->addChild(pLayer);
        stepFrames(20);
        return pLayer;
    }
    static bool shown(engine::Node* pRoot, const std::string& strName) {
        engine::Node* pNode = UIHelper::seekNodeByName(pRoot, strName);
        return pNode && pNode->isVisible();
    }
    // Gives the colour effect of an image, or -1 when the node is missing or is not an ImageView,
    // which keeps that case apart from the 1 that marks a greyed button.
    static int effect(engine::Node* pRoot, const std::string& strName) {
        auto* pImage = dynamic_cast<engine::ui::ImageView*>(UIHelper::seekNodeByName(pRoot, strName));
        return pImage ? pImage->getColorEffect() : -1;
    }
    // Lays out a 56-byte body of message 5201 and processes it at once, without waiting for a
    // frame. Byte 0 takes the low byte of the action, so actions above 255 don't fit; the rest
    // stays zero.
    static void reply(int16_t sAction, int64_t idPoker, int64_t i64Data) {
        std::vector<uint8_t> vecBody(56, 0);
        vecBody[0] = static_cast<uint8_t>(sAction);
        // Both 64-bit values go in lowest byte first, the card id at bytes 4 to 11 and the data at
        // 12 to 19. Card 1 gives a 1 at byte 4 and zeros up to byte 11.
        for (int i = 0; i < 8; ++i) vecBody[4 + i] = static_cast<uint8_t>(idPoker >> (8 * i));
        for (int i = 0; i < 8; ++i) vecBody[12 + i] = static_cast<uint8_t>(i64Data >> (8 * i));
        std::unique_ptr<CNetMsg> pMsg(CNetMsg::CreateMsg(56, 5201, reinterpret_cast<const char*>(vecBody.data())));
        ASSERT_NE(pMsg, nullptr);
        pMsg->Process();
    }
};

TEST_F(UpStarTest, TabsFallBackToWhatTheCardAllows) {
    add(card(9, 99, 10, 1));
    LayerPokerUpStar* pLeader = open(9, POKER_UP_STAR_TAB_breakthrough);
    ASSERT_NE(pLeader, nullptr);
    EXPECT_EQ(pLeader->getTab(), POKER_UP_STAR_TAB_up_star) << "no breakthrough for the leader card";
    EXPECT_FALSE(shown(pLeader, "LayoutBreakthoughBtn"));

    add(card(1, 1001, 25, 2));  // the Footman's top star is 2
    LayerPokerUpStar* pTop = open(1, POKER_UP_STAR_TAB_up_star);
    ASSERT_NE(pTop, nullptr);
    EXPECT_EQ(pTop->getTab(), POKER_UP_STAR_TAB_up_star_complete);
    // The search starts inside the completed layout, so a node of the same name elsewhere in the
    // layer can't answer for it.
    EXPECT_TRUE(shown(UIHelper::seekNodeByName(pTop, "LayoutUpStarCompleted"), "TextCannotBreakthough"));
    EXPECT_EQ(LayerPokerUpStar::createWithPoker(0, POKER_UP_STAR_TAB_up_star), nullptr);
}

TEST_F(UpStarTest, AStarUpWithoutStatuesShowsItsHintAndPlaysNothing) {
    add(card(1, 2001, 25, 2));
    MoneyMgr::getInstance()->updateMoneyData(501, 100000000, 0, 0, 0);
    LayerPokerUpStar* pLayer = open(1, POKER_UP_STAR_TAB_up_star);
    ASSERT_NE(pLayer, nullptr);
    // Drops the hints left from opening, so the comparison below sees those of the click alone.
    takeHints();
    pLayer->clickBtnUpStar();
    EXPECT_EQ(takeHints(), std::vector<std::string>{"Not enough material 16."});
    EXPECT_EQ(pLayer->getChildByName("UpStarEffect"), nullptr);

    // With the statues: the effect plays with touch blocked, and goes when its last part ends.
    MoneyMgr::getInstance()->updateMoneyData(116, 10, 0, 0, 0);
    pLayer->clickBtnUpStar();
    ASSERT_NE(pLayer->getChildByName("UpStarEffect"), nullptr);
    EXPECT_FALSE(Root::getInstance()->getCanTouch());
    advance(6000);
    EXPECT_EQ(pLayer->getChildByName("UpStarEffect"), nullptr);
    EXPECT_TRUE(Root::getInstance()->getCanTouch());

    // The request went at the end of the effect; a second one waits for its answer.
    EXPECT_TRUE(pLayer->isRequestPending());
    // While the first request is unanswered a click starts no effect either; the answer with
    // action 2 for card 1 then clears the pending state.
    pLayer->clickBtnUpStar();
    EXPECT_EQ(pLayer->getChildByName("UpStarEffect"), nullptr);
    reply(2, 1, 0);
    EXPECT_FALSE(pLayer->isRequestPending());
}

TEST_F(UpStarTest, TheAcceptWaitsForAProposalAndTheAnswersSetAndClearIt) {
    MSG_POKER_INFO info = card(1, 4001, 99, 5);
    // 35 is a full breakthrough, so the layer moves from the requested tab to the completed one,
    // where the random attribute can be changed.
    info.sBreakthrough = 35;
    info.sRandomAttr = 12;
    add(info);
    LayerPokerUpStar* pLayer = open(1, POKER_UP_STAR_TAB_breakthrough);
    ASSERT_NE(pLayer, nullptr);
    EXPECT_EQ(pLayer->getTab(), POKER_UP_STAR_TAB_breakthrough_complete) << "a full breakthrough";
    engine::Node* pDone = UIHelper::seekNodeByName(pLayer, "LayoutBreakthoughCompleted");
    EXPECT_EQ(effect(pDone, "ImageViewOK"), 1) << "greyed without a proposal";
    EXPECT_FALSE(shown(UIHelper::seekNodeByName(pDone, "LayoutAttrNew"), "ImageViewAttrIcon"));

    // Action 16 carries the proposed attribute in its data, here 34, and action 17 ends the
    // proposal, which sets the stored value back to 0.
    reply(16, 1, 34);
    EXPECT_EQ(pLayer->getTempAttr(), 34);
    EXPECT_TRUE(shown(UIHelper::seekNodeByName(pDone, "LayoutAttrNew"), "ImageViewAttrIcon"));
    EXPECT_NE(effect(pDone, "ImageViewOK"), 1);
    reply(17, 1, 0);
    EXPECT_EQ(pLayer->getTempAttr(), 0);
    // Warden: dismantled for 2000 chips; a change costs 0.8 of that.
    EXPECT_EQ(LayerPokerUpStar::getChangeChips(pLayer->getPoker()), 1600);
}

TEST_F(UpStarTest, GrowFruitsAtTheirMaximumShowTheTipAndTheButtonDoesNothing) {
    MSG_POKER_INFO info = card(1, 4001, 99, 5);
    info.sGrowFruit = 20;
    add(info);
    // With 5 of money type 152 on hand, an empty balance can't be the reason the button stays grey
    // and the click gives no hint.
    MoneyMgr::getInstance()->updateMoneyData(152, 5, 0, 0, 0);
    LayerPokerUpStar* pLayer = open(1, POKER_UP_STAR_TAB_grow_fruit);
    ASSERT_NE(pLayer, nullptr);
    engine::Node* pGrow = UIHelper::seekNodeByName(pLayer, "LayoutGrowFruit");
    EXPECT_TRUE(shown(pGrow, "TextTips"));
    EXPECT_FALSE(shown(pGrow, "LayoutScoreView"));
    EXPECT_EQ(effect(pGrow, "ImageViewOK"), 1);
    takeHints();
    pLayer->clickBtnGrowFruit();
    EXPECT_TRUE(takeHints().empty());
}

}  // namespace
