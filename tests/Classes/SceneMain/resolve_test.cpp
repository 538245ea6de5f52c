// Dismantling against the scripted game server: marking by hand and by colour, the refusals, the
// chips shown, a long list split over several messages, one batch per confirm, and the grid after
// the server's answer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/Mgr/PokerWorld.h"
#include "Classes/Network/LoginWorld.h"
#include "Global/UIHelper.h"
#include "Mgr/GuideMgr.h"
#include "Mgr/MoneyMgr.h"
#include "Mgr/Poker.h"
#include "Mgr/PokerMgr.h"
#include "Root.h"
#include "SceneMain/Poker/LayerPokerResolve.h"
#include "SceneMain/Poker/LayerPokerResolveConfirm.h"
#include "SceneMain/Poker/LayerPopPokerResolveColor.h"
#include "SceneMain/Poker/WidgetPoker.h"
#include "SceneMain/SceneMain.h"
#include "files/FileUtils.h"
#include "ui/UI.h"

namespace {

using testing_support::fieldAt;
using testing_support::makePokerRecord;

// The money type under which MoneyMgr keeps the chips, cast to USER_MONEY_TYPE at each use. It is
// unrelated to the 119 cards that fit into one message.
constexpr int kMoneyChip = 119;
// Cards made by these tests take ids from here upwards, and cardOfType treats lower ids as the
// server's cards.
constexpr int64_t kFirstExtraId = 900000000;

// The tests call the screen's own methods instead of touching tiles: selectPokerWidgetEvent marks
// one card, callbackPokerColorChooseSort a colour, and clickDelete opens the confirm pop-up whose
// clickOK sends the request. Results are read back from the marks, the chip text, PokerMgr and the
// frames the server received.
class ResolveTest : public testing_support::LoginWorld {
protected:
    // Logs in with the default player, adds `nExtra` white cards the client alone knows (free to
    // dismantle) and opens the screen on the main scene.
    LayerPokerResolve* open(int nExtra = 0) {
        m_pMain = logInToMainScene("resolve");
        EXPECT_NE(m_pMain, nullptr);
        if (!m_pMain) return nullptr;
        GuideMgr::getInstance()->closeGuide(0);
        // The cards go into PokerMgr before the screen is created, so its first list already holds
        // them. A card added later needs a refresh of the list before it has a tile.
        for (int i = 0; i < nExtra; ++i)
            EXPECT_TRUE(PokerMgr::getInstance()->updatePokerData(makePokerRecord(kFirstExtraId + i, 1001, 3, 1)));
        LayerPokerResolve* pScreen = LayerPokerResolve::create();
        EXPECT_NE(pScreen, nullptr);
        if (!pScreen) return nullptr;
        m_pMain->addChild(pScreen);
        stepFrames(20);
        return pScreen;
    }
    // Returns null when the card has no tile, which tests use to prove that a card is not offered
    // or is gone. They look the tile up again for each step instead of keeping the pointer,
    // because the grid can be rebuilt in between.
    static WidgetPoker* tileOf(LayerPokerResolve* pScreen, int64_t idPoker) {
        auto* pScroll = dynamic_cast<engine::ui::ScrollView*>(pScreen->getPokerListLayout());
        for (engine::Node* pChild : pScroll->getChildren())
            if (auto* pTile = dynamic_cast<WidgetPoker*>(pChild); pTile && pTile->getPokerID() == idPoker) return pTile;
        return nullptr;
    }
    // The card of that type the server gave the default player.
    static int64_t cardOfType(int nType) {
        // The extra cards are of type 1001 too, so without the id limit a search for 1001 could
        // return one of them instead of the grouped card. The result is 0 when there is no such
        // card.
        std::vector<int64_t> vecId;
        PokerMgr::getInstance()->queryPokerVectorBySort(vecId, POKER_SORT_TYPE_color);
        for (int64_t idPoker : vecId)
            if (idPoker < kFirstExtraId && PokerMgr::getInstance()->getPoker(idPoker)->GetMemoryDataAttr(POKER_ATTR_type) == nType)
                return idPoker;
        return 0;
    }
    static std::string chipText(LayerPokerResolve* pScreen) {
        auto* pText = dynamic_cast<engine::ui::Text*>(UIHelper::seekNodeByName(pScreen, "TextGetChipCount"));
        // A missing text node gives a readable mismatch in the comparison instead of a crash.
        return pText ? pText->getString() : "<none>";
    }
    // Looks below m_pMain, so open must have run first. Null means that no confirm pop-up is
    // there.
    LayerPokerResolveConfirm* confirm() {
        return dynamic_cast<LayerPokerResolveConfirm*>(m_pMain->getChildByName("LayerPokerResolveConfirm"));
    }

