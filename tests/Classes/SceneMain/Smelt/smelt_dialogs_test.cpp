// The smelting dialogs: the finish-now price from the time left, one finish per confirmation, and
// the reset offers with their level rule and prices.
#include <gtest/gtest.h>

#include <algorithm>

#include "Classes/Network/MsgBody.h"
#include "Classes/SceneMain/ScreenWorld.h"
#include "Classes/SceneMain/Smelt/SmeltWorld.h"
#include "Global/ConfigText.h"
#include "Global/CreateHelper.h"
#include "Mgr/SmeltMgr.h"
#include "Root.h"
#include "SceneMain/Smelt/LayerSmeltFinishNow.h"
#include "SceneMain/Smelt/LayerSmeltReset.h"
#include "SceneMain/Smelt/LayerSmeltResetConfirm.h"
#include "SceneMain/WidgetGoods.h"
#include "Spine/SpineModel.h"
#include "support/Harness.h"
#include "ui/ListView.h"

namespace {

using msg_body::Body;
using testing_support::applySmelt;
using testing_support::tap;


// Feeds 5008 answers into the client with applySmelt, opens a smelting dialog on the main scene
// and checks its prices, texts and hints and the frames it sends. Each test first stores
// openMain() in m_pScene, because add attaches the dialog to that scene. Where a refusal is
// tested, setMoney and the monster level leave one condition unmet. Requests are counted with sent
// by action: 5 finishes now, 7 resets.
class SmeltDialogsTest : public testing_support::ScreenWorld {
protected:
    // A null layer is handed back as it is, so the caller's ASSERT reports a dialog that did not
    // open. The 300 ms let an opened one settle.
    template <class T>
    T* add(T* pLayer) {
        if (pLayer) m_pScene->addChild(pLayer);
        advance(300);
        return pLayer;
    }
    // Returns the goods of a list as (type, amount) pairs in list order. A null node or one that
    // is no ListView gives an empty result; items other than WidgetGoods are left out.
    static std::vector<std::pair<int, int64_t>> tiles(engine::Node* pList) {
        std::vector<std::pair<int, int64_t>> out;
        if (auto* p = dynamic_cast<engine::ui::ListView*>(pList))
            for (engine::ui::Widget* pItem : p->getItems())
                if (auto* pTile = dynamic_cast<WidgetGoods*>(pItem)) out.push_back({pTile->getGoodsType(), pTile->getGoodsNum()});
        return out;
    }
    SceneMain* m_pScene = nullptr;
};

TEST_F(SmeltDialogsTest, TheFinishNowPriceFollowsTheTimeLeft) {
    m_pScene = openMain();
    // Speed-up keys 300, 1800 and 3600 cost 1, 3 and 5 bombs; the first key below the time left counts.
    const struct {
        uint32_t unLeft;
        int64_t i64Price;
    } kCases[] = {{30, 1}, {299, 1}, {301, 1}, {1801, 3}, {3000, 3}, {4000, 5}};
    // A time between two keys takes the lower key's price: 3000 s lies between 1800 and 3600 and
    // costs 3. Below the lowest key the price stays 1, as for 30 s.
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.unLeft);
        applySmelt(2, serverNow() - 10, serverNow() + c.unLeft, 1, 5);
        EXPECT_EQ(SmeltMgr::getInstance()->getNeedBombCount(), c.i64Price);
        LayerSmeltFinishNow* pFinish = add(CreateAutoreleased<LayerSmeltFinishNow>());
        ASSERT_NE(pFinish, nullptr);
        const std::vector<std::pair<int, int64_t>> vecPrice = tiles(seek(pFinish, "LayoutMoney"));
        auto* pTile = dynamic_cast<WidgetGoods*>(seek(pFinish, "LayoutMoney")->getChildren().front());
        ASSERT_NE(pTile, nullptr);
        EXPECT_EQ(pTile->getGoodsType(), 124);
        EXPECT_EQ(pTile->getGoodsNum(), c.i64Price);
        pFinish->removeFromParent();
        advance(300);
    }
    // Nothing left to finish: nothing opens.
    applySmelt(2, serverNow() - 10, serverNow(), 1, 5);
    // With the end at the current second the price is 0, so creation fails its price check and
    // yields null; the log line proves which check it was.
    EXPECT_EQ(CreateAutoreleased<LayerSmeltFinishNow>(), nullptr);
    EXPECT_TRUE(logs().contains("CHECKF(i64Price > 0)"));
}

