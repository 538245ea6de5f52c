// The card detail page and the catalogue on a running main scene: what a type's row draws (stars,
// the skill row and its background, the holy shop's hint), the leader's own page, the recall entry
// and its guide, the tips of the skill row, the exit callback; the catalogue's tabs, its order, its
// grid and the counts of its tiles.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/Mgr/PokerWorld.h"
#include "Global/UIHelper.h"
#include "Mgr/CommentMgr.h"
#include "Mgr/LogicDataMgr.h"
#include "Mgr/PokerMgr.h"
#include "Root.h"
#include "SceneMain/Poker/LayerPokerBook.h"
#include "SceneMain/Poker/LayerPokerBookList.h"
#include "SceneMain/Poker/WidgetMagic.h"
#include "SceneMain/Poker/WidgetPokerType.h"
#include "SceneMain/SceneMain.h"
#include "SceneMain/Tip/NodeTipMagic.h"
#include "SceneMain/Tip/NodeTipTogetherDetail.h"
#include "SceneMain/WidgetGoods.h"
#include "app/Director.h"
#include "input/EventDispatcher.h"
#include "ui/UI.h"

namespace {

using testing_support::PokerWorld;

// A closed (not catalogued) test type: colour, top star, three skills, weapon icon, holy price.
std::string typeRowOf(int nType, int nColor, int nMaxStar, const int (&nMagic)[3], int nEquipIcon, int nHoly) {
    // Only the columns the tests vary are arguments. A 0 in a skill column or in the weapon icon
    // column leaves that icon out, so {101, 0, 0} with icon 0 draws a single icon. The row ends in
    // a newline, which lets rows be joined into one table.
    const std::string t = std::to_string(nType);
    return t + ",Test " + t + "," + std::to_string(nColor) + "," + std::to_string(nMaxStar) + ",1000,900," +
           std::to_string(nMagic[0]) + "," + std::to_string(nMagic[1]) + "," + std::to_string(nMagic[2]) +
           ",1,1,1,1,1,100,0," + std::to_string(nHoly) + ",1," + std::to_string(nEquipIcon) +
           ",Blade,A blade,Motto,Explained,C,0,N,0,1,Dungeon 1,0\n";
}
// Goes with a row of typeRowOf for the same type. The test types share one figure and differ only
// in id and name, and the closing newline lets the rows be joined.
std::string spineRowOf(int nType) {
    return std::to_string(nType) + ",card " + std::to_string(nType) +
           ",skeleton/card_figure.json,skeleton/card_c1.atlas,12000,1,0,idle,attack1,attack2,attack3,attack4,,0,10000,,0,"
           "10000,0,0\n";
}

// The fixture puts pages and catalogues on one running main scene and reads them back by node
// name. Its readers return a value even when a node is missing, so a wrong layout fails as a plain
// comparison instead of crashing the test. Books, comment counts and new marks are set straight on
// the managers, with no server behind them; what an open page shows on a timer needs the clock
// moved by its refresh interval and a frame run.
class PokerBookTest : public PokerWorld {
protected:
    // Starts a main scene only when none is running, so several pages opened in one test share the
    // same parent.
    SceneMain* scene() {
        SceneMain* pScene = Root::getInstance()->getSceneMain();
        return pScene ? pScene : runMainScene();
    }
    // Returns null when the type yields no page. Otherwise the page is attached and two frames run
    // before it is handed back.
    LayerPokerBook* openBook(uint32_t idPokerType, bool bRecall) {
        SceneMain* pScene = scene();
        LayerPokerBook* pBook = LayerPokerBook::createWithPokerType(idPokerType, bRecall);
        if (pBook) pScene->addChild(pBook);
        stepFrames(2);
        return pBook;
    }
    LayerPokerBookList* openList() {
        SceneMain* pScene = scene();
        LayerPokerBookList* pList = LayerPokerBookList::create();
        if (pList) pScene->addChild(pList);
        stepFrames(2);
        return pList;
    }
    static engine::Node* seek(engine::Node* pRoot, const std::string& strName) {
        return UIHelper::seekNodeByName(pRoot, strName);
    }
    // A node that isn't found counts as not shown.
    static bool shown(engine::Node* pRoot, const std::string& strName) {
        engine::Node* pNode = seek(pRoot, strName);
        return pNode && pNode->isVisible();
    }
    // Labels come in two classes, so both casts are tried. The fallback names the label that was
    // sought, which makes a failed comparison tell a missing label from a wrong text.
    static std::string text(engine::Node* pRoot, const std::string& strName) {
        if (auto* pText = dynamic_cast<engine::ui::Text*>(seek(pRoot, strName))) return pText->getString();
        if (auto* pBm = dynamic_cast<engine::ui::TextBMFont*>(seek(pRoot, strName))) return pBm->getString();
        return "<no text " + strName + ">";
    }
    // Items of another class stay in as null, so the size still equals the number of items in the
    // list. With no list at all the result is empty.
    static std::vector<WidgetMagic*> icons(engine::Node* pBook) {
        std::vector<WidgetMagic*> vec;
        if (auto* pList = dynamic_cast<engine::ui::ListView*>(seek(pBook, "ListViewMagic")))
            for (engine::ui::Widget* pItem : pList->getItems()) vec.push_back(dynamic_cast<WidgetMagic*>(pItem));
        return vec;
    }
    // Keeps the order of the children, which is what the order and grid checks compare. A child
    // that is no tile stays in as null.
    static std::vector<WidgetPokerType*> tiles(engine::Node* pList) {
        std::vector<WidgetPokerType*> vec;
        if (auto* pView = dynamic_cast<engine::ui::ScrollView*>(seek(pList, "ScrollViewPoker")))
            for (engine::Node* pChild : pView->getChildren()) vec.push_back(dynamic_cast<WidgetPokerType*>(pChild));
        return vec;
    }
    // A child that is no tile becomes 0 and so breaks the comparison with the expected types.
    static std::vector<uint32_t> tileTypes(engine::Node* pList) {
        std::vector<uint32_t> vec;
        for (WidgetPokerType* pTile : tiles(pList)) vec.push_back(pTile ? pTile->getPokerType() : 0);
        return vec;
    }
    // Tips are direct children of the page and share one tag, so the comparison adds 1 for each of
    // them.
    static int tipCount(engine::Node* pBook) {
        int n = 0;
        for (engine::Node* pChild : pBook->getChildren()) n += pChild->getTag() == WidgetGoods::kTipTag;
        return n;
    }
};

// --- the detail page ---------------------------------------------------------------------------

TEST_F(PokerBookTest, ATypesRowDrawsItsStarsItsIconRowAndItsHolyShopHint) {
    // The three rows differ in colour, stars, skills, weapon icon and holy price, so each part of
    // the page is seen both present and absent.
    installTables({{"poker_type.csv", typeRowOf(7001, 5, 1, {0, 0, 0}, 0, 300) +
                                          typeRowOf(7002, 2, 5, {101, 102, 103}, 1, 300) +
                                          typeRowOf(7003, 5, 3, {101, 0, 0}, 0, 0)},
                   {"spine_type.csv", spineRowOf(7001) + spineRowOf(7002) + spineRowOf(7003)}});
    struct Case {
        uint32_t type;
        size_t stars;
        std::vector<E_POKER_MAGIC_TYPE> icons;
        bool shop, max, shopNot;  // "TextStaticCallShop", "TextHolyMax", "TextStaticCallShopNot"
        // Compared only when max is true.
        std::string holyMax;
    };
    // At price 300, type 7001 of colour 5 shows the hint and a maximum of 600, while 7002 of
    // colour 2 shows neither. Type 7003 has colour 5 but price 0 and gets the "not" text. Type
    // 4001 isn't among the rows installed above; it adds the heart icon, which comes after the
    // skill and the weapon.
    const Case kCases[] = {
        {7001, 1, {}, true, true, false, "600"},
        {7002, 5, {E_POKER_MAGIC_Magic, E_POKER_MAGIC_Magic, E_POKER_MAGIC_Magic, E_POKER_MAGIC_Equip}, false, false, false, ""},
        {7003, 3, {E_POKER_MAGIC_Magic}, false, false, true, ""},
        {4001, 5, {E_POKER_MAGIC_Magic, E_POKER_MAGIC_Equip, E_POKER_MAGIC_Heart}, true, true, false, "800"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.type);
        LayerPokerBook* pBook = openBook(c.type, true);
        ASSERT_NE(pBook, nullptr);
        auto* pStars = dynamic_cast<engine::ui::ListView*>(seek(pBook, "ListViewStar"));
        ASSERT_NE(pStars, nullptr);
        EXPECT_EQ(pStars->getItems().size(), c.stars) << "the template and one copy per further star";
        std::vector<E_POKER_MAGIC_TYPE> vecKind;
        // An item of the wrong class turns into None, which no case expects.
        for (WidgetMagic* pIcon : icons(pBook)) vecKind.push_back(pIcon ? pIcon->getPokerMagicType() : E_POKER_MAGIC_None);
        EXPECT_EQ(vecKind, c.icons);
        engine::Node* pBg = seek(pBook, "ImageViewMagicBg");
        ASSERT_NE(pBg, nullptr);
        EXPECT_EQ(pBg->isVisible(), !c.icons.empty());
        if (!c.icons.empty()) {
            const float n = static_cast<float>(c.icons.size());
            const float fMargin = dynamic_cast<engine::ui::ListView*>(seek(pBook, "ListViewMagic"))->getItemsMargin();
            // The background is 118 per icon, the list's margin between neighbours and 20 in
            // addition. Four icons give 472 + 3 margins + 20, a single one 138. With no icons it
            // is hidden, so its width isn't checked.
            EXPECT_FLOAT_EQ(pBg->getContentSize().width, n * 118 + (n - 1) * fMargin + 20);
        }
        engine::Node* pDetail = seek(pBook, "LayoutDetail");
        EXPECT_EQ(shown(pDetail, "TextStaticCallShop"), c.shop);
        EXPECT_EQ(shown(pDetail, "TextHolyMax"), c.max);
        EXPECT_EQ(shown(pDetail, "TextStaticCallShopNot"), c.shopNot);
        if (c.max) {
            EXPECT_EQ(text(pDetail, "TextHolyMax"), c.holyMax);
        }
        EXPECT_TRUE(shown(pDetail, "TextGrowNotNeedGhost")) << "these rows need no books to grow";
        EXPECT_FALSE(shown(pBook, "TextBossPoker"));
        // Each round removes its page, so the pages don't pile up on the shared scene.
        pBook->removeFromParentAndCleanup(true);
    }
    EXPECT_EQ(LayerPokerBook::createWithPokerType(7999, true), nullptr) << "no row, no page";
}

TEST_F(PokerBookTest, TheLeadersPageHasNoRecallAndFollowsARename) {
    EXPECT_EQ(LayerPokerBook::createWithPokerType(99, true), nullptr) << "no leader card yet";
    addLeaderCard();
    // The leader's title is the user name, so it is set before the page is built.
    LogicDataMgr::getInstance()->SetMemoryStringAttr(LOGIC_STRING_UserName, "Alda");
    // With books held, an ordinary type opened with the recall would schedule the guide. The three
    // books here show that it is missing because this is the leader, not for want of books.
    PokerMgr::getInstance()->updateBookData(99, 3);
    LayerPokerBook* pBook = openBook(99, true);
    ASSERT_NE(pBook, nullptr);
    EXPECT_FALSE(shown(pBook, "LayoutRecall")) << "even when opened with the recall";
    EXPECT_FALSE(pBook->isScheduled("Guide Poker Recall"));
    EXPECT_EQ(text(seek(pBook, "LayoutDetail"), "TextTitleName"), "Alda");
    EXPECT_TRUE(shown(pBook, "ImageViewAlterName"));
    EXPECT_FALSE(shown(pBook, "TextTitleSlogan"));
    EXPECT_FALSE(shown(pBook, "TextTitleSlogan0"));
    EXPECT_TRUE(shown(pBook, "TextBossPoker"));
    // None of the shop and growth hints applies to the leader, whichever one an ordinary row would
    // show.
    for (const char* pszName : {"TextStaticCallShop", "TextHolyMax", "TextStaticCallShopNot", "TextGrowNotNeedGhost"})
        EXPECT_FALSE(shown(pBook, pszName)) << pszName;

    LogicDataMgr::getInstance()->SetMemoryStringAttr(LOGIC_STRING_UserName, "Brin");
    // updateName reads the user name again, so the open page goes from "Alda" to "Brin" without
    // being rebuilt.
    pBook->updateName();
    EXPECT_EQ(text(seek(pBook, "LayoutDetail"), "TextTitleName"), "Brin");
    testing_support::tap(seek(pBook, "ImageViewAlterName"));
    stepFrames(2);
    EXPECT_NE(pBook->getParent()->getChildByName("LayerAlterUserName"), nullptr) << "opened beside the page";

    // A second page is opened while the leader's is still up, and the same updateName call must
    // leave its title alone.
    LayerPokerBook* pOther = openBook(1001, true);
    ASSERT_NE(pOther, nullptr);
    pOther->updateName();
    EXPECT_EQ(text(seek(pOther, "LayoutDetail"), "TextTitleName"), "Footman") << "only the leader's page";
    EXPECT_FALSE(shown(pOther, "ImageViewAlterName"));
}

TEST_F(PokerBookTest, TheRecallEntryAndItsGuideFollowTheBooksHeld) {
    struct Case {
        bool recall;
        int books;  // -1: never met
        bool entry, guide;
    };
    // The entry depends on the recall flag alone. The guide needs the flag and at least one book,
    // so two books without the flag give neither.
    const Case kCases[] = {{true, -1, true, false}, {true, 0, true, false}, {true, 2, true, true}, {false, 2, false, false}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.books);
        // Wipes the books of the round before; otherwise the -1 case would not be a type never
        // met.
        PokerMgr::getInstance()->clearData();
        if (c.books >= 0) PokerMgr::getInstance()->updateBookData(2001, c.books);
        // The page is never attached to a scene here: the entry and the schedule must already be
        // settled when it is created.
        LayerPokerBook* pBook = LayerPokerBook::createWithPokerType(2001, c.recall);
        ASSERT_NE(pBook, nullptr);
        EXPECT_EQ(shown(pBook, "LayoutRecall"), c.entry);
        EXPECT_EQ(pBook->isScheduled("Guide Poker Recall"), c.guide);
        // Never met and none left both read "0", as max(-1, 0) is 0. The number is filled in even
        // when the entry is hidden.
        EXPECT_EQ(text(seek(pBook, "LayoutRecall"), "TextBMFontChipNum"), std::to_string(std::max(c.books, 0)));
    }
}

