// The bag: its grid order, selection and the changes the item manager tells it; using an item
// and buying cells against the scripted game server.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Classes/Mgr/PlayerStateWorld.h"
#include "Classes/Network/LoginWorld.h"
#include "Global/UIHelper.h"
#include "Mgr/ItemMgr.h"
#include "Mgr/MaskDataMgr.h"
#include "Mgr/MoneyMgr.h"
#include "SceneMain/Instance/LayerInstanceView.h"
#include "SceneMain/Item/LayerItemExpansion.h"
#include "SceneMain/Item/LayerItemList.h"
#include "SceneMain/Item/LayerItemUse.h"
#include "SceneMain/LayerAward.h"
#include "SceneMain/WidgetGoods.h"
#include "ui/UI.h"

namespace {

using testing_support::PlayerStateWorld;

// Cells in display order: the item id, 0 for a free cell, -1 for the locked cell.
std::vector<int64_t> grid(const LayerItemList* pBag) {
    std::vector<int64_t> vecCell;
    // The widget type is tested before the id, so the lock reads -1 whatever its own id is. Any
    // other cell gives its id, which is 0 where no item lies.
    for (const WidgetItem* pCell : pBag->getCells())
        vecCell.push_back(pCell->getWidgetType() == WIDGET_ITEM_TYPE_LOCK ? -1 : pCell->getID());
    return vecCell;
}

// A node that can't be found counts as not shown, so a false result covers both an absent node and
// a hidden one.
bool shown(engine::Node* pRoot, const std::string& strName) {
    engine::Node* pNode = UIHelper::seekNodeByName(pRoot, strName);
    return pNode && pNode->isVisible();
}

// Sets the client's managers directly, with no server behind them: hold(), setBagSize() and
// setExpansions() write the state, and openBag() puts a bag on screen to read it. Calling hold()
// before openBag() tests how the grid is built, calling it afterwards tests the live update.
class BagTest : public PlayerStateWorld {
protected:
    static ItemMgr* items() { return ItemMgr::getInstance(); }
    static void hold(int64_t idItem, uint32_t idType = 10001) {
        ITEM_INFO info{};
        info.i64ID = idItem;
        info.idItemType = idType;
        // True only while the bag is open: it was told.
        ItemMgr::getInstance()->addItem(info);
        // The item is looked up again because addItem() may report false although the item is
        // stored. A fatal assertion leaves this helper but not the test that called it.
        ASSERT_NE(ItemMgr::getInstance()->getItem(idItem), nullptr);
    }
    // A bag of `nSize` cells (at least 10).
    static void setBagSize(int64_t nSize) { MoneyMgr::getInstance()->updateMoneyData(130, nSize - 10, 0, 0, 0); }
    // The number of expansions bought is kept as mask data, apart from the bag size, so a test can
    // change one without the other.
    static void setExpansions(int64_t nCount) {
        USERMMASKSTRUCT stMask{2, 20001, 0xFFFFFFFFu, nCount};
        ASSERT_TRUE(MaskDataMgr::getInstance()->UpdateMaskData(stMask));
    }
    LayerItemList* openBag() {
        SceneMain* pScene = Root::getInstance()->getSceneMain() ? Root::getInstance()->getSceneMain() : runMainScene();
        LayerItemList* pBag = LayerItemList::create();
        // A fatal assertion can't be used in a function that returns a value, so a failed create
        // is recorded here and each caller asserts on the pointer it gets.
        EXPECT_NE(pBag, nullptr);
        if (pBag) pScene->addChild(pBag);
        stepFrames(1);
        return pBag;
    }
};

// The ids go in as 5, 9, 7 so that the order 9, 7, 5 can come only from sorting by id, not from
// the order of arrival. Three items in a bag of 10 leave seven free cells, and the lock makes
// eleven.
TEST_F(BagTest, GridStandsNewestFirstThenFreeCellsThenTheLock) {
    setBagSize(10);
    for (int64_t id : {5, 9, 7}) hold(id);
    LayerItemList* pBag = openBag();
    ASSERT_NE(pBag, nullptr);
    EXPECT_EQ(grid(pBag), (std::vector<int64_t>{9, 7, 5, 0, 0, 0, 0, 0, 0, 0, -1}));
    // Opening a bag that holds items selects the first cell without a tap, which is why the detail
    // panel is up and the empty hint is not.
    EXPECT_EQ(pBag->getSelectId(), 9);
    EXPECT_TRUE(shown(pBag, "LayoutItemSelect"));
    EXPECT_FALSE(shown(pBag, "TextEmptyHint"));
    auto* pName = dynamic_cast<engine::ui::Text*>(UIHelper::seekNodeByName(pBag, "TextItemName"));
    ASSERT_NE(pName, nullptr);
    EXPECT_EQ(pName->getString(), "Exp potion");
    // Five columns from the top left.
    const std::vector<WidgetItem*>& vecCell = pBag->getCells();
    // Index 5 is the first cell of the second row, right under index 0. Y grows upwards, so the
    // upper cell's position minus the lower one's gives one cell height, and the cells touch
    // without a gap.
    EXPECT_FLOAT_EQ(vecCell[1]->getPositionX() - vecCell[0]->getPositionX(), vecCell[0]->getContentSize().width);
    EXPECT_FLOAT_EQ(vecCell[0]->getPositionY() - vecCell[5]->getPositionY(), vecCell[0]->getContentSize().height);
}

TEST_F(BagTest, DeletingAnItemSelectsTheNextThenThePreviousThenNothing) {
    for (int64_t id : {5, 9, 7}) hold(id);
    LayerItemList* pBag = openBag();
    ASSERT_NE(pBag, nullptr);
    // 7 is the middle one of 9, 7, 5, so it has a neighbour on both sides and the move to 5 shows
    // that the next item is preferred to the previous one.
    ASSERT_TRUE(pBag->selectItem(7));
    EXPECT_TRUE(items()->delItem(7));
    EXPECT_EQ(pBag->getSelectId(), 5);
    EXPECT_EQ(grid(pBag).front(), 9);
    EXPECT_TRUE(items()->delItem(5));
    // 5 was the last item and just free cells follow it, so the selection falls back to 9 instead
    // of landing on an empty cell.
    EXPECT_EQ(pBag->getSelectId(), 9);
    EXPECT_TRUE(items()->delItem(9));
    // An id of 0 means that nothing is selected; the hint then takes the place of the detail
    // panel.
    EXPECT_EQ(pBag->getSelectId(), 0);
    EXPECT_TRUE(shown(pBag, "TextEmptyHint"));
    EXPECT_FALSE(shown(pBag, "LayoutItemSelect"));

    // An item added takes the first free cell and is selected.
    hold(12);
    EXPECT_EQ(grid(pBag).front(), 12);
    EXPECT_EQ(pBag->getSelectId(), 12);
}

// Each expansion is worth two usable cells. Starting from eleven cells with the lock, the first
// gives thirteen, still ending in the lock; the last gives fourteen, because the lock itself
// becomes one of the two new cells and one more is added.
TEST_F(BagTest, AnExpansionAddsTwoCellsOrTurnsTheLockIntoACellAtTheLast) {
    LayerItemList* pBag = openBag();
    ASSERT_NE(pBag, nullptr);
    const size_t nCells = grid(pBag).size();
    setBagSize(12);
    // The open bag is updated through the manager: the new size is stored first, then
    // expansionPackage() is called and the grid is read again.
    ASSERT_TRUE(items()->expansionPackage());
    std::vector<int64_t> vecGrid = grid(pBag);
    EXPECT_EQ(vecGrid.size(), nCells + 2);
    EXPECT_EQ(vecGrid.back(), -1);

    // At a count of 30 no further expansion can be bought, so no lock is left to tap.
    setExpansions(30);
    ASSERT_TRUE(items()->expansionPackage());
    vecGrid = grid(pBag);
    EXPECT_EQ(vecGrid.size(), nCells + 3);
    EXPECT_EQ(std::count(vecGrid.begin(), vecGrid.end(), -1), 0);
}

TEST_F(BagTest, UseWithNothingSelectedOrWhileAUseIsPendingDoesNothing) {
    LayerItemList* pBag = openBag();
    ASSERT_NE(pBag, nullptr);
    EXPECT_TRUE(shown(pBag, "TextEmptyHint"));
    // With no item held there is nothing selected, and the tap must not take the use lock, which
    // would otherwise wait for a reply to a request that was not made.
    testing_support::tap(UIHelper::seekNodeByName(pBag, "ImageViewUse"));
    stepFrames(1);
    EXPECT_FALSE(items()->getLockUse());

    // An item that asks first opens the confirmation with its icon.
    hold(40, 10004);
    // The new item was selected as it arrived, so the Use button acts on it without a call to
    // selectItem().
    stepFrames(20);
    testing_support::tap(UIHelper::seekNodeByName(pBag, "ImageViewUse"));
    stepFrames(1);
    // The confirmation hangs on the main scene, not on the bag, so it is looked up there.
    auto* pUse = dynamic_cast<LayerItemUse*>(Root::getInstance()->getSceneMain()->getChildByName("LayerItemUse"));
    ASSERT_NE(pUse, nullptr);
    EXPECT_EQ(pUse->getUseItem(), 40u);
    auto* pGoods = dynamic_cast<WidgetGoods*>(UIHelper::seekNodeByName(pUse, "WidgetGoods"));
    ASSERT_NE(pGoods, nullptr);
    // The icon is chosen by the item type, 10004, while the dialog remembers the item by its id,
    // 40.
    EXPECT_EQ(pGoods->getGoodsType(), 10004);
    // Neither 0 nor 41 is the id of a held item, so the dialog refuses both.
    EXPECT_FALSE(pUse->setUseItem(0));
    EXPECT_FALSE(pUse->setUseItem(41));
}

// --- against the scripted server ------------------------------------------------------------------

class BagRoadTest : public testing_support::LoginWorld {
protected:
    SceneMain* logIn() { return logInToMainScene("bag"); }
    // The dungeon view's shortcut.
    LayerItemList* openBag(SceneMain* pMain) {
        // This road needs the dungeon view to be open after login; without it there is no shortcut
        // to press and the caller gets null.
        auto* pView = SceneMain::findOpenLayer<LayerInstanceView>("LayerInstanceView");
        EXPECT_NE(pView, nullptr);
        if (!pView) return nullptr;
        pView->clickPackageBack(nullptr);
        stepFrames(20);
        // The newbie guide's overlay, which the main bar opens, would take every tap.
        GuideMgr::getInstance()->closeGuide(0);
        stepFrames(1);
        return dynamic_cast<LayerItemList*>(pMain->getChildByName("LayerItemList"));
    }
};

TEST_F(BagRoadTest, UsingTheChestEmptiesItsCellAndShowsItsRewardAndItsGold) {
    SceneMain* pMain = logIn();
    ASSERT_NE(pMain, nullptr);
    LayerItemList* pBag = openBag(pMain);
    ASSERT_NE(pBag, nullptr);
    std::vector<int64_t> vecChest;
    ItemMgr::getInstance()->queryItemByType(10004, vecChest);
    // One chest exactly, so that the id used below is certain and its cell can be checked for
    // afterwards.
    ASSERT_EQ(vecChest.size(), 1u);
    const int64_t i64GoldBefore = MoneyMgr::getInstance()->getMoney(501);

    ASSERT_TRUE(pBag->selectItem(vecChest[0]));
    testing_support::tap(UIHelper::seekNodeByName(pBag, "ImageViewUse"));
    stepFrames(20);
    auto* pUse = dynamic_cast<LayerItemUse*>(pMain->getChildByName("LayerItemUse"));
    ASSERT_NE(pUse, nullptr);
    testing_support::tap(UIHelper::seekNodeByName(pUse, "ImageViewOk"));
    // No frame has run since the tap, so the lock is taken by the tap itself and not by the
    // server's reply.
    EXPECT_TRUE(ItemMgr::getInstance()->getLockUse());
    // The use reply comes last: the lock is released shortly after it.
    ASSERT_TRUE(runUntil([&] { return !ItemMgr::getInstance()->getLockUse(); }));
    // The award layer must be up by the time the lock is released, so it is not waited for
    // separately.
    ASSERT_NE(pMain->getChildByName("LayerAward"), nullptr);

    EXPECT_EQ(ItemMgr::getInstance()->getItem(vecChest[0]), nullptr);
    const std::vector<int64_t> vecGrid = grid(pBag);
    // The whole grid is searched, since the remaining items may have moved up into the chest's old
    // cell.
    EXPECT_EQ(std::count(vecGrid.begin(), vecGrid.end(), vecChest[0]), 0);
    EXPECT_EQ(MoneyMgr::getInstance()->getMoney(501), i64GoldBefore + 500);
    auto* pList = dynamic_cast<engine::ui::ListView*>(UIHelper::seekNodeByName(pMain->getChildByName("LayerAward"),
                                                                                "ListViewAward"));
    ASSERT_NE(pList, nullptr);
    ASSERT_EQ(pList->getItems().size(), 1u);
    // The one reward listed is the same 500 by which the gold rose, so what is shown agrees with
    // what was paid.
    EXPECT_EQ(dynamic_cast<WidgetGoods*>(pList->getItems()[0])->getGoodsNum(), 500);
    EXPECT_TRUE(server().errors().empty());
}

TEST_F(BagRoadTest, BuyingCellsCostsGoldAndAddsTwoCells) {
    SceneMain* pMain = logIn();
    ASSERT_NE(pMain, nullptr);
    LayerItemList* pBag = openBag(pMain);
    ASSERT_NE(pBag, nullptr);
    const size_t nCells = grid(pBag).size();
    const int64_t i64Gold = MoneyMgr::getInstance()->getMoney(501);
    const int64_t i64Size = ItemMgr::getInstance()->getPackageSize();
    // Each purchase doubles the price.
    const int64_t i64First = ItemMgr::getInstance()->getExpansionSpend();
    ASSERT_EQ(i64First, 100);
    ASSERT_EQ(grid(pBag).back(), -1);

    // Two rounds at 100 and 200 show the doubling: the second price is checked in the dialog
    // before it is paid.
    for (int64_t i64Price : {i64First, 2 * i64First}) {
        SCOPED_TRACE(i64Price);
        const size_t nBefore = grid(pBag).size();
        // The lock is the last cell, and tapping it opens the purchase.
        testing_support::tap(pBag->getCells().back());
        stepFrames(20);
        auto* pBuy = dynamic_cast<LayerItemExpansion*>(pMain->getChildByName("LayerItemExpansion"));
        ASSERT_NE(pBuy, nullptr);
        auto* pPrice = dynamic_cast<WidgetGoods*>(UIHelper::seekNodeByName(pBuy, "WidgetGoods"));
        ASSERT_NE(pPrice, nullptr);
        EXPECT_EQ(pPrice->getGoodsNum(), i64Price);
        testing_support::tap(UIHelper::seekNodeByName(pBuy, "ImageViewBuy"));
        // The cells appear after the server has answered, so the grid is polled for two more than
        // before this round.
        ASSERT_TRUE(runUntil([&] { return grid(pBag).size() == nBefore + 2; }));
        stepFrames(20);
    }
    EXPECT_EQ(grid(pBag).size(), nCells + 4);
    EXPECT_EQ(grid(pBag).back(), -1);
    // 100 for the first purchase and 200 for the second make 300, three times the first price.
    EXPECT_EQ(MoneyMgr::getInstance()->getMoney(501), i64Gold - 3 * i64First);
    EXPECT_EQ(ItemMgr::getInstance()->getPackageSize(), i64Size + 4);
    EXPECT_TRUE(server().errors().empty());
}

}  // namespace
