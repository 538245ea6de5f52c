// The exploration result pop-up and the purchase of exploration slots: the slots by the cap,
// the collected rewards before the empty slots, the quantity bounded by what the player can pay
// with its held-button steps, and a purchase that is refused when short and sent once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/Mgr/PlayerStateWorld.h"
#include "Global/UIHelper.h"
#include "Mgr/MoneyMgr.h"
#include "SceneMain/Instance/LayerInstanceDrop.h"
#include "SceneMain/Instance/LayerInstanceSearchingBuy.h"
#include "SceneMain/Instance/LayerInstanceSearchingResult.h"
#include "SceneMain/SceneMain.h"
#include "SceneMain/WidgetGoods.h"
#include "ui/ListView.h"
#include "ui/Text.h"

using testing_support::PlayerStateWorld;

namespace {

// Each test builds the main scene on the shared player state, writes money amounts straight into
// MoneyMgr and opens one pop-up as a child of that scene. What the pop-up did is read back from
// widgets found by name, from its getters, or from the recorded hints and logs. Requests are
// counted by the network status check they leave in the log. Tests about a cap or a price set the
// money before they open the pop-up, and change it afterwards to see the open pop-up react.
class SearchingResultTest : public PlayerStateWorld {
protected:
    void SetUp() override {
        PlayerStateWorld::SetUp();
        m_pScene = runMainScene();
    }
    static void setMoney(int nType, int64_t i64Amount) {
        // The amount replaces the one held before for that type, so cases may go up or down: 15
        // followed by 2 leaves 2.
        MoneyMgr::getInstance()->updateMoneyData(nType, i64Amount, serverNow(), 0, 0);
    }
    template <class T>
    T* openOn(T* p) {
        // A null layer is passed back instead of being added, so a caller's ASSERT_NE can report
        // the failed creation.
        if (p) m_pScene->addChild(p);
        return p;
    }
    static std::string str(engine::Node* p, const char* pszName) {
        auto* pText = dynamic_cast<engine::ui::Text*>(UIHelper::seekNodeByName(p, pszName));
        return pText ? pText->getString() : "<none>";
    }
    // Builds the expected slot list with the rewards in front: slots(3, 9) gives 501 three times
    // and then nine zeros.
    static std::vector<int> slots(int nRewards, int nEmpty) {
        std::vector<int> v(static_cast<size_t>(nRewards), 501);
        v.resize(static_cast<size_t>(nRewards + nEmpty), 0);
        return v;
    }
    size_t sends() { return logs().count("CHECKF(NETWORK_STATUS_CONNECT == m_status)"); }
    // The middle of the goods' box lies on the middle of its holder, and the box inside it.
    static void expectCentred(engine::Node* pHolder, const std::string& strWhat) {
        // An ASSERT here leaves this helper but not the test that called it, so strWhat has to
        // tell which holder failed.
        ASSERT_NE(pHolder, nullptr) << strWhat;
        auto* pGoods = dynamic_cast<WidgetGoods*>(UIHelper::seekNodeByName(pHolder, "WidgetGoods"));
        ASSERT_NE(pGoods, nullptr) << strWhat;
        // The bounding box is in the coordinates of the goods' parent, so it can be compared with
        // the holder's size while the goods hangs directly under the holder.
        const engine::Rect box = pGoods->getBoundingBox();
        const engine::Size holder = pHolder->getContentSize();
        EXPECT_NEAR(box.getMidX(), holder.width / 2, 0.5f) << strWhat;
        EXPECT_NEAR(box.getMidY(), holder.height / 2, 0.5f) << strWhat;
        // A box wider than its holder could still be centred, so the left and right edges are
        // checked too.
        EXPECT_GE(box.getMinX(), -0.5f) << strWhat;
        EXPECT_LE(box.getMaxX(), holder.width + 0.5f) << strWhat;
    }