TEST_F(PokerBookTest, BooksAndCommentsGainedWhileOpenAppear) {
    PokerMgr::getInstance()->updateBookData(1001, 2);
    LayerPokerBook* pBook = openBook(1001, true);
    ASSERT_NE(pBook, nullptr);
    engine::Node* pRecall = seek(pBook, "LayoutRecall");
    EXPECT_EQ(text(pRecall, "TextBMFontChipNum"), "2");
    PokerMgr::getInstance()->updateBookData(1001, 5);
    // The page picks up the five books on its timer, so the clock must pass one full interval and
    // a frame must run.
    advance(LayerPokerBook::kRefreshMs);
    stepFrames(1);
    EXPECT_EQ(text(pRecall, "TextBMFontChipNum"), "5");

    // The comment manager hands the count of a card type to its open page only.
    CommentMgr::getInstance()->updateCommentCount(1001, 7);
    EXPECT_EQ(text(seek(pBook, "LayoutStrategy"), "TextBMFontStrategyNum"), "7");
    // The count of 9 belongs to a type with no page open, so the page of 1001 has to keep its 7.
    CommentMgr::getInstance()->updateCommentCount(2001, 9);
    EXPECT_EQ(text(seek(pBook, "LayoutStrategy"), "TextBMFontStrategyNum"), "7");
    // Type 0 is refused by the check inside, which leaves exactly one line in the log.
    pBook->refreshStrategyCount(0, 4);
    EXPECT_EQ(logs().count("CHECK(idPokerType)"), 1u);
}

