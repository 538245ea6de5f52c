// The level-up list against the scripted game server: its rows, a level-up by click and by a held
// press, the refusals, the sort pop-up and the card answer redrawing the row.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/Network/LoginWorld.h"
#include "Global/UIHelper.h"
#include "Mgr/GuideMgr.h"
#include "Mgr/MoneyMgr.h"
#include "Mgr/Poker.h"
#include "Mgr/PokerMgr.h"
#include "SceneMain/Instance/LayerInstanceView.h"
#include "SceneMain/SceneMain.h"
#include "SceneMain/Poker/LayerPokerLevUpList.h"
#include "SceneMain/Poker/LayerPopPokerUpLevSort.h"
#include "SceneMain/Poker/WidgetPokerLevUp.h"
#include "SceneMain/Strengthen/LayerPokerUpStar.h"
#include "app/Director.h"
#include "input/EventDispatcher.h"
#include "input/Touch.h"
#include "ui/UI.h"

namespace {

// Drives the level-up list through a real login against the scripted server and checks both what
// the screen shows and what is sent. openList() logs in, goes through the dungeon view and returns
// the list, and the tests then tap its rows or call its handlers. Card levels and the experience
// pool are read from PokerMgr and MoneyMgr, which change when the server's record arrives, while
// sent(5201, 1) counts the level-up requests. Server rules that a test needs must be set before
// openList(), because the login adds the default script after them.
constexpr int kMoneyExp = 502;

class LevUpTest : public testing_support::LoginWorld {
protected:
    // Logs in through the default script (after the test's own rules) and opens the list from
    // the dungeon view's growth shortcut.
    LayerPokerLevUpList* openList() {
        // Kept in the fixture because the list and its pop-ups are children of the main scene and
        // the tests look them up there. The method returns a value, so it cannot use ASSERT; it
        // records the failure and returns null, which each test then asserts on.
        m_pMain = logInToMainScene("grow");
        EXPECT_NE(m_pMain, nullptr);
        if (!m_pMain) return nullptr;
        auto* pView = SceneMain::findOpenLayer<LayerInstanceView>("LayerInstanceView");
        EXPECT_NE(pView, nullptr);
        if (!pView) return nullptr;
        // The handler is called directly, without a tap, and the frames after it let the list open
        // before the guide is closed.
        pView->clickStrengthenBack(nullptr);
        stepFrames(20);
        // The newbie guide's overlay, which the main bar opens, would take every tap.
        GuideMgr::getInstance()->closeGuide(0);
        stepFrames(1);
        return dynamic_cast<LayerPokerLevUpList*>(m_pMain->getChildByName("LayerPokerLevUpList"));
    }
    // Looks for the text only inside the named parent. A missing parent, a missing text or a node
    // of another type gives "<no name>", so a comparison fails with a readable message instead of
    // a crash.
    static std::string bmText(engine::Node* pRoot, const std::string& strParent, const std::string& strName) {
        engine::Node* pParent = UIHelper::seekNodeByName(pRoot, strParent);
        auto* pText = dynamic_cast<engine::ui::TextBMFont*>(pParent ? UIHelper::seekNodeByName(pParent, strName) : nullptr);
        return pText ? pText->getString() : "<no " + strName + ">";
    }
    // Asks the manager afresh on every call, so it can be polled while an answer is awaited. An
    // unknown card gives -1, which no expected level matches.
    static int64_t level(int64_t idPoker) {
        Poker* pPoker = PokerMgr::getInstance()->getPoker(idPoker);
        return pPoker ? pPoker->GetMemoryDataAttr(POKER_ATTR_level) : -1;
    }
    static engine::Node* levUpButton(WidgetPokerLevUp* pRow) {
        return UIHelper::seekNodeByName(pRow, "ImageViewBtnLevUp");
    }