    SceneMain* m_pScene = nullptr;
};

TEST_F(SearchingResultTest, SlotsFollowTheCapAndTheRewardsComeFirst) {
    struct Case {
        int64_t i64Bought;  // money 132: the cap is 10 more
        int nRewards;
        std::vector<int> vecSlots;
    };
    // The empty slots are the free places under the cap, at most 10. With 2 bought the cap is 12
    // and three rewards leave 9; with 15 bought it is 25 and the 22 free places are cut to 10.
    const Case kCases[] = {{0, 0, slots(0, 10)}, {15, 0, slots(0, 10)}, {15, 3, slots(3, 10)}, {2, 3, slots(3, 9)}};
    for (const Case& c : kCases) {
        setMoney(132, c.i64Bought);
        auto* p = openOn(LayerInstanceSearchingResult::create());
        ASSERT_NE(p, nullptr);
        if (c.nRewards == 0) {
            ASSERT_TRUE(p->loadDefaultList());
        } else {
            ASSERT_TRUE(p->loadAwardList(std::vector<ST_AWARD_INFO>(static_cast<size_t>(c.nRewards), ST_AWARD_INFO{501, 60})));
        }
        EXPECT_EQ(p->getSlotTypes(), c.vecSlots) << c.i64Bought << "/" << c.nRewards;
        EXPECT_EQ(str(p, "TextSearchingMaxCount"), std::to_string(10 + c.i64Bought));
        p->removeFromParentAndCleanup(true);
    }

    // More rewards than the cap are refused; a raised cap adds empty slots.
    setMoney(132, 0);
    auto* p = openOn(LayerInstanceSearchingResult::create());
    // With nothing bought the cap is 10, so eleven rewards fail by one. The refused pop-up stays
    // usable and takes the list of eight next, filled up with two empty slots.
    EXPECT_FALSE(p->loadAwardList(std::vector<ST_AWARD_INFO>(11, ST_AWARD_INFO{501, 1})));
    EXPECT_TRUE(logs().contains("CHECKF(nSearchingMaxCount >= nAwardSize)"));
    ASSERT_TRUE(p->loadAwardList(std::vector<ST_AWARD_INFO>(8, ST_AWARD_INFO{501, 1})));
    EXPECT_EQ(p->getSlotTypes().size(), 10u);
    setMoney(132, 5);
    ASSERT_TRUE(p->updateSearchingMaxCount());
    EXPECT_EQ(p->getSlotTypes().size(), 10u);  // never more than 10 in one block
    EXPECT_EQ(str(p, "TextSearchingMaxCount"), "15");
}

TEST_F(SearchingResultTest, TheQuantityStopsAtWhatThePlayerCanPay) {
    // Slot goods 6: one slot for 20 gems.
    setMoney(998, 45);
    auto* p = openOn(LayerInstanceSearchingBuy::create());
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->getGoodsID(), 6);
    // The label shows the cap after the purchase: 10 plus the quantity, so 11 for one slot and 12
    // for two.
    EXPECT_EQ(str(p, "TextMaxCountNew"), "11");
    EXPECT_FALSE(p->decBuyNum(1));  // at 1 nothing happens
    p->clickAddBuyNum(nullptr);
    EXPECT_EQ(p->getBuyNum(), 2);
    // The call succeeds although the quantity cannot grow: 2 + 101 is cut back to the two that can
    // be paid.
    EXPECT_TRUE(p->addBuyNum(101));
    EXPECT_EQ(p->getBuyNum(), 2);  // 45 gems pay for two
    EXPECT_EQ(str(p, "TextAddNum"), "2");
    EXPECT_EQ(str(p, "TextMaxCountNew"), "12");
    p->clickDecBuyNum(nullptr);
    EXPECT_EQ(p->getBuyNum(), 1);

    struct Step {
        int nMs, nStep;
    };
    // The times lie on both sides of each change, which shows that a limit belongs to the faster
    // step: 999 ms still steps by 1, 1000 ms by 7.
    for (const Step& s : {Step{0, 1}, Step{999, 1}, Step{1000, 7}, Step{2999, 7}, Step{3000, 17}, Step{6999, 17},
                          Step{7000, 101}})
        EXPECT_EQ(LayerInstanceSearchingBuy::getLongPressStep(s.nMs), s.nStep) << s.nMs;
}

TEST_F(SearchingResultTest, AShortPurchaseIsRefusedAndATappedTwiceOneSendsOnce) {
    setMoney(998, 10);
    auto* p = openOn(LayerInstanceSearchingBuy::create());
    ASSERT_NE(p, nullptr);
    p->addBuyNum(5);
    EXPECT_EQ(p->getBuyNum(), 1);  // not even one can be paid: the quantity stays 1
    // Counted after the pop-up is open, so the difference comes from the taps on the buy button
    // alone.
    const size_t nBefore = sends();
    p->clickBuy(nullptr);
    EXPECT_EQ(hints().back(), "Not enough gems.");
    EXPECT_EQ(sends(), nBefore);

    // Money that arrives while the pop-up is open counts at the next tap, without reopening it.
    setMoney(998, 100);
    p->clickBuy(nullptr);
    p->clickBuy(nullptr);
    EXPECT_EQ(sends(), nBefore + 1);
}

TEST_F(SearchingResultTest, TheDropListShowsTheDungeonsThreeGoods) {
    auto* p = openOn(LayerInstanceDrop::createWithDropInfo(10011));
    ASSERT_NE(p, nullptr);
    // An empty column still gets a WidgetGoods, with goods type 0, so its place is checked like
    // the others.
    const int kWant[] = {1001, 1002, 0};  // the third drop column is empty
    for (int i = 1; i <= 3; ++i) {
        // The search starts at the numbered holder because the three goods share one node name.
        auto* pGoods = dynamic_cast<WidgetGoods*>(UIHelper::seekNodeByName(
            UIHelper::seekNodeByName(p, "LayoutGoods_" + std::to_string(i)), "WidgetGoods"));
        ASSERT_NE(pGoods, nullptr) << i;
        EXPECT_EQ(pGoods->getGoodsType(), kWant[i - 1]) << i;
        expectCentred(UIHelper::seekNodeByName(p, "LayoutGoods_" + std::to_string(i)), "drop " + std::to_string(i));
    }
    // Dungeon id 0 gives no layer at all.
    EXPECT_EQ(LayerInstanceDrop::createWithDropInfo(0), nullptr);
}

TEST_F(SearchingResultTest, EachResultGoodsSitsInTheMiddleOfItsHolder) {
    auto* p = openOn(LayerInstanceSearchingResult::create());
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(p->loadAwardList(std::vector<ST_AWARD_INFO>(3, ST_AWARD_INFO{501, 60})));
    auto* pList = dynamic_cast<engine::ui::ListView*>(UIHelper::seekNodeByName(p, "ListViewResult"));
    ASSERT_NE(pList, nullptr);
    ASSERT_FALSE(pList->getItems().empty());
    int nChecked = 0;
    for (engine::ui::Widget* pSlot : pList->getItems()) {
        engine::Node* pHolder = UIHelper::seekNodeByName(pSlot, "LayoutResultView");
        // Slots without goods are passed over, so the count after the loop is needed: without it
        // the test would pass with nothing checked.
        if (pHolder && UIHelper::seekNodeByName(pHolder, "WidgetGoods")) {
            expectCentred(pHolder, "slot " + std::to_string(nChecked));
            ++nChecked;
        }
    }
    EXPECT_GE(nChecked, 3);
}

}  // namespace