    SceneMain* m_pMain = nullptr;
};

TEST_F(ResolveTest, LockedAndGroupedCardsRefuseTheMarkButStillShowTheirDetail) {
    LayerPokerResolve* pScreen = open();
    ASSERT_NE(pScreen, nullptr);
    // The default player's 1001 and 2001 stand in fight group 1; 3001 is free.
    const int64_t idGrouped = cardOfType(1001);
    const int64_t idFree = cardOfType(3001);
    ASSERT_NE(tileOf(pScreen, idGrouped), nullptr);
    EXPECT_EQ(tileOf(pScreen, cardOfType(99)), nullptr) << "the leader is never offered";
    EXPECT_TRUE(UIHelper::seekNodeByName(tileOf(pScreen, idGrouped), "ImageViewMask")->isVisible());

    // Selecting a tile does two things: it shows the card's detail and it toggles the mark. A
    // grouped card gets the first and is refused the second, with text 221 as the reason.
    pScreen->selectPokerWidgetEvent(tileOf(pScreen, idGrouped));
    EXPECT_FALSE(tileOf(pScreen, idGrouped)->isChooseMark());
    EXPECT_EQ(pScreen->getSelectPokerID(), idGrouped);
    EXPECT_EQ(hints().back(), ReadConfigText(221));

    MSG_POKER_INFO locked = makePokerRecord(kFirstExtraId, 2002, 1, 1);
    // The lock is set in the record before it reaches PokerMgr, so the card is locked from the
    // moment the client knows it.
    locked.cLock = 1;
    ASSERT_TRUE(PokerMgr::getInstance()->updatePokerData(locked));
    // PokerMgr alone was changed, so the list is refreshed to give the new card its tile.
    pScreen->refreshPokerList();
    pScreen->selectPokerWidgetEvent(tileOf(pScreen, kFirstExtraId));
    EXPECT_FALSE(tileOf(pScreen, kFirstExtraId)->isChooseMark());
    EXPECT_EQ(pScreen->getSelectPokerID(), kFirstExtraId);
    EXPECT_EQ(hints().back(), ReadConfigText(220));

    pScreen->selectPokerWidgetEvent(tileOf(pScreen, idFree));
    EXPECT_TRUE(tileOf(pScreen, idFree)->isChooseMark());
    // The 1500 chips come from the free card alone; the two refused cards add nothing.
    EXPECT_EQ(chipText(pScreen), "1500");
}

TEST_F(ResolveTest, AColourMarksEveryFreeCardOfItAndLeavesWhenItsLastCardIsUnmarked) {
    LayerPokerResolve* pScreen = open(3);
    ASSERT_NE(pScreen, nullptr);
    const int64_t idGroupedWhite = cardOfType(1001);
    pScreen->callbackPokerColorChooseSort(POKER_COLOR_TYPE_white);
    EXPECT_EQ(pScreen->getMarkedPokerID(), (std::vector<int64_t>{kFirstExtraId, kFirstExtraId + 1, kFirstExtraId + 2}));
    EXPECT_FALSE(tileOf(pScreen, idGroupedWhite)->isChooseMark());
    EXPECT_EQ(pScreen->getSelectPokerID(), kFirstExtraId) << "the first marked card is shown";
    // The three cards differ only in their id, so each is worth 500 and 3 * 500 gives 1500. The
    // grouped white card is not counted.
    EXPECT_EQ(chipText(pScreen), "1500");

    // A second press of a colour that is already chosen takes its marks away and drops it from the
    // set.
    pScreen->callbackPokerColorChooseSort(POKER_COLOR_TYPE_white);
    EXPECT_TRUE(pScreen->getMarkedPokerID().empty());
    EXPECT_TRUE(pScreen->getChooseColor().empty());

    // Marked as a colour, then unmarked one by one: the colour leaves with the last card.
    pScreen->callbackPokerColorChooseSort(POKER_COLOR_TYPE_white);
    // The colour must still be chosen before the first, second and third unmarking, and leave only
    // after the third. If it stayed with no card marked, the next press would unmark nothing
    // instead of marking again.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(pScreen->getChooseColor().count(POKER_COLOR_TYPE_white), 1u) << i;
        pScreen->selectPokerWidgetEvent(tileOf(pScreen, kFirstExtraId + i));
    }
    EXPECT_TRUE(pScreen->getChooseColor().empty());
    pScreen->callbackPokerColorChooseSort(POKER_COLOR_TYPE_white);
    EXPECT_EQ(pScreen->getMarkedPokerID().size(), 3u) << "the next press marks again";

