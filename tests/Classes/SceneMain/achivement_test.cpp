// The achievement pop-up: one row per kind in claim-then-id order, the step each chain stands on,
// its stars, the claim with its local refusals and one request per tap, and the dungeon kind
// before any dungeon is passed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/Network/MsgBody.h"
#include "Classes/SceneMain/ScreenWorld.h"
#include "ConstTable/ConstTableMgr.h"
#include "Mgr/AchivementMgr.h"
#include "Mgr/ItemMgr.h"
#include "Mgr/MaskDataMgr.h"
#include "Mgr/PokerMgr.h"
#include "Network/Common/MsgGameAchivement.h"
#include "SceneMain/Achivement/LayerAchivement.h"
#include "SceneMain/SceneMain.h"
#include "Classes/Mgr/PokerWorld.h"
#include "ui/ImageView.h"
#include "ui/ListView.h"

using msg_body::apply;
using msg_body::Body;
using testing_support::ScreenWorld;
using testing_support::tap;

namespace {

// Progress masks of the kinds (type_transform.csv (1, kind)).
constexpr uint32_t kMaskDungeons = 100, kMaskCards = 998, kMaskWins = 30003, kMaskLogins = 30004,
                   kMaskFurthest = 30014;

class AchivementScreenTest : public ScreenWorld {
protected:
    void SetUp() override {
        ScreenWorld::SetUp();
        m_pScene = openMain();
        // Kind 1: 3 dungeons (step 1 taken), kind 2: 12 cards, kind 3: no wins, kind 4: 1 login
        // day, kind 14: no dungeon.
        setProgress(kMaskDungeons, 3);
        setProgress(kMaskCards, 12);
        setProgress(kMaskWins, 0);
        setProgress(kMaskLogins, 1);
        setProgress(kMaskFurthest, 0);
        take({1});
    }
    static void setProgress(uint32_t unMask, int64_t i64Value) { testing_support::setUserMask(2, unMask, i64Value); }
    static void take(std::initializer_list<uint32_t> ids) {
        for (uint32_t id : ids) AchivementMgr::getInstance()->addData(ST_USER_ACHIVEMENT{id, 1});
        ASSERT_TRUE(AchivementMgr::getInstance()->initProcessInfo());
    }
    LayerAchivement* open() {
        LayerAchivement* pLayer = LayerAchivement::create();
        EXPECT_NE(pLayer, nullptr);
        if (pLayer) m_pScene->addChild(pLayer);
        advance(600);
        return pLayer;
    }
    // The step each row stands on, top to bottom (its award button's tag).
    static std::vector<int> steps(LayerAchivement* pLayer) {
        std::vector<int> vec;
        for (engine::ui::Widget* pRow : pLayer->getList()->getItems()) vec.push_back(seek(pRow, "ImageViewAward")->getTag());
        return vec;
    }
    static int litStars(engine::Node* pRow) {
        auto* pStars = dynamic_cast<engine::ui::ListView*>(seek(pRow, "ListViewProcessStar"));
        int n = 0;
        for (engine::ui::Widget* pStar : pStars->getItems()) {
            auto* pImage = dynamic_cast<engine::ui::ImageView*>(seek(pStar, "ImageViewStar"));
            n += pImage && pImage->getRenderFile() == "res/Common/StarLight.png";
        }
        return n;
    }
    static size_t starCount(engine::Node* pRow) {
        return dynamic_cast<engine::ui::ListView*>(seek(pRow, "ListViewProcessStar"))->getItems().size();
    }

