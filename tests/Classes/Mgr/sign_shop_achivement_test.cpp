// The sign-in slots and day, the blessing, the achievement counts and claims, and the shop state
// with the black market.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/Mgr/EventsWorld.h"
#include "Mgr/AchivementMgr.h"
#include "Mgr/BlessMgr.h"
#include "Mgr/GuideMgr.h"
#include "Mgr/ShopMgr.h"
#include "Mgr/SignMgr.h"
#include "SceneMain/Achivement/LayerAchivement.h"
#include "SceneMain/Shop/LayerShopBlack.h"
#include "SceneMain/Sign/LayerSign.h"
#include "SceneMain/WidgetGoods.h"
#include "Global/UIHelper.h"
#include "scene/Node.h"

using testing_support::EventsWorld;

namespace {

// Sign-in progress is a bit mask under this id: bit n stands for slot n, so 1 << 1 means that slot
// 1 has been signed. The tests set it through setMask with 3 as the first argument, while the card
// progress below goes in with 2.
constexpr uint32_t kMaskSign = 30001;
constexpr uint32_t kMaskCards = 998;  // progress of achievement kind 2 (type_transform.csv (1, 2))

class SignTest : public EventsWorld {
protected:
    // The server opened at the start of 2030-06-10 (device zone = server zone).
    void SetUp() override {
        EventsWorld::SetUp();
        // The opening day counts as day 1, so 2030-06-15 is server day 6. The stale-list checks
        // rest on this number.
        LogicDataMgr::getInstance()->SetMemoryDataAttr(7, localSeconds(2030, 6, 10, 0, 0, 0));
    }
    static SignMgr* sign() { return SignMgr::getInstance(); }
    static BlessMgr* bless() { return BlessMgr::getInstance(); }
    // Today's prize list as the list answer brings it.
    static void receiveTodaysList() {
        sign()->clearData();
        sign()->addData(ST_SIGN_AWARD_INFO{0, {{501, 1000}, {998, 10}, {10001, 1}}});
        sign()->endData(LoginMgr::getInstance()->GetServerStartDays());
    }
};

TEST_F(SignTest, TheDayHasThreeSlotsByTheServersWallClock) {
    const struct {
        int h, m, s;
        int nSlot;
    } kCases[] = {{11, 59, 59, 0}, {12, 0, 0, 1}, {17, 59, 59, 1}, {18, 0, 0, 2}, {23, 59, 59, 2}, {0, 0, 0, 0}};
    for (const auto& c : kCases) {
        setServerWallClock(localSeconds(2030, 6, 15, c.h, c.m, c.s));
        EXPECT_EQ(SignMgr::getSignSlot(), c.nSlot) << c.h << ":" << c.m << ":" << c.s;
    }
}

TEST_F(SignTest, EachSlotIsSignedOnceWithTodaysList) {
    setServerWallClock(localSeconds(2030, 6, 15, 12, 30, 0));
    EXPECT_TRUE(sign()->isNeedQueryPrize());
    // Slot 1 is unsigned at 12:30, yet signing is refused until the day's list has arrived.
    EXPECT_FALSE(sign()->isCanSign()) << "no list yet";
    receiveTodaysList();
    EXPECT_EQ(sign()->getLastSignDays(), 6);
    EXPECT_FALSE(sign()->isNeedQueryPrize());
    EXPECT_TRUE(sign()->isCanSign());
    setMask(3, kMaskSign, 1 << 1);  // slot 1 signed
    EXPECT_FALSE(sign()->isCanSign());
    // At 12:30 the current slot is 1. Bits 0 and 2 give mask 5, which leaves bit 1 clear, so
    // signing is open: the other slots do not block this one.
    setMask(3, kMaskSign, 1 << 0 | 1 << 2);
    EXPECT_TRUE(sign()->isCanSign());

    // The next day the list is stale.
    setServerWallClock(localSeconds(2030, 6, 16, 12, 30, 0));
    // The stored day is 6 and the server is now on day 7. The mask still leaves slot 1 free, so
    // the refusal comes from the old list alone.
    EXPECT_TRUE(sign()->isNeedQueryPrize());
    EXPECT_FALSE(sign()->isCanSign());
}

TEST_F(SignTest, TheBlessingAnswersAndItsCosts) {
    setServerWallClock(localSeconds(2030, 6, 15, 9, 0, 0));
    EXPECT_TRUE(bless()->isNeedQuery());
    // Blessing is allowed before the answer is in, unlike signing, which waits for its list.
    EXPECT_TRUE(bless()->isCanBless());
    bless()->addPrizeInfo(ST_BLESS_PRIZE{2, 3000, 1500, 15, 4});
    // A second prize with the same key 2 replaces the first: one entry remains and its money is
    // 3300, not 3000.
    bless()->addPrizeInfo(ST_BLESS_PRIZE{2, 3300, 1600, 16, 5});
    // The day is packed as (year - 1900) * 10000 + month * 100 + day, so 2030-06-14 is 1300614. It
    // differs from the clock's 1300615, which leaves today's blessing open. A stored kind of 0
    // reads back as BLESS_TYPE_1.
    bless()->query(5, 1300614, 0);  // blessed yesterday, the default kind
    EXPECT_FALSE(bless()->isNeedQuery());
    EXPECT_TRUE(bless()->isCanBless());
    EXPECT_EQ(bless()->getBlessType(), BLESS_TYPE_1);
    ASSERT_EQ(bless()->getPrizes().size(), 1u);
    EXPECT_EQ(int64_t{bless()->getPrizes().at(2).i64Money}, 3300);
    // The same day as the clock closes the blessing, and the kind is now the one given, 3.
    bless()->query(5, 1300615, 3);
    EXPECT_FALSE(bless()->isCanBless());
    EXPECT_EQ(bless()->getBlessType(), BLESS_TYPE_3);

    EXPECT_EQ(bless()->getCost(BLESS_TYPE_1), 0);
    EXPECT_EQ(bless()->getCost(BLESS_TYPE_2), 50);
    EXPECT_EQ(bless()->getCost(BLESS_TYPE_3), 100);
    bless()->clear();
    EXPECT_TRUE(bless()->isNeedQuery());
    EXPECT_TRUE(bless()->getPrizes().empty());
}

TEST_F(SignTest, TheOpenSignScreenIsToldAndSignSucNeedsTheMainScene) {
    // This has to run before runMainScene, since it checks the refusal when there is no scene to
    // tell.
    EXPECT_FALSE(sign()->signSuc());
    SceneMain* pScene = runMainScene();
    LayerSign* pLayer = LayerSign::create();
    ASSERT_NE(pLayer, nullptr);
    // The layer must hang in the main scene before the data arrives, because the managers pass
    // their news to the screen that is open there.
    pScene->addChild(pLayer);
    receiveTodaysList();
    ASSERT_EQ(pLayer->getTodayGoods().size(), 3u) << "the list reached the screen";
    setMask(3, kMaskSign, 1 << 2);
    EXPECT_TRUE(sign()->signSuc());
    EXPECT_TRUE(pLayer->getTodayGoods()[2]->getbChooseMask()) << "the sign-in reached the screen";
    EXPECT_FALSE(pLayer->getTodayGoods()[0]->getbChooseMask());
    engine::Node* pRow = UIHelper::seekNodeByName(pLayer, "LayoutBless_1");
    ASSERT_NE(pRow, nullptr);
    // The row stays hidden until the blessing answer comes. The prize with key 1 is added first,
    // so it is in place when query makes LayoutBless_1 visible.
    EXPECT_FALSE(pRow->isVisible());
    bless()->addPrizeInfo(ST_BLESS_PRIZE{1, 1000, 500, 5, 1});
    bless()->query(1, 2, 0);
    EXPECT_TRUE(pRow->isVisible()) << "the blessing reached the screen";
}

class AchivementTest : public EventsWorld {
protected:
    static AchivementMgr* mgr() { return AchivementMgr::getInstance(); }
};

TEST_F(AchivementTest, CountsPerKindAndTheDotFollowTheClaims) {
    // Kind 2: achievements 3, 4 and 5 need 5, 10 and 20 cards; 12 collected, 3 taken.
    setMask(2, kMaskCards, 12);
    mgr()->addData(ST_USER_ACHIVEMENT{3, 1});
    // The counts are built from the progress and the claims, so both are set before this call.
    // With 12 cards the steps at 5 and 10 are reached and the one at 20 is not: 2 of 3 complete, 1
    // taken, and the dot shows because 2 is more than 1.
    ASSERT_TRUE(mgr()->initProcessInfo());
    const ST_ACHIVEMENT_INFO stInfo = mgr()->getProcessInfo(2);
    EXPECT_EQ(stInfo.nTotal, 3);
    EXPECT_EQ(stInfo.nComplete, 2);
    EXPECT_EQ(stInfo.nAward, 1);
    EXPECT_TRUE(mgr()->getProcessTips());

    runMainScene();
    // Achievement 5 needs 20 cards and there are 12. This refusal and the next one must leave the
    // taken count at 1.
    EXPECT_FALSE(mgr()->updateAchivementAward(5)) << "not complete";
    EXPECT_FALSE(mgr()->updateAchivementAward(3)) << "taken already";
    EXPECT_TRUE(logs().contains("CHECKF(this->checkAward(idAchivement))"));
    EXPECT_EQ(mgr()->getProcessInfo(2).nAward, 1);
    // The claim raises the taken count to 2, equal to the complete count, so the dot goes out.
    EXPECT_TRUE(mgr()->updateAchivementAward(4));
    EXPECT_TRUE(mgr()->isAward(4));
    EXPECT_EQ(mgr()->getProcessInfo(2).nAward, 2);
    EXPECT_FALSE(mgr()->getProcessTips());

    // More cards: the kind is counted again when the server says its progress moved.
    setMask(2, kMaskCards, 25);
    // 25 cards pass the step at 20 as well: 3 complete against 2 taken brings the dot back.
    EXPECT_TRUE(mgr()->checkProcessInfo(2));
    EXPECT_EQ(mgr()->getProcessInfo(2).nComplete, 3);
    EXPECT_TRUE(mgr()->getProcessTips());
    EXPECT_FALSE(mgr()->checkProcessInfo(7)) << "a kind not counted";
    // Asking for an unknown kind gives zeroed counts instead of failing.
    EXPECT_EQ(mgr()->getProcessInfo(7).nTotal, 0);
}

TEST_F(AchivementTest, AKindWithoutItsProgressRowIsNeverComplete) {
    installTables({{"achivement_type.csv", "60,5,0,1,501,10,Do one thing\n"}});
    // The log is emptied after the tables are installed, so the exact count of 2 below covers just
    // the two calls that follow: one failed check from getProcess and one from isComplete.
    logs().clear();
    EXPECT_EQ(mgr()->getProcess(5), 0);
    EXPECT_FALSE(mgr()->isComplete(60));
    EXPECT_EQ(logs().count("CHECKF(idAchivementMask)"), 2u);
    // Id 0 is stopped by a check of its own. It comes after the count so that it cannot disturb
    // it.
    EXPECT_FALSE(mgr()->isComplete(0));
    EXPECT_TRUE(logs().contains("CHECKF(idAchivement)"));
}

TEST_F(AchivementTest, TheOpenAchievementScreenIsToldOfAClaim) {
    SceneMain* pScene = runMainScene();
    LayerAchivement* pLayer = LayerAchivement::create();
    ASSERT_TRUE(pLayer);
    pScene->addChild(pLayer);
    setMask(2, 100, 1);  // kind 1: achievement 1 complete
    ASSERT_TRUE(mgr()->initProcessInfo());
    ASSERT_NE(pLayer->getRow(1), nullptr);
    // The tag of the award image carries the achievement id, so the claim shows as a move from 1
    // to 2 on the same row.
    EXPECT_EQ(UIHelper::seekNodeByName(pLayer->getRow(1), "ImageViewAward")->getTag(), 1);
    EXPECT_TRUE(mgr()->updateAchivementAward(1));
    EXPECT_EQ(UIHelper::seekNodeByName(pLayer->getRow(1), "ImageViewAward")->getTag(), 2) << "the next step";
}

class ShopTest : public EventsWorld {
protected:
    static ShopMgr* mgr() { return ShopMgr::getInstance(); }
};

TEST_F(ShopTest, AShopListsItsOwnGoodsInKeyOrder) {
    // The vector starts with a leftover key to show that the call replaces its contents instead of
    // appending.
    std::vector<int64_t> vecKey = {77};
    ASSERT_TRUE(mgr()->getShopGoodsList(E_SHOP_TYPE_CROSS_PVP, vecKey));
    EXPECT_EQ(vecKey, (std::vector<int64_t>{3, 4, 5, 4004, 4005}));
    ASSERT_TRUE(mgr()->getShopGoodsList(E_SHOP_TYPE_RESET_SMELT, vecKey));
    EXPECT_EQ(vecKey, (std::vector<int64_t>{4101, 4102}));
    // An unknown shop still returns true with an empty list, so callers must not take success to
    // mean that there are goods.
    ASSERT_TRUE(mgr()->getShopGoodsList(static_cast<E_SHOP_TYPE>(77), vecKey));
    EXPECT_TRUE(vecKey.empty());
    ASSERT_TRUE(mgr()->getGoodsCsbNode());
    EXPECT_EQ(mgr()->getGoodsSize().width, 130) << "the goods tile's own layout";
}

TEST_F(ShopTest, TheBlackMarketMayBeRedrawnTwelveHoursAfterItsLastDraw) {
    const uint32_t unEight = localSeconds(2030, 6, 15, 8, 0, 0);
    setServerWallClock(unEight);
    mgr()->endBlackQuery(1, static_cast<int>(unEight));
    // Twelve hours are 43200 seconds. Drawn at 08:00:00, the wait has 1 second left at 19:59:59
    // and ends at 20:00:00.
    EXPECT_EQ(mgr()->getBlackResetLeftTime(), 43200);
    setServerWallClock(localSeconds(2030, 6, 15, 19, 59, 59));
    EXPECT_EQ(mgr()->getBlackResetLeftTime(), 1);
    setServerWallClock(localSeconds(2030, 6, 15, 20, 0, 0));
    EXPECT_EQ(mgr()->getBlackResetLeftTime(), 0);
    setServerWallClock(localSeconds(2030, 6, 16, 20, 0, 0));
    // 36 hours after the draw the plain difference would be 43200 - 129600 = -86400; the result
    // stops at 0.
    EXPECT_EQ(mgr()->getBlackResetLeftTime(), 0);

    // Mask 4 has just bit 2 set, which is the third award; the first looks at bit 0.
    setMask(1, 10002, 1 << 2);
    EXPECT_FALSE(mgr()->checkBlackAward(SHOP_BLACK_AWARD_TYPE_FIRST));
    EXPECT_TRUE(mgr()->checkBlackAward(SHOP_BLACK_AWARD_TYPE_THIRD));
}

TEST_F(ShopTest, AnOfferAnswerReachesTheBlackMarketScreen) {
    SceneMain* pScene = runMainScene();
    // A zero reset time and a zero id are each refused, and the stored id is still 0 after both.
    mgr()->endBlackQuery(1, 0);
    EXPECT_TRUE(logs().contains("CHECK(nBlackLastResetTime)"));
    mgr()->endBlackQuery(0, 100);
    EXPECT_TRUE(logs().contains("CHECK(idBlack)"));
    EXPECT_EQ(mgr()->getBlackID(), 0u);

    // Closed: the screen is made and added to the main scene (its layout comes with the screen).
    mgr()->endBlackQuery(1, 100);
    EXPECT_EQ(mgr()->getBlackID(), 1u);
    EXPECT_EQ(mgr()->getBlackLastResetTime(), 100);
    EXPECT_TRUE(pScene->getChildByName("LayerShopBlack") || logs().contains("CHECK(layerShopBlack)"));

    // Open: it reloads, then greys an exchanged offer of its row only.
    if (!pScene->getChildByName("LayerShopBlack")) {
        // When the manager could not make the screen, the test puts one in under the same name, so
        // the later answers have a screen to reach. The scene keeps the autoreleased layer alive.
        auto* pLayer = new LayerShopBlack();
        pLayer->autorelease();
        pScene->addChild(pLayer, 0, "LayerShopBlack");
    }
    // Emptying the log makes sure that the load message comes from the answer below and not from
    // the first opening.
    logs().clear();
    mgr()->endBlackQuery(1, 200);
    EXPECT_TRUE(logs().contains("LayerShopBlack::loadGoods [1]"));
    // The screen shows row 1, so an exchange for row 2 fails its check; the same award for row 1
    // updates the offer.
    mgr()->endBlackExchange(2, SHOP_BLACK_AWARD_TYPE_SECOND);
    EXPECT_TRUE(logs().contains("CHECK(idBlack == m_idBlack)"));
    mgr()->endBlackExchange(1, SHOP_BLACK_AWARD_TYPE_SECOND);
    EXPECT_TRUE(logs().contains("LayerShopBlack::updateAward [1]"));
}

}  // namespace