TEST_F(PokerBookTest, HoldingASkillShowsItsTipAndACombinationAddsItsOwn) {
    LayerPokerBook* pBook = openBook(1001, true);  // skills 101 and 201 (a combination)
    ASSERT_NE(pBook, nullptr);
    const std::vector<WidgetMagic*> vecIcon = icons(pBook);
    ASSERT_EQ(vecIcon.size(), 2u);
    engine::EventDispatcher* pDispatcher = engine::Director::getInstance()->getEventDispatcher();
    // Presses the icon and leaves the touch down, since the tip lasts only as long as the hold.
    // The point is returned so that the caller can end the same touch, id 1, at the same place.
    auto hold = [&](WidgetMagic* pIcon) {
        const engine::Vec2 at = testing_support::worldCenter(seek(pIcon, "ImageViewIcon"));
        pDispatcher->dispatchTouch(engine::EventTouch::EventCode::BEGAN, 1, at);
        stepFrames(3);
        return at;
    };
    engine::Vec2 at = hold(vecIcon[0]);
    ASSERT_EQ(tipCount(pBook), 1);
    auto* pTip = dynamic_cast<NodeTipMagic*>(pBook->getChildByTag(WidgetGoods::kTipTag));
    ASSERT_NE(pTip, nullptr);
    EXPECT_FLOAT_EQ(pTip->getPositionX(), 540);
    // The release takes the tip away; the frame after it lets the removal take effect before the
    // tips are counted.
    pDispatcher->dispatchTouch(engine::EventTouch::EventCode::ENDED, 1, at);
    stepFrames(1);
    EXPECT_EQ(tipCount(pBook), 0);

    at = hold(vecIcon[1]);
    ASSERT_EQ(tipCount(pBook), 2);
    NodeTipMagic* pSkill = nullptr;
    NodeTipTogetherDetail* pCombo = nullptr;
    // Both tips have the same tag, so a lookup by tag could give only one. They are told apart by
    // class instead.
    for (engine::Node* pChild : pBook->getChildren()) {
        if (auto* p = dynamic_cast<NodeTipMagic*>(pChild)) pSkill = p;
        if (auto* p = dynamic_cast<NodeTipTogetherDetail*>(pChild)) pCombo = p;
    }
    ASSERT_NE(pSkill, nullptr);
    ASSERT_NE(pCombo, nullptr);
    EXPECT_FLOAT_EQ(pSkill->getPositionY(), pCombo->getPositionY()) << "both raised by the same height";
    pDispatcher->dispatchTouch(engine::EventTouch::EventCode::ENDED, 1, at);
    stepFrames(1);
    EXPECT_EQ(tipCount(pBook), 0);
}