    // The colour pop-up reaches the screen and keeps its own copy of the set.
    pScreen->popPokerColorChoose(nullptr);
    auto* pPop = dynamic_cast<LayerPopPokerResolveColor*>(m_pMain->getChildByName("LayerPopPokerResolveColor"));
    ASSERT_NE(pPop, nullptr);
    // The pop-up starts with the colours chosen on the screen. A click then changes both sets, and
    // the two checks after it make sure they do not drift apart.
    EXPECT_EQ(pPop->getChooseColor().count(POKER_COLOR_TYPE_white), 1u);
    pPop->clickColor(POKER_COLOR_TYPE_white);
    EXPECT_TRUE(pScreen->getMarkedPokerID().empty());
    EXPECT_TRUE(pPop->getChooseColor().empty());
    EXPECT_EQ(LayerPopPokerResolveColor::createWithType(E_UI_TYPE_none, {}), nullptr);
}

TEST_F(ResolveTest, LongListsGoOutInMessagesOf119AndOnlyTheLastCarriesData1) {
    LayerPokerResolve* pScreen = open();
    ASSERT_NE(pScreen, nullptr);
    // 250 cards split into 119 + 119 + 12. Exactly 119 cards is the edge case: they fill one
    // message, and no empty second one may follow.
    const struct {
        int nCards;
        std::vector<int> vecExpected;
    } kCases[] = {{250, {119, 119, 12}}, {119, {119}}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.nCards);
        // The client's own white cards, which the server does not know and leaves alone.
        for (int i = 0; i < 250; ++i) PokerMgr::getInstance()->deletePoker(kFirstExtraId + i);
        // The 250 cards of the first case are still in the client, as the server leaves them
        // alone. They are all deleted before only the number for this case is put back, so the
        // second case marks 119 and not 250.
        for (int i = 0; i < c.nCards; ++i)
            ASSERT_TRUE(PokerMgr::getInstance()->updatePokerData(makePokerRecord(kFirstExtraId + i, 1001, 3, 1)));
        pScreen->refreshPokerListAfterDelete();
        // The server's record of frames keeps growing: the second case starts with the three
        // messages of the first, so only those after nBefore are checked.
        const size_t nBefore = sent(5201, 15).size();
        pScreen->callbackPokerColorChooseSort(POKER_COLOR_TYPE_white);
        ASSERT_EQ(pScreen->getMarkedPokerID().size(), static_cast<size_t>(c.nCards));
        pScreen->clickDelete(nullptr);
        LayerPokerResolveConfirm* pConfirm = confirm();
        ASSERT_NE(pConfirm, nullptr);
        // Both taps come before a frame runs, so the pop-up still exists for the second call and
        // has to ignore it by itself.
        pConfirm->clickOK(nullptr);
        pConfirm->clickOK(nullptr);  // a second tap sends nothing more
        ASSERT_TRUE(runUntil([&] { return sent(5201, 15).size() >= nBefore + c.vecExpected.size(); }));
        // Ten more frames, so that a surplus message would arrive and be counted.
        stepFrames(10);
        const std::vector<gameserver::ClientFrame> vecSent = sent(5201, 15);
        ASSERT_EQ(vecSent.size(), nBefore + c.vecExpected.size());
        // Runs on across the messages, which proves that no card is lost, repeated or moved. For
        // 250 cards the second message starts at kFirstExtraId + 119 and the third at
        // kFirstExtraId + 238.
        int64_t idNext = kFirstExtraId;
        for (size_t i = 0; i < c.vecExpected.size(); ++i) {
            const gameserver::ClientFrame& f = vecSent[nBefore + i];
            EXPECT_EQ(fieldAt<int64_t>(f.body, 4), 0);
            // The 8 bytes at offset 12 mark the end of the batch: 0, 0, 1 for three messages and a
            // single 1 for one.
            EXPECT_EQ(fieldAt<int64_t>(f.body, 12), i + 1 == c.vecExpected.size() ? 1 : 0) << i;
            // The count at offset 44 says how many 8-byte ids follow from offset 48, so a full
            // message is 48 + 8 * 119 = 1000 bytes. It is asserted because the next loop reads
            // that many ids from the body.
            ASSERT_EQ(fieldAt<int32_t>(f.body, 44), c.vecExpected[i]) << i;
            for (int k = 0; k < c.vecExpected[i]; ++k) EXPECT_EQ(fieldAt<int64_t>(f.body, 48 + 8 * k), idNext++);
        }
        EXPECT_TRUE(confirm() == nullptr || confirm()->isClosing()) << "closed on the next frame";
    }
}

