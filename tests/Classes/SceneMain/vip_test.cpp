// The VIP screen: its two tabs, the claims it sends (one at a time, only for levels the player has
// reached and not yet claimed), the marks and red dots that follow the server's masks and the
// player's level, and the daily mask running out.
#include <gtest/gtest.h>

#include <vector>

#include "Classes/SceneMain/ScreenWorld.h"
#include "Global/ConfigText.h"
#include "Global/RequestHold.h"
#include "Mgr/GreenTipsMgr.h"
#include "Mgr/LogicDataMgr.h"
#include "Mgr/LoginMgr.h"
#include "Mgr/MaskDataMgr.h"
#include "SceneMain/LayerVip.h"
#include "SceneMain/WidgetGoods.h"
#include "gameserver/ScriptState.h"
#include "support/Harness.h"
#include "ui/ImageView.h"
#include "ui/ListView.h"

namespace {

using testing_support::tap;

// Tests here go through the real path: taps on the layer send frames to the test server, and the
// frames it pushes back change the masks and the level that the layer then shows.
class VipTest : public testing_support::ScreenWorld {
protected:
    // The level is stored before the layer is created, so the layer is built for it. The main
    // scene is opened once and kept in m_pScene; a test that needs the scene earlier assigns it
    // first.
    LayerVip* open(int nVipLevel) {
        if (!m_pScene) m_pScene = openMain();
        LogicDataMgr::getInstance()->SetMemoryDataAttr(LOGIC_DATA_VipLevel, nVipLevel);
        LayerVip* pVip = LayerVip::create();
        if (pVip) m_pScene->addChild(pVip);
        advance(400);
        return pVip;
    }
    // Bit n of the mask stands for level n. The default expiry is the largest 32-bit value, so the
    // mask lasts for the whole test. A failed assertion here leaves the helper, not the calling
    // test.
    static void setMask(int nType, uint32_t unKey, int64_t i64Bits, uint32_t unExpiry = 0xFFFFFFFFu) {
        USERMMASKSTRUCT stMask{nType, unKey, unExpiry, i64Bits};
        ASSERT_TRUE(MaskDataMgr::getInstance()->UpdateMaskData(stMask));
    }
    static engine::Node* wj(LayerVip* pVip) { return seek(seek(pVip, "LayoutTq"), "LayoutWj"); }
    static engine::Node* daily(LayerVip* pVip, int n) {
        return seek(seek(pVip, "ScrollView"), "Layout" + std::to_string(n));
    }
    // A missing node or one that is no ImageView also gives false.
    static bool grey(engine::Node* pButton) {
        auto* p = dynamic_cast<engine::ui::ImageView*>(pButton);
        return p && p->getColorEffect() == MY_SHADER_EFFECT_BLACK_AND_WHITE;
    }
    // The claims of an action the server has received: their levels.
    std::vector<int64_t> claims(int nAction) {
        std::vector<int64_t> out;
        // The level sits at byte 4, after two 16-bit fields. The list holds what the server has
        // received so far in the test, so later checks see the earlier claims too.
        for (const gameserver::ClientFrame& f : sent(5003, nAction)) out.push_back(fieldAt<int64_t>(f.body, 4));
        return out;
    }
    SceneMain* m_pScene = nullptr;
};

TEST_F(VipTest, TheTabsSwitchAndEachLevelShowsItsRewards) {
    LayerVip* pVip = open(9);
    ASSERT_NE(pVip, nullptr);
    EXPECT_TRUE(shown(pVip, "LayoutTq"));
    EXPECT_FALSE(shown(pVip, "LayoutQd"));
    tap(seek(seek(pVip, "LayoutQdBtn"), "ImageViewText"));
    EXPECT_TRUE(shown(pVip, "LayoutQd"));
    EXPECT_FALSE(shown(pVip, "LayoutTq"));
    EXPECT_TRUE(shown(seek(pVip, "LayoutQdBtn"), "ImageViewEnable"));
    EXPECT_FALSE(shown(seek(pVip, "LayoutTqBtn"), "ImageViewEnable"));
    // A name that is no tab leaves the current tab as it was.
    pVip->updateView("LayoutNone");
    EXPECT_TRUE(shown(pVip, "LayoutQd"));

    // Level 1: gold and a potion; level 5's third pair has a type but no count and is left out.
    const struct {
        int nLevel;
        size_t nIcons;
    } kCases[] = {{1, 2}, {4, 3}, {5, 2}, {9, 3}};
    for (const auto& c : kCases) {
        auto* pList = dynamic_cast<engine::ui::ListView*>(seek(daily(pVip, c.nLevel), "ListViewAward"));
        ASSERT_NE(pList, nullptr) << c.nLevel;
        EXPECT_EQ(pList->getItems().size(), c.nIcons) << c.nLevel;
    }
    EXPECT_TRUE(logs().contains("CHECKC(i64Num != 0)"));
    engine::Node* pHolder = seek(wj(pVip), "Poker8");
    ASSERT_NE(pHolder, nullptr);
    ASSERT_EQ(pHolder->getChildrenCount(), 1u);
    auto* pCard = dynamic_cast<WidgetGoods*>(pHolder->getChildren().front());
    ASSERT_NE(pCard, nullptr);
    EXPECT_EQ(pCard->getGoodsType(), 5002);
}

TEST_F(VipTest, AClaimedLevelShowsCompleteAnUnclaimedOneSendsOneClaimAHigherOneIsGrey) {
    setMask(1, 10004, 1 << 7);
    LayerVip* pVip = open(8);
    ASSERT_NE(pVip, nullptr);
    engine::Node* pWj = wj(pVip);
    EXPECT_FALSE(shown(pWj, "ImageViewGet7"));
    EXPECT_TRUE(shown(pWj, "Complete7"));
    EXPECT_TRUE(shown(pWj, "ImageViewGet8"));
    EXPECT_FALSE(shown(pWj, "Complete8"));
    EXPECT_FALSE(grey(seek(pWj, "ImageViewGet8")));
    EXPECT_TRUE(grey(seek(pWj, "ImageViewGet9")));

    // The button of level 7 is hidden, so the handler is called directly to show that it refuses a
    // claimed level by itself. Level 9 is tapped, since its grey button is still on screen.
    pVip->clickGetPoker(7);
    tap(seek(pWj, "ImageViewGet9"));
    stepFrames(3);
    EXPECT_TRUE(hasHint(ReadConfigText(4804)));
    EXPECT_TRUE(claims(22).empty()) << "claimed, and above the player's level";

    tap(seek(pWj, "ImageViewGet8"));
    tap(seek(pWj, "ImageViewGet8"));
    EXPECT_EQ(claims(22), (std::vector<int64_t>{8})) << "one claim until its answer";

    // The server's mask comes first, then the answer: the mark shows within a frame.
    gameserver::BodyWriter mask;
    // One mask entry of type 1 and key 10004, with bits 7 and 8 set: 128 + 256 = 384. It keeps
    // level 7 claimed and adds level 8.
    mask.i32(1).i32(1).u32(10004).u32(0xFFFFFFFFu).i64((1 << 7) | (1 << 8));
    gameserver::BodyWriter answer;
    answer.i16(22).i16(0).i64(8).i32(0);
    ASSERT_TRUE(server().push({gameserver::frame(5105, mask.take()), gameserver::frame(5003, answer.take())}));
    ASSERT_TRUE(applyUntil([] { return !LayerVip::claimHold().isHeld(); }));
    stepFrames(1);
    EXPECT_TRUE(shown(pWj, "Complete8"));
    EXPECT_FALSE(shown(pWj, "ImageViewGet8"));
}

TEST_F(VipTest, DailyClaimsSendTheirLevelAndARefusalFreesTheButton) {
    LayerVip* pVip = open(3);
    ASSERT_NE(pVip, nullptr);
    tap(seek(seek(pVip, "LayoutQdBtn"), "ImageViewText"));
    stepFrames(3);
    EXPECT_TRUE(grey(seek(daily(pVip, 4), "ImageViewSign")));
    EXPECT_FALSE(grey(seek(daily(pVip, 3), "ImageViewSign")));
    // Level 4 is above the player's 3 and sends nothing, level 1 sends its claim, and level 2 is
    // held back because that claim has no answer yet.
    tap(seek(daily(pVip, 4), "ImageViewSign"));
    tap(seek(daily(pVip, 1), "ImageViewSign"));
    tap(seek(daily(pVip, 2), "ImageViewSign"));
    EXPECT_EQ(claims(23), (std::vector<int64_t>{1}));

    gameserver::BodyWriter refusal;
    // The second field is the result, and 1 refuses the claim. The hold is freed all the same, so
    // the next tap on level 2 goes out and the list becomes 1, 2.
    refusal.i16(23).i16(1).i64(1).i32(0);
    ASSERT_TRUE(server().push({gameserver::frame(5003, refusal.take())}));
    ASSERT_TRUE(applyUntil([] { return !LayerVip::claimHold().isHeld(); }));
    EXPECT_TRUE(hasHint(ReadConfigText(4805)));
    tap(seek(daily(pVip, 2), "ImageViewSign"));
    EXPECT_EQ(claims(23), (std::vector<int64_t>{1, 2}));
}

TEST_F(VipTest, WhenTheDailyMaskRunsOutTheButtonsComeBackWithinAFrame) {
    m_pScene = openMain();
    const uint32_t unNow = LoginMgr::getInstance()->getHeartbeat();
    // 0x3FE has bits 1 to 9 set, so each of the nine daily awards starts as claimed. The expiry is
    // counted from the heartbeat, which is the clock the loop below waits on.
    setMask(3, 30003, 0x3FE, unNow + 2);
    LayerVip* pVip = open(9);
    ASSERT_NE(pVip, nullptr);
    for (int n = 1; n <= 9; ++n) {
        EXPECT_TRUE(shown(daily(pVip, n), "Complete")) << n;
        EXPECT_FALSE(shown(daily(pVip, n), "ImageViewSign")) << n;
    }
    while (LoginMgr::getInstance()->getHeartbeat() <= unNow + 2) stepFrames(1);
    stepFrames(1);
    for (int n = 1; n <= 9; ++n) {
        EXPECT_FALSE(shown(daily(pVip, n), "Complete")) << n;
        EXPECT_TRUE(shown(daily(pVip, n), "ImageViewSign")) << n;
    }
}

TEST_F(VipTest, TheRedDotsCountOnlyTheLevelsThePlayerHasReached) {
    // Cards 7 and 8 and the daily awards 1..8 claimed; level 9's stay.
    setMask(1, 10004, (1 << 7) | (1 << 8));
    // 0x1FE has bits 1 to 8 set and leaves bit 9 clear, so a dot can appear once level 9 is
    // reached.
    setMask(3, 30003, 0x1FE);
    const struct {
        int nLevel;
        bool bCardDot;
        bool bDailyDot;
    } kCases[] = {{0, false, false}, {6, false, false}, {8, false, false}, {9, true, true}};
    for (const auto& c : kCases) {
        LogicDataMgr::getInstance()->SetMemoryDataAttr(LOGIC_DATA_VipLevel, c.nLevel);
        EXPECT_EQ(GreenTipsMgr::getInstance()->isHaveTips(GREEN_TIPS_TYPE_vip), c.bCardDot || c.bDailyDot) << c.nLevel;
        // This static value outlives a layer, so it is zeroed before each one opens; otherwise the
        // pass before could affect when the dots are worked out.
        LayerVip::s_unLastGreenTips = 0;
        LayerVip* pVip = open(c.nLevel);
        ASSERT_NE(pVip, nullptr);
        EXPECT_EQ(shown(seek(pVip, "LayoutTqBtn"), "ImageViewMark"), c.bCardDot) << c.nLevel;
        EXPECT_EQ(shown(seek(pVip, "LayoutQdBtn"), "ImageViewMark"), c.bDailyDot) << c.nLevel;
        pVip->removeFromParentAndCleanup(true);
    }
    // Level 9 reached, its card claimed: only the daily dot.
    setMask(1, 10004, (1 << 7) | (1 << 8) | (1 << 9));
    EXPECT_FALSE(GreenTipsMgr::isVipCardToClaim());
    EXPECT_TRUE(GreenTipsMgr::isVipDailyToClaim());
}

TEST_F(VipTest, TheServerReportsTheLevelInTheRoleRecord) {
    m_pScene = openMain();
    gameserver::BodyWriter w;
    // The level is the 7, at byte 16 of the body, behind the count, the user id and two more
    // numbers.
    w.i32(1).u32(100001).i32(10).i32(1).i32(7).u32(0).u32(0).zeros(64);
    ASSERT_TRUE(server().push({gameserver::frame(5124, w.take())}));
    ASSERT_TRUE(applyUntil([] { return GreenTipsMgr::getVipLevel() == 7; }));
    // A record too short to hold the level leaves it (the claim answer after it shows it was applied).
    ASSERT_TRUE(LayerVip::claimHold().take());
    gameserver::BodyWriter cut;
    // These 12 bytes end before byte 16, where the level would start.
    cut.i32(1).u32(100001).i32(10);
    gameserver::BodyWriter answer;
    answer.i16(23).i16(0).i64(1).i32(0);
    ASSERT_TRUE(server().push({gameserver::frame(5124, cut.take()), gameserver::frame(5003, answer.take())}));
    ASSERT_TRUE(applyUntil([] { return !LayerVip::claimHold().isHeld(); }));
    EXPECT_EQ(GreenTipsMgr::getVipLevel(), 7);
}

}  // namespace