TEST_F(PokerBookTest, TheExitCallbackRunsOnceWhenThePageCloses) {
    LayerPokerBook* pBook = openBook(1001, false);
    ASSERT_NE(pBook, nullptr);
    // The callback holds a reference to this local, so the page has to close before the test
    // returns.
    int nCalls = 0;
    pBook->setExitCallback([&nCalls] { ++nCalls; });
    // Kept before the tap, because the page must not be used once it has closed.
    engine::Node* pScene = pBook->getParent();
    testing_support::tap(seek(pBook, "ImageViewClose"));
    // Closing may take a while, so time moves on before the page is looked for.
    advance(1000);
    stepFrames(2);
    EXPECT_EQ(pScene->getChildByName("LayerPokerBook"), nullptr);
    EXPECT_EQ(nCalls, 1);
}

// --- the catalogue -----------------------------------------------------------------------------

TEST_F(PokerBookTest, TheCatalogueOpensOnGoldAndRebuildsOnlyOnAnotherTab) {
    LayerPokerBookList* pList = openList();
    ASSERT_NE(pList, nullptr);
    EXPECT_EQ(pList->getTab(), POKER_BOOK_TAB_gold);
    EXPECT_EQ(tileTypes(pList), (std::vector<uint32_t>{6002, 6001})) << "6002 has key 2, 6001 key 1";
    EXPECT_EQ(text(pList, "TextBookCount"), "0/2");
    // Exactly one tab is lit: the current one shows ImageViewEnable and the others
    // ImageViewDisable.
    for (const char* pszTab : {"LayoutColor1Btn", "LayoutColor6Btn", "LayoutColorSrBtn"}) {
        const bool bCurrent = std::string(pszTab) == "LayoutColor6Btn";
        EXPECT_EQ(shown(seek(pList, pszTab), "ImageViewEnable"), bCurrent) << pszTab;
        EXPECT_EQ(shown(seek(pList, pszTab), "ImageViewDisable"), !bCurrent) << pszTab;
    }

    // A type met whose books are spent counts, and its tile shows 0.
    PokerMgr::getInstance()->updateBookData(6001, 0);
    testing_support::tap(seek(seek(pList, "LayoutColor6Btn"), "ImageViewText"));
    stepFrames(1);
    EXPECT_EQ(text(pList, "TextBookCount"), "0/2") << "the same tab again builds nothing";
    testing_support::tap(seek(seek(pList, "LayoutColor1Btn"), "ImageViewText"));
    stepFrames(1);
    EXPECT_EQ(pList->getTab(), POKER_BOOK_TAB_white);
    EXPECT_EQ(tileTypes(pList), (std::vector<uint32_t>{1001}));
    // Goes back to gold by colour instead of by a tap. This rebuild counts 6001 as met though it
    // has 0 books, while 6002 was never met, hence "1/2".
    pList->callbackPokerColorChooseSort(POKER_COLOR_TYPE_gold);
    EXPECT_EQ(text(pList, "TextBookCount"), "1/2");
    // The tiles take their counts on a timer, so one interval has to pass after the rebuild.
    advance(LayerPokerBookList::kRefreshMs);
    stepFrames(1);
    for (WidgetPokerType* pTile : tiles(pList)) {
        ASSERT_NE(pTile, nullptr);
        // The two states stay apart on the tile: 0 for books spent, -1 for a type never met.
        EXPECT_EQ(pTile->getCount(), pTile->getPokerType() == 6001 ? 0 : -1) << pTile->getPokerType();
    }
}