    SceneMain* m_pScene = nullptr;
};

TEST_F(AchivementScreenTest, ClaimableRowsComeFirstInIdOrder) {
    setProgress(kMaskLogins, 2);
    ASSERT_TRUE(AchivementMgr::getInstance()->initProcessInfo());
    LayerAchivement* pLayer = open();
    ASSERT_NE(pLayer, nullptr);
    // Claimable: 3 (5 cards) and 12 (2 logins); then 2 (10 dungeons), 6 (a win), 9 (dungeon 1-2).
    EXPECT_EQ(steps(pLayer), (std::vector<int>{3, 12, 2, 6, 9}));
    EXPECT_TRUE(shown(pLayer->getRow(2), "ImageViewAward"));
    EXPECT_FALSE(shown(pLayer->getRow(1), "ImageViewAward"));
    EXPECT_EQ(textOf(pLayer->getRow(1), "TextProcess"), "3/10");
    EXPECT_EQ(textOf(pLayer->getRow(1), "TextComment"), "Clear 10 dungeons");
    EXPECT_EQ(pLayer->getRow(20), nullptr) << "the debug kind is hidden";
}

TEST_F(AchivementScreenTest, AChainShowsItsNextStepAndEndsComplete) {
    setProgress(kMaskWins, 5);
    take({6, 7});
    LayerAchivement* pLayer = open();
    ASSERT_NE(pLayer, nullptr);
    engine::Node* pRow = pLayer->getRow(3);
    ASSERT_NE(pRow, nullptr);
    EXPECT_EQ(seek(pRow, "ImageViewAward")->getTag(), 8) << "the third step after two claims";
    EXPECT_EQ(starCount(pRow), 3u);
    EXPECT_EQ(litStars(pRow), 3);
    EXPECT_TRUE(shown(pRow, "ImageViewAward"));
    EXPECT_FALSE(shown(pRow, "ImageViewComplete"));

    // The last step claimed: complete, no button, no stars.
    pLayer->removeFromParent();
    advance(600);
    take({8});
    pLayer = open();
    pRow = pLayer->getRow(3);
    ASSERT_NE(pRow, nullptr);
    EXPECT_FALSE(shown(pRow, "ImageViewAward"));
    EXPECT_FALSE(shown(pRow, "ListViewProcessStar"));
    EXPECT_TRUE(shown(pRow, "ImageViewComplete"));
    EXPECT_TRUE(shown(pRow, "ImageViewCompleteBg"));
}

TEST_F(AchivementScreenTest, AClaimIsSentOnceAndItsRowMovesOn) {
    setProgress(kMaskWins, 3);  // steps 6 and 7 complete
    ASSERT_TRUE(AchivementMgr::getInstance()->initProcessInfo());
    LayerAchivement* pLayer = open();
    ASSERT_NE(pLayer, nullptr);
    EXPECT_EQ(steps(pLayer), (std::vector<int>{3, 6, 2, 9, 12}));
    engine::Node* pAward = seek(pLayer->getRow(3), "ImageViewAward");
    tap(pAward);
    tap(pAward);
    const std::vector<gameserver::ClientFrame> vecSent = sent(5117, MSG_ACHIVEMENT_ACTION_AWARD);
    ASSERT_EQ(vecSent.size(), 1u);
    EXPECT_EQ(vecSent[0].body, (Body().i16(3).i16(0).i32(6).zeros(8).bytes()));
    // Granted: step 7 is complete too, so the row keeps its place with its button.
    apply(5117, Body().i16(3).i16(0).i32(6));
    EXPECT_FALSE(LayerAchivement::isClaimHeld());
    EXPECT_EQ(steps(pLayer), (std::vector<int>{3, 7, 2, 9, 12}));
    EXPECT_TRUE(shown(pLayer->getRow(3), "ImageViewAward"));
    EXPECT_EQ(starCount(pLayer->getRow(3)), 3u);
    EXPECT_EQ(litStars(pLayer->getRow(3)), 2);
    // A refusal frees the button as well.
    tap(seek(pLayer->getRow(3), "ImageViewAward"));
    ASSERT_EQ(sent(5117, MSG_ACHIVEMENT_ACTION_AWARD).size(), 2u);
    apply(5117, Body().i16(3).i16(1).i32(7));
    EXPECT_FALSE(LayerAchivement::isClaimHeld());
    // The last claimable step of kind 2 ends its chain: complete, at the end of the list.
    tap(seek(pLayer->getRow(2), "ImageViewAward"));
    apply(5117, Body().i16(3).i16(0).i32(3));
    const std::vector<engine::ui::Widget*>& rows = pLayer->getList()->getItems();
    EXPECT_EQ(rows.back(), pLayer->getRow(2));
    EXPECT_TRUE(shown(pLayer->getRow(2), "ImageViewComplete"));
}

TEST_F(AchivementScreenTest, AFullRosterOrBagRefusesTheClaimLocally) {
    setProgress(kMaskWins, 5);
    take({6, 7});  // step 8 gives a card
    setProgress(kMaskLogins, 2);  // step 12 gives three items
    for (int64_t i = 0; i < PokerMgr::getInstance()->getPokerCountMax(); ++i)
        PokerMgr::getInstance()->updatePokerData(testing_support::makePokerRecord(5000 + i, 1001, 1, 1));
    const int64_t i64Free = ItemMgr::getInstance()->getLeftPackageSize();
    for (int64_t i = 0; i < i64Free - 2; ++i) {
        ITEM_INFO info{};
        info.i64ID = 7000 + i;
        info.idItemType = 10001;
        ItemMgr::getInstance()->addItem(info);
    }
    ASSERT_EQ(ItemMgr::getInstance()->getLeftPackageSize(), 2);
    LayerAchivement* pLayer = open();
    ASSERT_NE(pLayer, nullptr);
    tap(seek(pLayer->getRow(3), "ImageViewAward"));
    EXPECT_TRUE(hasHint(ConstTableMgr::getInstance()->GetConfigText(70)));
    tap(seek(pLayer->getRow(4), "ImageViewAward"));
    EXPECT_TRUE(hasHint(ConstTableMgr::getInstance()->GetConfigText(81)));
    EXPECT_TRUE(sent(5117).empty());
}

TEST_F(AchivementScreenTest, TheDungeonKindBeforeAnyDungeonShowsNotStarted) {
    LayerAchivement* pLayer = open();
    ASSERT_NE(pLayer, nullptr);
    engine::Node* pRow = pLayer->getRow(LayerAchivement::kKindDungeon);
    ASSERT_NE(pRow, nullptr);
    EXPECT_EQ(textOf(pRow, "TextProcess"), "0-0");
    EXPECT_TRUE(logs().contains("no dungeon row for progress 0"));
    EXPECT_FALSE(shown(pRow, "ImageViewAward"));
    // With dungeon 1-2 reached it reads as chapter and pass.
    pLayer->removeFromParent();
    advance(600);
    setProgress(kMaskFurthest, 10012);
    ASSERT_TRUE(AchivementMgr::getInstance()->initProcessInfo());
    pLayer = open();
    EXPECT_EQ(textOf(pLayer->getRow(LayerAchivement::kKindDungeon), "TextProcess"), "1-2");
    EXPECT_TRUE(shown(pLayer->getRow(LayerAchivement::kKindDungeon), "ImageViewAward"));
}

}  // namespace
