// The fight-group editor and the card hub against the scripted game server: the grid, a drag
// reorder with the touch driver (and the drags that must change nothing), group switching,
// bringing cards in, the rename with the word filter, and the hub's buttons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/Network/LoginWorld.h"
#include "ConstTable/ConstTableMgr.h"
#include "Global/UIHelper.h"
#include "Mgr/GuideMgr.h"
#include "Mgr/MoneyMgr.h"
#include "Mgr/MaskDataMgr.h"
#include "Mgr/Poker.h"
#include "Mgr/PokerMgr.h"
#include "Mgr/UserAttrMgr.h"
#include "Mgr/WordFilterMgr.h"
#include "Classes/Mgr/PokerWorld.h"
#include "SceneMain/Poker/LayerAlterFightGroupName.h"
#include "SceneMain/Poker/LayerPokerAward.h"
#include "SceneMain/Poker/LayerPokerFightGroup.h"
#include "SceneMain/Poker/LayerPokerView.h"
#include "SceneMain/Poker/WidgetPoker.h"
#include "SceneMain/SceneMain.h"
#include "app/Director.h"
#include "input/EventDispatcher.h"
#include "input/Touch.h"
#include "ui/UI.h"

namespace {

using engine::EventTouch;
using engine::Vec2;

// A point on the grid's background, clear of every tile and button.
const Vec2 kSecondFinger(60, 610);

// Each test logs in to the scripted server and reaches the editor through the hub's own button.
// Touches go through the engine's dispatcher on the manual clock, and the frames the server
// received are read back with sent(), so both the screen and the traffic can be checked.
class FightGroupTest : public testing_support::LoginWorld {
protected:
    // The filter manager is a singleton that outlives the fixture, so the word source set by the
    // rename test is taken out here before the base class tears down.
    void TearDown() override {
        WordFilterMgr::getInstance()->setWordSource(nullptr);
        LoginWorld::TearDown();
    }
    // Logs in, shows the card hub and opens the editor from its button.
    LayerPokerFightGroup* openEditor() {
        m_pMain = logInToMainScene("groups");
        // EXPECT with a plain return is used because the ASSERT macros cannot stand in a function
        // that returns a value. Callers therefore have to assert on the returned pointer.
        EXPECT_NE(m_pMain, nullptr);
        if (!m_pMain) return nullptr;
        // Every feature open, the card tab among them.
        USERMMASKSTRUCT stMask{};
        stMask.nMaskType = 1;
        stMask.unKey = 10003;
        stMask.unExpiry = 0xFFFFFFFFu;
        stMask.i64Data = 1;
        EXPECT_TRUE(MaskDataMgr::getInstance()->UpdateMaskData(stMask));
        // The newbie guide's overlay, which the main bar opens, would take every tap.
        GuideMgr::getInstance()->closeGuide(0);
        stepFrames(1);
        stepFrames(30);
        EXPECT_TRUE(m_pMain->loadMainView("LayoutPoker", true));
        stepFrames(2);
        m_pHub = dynamic_cast<LayerPokerView*>(UIHelper::seekNodeByName(m_pMain, "LayerPokerView"));
        EXPECT_NE(m_pHub, nullptr);
        if (!m_pHub) return nullptr;
        // The guide is closed a second time because an overlay raised while the card view was
        // loading would take the tap on the fight-group button.
        GuideMgr::getInstance()->closeGuide(0);
        stepFrames(1);
        testing_support::tap(UIHelper::seekNodeByName(m_pHub, "ImageViewFightGroupBg"));
        stepFrames(20);
        // Null if the tap did not open the editor or the child has another class.
        return dynamic_cast<LayerPokerFightGroup*>(m_pMain->getChildByName("LayerPokerFightGroup"));
    }
    // Returns the tiles in child order, with the empty slots and the lock among them. The cast
    // drops children of other kinds. The order is not sorted by getIndex(), which matters during a
    // drag, when the indexes change.
    static std::vector<WidgetPoker*> tiles(LayerPokerFightGroup* pEditor) {
        std::vector<WidgetPoker*> vecTile;
        for (engine::Node* pChild : pEditor->getPokerListLayout()->getChildren())
            if (auto* pTile = dynamic_cast<WidgetPoker*>(pChild)) vecTile.push_back(pTile);
        return vecTile;
    }
    // A card id of 0 marks a tile without a card, which covers both the empty slots and the lock.
    // The tile with kTempPokerTag is skipped so that a drag's temporary tile is not counted as a
    // member.
    static std::vector<int64_t> memberIds(LayerPokerFightGroup* pEditor) {
        std::vector<int64_t> vecId;
        for (WidgetPoker* pTile : tiles(pEditor))
            if (pTile->getPokerID() != 0 && pTile->getTag() != LayerPokerFightGroup::kTempPokerTag) vecId.push_back(pTile->getPokerID());
        return vecId;
    }
    // The groups' slot attributes are consecutive, so group 1 reads POKER_ATTR_fightGroup1 itself
    // and group 5 the one four places on. The result is -1 when the card does not exist and 0 when
    // it exists but stands in no slot of that group.
    static int64_t slotOf(int64_t idPoker, int nGroup = 1) {
        Poker* pPoker = PokerMgr::getInstance()->getPoker(idPoker);
        return pPoker ? pPoker->GetMemoryDataAttr(POKER_ATTR_fightGroup1 + nGroup - 1) : -1;
    }
    // nId tells fingers apart. The same id has to be used from BEGAN to ENDED for the events to
    // belong to one touch.
    static void touch(EventTouch::EventCode eCode, const Vec2& pos, int nId = 1) {
        engine::Director::getInstance()->getEventDispatcher()->dispatchTouch(eCode, nId, pos);
    }
    // Presses the tile long enough to pick it up.
    void pickUp(WidgetPoker* pTile) {
        // The finger goes down and stays still for 200 ms more than the hold time, which turns the
        // press into a drag. It is left down, so the caller has to send the end or the cancel.
        touch(EventTouch::EventCode::BEGAN, testing_support::worldCenter(pTile));
        advance(LayerPokerFightGroup::kHoldDragMs + 200);
    }
    // Sends only MOVED events, at equal steps along the line. With six steps they fall at 1/6, 2/6
    // and so on up to the target itself, so the tiles in between are really passed over instead of
    // jumped.
    void moveTo(const Vec2& from, const Vec2& to, int nSteps = 6) {
        for (int i = 1; i <= nSteps; ++i)
            touch(EventTouch::EventCode::MOVED, from + (to - from) * (static_cast<float>(i) / static_cast<float>(nSteps)));
    }
    // Counts the 5201 frames with action 13, which carry a new card order, that the server has
    // received since login.
    size_t sortsSent() { return sent(5201, 13).size(); }