TEST_F(PokerBookTest, TilesStandInRowsOfFiveFromTheTopAndATapOpensTheTypesPage) {
    // Rows are rounded up: 23 tiles need five rows of 200, and 10 more give 1010. Five tiles fill
    // exactly one row, for 210.
    EXPECT_FLOAT_EQ(LayerPokerBookList::getInnerHeight(23, 200), 5 * 200 + 10);
    EXPECT_FLOAT_EQ(LayerPokerBookList::getInnerHeight(5, 200), 200 + 10);
    EXPECT_FLOAT_EQ(LayerPokerBookList::getInnerHeight(0, 200), 200 + 10) << "at least one row";

    // Marked as new before the catalogue opens, so that the click below has a mark to clear.
    PokerMgr::getInstance()->awardNewBook(5001);
    LayerPokerBookList* pList = openList();
    ASSERT_NE(pList, nullptr);
    pList->chooseTab(POKER_BOOK_TAB_all);
    const std::vector<WidgetPokerType*> vecTile = tiles(pList);
    ASSERT_EQ(vecTile.size(), 11u);
    auto* pView = dynamic_cast<engine::ui::ScrollView*>(seek(pList, "ScrollViewPoker"));
    // The size comes from the tile's own template, so the expected positions follow a change of
    // its layout.
    const engine::Size sizeTile = PokerMgr::getInstance()->getPokerTypeCsbNode()->getChildByName("Layout")->getContentSize();
    const float fTop = pView->getInnerContainerSize().height;
    // These are the first tile, the second of the second row and the first of the third. For 6,
    // the column 6 % 5 is 1 and the row 6 / 5 is 1 in whole numbers, so it stands at 1.5 widths +
    // 10 from the left and 1.5 heights + 5 below the top.
    for (size_t k : {size_t(0), size_t(6), size_t(10)}) {
        SCOPED_TRACE(k);
        EXPECT_FLOAT_EQ(vecTile[k]->getPositionX(), (k % 5 + 0.5f) * sizeTile.width + 10);
        EXPECT_FLOAT_EQ(vecTile[k]->getPositionY(), fTop - ((k / 5 + 0.5f) * sizeTile.height + 5));
    }

    WidgetPokerType* pTile = nullptr;
    for (WidgetPokerType* p : vecTile)
        if (p->getPokerType() == 5001) pTile = p;
    ASSERT_NE(pTile, nullptr);
    // The handler is called directly, so the tile need not be in the visible part of the scroll
    // view.
    pList->clickPokerTypeWidgetEvent(pTile);
    EXPECT_FALSE(PokerMgr::getInstance()->isNewBook(5001)) << "seen";
    auto* pBook = dynamic_cast<LayerPokerBook*>(pList->getParent()->getChildByName("LayerPokerBook"));
    ASSERT_NE(pBook, nullptr);
    EXPECT_EQ(pBook->getPokerType(), 5001u);
    // A page opened from the catalogue comes with the recall entry.
    EXPECT_TRUE(shown(pBook, "LayoutRecall"));
}

TEST_F(PokerBookTest, TheCatalogueOrderIsByThousandNewKeyAndThenType) {
    // Marks 1003 as new for the second case; the other cases contain no type marked here.
    PokerMgr::getInstance()->awardNewBook(1003);
    struct Case {
        std::vector<int64_t> in, out;
    };
    // Higher thousands come first, then new types, then the larger key, and the smaller type
    // settles a tie. The last two cases hold the same pair in both orders, so the result can't
    // depend on the order given.
    const Case kCases[] = {
        {{1005, 2001, 2030}, {2030, 2001, 1005}},  // keys 1 and 12; the smaller thousand last
        {{1050, 1003}, {1003, 1050}},              // new first, whatever the keys
        {{1020, 1002}, {1002, 1020}},              // equal keys (2): the smaller type first...
        {{1002, 1020}, {1002, 1020}},              // ...from either order
    };
    for (const Case& c : kCases) {
        // The sort works in place, so each case is copied first.
        std::vector<int64_t> v = c.in;
        LayerPokerBookList::sortPokerTypes(v);
        EXPECT_EQ(v, c.out);
    }
}

}  // namespace