TEST_F(ResolveTest, TheServerTakesTheCardsAndTheGridIsRebuiltWithoutThem) {
    LayerPokerResolve* pScreen = open();
    ASSERT_NE(pScreen, nullptr);
    const int64_t idFree = cardOfType(3001);
    // The balance is taken before the request, since the reward is checked as a difference of
    // 1500.
    const int64_t i64Chips = MoneyMgr::getInstance()->getMoney(static_cast<USER_MONEY_TYPE>(kMoneyChip));
    pScreen->selectPokerWidgetEvent(tileOf(pScreen, idFree));
    pScreen->clickDelete(nullptr);
    LayerPokerResolveConfirm* pConfirm = confirm();
    ASSERT_NE(pConfirm, nullptr);
    auto* pCount = dynamic_cast<engine::ui::Text*>(UIHelper::seekNodeByName(pConfirm, "TextPokerCount"));
    ASSERT_NE(pCount, nullptr);
    EXPECT_EQ(pCount->getString(), "1");
    pConfirm->clickOK(nullptr);
    // The tile goes only after the server's answer has been handled, so the checks on cards, chips
    // and selection wait for this.
    ASSERT_TRUE(runUntil([&] { return tileOf(pScreen, idFree) == nullptr; }));
    EXPECT_EQ(PokerMgr::getInstance()->getPoker(idFree), nullptr);
    EXPECT_EQ(MoneyMgr::getInstance()->getMoney(static_cast<USER_MONEY_TYPE>(kMoneyChip)), i64Chips + 1500);
    EXPECT_NE(pScreen->getSelectPokerID(), 0) << "the dismantled card was selected: the first tile is now";
    EXPECT_TRUE(pScreen->getMarkedPokerID().empty());
    EXPECT_EQ(chipText(pScreen), "0");
}