    SceneMain* m_pMain = nullptr;
    LayerPokerView* m_pHub = nullptr;
};

TEST_F(FightGroupTest, TheGridShowsTheGroupInSlotOrderThenEmptySlotsAndTheNextLock) {
    LayerPokerFightGroup* pEditor = openEditor();
    ASSERT_NE(pEditor, nullptr);
    const std::vector<WidgetPoker*> vecTile = tiles(pEditor);
    // The default player: three cards in group 1, six open slots, then the lock.
    ASSERT_EQ(vecTile.size(), 7u);
    // Slot numbers start at 1 and the vector at 0, hence i + 1. The tile's index and the card's
    // own slot attribute are both checked, since the grid is built from the cards.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(vecTile[static_cast<size_t>(i)]->getIndex(), i + 1);
        EXPECT_EQ(slotOf(vecTile[static_cast<size_t>(i)]->getPokerID()), i + 1);
    }
    for (size_t i = 3; i < 7; ++i) EXPECT_EQ(vecTile[i]->getPokerID(), 0);
    // Opening the editor selects the first card without any tap.
    EXPECT_TRUE(vecTile[0]->isSelected());
}

TEST_F(FightGroupTest, ADragOntoAnotherSlotSendsTheNewOrderOnceAndTheServerKeepsIt) {
    LayerPokerFightGroup* pEditor = openEditor();
    ASSERT_NE(pEditor, nullptr);
    const std::vector<int64_t> vecBefore = memberIds(pEditor);
    ASSERT_EQ(vecBefore.size(), 3u);
    // Taken before the drag and kept, so each pointer goes on naming the same tile while the
    // indexes move under it.
    std::vector<WidgetPoker*> vecTile = tiles(pEditor);
    const Vec2 from = testing_support::worldCenter(vecTile[2]);
    const Vec2 to = testing_support::worldCenter(vecTile[0]);
    pickUp(vecTile[2]);
    ASSERT_TRUE(pEditor->isDragging());
    moveTo(from, to);
    // The others made room while the finger passed over them.
    EXPECT_EQ(vecTile[2]->getIndex(), 1);
    // The third tile now has index 1, so the first moves to 2 and the second to 3.
    EXPECT_EQ(vecTile[0]->getIndex(), 2);
    EXPECT_EQ(vecTile[1]->getIndex(), 3);
    touch(EventTouch::EventCode::ENDED, to);
    EXPECT_FALSE(pEditor->isDragging());
    // The order goes out on the drop, and the frame needs some run time to reach the server.
    ASSERT_TRUE(runUntil([&] { return sortsSent() == 1; }));
    const gameserver::ClientFrame f = sent(5201, 13)[0];
    // The body holds the number of cards as 32 bits at offset 44, then one 64-bit card id per slot
    // from offset 48 in steps of 8. With the third card dropped on the first slot, the ids must
    // read third, first, second.
    ASSERT_EQ(testing_support::fieldAt<int32_t>(f.body, 44), 3);
    EXPECT_EQ(testing_support::fieldAt<int64_t>(f.body, 48), vecBefore[2]);
    EXPECT_EQ(testing_support::fieldAt<int64_t>(f.body, 56), vecBefore[0]);
    EXPECT_EQ(testing_support::fieldAt<int64_t>(f.body, 64), vecBefore[1]);
    // The local cards change only when the server's records arrive.
    ASSERT_TRUE(runUntil([&] { return slotOf(vecBefore[2]) == 1; }));
    EXPECT_EQ(slotOf(vecBefore[0]), 2);
    EXPECT_EQ(slotOf(vecBefore[1]), 3);
    // A few more frames give a second, unwanted send the chance to show up.
    stepFrames(5);
    EXPECT_EQ(sortsSent(), 1u);
}

