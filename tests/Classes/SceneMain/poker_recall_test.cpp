// What the card detail page and the recall pop-up send, read at a scripted game server: the
// page's figures for a type the player owns and one the player does not (books, comment count,
// holy shop hint) with the count query it sends; recall and creation and the reasons they send
// nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/SceneMain/ScreenWorld.h"
#include "Mgr/CommentMgr.h"
#include "Mgr/MaskDataMgr.h"
#include "Mgr/PokerMgr.h"
#include "SceneMain/Poker/LayerPokerBook.h"
#include "SceneMain/Poker/LayerPokerRecall.h"
#include "ui/UI.h"

namespace {

using testing_support::ScreenWorld;

// Each test prepares chips, books and cards, puts a real page or pop-up on the main scene, calls
// its click handler and compares the widgets, the new hints and the frames that reached the server
// with a table of cases. SetUp opens the scene and open() attaches a layer to it and lets two
// frames pass. Money, books, cards, hints and recorded frames carry over from one case to the
// next, so the tests take counts before an action and check the difference afterwards.
constexpr uint16_t kTypeComment = 5050;
constexpr uint16_t kTypePokerOpt = 5201;
constexpr int kMoneyChips = 119;

class PokerRecallTest : public ScreenWorld {
protected:
    // The base set-up has to come first, since openMain() builds on it. The tests check m_pMain
    // for null before anything else, because open() uses it unchecked.
    void SetUp() override {
        ScreenWorld::SetUp();
        m_pMain = openMain();
    }
    // A null layer is handed back unattached, so a factory that failed shows up in the caller's
    // ASSERT_NE instead of crashing here.
    template <class T>
    T* open(T* pLayer) {
        if (pLayer) m_pMain->addChild(pLayer);
        stepFrames(2);
        return pLayer;
    }
    // The hints that came up while `fn` ran.
    template <class F>
    static std::vector<std::string> hintsOf(F fn) {
        const size_t nBefore = hints().size();
        fn();
        std::vector<std::string> vec = hints();
        // Cuts off the hints that were there before fn. The min keeps the range valid if the list
        // got shorter meanwhile: with 3 before and 2 after, 2 are erased and the result is empty.
        vec.erase(vec.begin(), vec.begin() + static_cast<std::ptrdiff_t>(std::min(nBefore, vec.size())));
        return vec;
    }
    // A missing node and a node of another type both give the placeholder, so the failed
    // comparison names the widget instead of dereferencing null.
    static std::string bmText(engine::Node* pRoot, const std::string& strName) {
        auto* pText = dynamic_cast<engine::ui::TextBMFont*>(seek(pRoot, strName));
        return pText ? pText->getString() : "<no text " + strName + ">";
    }
    // The fallback (1, 2, 3) equals none of the colours the tests expect, so a missing node fails
    // the comparison.
    static engine::Color3B colorOf(engine::Node* pRoot, const std::string& strName) {
        engine::Node* pNode = seek(pRoot, strName);
        return pNode ? pNode->getColor() : engine::Color3B(1, 2, 3);
    }
    static int effectOf(engine::Node* pRoot, const std::string& strName) {
        auto* pImage = dynamic_cast<engine::ui::ImageView*>(seek(pRoot, strName));
        return pImage ? pImage->getColorEffect() : -1;
    }
    static std::string configText(int nId) { return ConstTableMgr::getInstance()->GetConfigText(nId); }
    // Fills the card storage (50 slots without extras) up to `nCount` cards.
    static void holdCards(int nCount) {
        // Ids run from 901 to 900 + nCount on each call, so 50 after 49 repeats 901 to 949 and
        // adds only 950. Nothing here takes cards away, so a table must list its card counts in
        // rising order.
        for (int i = 1; i <= nCount; ++i) {
            MSG_POKER_INFO info{};
            info.idPoker = 900 + i;
            info.sType = 1001;
            info.sLev = 1;
            info.sStar = 1;
            PokerMgr::getInstance()->updatePokerData(info);
        }
    }