    SceneMain* m_pMain = nullptr;
};

TEST_F(LevUpTest, EachCardOfTheGroupHasARowShowingItsNextStep) {
    LayerPokerLevUpList* pList = openList();
    ASSERT_NE(pList, nullptr);
    const std::vector<WidgetPokerLevUp*> vecRow = pList->getRows();
    // The default player's group: the leader and two cards.
    ASSERT_EQ(vecRow.size(), 3u);
    for (WidgetPokerLevUp* pRow : vecRow) {
        Poker* pPoker = pRow->getPoker();
        ASSERT_NE(pPoker, nullptr);
        // The row's figures are compared with values computed from the card itself, so the test
        // holds whatever the default player's cards are.
        EXPECT_EQ(bmText(pRow, "LayoutBaseInfo", "TextBMFontLev"), std::to_string(level(pRow->getPokerID())));
        EXPECT_EQ(bmText(pRow, "LayoutResultLevUp", "TextBMFontExp"), MoneyMgr::getBigForamt(pPoker->getUpLevExp()));
        // The row shows the gain, not the new score: a card going from 100 to 130 must read "+30".
        EXPECT_EQ(bmText(pRow, "LayoutResultLevUp", "TextBMFontScore"),
                  "+" + std::to_string(pPoker->getNextLevelScore() - pPoker->getScore()));
    }
}

TEST_F(LevUpTest, AClickLevelsTheCardUpWhenTheServerSendsItsRecord) {
    LayerPokerLevUpList* pList = openList();
    ASSERT_NE(pList, nullptr);
    // Card id, level, pool and cost are all taken before the tap, since the answer changes the
    // card and may redraw the row.
    WidgetPokerLevUp* pRow = pList->getRows().back();
    const int64_t idPoker = pRow->getPokerID();
    const int64_t i64Level = level(idPoker);
    const int64_t i64Pool = MoneyMgr::getInstance()->getMoney(kMoneyExp);
    const int64_t i64Cost = pRow->getPoker()->getUpLevExp();
    // With a cost of zero the later check on the pool would pass without anything being paid.
    ASSERT_GT(i64Cost, 0);

    testing_support::tap(levUpButton(pRow));
    // Waits on the card's level in the manager, not on the screen. The few frames after it give
    // the row time to redraw.
    ASSERT_TRUE(runUntil([&] { return level(idPoker) == i64Level + 1; }));
    stepFrames(4);
    EXPECT_EQ(MoneyMgr::getInstance()->getMoney(kMoneyExp), i64Pool - i64Cost);
    // The row the answer redrew is still the list's row for that card.
    bool bShown = false;
    // Searches the current rows by card id instead of using pRow, which may no longer be the row
    // on show. If no row has the card, bShown stays false and the test fails.
    for (WidgetPokerLevUp* pNow : pList->getRows())
        if (pNow->getPokerID() == idPoker)
            bShown = bmText(pNow, "LayoutBaseInfo", "TextBMFontLev") == std::to_string(i64Level + 1);
    EXPECT_TRUE(bShown);
    EXPECT_EQ(sent(5201, 1).size(), 1u);
    EXPECT_TRUE(server().errors().empty());
}

TEST_F(LevUpTest, AHeldPressSendsOneRequestPerRepeatAndTheCardWaitsForTheServer) {
    // The server takes the requests and answers nothing.
    server().on(5201, 1, {});
    LayerPokerLevUpList* pList = openList();
    ASSERT_NE(pList, nullptr);
    WidgetPokerLevUp* pRow = pList->getRows().back();
    const int64_t idPoker = pRow->getPokerID();
    const int64_t i64Level = level(idPoker);
    engine::EventDispatcher* pDispatcher = engine::Director::getInstance()->getEventDispatcher();
    // The point is taken once, so that press and release, which also share touch id 1, land on the
    // same spot.
    const engine::Vec2 at = testing_support::worldCenter(levUpButton(pRow));
    pDispatcher->dispatchTouch(engine::EventTouch::EventCode::BEGAN, 1, at);
    // Repeats at 500, 600 and so on up to 1500 ms make about 11 requests. Waiting for at least 9
    // leaves room for timing, and the press is still held while waiting.
    advance(1500);
    // From 500 ms on, one request every 100 ms (each reaches the server a little later).
    ASSERT_TRUE(runUntil([&] { return sent(5201, 1).size() >= 9; }));
    EXPECT_EQ(level(idPoker), i64Level) << "nothing changes before the server's record";
    pDispatcher->dispatchTouch(engine::EventTouch::EventCode::ENDED, 1, at);
    advance(500);
    // What is still on its way arrives; then, released, nothing more is sent.
    while (server().waitForFrames(server().frames().size() + 1, 300)) stepFrames(1);
    // Counted only once a wait has passed with no new frame, so requests sent before the release
    // are not mistaken for later ones.
    const size_t nSent = sent(5201, 1).size();
    advance(1000);
    // Stricter than the count below it: no frame of any type may arrive. A press still repeating
    // would have sent about ten in that second.
    EXPECT_FALSE(server().waitForFrames(server().frames().size() + 1, 300));
    EXPECT_EQ(sent(5201, 1).size(), nSent);
    EXPECT_EQ(level(idPoker), i64Level);
}

TEST_F(LevUpTest, NothingIsSentForACardAtItsCapOrWhenThePoolIsShort) {
    LayerPokerLevUpList* pList = openList();
    ASSERT_NE(pList, nullptr);
    WidgetPokerLevUp* pRow = pList->getRows().back();
    Poker* pPoker = pRow->getPoker();
    ASSERT_NE(pPoker, nullptr);

    // Short of experience: the shortage text, nothing sent.
    MoneyMgr::getInstance()->updateMoneyData(kMoneyExp, pPoker->getUpLevExp() - 1, 0, 0, 0);
    stepFrames(5);
    testing_support::tap(levUpButton(pRow));
    stepFrames(2);
    EXPECT_FALSE(hints().empty());
    auto* pBtn = dynamic_cast<engine::ui::ImageView*>(levUpButton(pRow));
    ASSERT_NE(pBtn, nullptr);
    EXPECT_EQ(pBtn->getColorEffect(), 1) << "greyed while short";

    // At the level cap of its star: "MAX" and nothing sent.
    MSG_POKER_INFO info{};
    info.idPoker = pRow->getPokerID();
    // Type and fight slot are copied from the card, so the record changes its level and star but
    // leaves it the same card in the same slot. Fields not set here are zero.
    info.sType = static_cast<int16_t>(pPoker->GetMemoryDataAttr(POKER_ATTR_type));
    info.sLev = 25;
    info.sStar = 1;
    info.cFightGroup[0] = static_cast<int8_t>(pPoker->GetMemoryDataAttr(POKER_ATTR_fightGroup1));
    ASSERT_TRUE(PokerMgr::getInstance()->updatePokerData(info));
    // The pool is filled again so that only the cap, and not a shortage, can hold back the second
    // tap.
    MoneyMgr::getInstance()->updateMoneyData(kMoneyExp, 1000000, 0, 0, 0);
    stepFrames(5);
    EXPECT_EQ(bmText(pRow, "LayoutResultLevUp", "TextBMFontExp"), "MAX");
    testing_support::tap(levUpButton(pRow));
    stepFrames(5);
    // Covers both taps, as the requests are counted over the whole test.
    EXPECT_TRUE(sent(5201, 1).empty());
}

TEST_F(LevUpTest, TheSortPopUpReordersTheRowsAndTheCurrentOrderChangesNothing) {
    LayerPokerLevUpList* pList = openList();
    ASSERT_NE(pList, nullptr);
    EXPECT_EQ(pList->getSortType(), POKER_SORT_TYPE_color);
    testing_support::tap(UIHelper::seekNodeByName(pList, "ImageViewSort"));
    stepFrames(20);
    // The pop-up is a child of the main scene, not of the list, so it is looked up there.
    auto* pSort = dynamic_cast<LayerPopPokerUpLevSort*>(m_pMain->getChildByName("LayerPopPokerUpLevSort"));
    ASSERT_NE(pSort, nullptr);
    testing_support::tap(UIHelper::seekNodeByName(pSort, "ImageViewSortBtnFight"));
    stepFrames(1);
    EXPECT_EQ(m_pMain->getChildByName("LayerPopPokerUpLevSort"), nullptr) << "removed at once";
    EXPECT_EQ(pList->getSortType(), POKER_SORT_TYPE_fight);
    // Fight order: the group's slots 1, 2, 3.
    std::vector<int64_t> vecSlot;
    for (WidgetPokerLevUp* pRow : pList->getRows())
        vecSlot.push_back(pRow->getPoker()->GetMemoryDataAttr(POKER_ATTR_fightGroup1));
    EXPECT_EQ(vecSlot, (std::vector<int64_t>{1, 2, 3}));

    // A copy of the row pointers. Comparing it afterwards checks that the very same row objects
    // remain in the same order, not merely rows with equal contents.
    const std::vector<WidgetPokerLevUp*> vecBefore = pList->getRows();
    pList->callbackPokerSort(POKER_SORT_TYPE_fight);
    EXPECT_EQ(pList->getRows(), vecBefore) << "the same order keeps the rows";
}

TEST_F(LevUpTest, TheGrowFruitAreaOpensTheStarUpPopUpOnItsTab) {
    LayerPokerLevUpList* pList = openList();
    ASSERT_NE(pList, nullptr);
    WidgetPokerLevUp* pRow = pList->getRows().front();
    // The pop-up must be there as soon as the handler returns; no frame is stepped in between.
    pRow->clickGrow(nullptr);
    auto* pUpStar = dynamic_cast<LayerPokerUpStar*>(m_pMain->getChildByName("LayerPokerUpStar"));
    ASSERT_NE(pUpStar, nullptr);
    EXPECT_EQ(pUpStar->getTab(), POKER_UP_STAR_TAB_grow_fruit);
    EXPECT_EQ(pUpStar->getPokerID(), pRow->getPokerID());
    // Below star 5 the breakthrough area does nothing.
    pUpStar->removeFromParentAndCleanup(true);
    pRow->clickBreakthough(nullptr);
    EXPECT_EQ(m_pMain->getChildByName("LayerPokerUpStar"), nullptr);
}

}  // namespace