// All five cases run on the same open editor, so each one must put the grid back completely or the
// next case starts from a wrong order. Every case picks up the third card, and most of them carry
// it over the first slot, which moves the other tiles before the drag is broken off.
TEST_F(FightGroupTest, DragsThatEndWithoutANewOrderLeaveTheGroupAsItWas) {
    LayerPokerFightGroup* pEditor = openEditor();
    ASSERT_NE(pEditor, nullptr);
    const std::vector<int64_t> vecBefore = memberIds(pEditor);
    struct Case {
        const char* pszName;
        int nEnd;  // 0 drop far from every slot, 1 back on its own slot, 2 a second finger, 3 cancelled, 4 link lost
    };
    for (const Case& c : {Case{"dropped outside", 0}, Case{"own slot", 1}, Case{"second finger", 2},
                          Case{"cancelled", 3}, Case{"link lost", 4}}) {
        SCOPED_TRACE(c.pszName);
        // Read again for every case, so no tile pointer from an earlier drag is used after the
        // grid was put back.
        std::vector<WidgetPoker*> vecTile = tiles(pEditor);
        ASSERT_GE(vecTile.size(), 3u);
        const Vec2 from = testing_support::worldCenter(vecTile[2]);
        const Vec2 over = testing_support::worldCenter(vecTile[0]);
        pickUp(vecTile[2]);
        ASSERT_TRUE(pEditor->isDragging());
        if (c.nEnd == 0) {
            // Only the height changes, so the card leaves the grid straight down and is let go
            // where no slot is near.
            moveTo(from, Vec2(from.x, 40));
            touch(EventTouch::EventCode::ENDED, Vec2(from.x, 40));
        } else if (c.nEnd == 1) {
            // The card goes over the first slot and back, so the tiles change places twice. The
            // order at the drop equals the one at the start, and that must not be sent.
            moveTo(from, over);
            moveTo(over, from);
            touch(EventTouch::EventCode::ENDED, from);
        } else {
            moveTo(from, over);
            // The other finger comes down under its own id while the first is still held. This
            // alone has to end the drag.
            if (c.nEnd == 2) touch(EventTouch::EventCode::BEGAN, kSecondFinger, 2);
            if (c.nEnd == 3) touch(EventTouch::EventCode::CANCELLED, over);
            if (c.nEnd == 4) logic()->setConnectStatus(0);
            // The first finger is lifted over the first slot in all three cases, after the drag
            // was already broken off. A late release like this must not be taken for a drop with a
            // new order.
            touch(EventTouch::EventCode::ENDED, over);
            // Lifts the second finger too, so that no touch is still down when the next case
            // begins.
            if (c.nEnd == 2) touch(EventTouch::EventCode::ENDED, kSecondFinger, 2);
            // Puts the link status back after the lost link. For the other two cases it changes
            // nothing, as they never lowered it.
            logic()->setConnectStatus(5);
        }
        EXPECT_FALSE(pEditor->isDragging());
        EXPECT_EQ(memberIds(pEditor), vecBefore);
        vecTile = tiles(pEditor);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(vecTile[static_cast<size_t>(i)]->getIndex(), i + 1);
        // The temporary tile must be gone from the grid, whichever way the drag ended.
        EXPECT_EQ(pEditor->getPokerListLayout()->getChildByTag(LayerPokerFightGroup::kTempPokerTag), nullptr);
        stepFrames(3);
    }
    // Checked once after all the cases, each of which ran a few frames more, so a frame sent by
    // any of them is counted here.
    EXPECT_EQ(sortsSent(), 0u);
}