TEST_F(SmeltDialogsTest, AConfirmationFinishesOnceEvenWhenTappedTwice) {
    m_pScene = openMain();
    applySmelt(2, serverNow(), serverNow() + 1000, 1, 5);
    setMoney(124, 0);
    LayerSmeltFinishNow* pFinish = add(CreateAutoreleased<LayerSmeltFinishNow>());
    ASSERT_NE(pFinish, nullptr);
    pFinish->cilckOK(nullptr);
    EXPECT_FALSE(pFinish->isFinishing()) << "no bombs: the text, no effect";
    EXPECT_TRUE(Root::getInstance()->getCanTouch());

    // 1000 s left cost 1 bomb, so 10 would pay for a second finish too. The single request below
    // therefore comes from the finishing state, not from a lack of bombs.
    setMoney(124, 10);
    pFinish->cilckOK(nullptr);
    EXPECT_TRUE(pFinish->isFinishing());
    EXPECT_FALSE(Root::getInstance()->getCanTouch()) << "touch is held while the effect plays";
    pFinish->cilckOK(nullptr);
    advance(3000);  // the effect reaches its event
    EXPECT_TRUE(Root::getInstance()->getCanTouch());
    EXPECT_EQ(sent(5008, 5).size(), 1u);
    EXPECT_EQ(m_pScene->getChildByName("LayerSmeltFinishNow"), nullptr);
}

TEST_F(SmeltDialogsTest, AResetBelowItsLevelIsRefusedAndAnAllowedOneIsConfirmedAndSent) {
    m_pScene = openMain();
    applySmelt(1, 0, 0, 0, 0, 149);
    // Offers 4101 (level 100, 200 gems) and 4102 (level 200, 400 gems and 5000 gold).
    LayerSmeltReset* pReset = add(LayerSmeltReset::create());
    ASSERT_NE(pReset, nullptr);
    EXPECT_EQ(textOf(pReset, "TextNowLev"), "149");
    auto* pList = dynamic_cast<engine::ui::ListView*>(seek(pReset, "ListViewReset"));
    ASSERT_NE(pList, nullptr);
    ASSERT_EQ(pList->getItems().size(), 2u);
    engine::Node* pRow = pList->getItems()[0];
    // 100 is the level the offer resets to, 150 the level it asks for. At 149 the player is one
    // short, so the current level is red.
    EXPECT_EQ(textOf(pRow, "TextNeedLev"), "150");
    EXPECT_EQ(dynamic_cast<engine::ui::Text*>(seek(pRow, "TextNowLev"))->getTextColor(), engine::Color4B(190, 0, 0, 255));
    EXPECT_EQ(tiles(seek(pRow, "ListViewSpend")), (std::vector<std::pair<int, int64_t>>{{139, 1}, {998, 200}}));
    EXPECT_EQ(tiles(seek(pList->getItems()[1], "ListViewSpend")),
              (std::vector<std::pair<int, int64_t>>{{139, 1}, {998, 400}, {501, 5000}}));

    // Item and gems both suffice, which leaves the level as the reason for the refusal.
    setMoney(139, 1);
    setMoney(998, 1000);
    tap(seek(pRow, "ImageViewReset"));
    stepFrames(2);
    EXPECT_TRUE(hasHint(ReadConfigText(229)));
    EXPECT_EQ(m_pScene->getChildByName("LayerSmeltResetConfirm"), nullptr);

    // One level more, the same offer is allowed; without a reset item it shows that item's text.
    pReset->removeFromParent();
    advance(300);
    applySmelt(1, 0, 0, 0, 0, 150);
    pReset = add(LayerSmeltReset::create());
    // Taken away after the dialog opened: the tap must go by the amount held now, and the same
    // dialog accepts it once the item is back.
    setMoney(139, 0);
    tap(seek(dynamic_cast<engine::ui::ListView*>(seek(pReset, "ListViewReset"))->getItems()[0], "ImageViewReset"));
    EXPECT_EQ(m_pScene->getChildByName("LayerSmeltResetConfirm"), nullptr);
    setMoney(139, 1);
    tap(seek(dynamic_cast<engine::ui::ListView*>(seek(pReset, "ListViewReset"))->getItems()[0], "ImageViewReset"));
    auto* pConfirm = dynamic_cast<LayerSmeltResetConfirm*>(m_pScene->getChildByName("LayerSmeltResetConfirm"));
    ASSERT_NE(pConfirm, nullptr);
    advance(300);
    EXPECT_EQ(textOf(pConfirm, "TextTargetLev"), "100");
    tap(seek(pConfirm, "ImageViewReset"));
    const std::vector<gameserver::ClientFrame> vecReset = sent(5008, 7);
    ASSERT_EQ(vecReset.size(), 1u);
    // Offset 4 is past the 16-bit action and result; the offer's id follows as 32 bits.
    EXPECT_EQ(fieldAt<uint32_t>(vecReset[0].body, 4), 4101u);
    advance(400);
    EXPECT_EQ(m_pScene->getChildByName("LayerSmeltReset"), nullptr);
    EXPECT_EQ(m_pScene->getChildByName("LayerSmeltResetConfirm"), nullptr);
}

}  // namespace