// Without a link nothing can be sent: the cards stay marked for another try.
class ResolveOfflineTest : public testing_support::PokerWorld {};

TEST_F(ResolveOfflineTest, AConfirmThatCannotSendKeepsTheCardsMarked) {
    SceneMain* pScene = runMainScene();
    // The same three cards as open(3) adds, but on a main scene that never logged in and so has no
    // link to send over.
    for (int i = 0; i < 3; ++i) add(card(kFirstExtraId + i, 1001, 3, 1));
    LayerPokerResolve* pScreen = LayerPokerResolve::create();
    ASSERT_NE(pScreen, nullptr);
    pScene->addChild(pScreen);
    stepFrames(20);
    pScreen->callbackPokerColorChooseSort(POKER_COLOR_TYPE_white);
    pScreen->clickDelete(nullptr);
    auto* pConfirm = dynamic_cast<LayerPokerResolveConfirm*>(pScene->getChildByName("LayerPokerResolveConfirm"));
    ASSERT_NE(pConfirm, nullptr);
    pConfirm->clickOK(nullptr);
    stepFrames(20);
    // The marks may go only once the request could be sent; otherwise the player would have to
    // pick all the cards again.
    EXPECT_EQ(pScreen->getMarkedPokerID().size(), 3u);

    // A confirm of cards worth nothing is refused.
    EXPECT_EQ(LayerPokerResolveConfirm::createWithResolveInfo({kFirstExtraId}, 0, 10), nullptr);
    // An empty list is refused too, even though both amounts are above zero.
    EXPECT_EQ(LayerPokerResolveConfirm::createWithResolveInfo({}, 10, 10), nullptr);
}

TEST_F(ResolveOfflineTest, AColourPopUpThatCannotBeBuiltLeavesTouchesOn) {
    runMainScene();
    const std::string dir = writablePath() + "bad/";
    // A layout with the right root name but no colour buttons, so the file loads and the building
    // of the pop-up fails later, at its first button.
    engine::FileUtils::getInstance()->writeStringToFile(
        R"({"root": {"type": "Node", "name": "NodePopPokerResolveColor", "children": [{"type": "Layout", "name": "LayoutTouch"}]}})",
        dir + "LayerPopPokerResolveColor.csb");
    const std::vector<std::string> vecPaths = engine::FileUtils::getInstance()->getSearchPaths();
    // The true puts the directory in front of the others, so this broken layout is found before
    // the real one of the same name.
    engine::FileUtils::getInstance()->addSearchPath(dir, true);
    // A valid type is passed, so the null result comes from the layout and not from the refusal of
    // E_UI_TYPE_none.
    EXPECT_EQ(LayerPopPokerResolveColor::createWithType(E_UI_TYPE_resolve, {}), nullptr);
    // FileUtils is shared by the whole process, so the old paths come back before the checks;
    // otherwise later tests would load the broken layout.
    engine::FileUtils::getInstance()->setSearchPaths(vecPaths);
    EXPECT_TRUE(logs().contains("colorButton(nColor)"));
    // A creation that fails halfway must not leave touches switched off, since no pop-up would
    // remain to switch them on again.
    EXPECT_TRUE(Root::getInstance()->getCanTouch());
}

}  // namespace

namespace {

TEST_F(ResolveTest, TheCardTabsDismantleButtonOpensTheScreen) {
    m_pMain = logInToMainScene("resolve");
    ASSERT_NE(m_pMain, nullptr);
    engine::Node* pView = showMainView(m_pMain, "LayoutPoker");
    ASSERT_NE(pView, nullptr);
    // Goes the player's way, through the card tab and a real tap, where the other tests create the
    // screen directly.
    testing_support::tap(UIHelper::seekNodeByName(pView, "ImageViewDeleteBg"));
    stepFrames(2);
    EXPECT_NE(dynamic_cast<LayerPokerResolve*>(m_pMain->getChildByName("LayerPokerResolve")), nullptr);
}

}  // namespace