// The card has already passed over the first slot when the screen goes, so a drop would have meant
// a new order.
TEST_F(FightGroupTest, ClosingTheScreenMidDragSendsNothing) {
    LayerPokerFightGroup* pEditor = openEditor();
    ASSERT_NE(pEditor, nullptr);
    std::vector<WidgetPoker*> vecTile = tiles(pEditor);
    const Vec2 from = testing_support::worldCenter(vecTile[2]);
    pickUp(vecTile[2]);
    moveTo(from, testing_support::worldCenter(vecTile[0]));
    // The editor and its tiles may be freed from here on, so the rest of the test uses only saved
    // positions and the server's record. The release that follows is sent while a touch from the
    // closed screen is still open.
    pEditor->removeFromParentAndCleanup(true);
    touch(EventTouch::EventCode::ENDED, from);
    stepFrames(5);
    EXPECT_EQ(sortsSent(), 0u);
}

TEST_F(FightGroupTest, SwitchingGroupsSendsTheNewGroupOnceAndWrapsAround) {
    LayerPokerFightGroup* pEditor = openEditor();
    ASSERT_NE(pEditor, nullptr);
    // The default group is 1, so stepping back wraps to 5, and stepping on from 5 returns to 1.
    pEditor->movePrev();
    EXPECT_EQ(pEditor->getShowFightGroup(), 5);
    // Read without running a frame, so the player's attribute is changed by the switch itself and
    // does not wait for the server.
    EXPECT_EQ(UserAttrMgr::getInstance()->getAttr(USER_ATTR_fight_index), 5);
    // Ignored during the slide.
    pEditor->moveNext();
    EXPECT_EQ(pEditor->getShowFightGroup(), 5);
    // Ten frames are enough for the slide to finish, after which a switch is accepted again.
    stepFrames(10);
    EXPECT_FALSE(pEditor->isSliding());
    pEditor->moveNext();
    EXPECT_EQ(pEditor->getShowFightGroup(), 1);
    // Action 11 carries the chosen group as a 64-bit value at offset 12. Two accepted switches
    // make two frames, 5 and then 1.
    ASSERT_TRUE(runUntil([&] { return sent(5201, 11).size() == 2; }));
    EXPECT_EQ(testing_support::fieldAt<int64_t>(sent(5201, 11)[0].body, 12), 5);
    EXPECT_EQ(testing_support::fieldAt<int64_t>(sent(5201, 11)[1].body, 12), 1);
    stepFrames(10);
    // Group 5 was empty: all its tiles were empty slots and the lock.
    EXPECT_EQ(memberIds(pEditor).size(), 3u);
}