    SceneMain* m_pMain = nullptr;
};

TEST_F(PokerRecallTest, ThePageShowsBooksCommentsAndTheHolyHintOfAnOwnedAndAnUnownedType) {
    ASSERT_NE(m_pMain, nullptr);
    // Only 3001 gets books; 2001 is left without an entry and has to show "0".
    PokerMgr::getInstance()->updateBookData(3001, 4);
    struct Case {
        uint32_t type;
        std::string books;
        int comments;
        bool holy;  // colour 3 and up: the holy price; colour 2: no hint at all
        std::string holyMax;
    };
    // The empty holyMax of 2001 is never compared, since that text is read only where the hint is
    // expected.
    const Case kCases[] = {{3001, "4", 12, true, "600"}, {2001, "0", 0, false, ""}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.type);
        // Frames of the case before are still recorded, so the check is for one more than this
        // count, not for exactly one.
        const size_t nQueries = sent(kTypeComment, 5).size();
        LayerPokerBook* pBook = open(LayerPokerBook::createWithPokerType(c.type, true));
        ASSERT_NE(pBook, nullptr);
        const std::vector<gameserver::ClientFrame> vecQuery = sent(kTypeComment, 5);
        ASSERT_EQ(vecQuery.size(), nQueries + 1) << "the count is asked for on opening";
        EXPECT_EQ(fieldAt<uint32_t>(vecQuery.back().body, 4), c.type);
        // Stands in for the server's answer while the page is open. No frame runs before the label
        // is read, so the page has to take over the new count at once.
        CommentMgr::getInstance()->updateCommentCount(c.type, c.comments);
        EXPECT_EQ(bmText(pBook, "TextBMFontStrategyNum"), std::to_string(c.comments));
        EXPECT_EQ(bmText(pBook, "TextBMFontChipNum"), c.books);
        EXPECT_EQ(shown(pBook, "TextStaticCallShop"), c.holy);
        EXPECT_EQ(shown(pBook, "TextHolyMax"), c.holy);
        EXPECT_FALSE(shown(pBook, "TextStaticCallShopNot"));
        if (c.holy) {
            EXPECT_EQ(textOf(pBook, "TextHolyMax"), c.holyMax);
        }

        // The comments of the type are asked for; the comment manager opens the board.
        const size_t nLists = sent(kTypeComment, 1).size();
        pBook->clickStrategy(nullptr);
        const std::vector<gameserver::ClientFrame> vecList = sent(kTypeComment, 1);
        ASSERT_EQ(vecList.size(), nLists + 1);
        EXPECT_EQ(fieldAt<uint32_t>(vecList.back().body, 4), c.type);
        pBook->removeFromParentAndCleanup(true);
    }
}

TEST_F(PokerRecallTest, ARecallIsSentOnlyWithChipsABookAndRoomAndTheHintsNameWhatIsShort) {
    ASSERT_NE(m_pMain, nullptr);
    const int64_t i64Need = LayerPokerRecall::getRecallPrice(1001);
    ASSERT_EQ(i64Need, 1000) << "twice the Footman's dismantling price";
    struct Case {
        int64_t chips;
        int books;
        int cards;
        std::vector<int> hintIds;
    };
    // With 999 chips and no book both hints come, 543 before 544, so the first shortage must not
    // end the check. Exactly 1000 chips is enough. 49 cards leave one of the 50 slots free and the
    // recall goes out; 50 leave none and give hint 70.
    const Case kCases[] = {
        {i64Need - 1, 0, 0, {543, 544}},
        {i64Need - 1, 1, 0, {543}},
        {i64Need, 0, 0, {544}},
        {i64Need, 1, 49, {}},
        {i64Need, 1, 50, {70}},
    };
    // One pop-up serves all the rows, so clickOK has to look at chips, books and room at the
    // moment of the click, not at what they were on opening.
    LayerPokerRecall* pRecall = open(LayerPokerRecall::createWithPokerType(1001));
    ASSERT_NE(pRecall, nullptr);
    for (const Case& c : kCases) {
        // Packs the row into one number for the failure message: 1000 chips, 1 book and 49 cards
        // read 1000149.
        SCOPED_TRACE(c.chips * 1000 + c.books * 100 + c.cards);
        setMoney(kMoneyChips, c.chips);
        PokerMgr::getInstance()->updateBookData(1001, c.books);
        holdCards(c.cards);
        advance(5000);  // the hints of the case before have gone
        const size_t nSent = sent(kTypePokerOpt, 12).size();
        std::vector<std::string> vecWant;
        for (int nId : c.hintIds) vecWant.push_back(configText(nId));
        // Whole lists are compared, so order counts and an empty list means that no hint may
        // appear.
        EXPECT_EQ(hintsOf([&] { pRecall->clickOK(nullptr); }), vecWant);
        const std::vector<gameserver::ClientFrame> vecSent = sent(kTypePokerOpt, 12);
        // Refused rows stop here; the checks below read the last frame, which must be the one this
        // click sent.
        if (!c.hintIds.empty()) {
            EXPECT_EQ(vecSent.size(), nSent) << "nothing sent";
            continue;
        }
        ASSERT_EQ(vecSent.size(), nSent + 1);
        EXPECT_EQ(fieldAt<int64_t>(vecSent.back().body, 4), 0) << "no card id";
        EXPECT_EQ(fieldAt<int64_t>(vecSent.back().body, 12), 1001) << "the type in the data";
    }
}

