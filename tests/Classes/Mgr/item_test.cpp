/*
 * Checks the client's bag through the ItemMgr singleton: records go in and out, and the tests read
 * back the held ids, the free space, the item type table and the log of failed checks. The size of
 * the bag follows the money data and the price of an expansion follows the mask data, so the
 * fixture writes to those managers and not to the bag. A change to the bag returns true only when
 * an open bag screen was told, so without a screen success has to be judged by the contents.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "Classes/Mgr/PlayerStateWorld.h"
#include "Mgr/ItemMgr.h"
#include "Mgr/MaskDataMgr.h"
#include "Mgr/MoneyMgr.h"
#include "SceneMain/Item/LayerItemList.h"
#include "scene/Node.h"

namespace {

class ItemTest : public testing_support::PlayerStateWorld {
protected:
    static ItemMgr* items() { return ItemMgr::getInstance(); }
    static ITEM_INFO item(int64_t i64ID, uint32_t idType, int32_t nData1 = 0, int32_t nData2 = 0) {
        ITEM_INFO info{};
        info.i64ID = i64ID;
        info.idItemType = idType;
        info.nData1 = nData1;
        info.nData2 = nData2;
        return info;
    }
    // The size of the bag is 10 plus this money value, so 5 extra slots give 15 and 20 give 30.
    static void setExtraSlots(int64_t i64Slots) { MoneyMgr::getInstance()->updateMoneyData(130, i64Slots, 0, 0, 0); }
    static void setExpansions(int64_t i64Count) {
        USERMMASKSTRUCT stMask{2, 20001, 2000000000u, i64Count};
        ASSERT_TRUE(MaskDataMgr::getInstance()->UpdateMaskData(stMask));
    }
    // An open bag screen on the main scene.
    void openItemList() {
        SceneMain* pScene = runMainScene();
        LayerItemList* pLayer = LayerItemList::create();
        ASSERT_NE(pLayer, nullptr);
        pScene->addChild(pLayer);
    }
    static std::vector<int64_t> heldIds() {
        std::vector<int64_t> vecId{-1};  // replaced, not appended to
        items()->queryItemKeyVector(vecId);
        return vecId;
    }
};

TEST_F(ItemTest, GoodsClasses) {
    struct Case {
        unsigned type;
        int cls;
    };
    // The cases sit on both sides of the borders. Cards take up three separate stretches, 99, 901
    // to 919 and 1000 to 9999, with money in between, and from 100000 on a type has no class.
    const std::vector<Case> cases = {
        {0, E_USER_THING_TYPE_NONE},      {1, E_USER_THING_TYPE_MAGIC},      {98, E_USER_THING_TYPE_MAGIC},
        {99, E_USER_THING_TYPE_POKER},    {100, E_USER_THING_TYPE_MONEY},    {501, E_USER_THING_TYPE_MONEY},
        {900, E_USER_THING_TYPE_MONEY},   {901, E_USER_THING_TYPE_POKER},    {905, E_USER_THING_TYPE_POKER},
        {919, E_USER_THING_TYPE_POKER},   {920, E_USER_THING_TYPE_MONEY},    {999, E_USER_THING_TYPE_MONEY},
        {1000, E_USER_THING_TYPE_POKER},  {9999, E_USER_THING_TYPE_POKER},   {10000, E_USER_THING_TYPE_ITEM},
        {99999, E_USER_THING_TYPE_ITEM},  {100000, E_USER_THING_TYPE_NONE},  {0xFFFFFFFFu, E_USER_THING_TYPE_NONE},
    };
    for (const Case& c : cases) EXPECT_EQ(getUserThingType(c.type), c.cls) << c.type;
}

TEST_F(ItemTest, BagFillsRemovesAndKeepsWhatTheServerSendsBeyondItsSize) {
    setExtraSlots(5);
    EXPECT_EQ(items()->getPackageSize(), 15);
    for (int64_t i = 1; i <= 15; ++i) ASSERT_FALSE(items()->addItem(item(i, 10001)));  // no screen to tell
    EXPECT_EQ(items()->getLeftPackageSize(), 0);
    EXPECT_FALSE(logs().contains("looks full"));

    // The server stored it already, so the client keeps it too.
    items()->addItem(item(16, 10002));
    EXPECT_NE(items()->getItem(16), nullptr);
    // 15 slots minus 16 items: the free space may go below zero and is not cut off at 0.
    EXPECT_EQ(items()->getLeftPackageSize(), -1);
    EXPECT_TRUE(logs().contains("item 16 kept in a bag that looks full"));

    items()->delItem(3);
    items()->delItem(16);
    EXPECT_EQ(items()->getLeftPackageSize(), 1);
    EXPECT_EQ(items()->getItem(3), nullptr);
    EXPECT_EQ(heldIds().size(), 14u);

    // More slots bought: the size follows the money at once.
    setExtraSlots(20);
    EXPECT_EQ(items()->getLeftPackageSize(), 16);
    items()->clearItem();
    EXPECT_TRUE(heldIds().empty());
    EXPECT_EQ(items()->getLeftPackageSize(), 30);
}

TEST_F(ItemTest, RefusedRecordsChangeNothing) {
    items()->addItem(item(7, 10001, 11, -12));
    struct Case {
        ITEM_INFO info;
        const char* check;
    };
    const std::vector<Case> cases = {
        {item(0, 10001), "CHECKF(info.i64ID)"},
        {item(8, 0), "CHECKF(info.idItemType)"},
        {item(7, 10002), "CHECKF(iter == m_mapItem.end())"},
    };
    for (const Case& c : cases) {
        logs().clear();
        // Without a screen a stored item returns false as well, so the logged check and the
        // unchanged list below are what prove the refusal. The log is cleared for each case so
        // that an earlier check cannot count.
        EXPECT_FALSE(items()->addItem(c.info));
        EXPECT_TRUE(logs().contains(c.check)) << c.check;
    }
    EXPECT_EQ(heldIds(), std::vector<int64_t>{7});
    ItemInfo* pItem = items()->getItem(7);
    ASSERT_NE(pItem, nullptr);
    EXPECT_EQ(pItem->getID(), 7);
    EXPECT_EQ(pItem->getData(ITEM_DATA_TYPE), 10001);
    EXPECT_EQ(pItem->getData(ITEM_DATA_DATA1), 11);
    EXPECT_EQ(pItem->getData(ITEM_DATA_DATA2), -12);  // sign-extended

    logs().clear();
    EXPECT_FALSE(items()->delItem(0));
    EXPECT_TRUE(logs().contains("CHECKF(idItem)"));
    EXPECT_FALSE(items()->delItem(99));
    EXPECT_TRUE(logs().contains("CHECKF(iter != m_mapItem.end())"));
    EXPECT_EQ(items()->getItem(0), nullptr);
    EXPECT_EQ(heldIds().size(), 1u);
}

// An id cut to 32 bits would turn 4294967301 into 5, and the second add would be refused as a
// duplicate. Ids are ordered as signed numbers, so -2 is listed before 5.
TEST_F(ItemTest, IdsKeepAllSixtyFourBits) {
    const int64_t idHigh = (int64_t(1) << 32) | 5;  // low 32 bits equal those of item 5
    const int64_t idNegative = -2;
    items()->addItem(item(5, 10001));
    items()->addItem(item(idHigh, 10002));
    items()->addItem(item(idNegative, 10001));
    EXPECT_EQ(heldIds(), (std::vector<int64_t>{idNegative, 5, idHigh}));
    EXPECT_EQ(items()->getItem(idHigh)->getData(ITEM_DATA_ID), idHigh);

    items()->delItem(idHigh);
    EXPECT_EQ(items()->getItem(idHigh), nullptr);
    ASSERT_NE(items()->getItem(5), nullptr);
    EXPECT_EQ(items()->getItem(5)->getData(ITEM_DATA_TYPE), 10001);
}

TEST_F(ItemTest, QueriesByType) {
    // The ids go in unsorted, 20 and 40 as type 10002 and 10 and 30 as type 10001, so the
    // ascending order of the results cannot come from the order of insertion.
    for (int64_t id : {40, 10, 30, 20}) items()->addItem(item(id, id % 20 == 0 ? 10002 : 10001));
    std::vector<int64_t> vecId{99};
    items()->queryItemByType(10002, vecId);
    EXPECT_EQ(vecId, (std::vector<int64_t>{20, 40}));
    // A query without a match must still empty the vector, or the ids of the earlier query would
    // pass for results.
    items()->queryItemByType(10003, vecId);
    EXPECT_TRUE(vecId.empty());
    EXPECT_EQ(items()->getItemAmountByType(10001), 2);
    EXPECT_EQ(items()->getItemAmountByType(10005), 0);
    EXPECT_EQ(items()->getItemAmountByType(0), 0);
    EXPECT_TRUE(logs().contains("CHECKF(idItemType)"));
    EXPECT_EQ(heldIds(), (std::vector<int64_t>{10, 20, 30, 40}));
}

TEST_F(ItemTest, ItemTypeTable) {
    EXPECT_TRUE(items()->IsExistItemType(10004));
    EXPECT_FALSE(items()->IsExistItemType(10006));
    EXPECT_FALSE(items()->IsExistItemType(0xFFFFFFFFu));
    EXPECT_EQ(items()->getDataByType(10004, ITEM_TYPE_DATA_MONOPOLY), 4);
    EXPECT_EQ(items()->getDataByType(10011, ITEM_TYPE_DATA_COLOR), 4);
    EXPECT_EQ(items()->getDataByType(10006, ITEM_TYPE_DATA_COLOR), 0);

    std::string strText = "old";
    EXPECT_TRUE(items()->getDataStrByType(10004, ITEM_TYPE_DATA_NAME, strText));
    EXPECT_EQ(strText, "Sealed chest");
    EXPECT_TRUE(items()->getDataStrByType(10001, ITEM_TYPE_DATA_DETAIL, strText));
    EXPECT_EQ(strText, "Gives a card experience.");
    EXPECT_FALSE(items()->getDataStrByType(10006, ITEM_TYPE_DATA_NAME, strText));

    // Each getter refuses the other kind of column.
    logs().clear();
    // Name and detail are text columns: the number getter answers 0 and logs once per call, hence
    // the count of 2.
    EXPECT_EQ(items()->getDataByType(10004, ITEM_TYPE_DATA_NAME), 0);
    EXPECT_EQ(items()->getDataByType(10004, ITEM_TYPE_DATA_DETAIL), 0);
    EXPECT_EQ(logs().count("CHECKF(eIndex != ITEM_TYPE_DATA_NAME && eIndex != ITEM_TYPE_DATA_DETAIL)"), 2u);
    EXPECT_FALSE(items()->getDataStrByType(10004, ITEM_TYPE_DATA_ICON, strText));
    EXPECT_TRUE(logs().contains("CHECKF(eIndex == ITEM_TYPE_DATA_NAME || eIndex == ITEM_TYPE_DATA_DETAIL)"));

    // Confirmation before use: bit 4 of the type's monopoly flags, for an item held.
    items()->addItem(item(1, 10004));
    items()->addItem(item(2, 10001));
    // The bag accepts a type without looking it up in the table, and such an item needs no
    // confirmation.
    items()->addItem(item(3, 10006));  // a type the table lacks
    EXPECT_TRUE(items()->isNeedAskByUse(1));
    EXPECT_FALSE(items()->isNeedAskByUse(2));
    EXPECT_FALSE(items()->isNeedAskByUse(3));
    logs().clear();
    EXPECT_FALSE(items()->isNeedAskByUse(0));
    EXPECT_TRUE(logs().contains("CHECKF(idItem)"));
    EXPECT_FALSE(items()->isNeedAskByUse(4));
    EXPECT_TRUE(logs().contains("CHECKF(pItemInfo)"));
}

// The price is 100 << bought: 3 expansions give 800. At 56 the result of about 7.2e18 still fits
// into int64_t; at 57 it would be about 1.44e19, over the limit of about 9.22e18, so it is held at
// the maximum and does not wrap. A negative count is priced like 0. The lock begins at 30 and
// leaves the price as it is.
TEST_F(ItemTest, ExpansionPriceDoublesAndStopsAfterThirty) {
    struct Case {
        int64_t bought, price;
        bool locked;
    };
    const std::vector<Case> cases = {
        {0, 100, false},
        {1, 200, false},
        {3, 800, false},
        {29, 53687091200LL, false},
        {30, 107374182400LL, true},
        {56, 100LL << 56, true},
        {57, std::numeric_limits<int64_t>::max(), true},  // past the range: the top
        {1000, std::numeric_limits<int64_t>::max(), true},
        {-4, 100, false},
    };
    for (const Case& c : cases) {
        setExpansions(c.bought);
        EXPECT_EQ(items()->getExpansionSpend(), c.price) << c.bought;
        EXPECT_EQ(items()->isLockExpansion(), c.locked) << c.bought;
    }
}

// With the screen open, the calls that return false elsewhere return true. The second delItem(1)
// is false even so, because the item is already gone and the check fails first.
TEST_F(ItemTest, OpenBagScreenIsToldOfEachChange) {
    EXPECT_FALSE(items()->expansionPackage());
    openItemList();
    EXPECT_TRUE(items()->addItem(item(1, 10001)));
    EXPECT_TRUE(items()->delItem(1));
    EXPECT_TRUE(items()->expansionPackage());
    EXPECT_FALSE(items()->delItem(1));  // refused before any screen is told
}

// Adding an item leaves the lock as it is, while clearItem sets it back to false, so a lock does
// not outlast the contents it was set for.
TEST_F(ItemTest, UseLockIsReleasedByEmptyingTheBag) {
    EXPECT_FALSE(items()->getLockUse());
    items()->setLockUse(true);
    items()->addItem(item(1, 10001));
    EXPECT_TRUE(items()->getLockUse());
    items()->clearItem();
    EXPECT_FALSE(items()->getLockUse());
}

TEST_F(ItemTest, AnnouncedRewardsLeaveCardsToTheCardMessages) {
    // 905, 1001 and 99 are all cards by getUserThingType, so nothing of this list is left to show.
    // The mixed list adds type 501, which is money and has to be shown.
    const std::vector<ST_AWARD_INFO> vecCards = {{905, 1}, {1001, 2}, {99, 1}};
    const std::vector<ST_AWARD_INFO> vecMixed = {{1001, 1}, {501, 300}};

    logs().clear();
    EXPECT_FALSE(items()->updateAwardInfo({}, 3, 0));
    EXPECT_TRUE(logs().contains("CHECKF(vecInfo.size() > 0)"));

    // Only cards: nothing to show, so no main scene is needed.
    EXPECT_TRUE(items()->updateAwardInfo(vecCards, 3, 0));
    EXPECT_TRUE(items()->updateAwardInfo(vecCards, 0, 0));
    // Something to show: only with a main scene.
    EXPECT_FALSE(items()->updateAwardInfo(vecMixed, 3, 0));
    runMainScene();
    EXPECT_TRUE(items()->updateAwardInfo(vecMixed, 3, 7));
}

}  // namespace