TEST_F(FightGroupTest, CardsBroughtInAreSentOnceAndShownOnTheAnswerWithTheLastSelected) {
    LayerPokerFightGroup* pEditor = openEditor();
    ASSERT_NE(pEditor, nullptr);
    std::vector<int64_t> vecFree;
    // Cards the player owns outside group 1, so the first of them can be brought in without a
    // clash.
    PokerMgr::getInstance()->queryPokerVectorByNotInFightGroup(vecFree, 1, POKER_SORT_TYPE_color);
    ASSERT_GE(vecFree.size(), 1u);
    pEditor->callbackUpPoker({vecFree[0]});
    // Still three right after the call: the grid waits for the answer instead of adding the card
    // on its own.
    EXPECT_EQ(memberIds(pEditor).size(), 3u);
    ASSERT_TRUE(runUntil([&] { return memberIds(pEditor).size() == 4; }));
    EXPECT_EQ(sent(5201, 8).size(), 1u);
    EXPECT_EQ(pEditor->getSelectPokerID(), vecFree[0]);
    // Slots 1 to 3 were taken, so the new card gets the next free one.
    EXPECT_EQ(slotOf(vecFree[0]), 4);
    // Taking it down again.
    pEditor->clickDown(nullptr);
    // clickDown acts on the selected card, which is the one just brought in, so the three original
    // cards stay.
    ASSERT_TRUE(runUntil([&] { return memberIds(pEditor).size() == 3; }));
    EXPECT_EQ(slotOf(vecFree[0]), 0);
}

TEST_F(FightGroupTest, TheLastCardOfAGroupIsNeverTakenDown) {
    LayerPokerFightGroup* pEditor = openEditor();
    ASSERT_NE(pEditor, nullptr);
    // Two cards are taken down, 3 to 2 and 2 to 1. Each round waits for the answer, since the next
    // click works on the members that are left.
    for (int n = 3; n > 1; --n) {
        pEditor->clickDown(nullptr);
        ASSERT_TRUE(runUntil([&] { return memberIds(pEditor).size() == static_cast<size_t>(n - 1); }));
    }
    // The hints so far are fetched and dropped, so that the one checked below comes from the
    // refused click.
    hints();
    pEditor->clickDown(nullptr);
    stepFrames(3);
    // Only the two earlier clicks sent a frame with action 9. The refusal is decided on the client
    // and shows the text of config entry 92.
    EXPECT_EQ(sent(5201, 9).size(), 2u);
    const std::vector<std::string> vecHint = hints();
    ASSERT_FALSE(vecHint.empty());
    EXPECT_EQ(vecHint.back(), ConstTableMgr::getInstance()->GetConfigText(92));
}