TEST_F(PokerRecallTest, TheCostsRedrawWithinATenthOfASecond) {
    ASSERT_NE(m_pMain, nullptr);
    const engine::Color3B kRed(255, 0, 0), kHeld(209, 192, 159);
    struct Case {
        int64_t chips;
        int books;
        std::string chipText, bookText;
        engine::Color3B chipColor, bookColor, needColor;
        int okEffect, createEffect;
    };
    // Type 5001 costs 5000 chips and a book to recall, and 50 chips to create. 40 chips cover
    // neither, so both buttons are grey. 60 cover creation only, and the recall button stays grey
    // although the book is there. 5000 is exactly enough for both.
    const Case kCases[] = {
        {40, 0, "40/5K", "0/1", kRed, kRed, kRed, MY_SHADER_EFFECT_BLACK_AND_WHITE, MY_SHADER_EFFECT_BLACK_AND_WHITE},
        {60, 1, "60/5K", "1/1", kRed, kHeld, kHeld, MY_SHADER_EFFECT_BLACK_AND_WHITE, MY_SHADER_EFFECT_NONE},
        {5000, 1, "5K/5K", "1/1", kHeld, kHeld, kHeld, MY_SHADER_EFFECT_NONE, MY_SHADER_EFFECT_NONE},
    };
    LayerPokerRecall* pRecall = nullptr;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.chipText);
        setMoney(kMoneyChips, c.chips);
        PokerMgr::getInstance()->updateBookData(5001, c.books);
        // Created once, with the first row's figures already set. The later rows change chips and
        // books under the open pop-up, so its own refresh has to bring them in.
        if (!pRecall) {
            pRecall = open(LayerPokerRecall::createWithPokerType(5001));
            ASSERT_NE(pRecall, nullptr);
            EXPECT_EQ(bmText(pRecall, "TextBMFontNeed119"), "50");
        }
        // Lets one whole refresh interval pass, then runs a frame before the widgets are read.
        advance(LayerPokerRecall::kRefreshMs);
        stepFrames(1);
        EXPECT_EQ(bmText(pRecall, "TextBMFontChipNum"), c.chipText);
        EXPECT_EQ(bmText(pRecall, "TextBMFontBookNum"), c.bookText);
        EXPECT_EQ(colorOf(pRecall, "TextBMFontChipNum"), c.chipColor);
        EXPECT_EQ(colorOf(pRecall, "TextBMFontBookNum"), c.bookColor);
        EXPECT_EQ(colorOf(pRecall, "TextBMFontNeed119"), c.needColor);
        EXPECT_EQ(effectOf(pRecall, "ImageViewOK"), c.okEffect);
        EXPECT_EQ(effectOf(pRecall, "ImageViewCreate"), c.createEffect);
    }
}

TEST_F(PokerRecallTest, CreationIsOfferedForNewerTypesWithACostAndSentOnlyWhenPaid) {
    ASSERT_NE(m_pMain, nullptr);
    // A newer type whose creation costs nothing: not offered.
    std::map<std::string, std::string> mapMember = packagedConfigMembers();
    // The row is added to the packaged table, so the other types stay available. The archive must
    // be written before ReloadAll, which is what brings type 7005 into the tables.
    mapMember["poker_type.csv"] += "7005,Test 7005,5,5,1000,900,0,0,0,1,1,1,1,1,100,0,0,1,0,,,,,C,0,N,0,1,,0\n";
    writeArchive(CONST_TABLE_ARCHIVE_CONFIG, mapMember, configPassword());
    ASSERT_TRUE(ConstTableMgr::getInstance()->ReloadAll());
    setMoney(kMoneyChips, 10);
    struct Case {
        uint32_t type;
        bool offered;
        int64_t chips;
        std::vector<std::string> hints;
        bool sends;
    };
    // The first two rows have plenty of chips and still send nothing and show no hint: the handler
    // itself must refuse a type that is not offered, even when called directly. For 5001, 49 chips
    // are one short and 50 are just enough.
    const Case kCases[] = {
        {1001, false, 1000, {}, false},                   // below 5000
        {7005, false, 1000, {}, false},                   // costs 0
        {5001, true, 49, {configText(543)}, false},       // costs 50
        {5001, true, 50, {}, true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::to_string(c.type) + " " + std::to_string(c.chips));
        LayerPokerRecall* pRecall = open(LayerPokerRecall::createWithPokerType(c.type));
        ASSERT_NE(pRecall, nullptr);
        EXPECT_EQ(shown(pRecall, "ImageViewCreateBg"), c.offered);
        // Set after opening and with no frame before the click. The last row opens with the 49
        // chips of the row before and must still send once it has 50, so the handler cannot rely
        // on figures drawn earlier.
        setMoney(kMoneyChips, c.chips);
        const size_t nSent = sent(kTypePokerOpt, 20).size();
        EXPECT_EQ(hintsOf([&] { pRecall->clickCreate(nullptr); }), c.hints);
        const std::vector<gameserver::ClientFrame> vecSent = sent(kTypePokerOpt, 20);
        ASSERT_EQ(vecSent.size(), nSent + (c.sends ? 1 : 0));
        if (c.sends) {
            // A recall sends 0 in this place and the type only in the data; creation sends the
            // type in both.
            EXPECT_EQ(fieldAt<int64_t>(vecSent.back().body, 4), c.type) << "the type as card id";
            EXPECT_EQ(fieldAt<int64_t>(vecSent.back().body, 12), c.type) << "and as data";
        }
        pRecall->removeFromParentAndCleanup(true);
    }
    // The factory answers null for these types, so its callers have to check the result.
    EXPECT_EQ(LayerPokerRecall::createWithPokerType(0), nullptr);
    EXPECT_EQ(LayerPokerRecall::createWithPokerType(7999), nullptr);
}

}  // namespace