TEST_F(FightGroupTest, ARenameWithABannedWordIsMaskedAndRefusedAndAGoodOneIsShownOnTheAnswer) {
    LayerPokerFightGroup* pEditor = openEditor();
    ASSERT_NE(pEditor, nullptr);
    // A source with a single word makes the filter's result independent of any word list on disk.
    WordFilterMgr::getInstance()->setWordSource([](std::vector<std::string>& vecWords) {
        vecWords = {"bad"};
        return true;
    });
    testing_support::tap(UIHelper::seekNodeByName(pEditor, "LayoutAlterName"));
    stepFrames(20);
    auto* pRename = dynamic_cast<LayerAlterFightGroupName*>(m_pMain->getChildByName("LayerAlterFightGroupName"));
    ASSERT_NE(pRename, nullptr);
    auto* pField = dynamic_cast<engine::ui::EditBox*>(UIHelper::seekNodeByName(pRename, "editBoxName"));
    ASSERT_NE(pField, nullptr);
    const std::string strBadText = ConstTableMgr::getInstance()->GetConfigText(76);
    struct Case {
        const char* pszName;
        const char* pszField;  // what the field shows after OK
    };
    // Masking keeps the length, so the three letters of the banned word become three stars and the
    // field shows the masked name. The second name has 32 characters and no banned word: it stays
    // as typed but is refused with the same hint.
    for (const Case& c : {Case{"so bad", "so ***"}, Case{"abcdefghijklmnopqrstuvwxyz012345", "abcdefghijklmnopqrstuvwxyz012345"}}) {
        SCOPED_TRACE(c.pszName);
        hints();
        pField->setText(c.pszName);
        pRename->clickOk();
        stepFrames(2);
        EXPECT_EQ(pField->getText(), c.pszField);
        const std::vector<std::string> vecHint = hints();
        ASSERT_FALSE(vecHint.empty());
        EXPECT_EQ(vecHint.back(), strBadText);
    }
    // Neither refused name may reach the server.
    EXPECT_TRUE(sent(5122).empty());
    pField->setText("Vanguard");
    pRename->clickOk();
    // The manager takes the new name only when the server answers, so the test waits on the stored
    // name instead of reading it straight after the click.
    ASSERT_TRUE(runUntil([&] { return PokerMgr::getInstance()->getFightGroupName() == "Vanguard"; }));
    EXPECT_EQ(sent(5122, 2).size(), 1u);
    stepFrames(2);
    auto* pText = dynamic_cast<engine::ui::Text*>(UIHelper::seekNodeByName(pEditor, "TextGroupName"));
    ASSERT_NE(pText, nullptr);
    EXPECT_EQ(pText->getString(), "Vanguard");
    // The rename window closes with an animation, so it needs some frames before it is gone from
    // the scene.
    stepFrames(20);
    EXPECT_EQ(m_pMain->getChildByName("LayerAlterFightGroupName"), nullptr);
}

// Walks the hub's own table of buttons, where each entry names a button, the panel it sits in and
// the screen it opens. A new entry is therefore tapped here without a test of its own, but the
// expected count of 11 has to be raised with it.
TEST_F(FightGroupTest, EachHubButtonOpensItsScreen) {
    LayerPokerFightGroup* pEditor = openEditor();
    ASSERT_NE(pEditor, nullptr);
    // The editor lies over the hub and would take the taps meant for the buttons.
    pEditor->removeFromParentAndCleanup(true);
    size_t nCount = 0;
    const LayerPokerView::ENTRY_INFO* pEntries = LayerPokerView::getEntries(nCount);
    ASSERT_EQ(nCount, 11u);
    for (size_t i = 0; i < nCount; ++i) {
        const LayerPokerView::ENTRY_INFO& e = pEntries[i];
        SCOPED_TRACE(e.pszButton);
        // Cleared per button, so a "not yet" line found below was written by this tap.
        logs().clear();
        engine::Node* pButton = UIHelper::seekNodeByName(m_pHub, e.pszButton);
        ASSERT_NE(pButton, nullptr);
        // An empty parent name means the button is not inside a panel, and the hub itself is
        // checked for visibility.
        engine::Node* pParent = *e.pszParent ? UIHelper::seekNodeByName(m_pHub, e.pszParent) : m_pHub;
        ASSERT_NE(pParent, nullptr);
        // The event lottery's panel shows only while that event runs.
        if (!pParent->isVisible()) continue;
        testing_support::tap(pButton);
        // A pop-up opening with its scale bounce holds every touch for 149 ms.
        stepFrames(5);
        engine::Node* pOpened = m_pMain->getChildByName(e.pszOpens);
        EXPECT_NE(pOpened, nullptr) << e.pszOpens;
        EXPECT_FALSE(logs().contains("not yet")) << e.pszOpens;
        // The opened screen has to go before the next round, or it would cover the next button.
        if (pOpened) pOpened->removeFromParentAndCleanup(true);
    }
}

}  // namespace

namespace {

// Builds on the editor's fixture for the login and the main scene, and feeds card messages in
// directly instead of asking the server for them.
class PokerAwardTest : public FightGroupTest {
protected:
    // A card list answer of new cards (action 3), applied as the network thread would hand it.
    void receiveNewCards(const std::vector<int64_t>& vecId, int nType) {
        // The body is a 4-byte head, made of the action and the card count as 16-bit values,
        // followed by 36 bytes per card. Three cards give 4 + 3 * 36 = 112 bytes, and card i
        // starts at 4 + 36 * i. The record built by makePokerRecord has to fill those 36 bytes.
        std::vector<uint8_t> body(4 + 36 * vecId.size());
        const int16_t sHead[2] = {3, static_cast<int16_t>(vecId.size())};
        memcpy(body.data(), sHead, 4);
        for (size_t i = 0; i < vecId.size(); ++i) {
            const MSG_POKER_INFO info = testing_support::makePokerRecord(vecId[i], nType, 1, 1);
            memcpy(body.data() + 4 + 36 * i, &info, 36);
        }
        std::unique_ptr<CNetMsg> pMsg = testing_support::received(5200, body);
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_NE(pMsg, nullptr);
        // Runs the handler on the spot, so callers can look for the pop-up right away without
        // stepping a frame.
        pMsg->Process();
    }
    // Counts the pages instead of just finding one, so that a page opened twice is noticed.
    static size_t pagesOpen(engine::Node* pScene) {
        size_t n = 0;
        for (engine::Node* pChild : pScene->getChildren()) n += pChild->getName() == "LayerPokerBook" ? 1 : 0;
        return n;
    }
};

TEST_F(PokerAwardTest, ThreeCardsOfANewTypeOpenItsPageOnceAndTheAwardClosesOnlyAfterTheLastCard) {
    LayerPokerFightGroup* pEditor = openEditor();
    ASSERT_NE(pEditor, nullptr);
    // A card type the player's book does not hold.
    std::vector<int64_t> vecType;
    PokerMgr::getInstance()->queryPokerTypeVectorByColor(vecType, POKER_BOOK_TAB_all);
    int nType = 0;
    // Keeps the last type that is missing from the book. If the player held them all, nType would
    // stay 0 and the assert below would stop the test.
    for (int64_t t : vecType)
        if (!PokerMgr::getInstance()->isHaveBook(static_cast<uint32_t>(t))) nType = static_cast<int>(t);
    ASSERT_NE(nType, 0);
    // All three cards share the type, so only the first can be new; by the time the others are
    // shown the type is known.
    receiveNewCards({880001, 880002, 880003}, nType);
    auto* pAward = dynamic_cast<LayerPokerAward*>(m_pMain->getChildByName("LayerPokerAward"));
    ASSERT_NE(pAward, nullptr);
    EXPECT_TRUE(PokerMgr::getInstance()->isNewBook(nType));
    // The first card is revealed at once; the rest wait in order, none of them new.
    ASSERT_EQ(pAward->getQueue().size(), 2u);
    // Card 1 has left the queue, so the front entry is number 2.
    EXPECT_EQ(pAward->getQueue()[0].nIndex, 2);
    EXPECT_FALSE(pAward->getQueue()[0].bNew);
    pAward->clickLayerTouch();
    advance(600);
    EXPECT_EQ(pagesOpen(m_pMain), 1u);
    // The reveal waits while the page is open.
    advance(1500);
    // Long enough for the remaining cards to be revealed, yet the count stays at 2 because the
    // page is still open.
    EXPECT_EQ(pAward->getQueue().size(), 2u);
    m_pMain->getChildByName("LayerPokerBook")->removeFromParentAndCleanup(true);
    // With the page closed, the same 1500 ms are enough for both waiting cards, and neither opens
    // a page.
    advance(1500);
    EXPECT_TRUE(pAward->getQueue().empty());
    EXPECT_EQ(pagesOpen(m_pMain), 0u);
    // An empty queue does not close the pop-up by itself. It takes one more tap.
    EXPECT_NE(m_pMain->getChildByName("LayerPokerAward"), nullptr);
    pAward->clickLayerTouch();
    stepFrames(2);
    EXPECT_EQ(m_pMain->getChildByName("LayerPokerAward"), nullptr);
}

// Eleven cards in one message are stored like any others, but no pop-up is opened for them. The
// ids run from 870001 to 870011, and each must be found in the manager.
TEST_F(PokerAwardTest, ElevenNewCardsAreKeptButShowNoAward) {
    LayerPokerFightGroup* pEditor = openEditor();
    ASSERT_NE(pEditor, nullptr);
    std::vector<int64_t> vecId;
    for (int64_t i = 0; i < 11; ++i) vecId.push_back(870001 + i);
    receiveNewCards(vecId, 1001);
    EXPECT_EQ(m_pMain->getChildByName("LayerPokerAward"), nullptr);
    for (int64_t id : vecId) EXPECT_NE(PokerMgr::getInstance()->getPoker(id), nullptr);
}

}  // namespace

namespace {

TEST_F(FightGroupTest, TheHubPricesTheGoldDrawByItsCounter) {
    LayerPokerFightGroup* pEditor = openEditor();
    ASSERT_NE(pEditor, nullptr);
    // Several panels have a label called TextNeed, so the search starts from the panel and not
    // from the hub. A missing label gives a text that matches no price instead of a crash.
    auto text = [this](const char* pszParent) {
        engine::Node* pParent = UIHelper::seekNodeByName(m_pHub, pszParent);
        auto* pText = dynamic_cast<engine::ui::Text*>(pParent ? UIHelper::seekNodeByName(pParent, "TextNeed") : nullptr);
        return pText ? pText->getString() : std::string("<none>");
    };
    // The price starts at 1000 and doubles with each draw, so counters 0, 1 and 2 give 1000, 2000
    // and 4000. The doubling stops at 30, which is why 31 must show the same price as 30.
    for (int64_t n : {0, 1, 2, 30, 31}) {
        SCOPED_TRACE(n);
        USERMMASKSTRUCT stMask{};
        stMask.nMaskType = 3;
        stMask.unKey = 40001;
        stMask.unExpiry = 0xFFFFFFFFu;
        stMask.i64Data = n;
        ASSERT_TRUE(MaskDataMgr::getInstance()->UpdateMaskData(stMask));
        // The label is read one frame after the counter was changed.
        stepFrames(1);
        EXPECT_EQ(text("LayoutMoney"), MoneyMgr::getBigForamt(int64_t{1000} << (n > 30 ? 30 : n)));
    }
    EXPECT_EQ(text("LayoutVas"), "100/880");
    EXPECT_FALSE(m_pHub->isActivityShow());
}

}  // namespace
