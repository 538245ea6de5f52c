// The smelting view's monster, stock and items tabs on the manual clock: the rows follow the
// furnace's monsters, a fight goes through the pre-fight dialog at its doubled price and asks
// once, the sixteen materials, and the items' buy, use and hold-to-use.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Classes/Network/MsgBody.h"
#include "Classes/SceneMain/ScreenWorld.h"
#include "ConstTable/ConstTableMgr.h"
#include "Global/RequestHold.h"
#include "Mgr/SmeltMgr.h"
#include "Network/NetworkServe.h"
#include "SceneMain/LayerFightDialog.h"
#include "SceneMain/Poker/LayerPokerFightGroup.h"
#include "SceneMain/Shop/LayerBuyMore.h"
#include "SceneMain/Smelt/LayerSmeltReset.h"
#include "SceneMain/Smelt/LayerSmeltView.h"
#include "SceneMain/WidgetGoods.h"
#include "support/Harness.h"
#include "ui/ImageView.h"
#include "ui/ListView.h"
#include "ui/TextBMFont.h"

namespace {

using msg_body::Body;
using testing_support::tap;

// Puts hand-made server messages into the smelting view, moves the clock and checks the rows,
// buttons, dialogs and outgoing frames that result. Each test starts with open, which builds the
// main scene and switches the view to one tab. Monster messages become rows when the view next
// refreshes its list, so the tests advance the clock or call update before reading rows. Fights
// leave as 5008 with action 4 and item uses as 5003 with action 3; both are limited by state that
// the view keeps in statics, which SetUp clears.
constexpr int64_t kBigId = 0x123456789LL;

// m_pScene is null until open has run, and the row, item and dialog lookups all start from it, so
// they may be used only after open.
class SmeltTabsTest : public testing_support::ScreenWorld {
protected:
    // The view's statics outlive a test. A fight still held would keep the row buttons from
    // opening a dialog, and uses left unanswered, such as the five horns of the holding test,
    // would count against the next test's items. INT64_MAX as the last refresh time lets the next
    // update rebuild the list or tab at once.
    void SetUp() override {
        ScreenWorld::SetUp();
        LayerSmeltView::s_i64LastOreBar = 0;
        LayerSmeltView::s_i64LastMonsterList = INT64_MAX;
        LayerSmeltView::s_i64LastItemTab = INT64_MAX;
        LayerSmeltView::fightHold().release();
        LayerSmeltView::clearPendingUses();
    }
    // Returns null when the view did not load, so callers check the result before going on. The
    // tab is switched after the view exists, and the 400 ms give it time to fill.
    LayerSmeltView* open(SMELT_SHOW_TYPE eTab) {
        m_pScene = openMain();
        m_pScene->loadMainView("LayoutSmelt", true);
        stepFrames(2);
        auto* pView = dynamic_cast<LayerSmeltView*>(m_pScene->getChildByName("LayerSmeltView"));
        if (pView) pView->setShowType(eTab);
        advance(400);
        return pView;
    }
    // A 5009 of one monster.
    static void monster(int16_t sAction, int64_t id, uint32_t unType, uint32_t unLeave, uint32_t unWindow,
                        int32_t nDoublings, int32_t nBase) {
        // Action 1 adds without clearing, so two calls in a row leave both monsters. Action 2 adds
        // a monster or, for an id already present, replaces its values, which the price test
        // relies on. Action 3 removes by id and the other fields may be zero. unLeave and unWindow
        // are server times in seconds, not durations.
        msg_body::apply(5009, Body().i16(sAction).i16(1).i64(id).u32(unType).u32(unLeave).u32(unWindow).i32(nDoublings).i32(nBase));
    }
    // A row's name is its monster's id in decimal, so the names give both the content and the
    // order of the list. A missing list reads as empty.
    std::vector<std::string> rows() const {
        std::vector<std::string> out;
        auto* pList = dynamic_cast<engine::ui::ListView*>(seek(seek(m_pScene, "LayoutMonster"), "ListViewList"));
        if (pList)
            for (engine::ui::Widget* pItem : pList->getItems()) out.push_back(pItem->getName());
        return out;
    }
    engine::Node* row(const std::string& strId) const { return seek(seek(seek(m_pScene, "LayoutMonster"), "ListViewList"), strId); }
    engine::Node* itemRow(int nType) const { return seek(m_pScene, "LayoutMoney" + std::to_string(nType)); }
    // The marker makes a missing label fail the comparison with a readable value instead of
    // dereferencing null.
    static std::string bm(engine::Node* pRoot, const std::string& strName) {
        auto* p = dynamic_cast<engine::ui::TextBMFont*>(seek(pRoot, strName));
        return p ? p->getString() : "<none>";
    }
    LayerFightDialog* dialog() const { return dynamic_cast<LayerFightDialog*>(m_pScene->getChildByName("LayerFightDialog")); }
    // Takes the dialog off the scene at once, without waiting for it to close, so that dialog() is
    // null on the next line.
    void closeDialog() {
        if (LayerFightDialog* p = dialog()) p->removeFromParentAndCleanup(true);
    }
    SceneMain* m_pScene = nullptr;
};

TEST_F(SmeltTabsTest, RowsFollowTheMonstersAndTheEscapeTimeShowsOnlyWithinTheLastDay) {
    LayerSmeltView* pView = open(SMELT_SHOW_TYPE_monsters);
    ASSERT_NE(pView, nullptr);
    const uint32_t unNow = serverNow();
    // 9 is sent before 7 so that the order checked below can only come from sorting by id. Their
    // leave times are one second apart, on either side of the one-day limit.
    monster(1, 9, 211001, unNow + 86401, unNow, 0, 100);
    monster(1, 7, 200001, unNow + 86400, unNow, 0, 100);
    // Refreshed within the same second as the monsters came.
    LayerSmeltView::s_i64LastMonsterList = INT64_MAX;
    // A direct update refreshes without moving the clock. Had a second passed, 7 would show
    // 23:59:59 and 9 would already be within the day.
    pView->update(0);
    EXPECT_EQ(rows(), (std::vector<std::string>{"7", "9"})) << "in id order";
    EXPECT_EQ(textOf(seek(m_pScene, "LayoutMonster"), "TextEventCount"), "Monsters 2/20");
    EXPECT_EQ(textOf(row("7"), "TextName"), "Ore beetle");
    EXPECT_FALSE(shown(row("7"), "ImageViewBoss"));
    EXPECT_TRUE(shown(row("9"), "ImageViewBoss"));
    EXPECT_TRUE(shown(row("7"), "TextBMFontEscapeLeftTime"));
    EXPECT_EQ(bm(row("7"), "TextBMFontEscapeLeftTime"), "24:00:00") << "exactly one day left";
    EXPECT_FALSE(shown(row("9"), "TextBMFontEscapeLeftTime")) << "a second more than a day";
    EXPECT_FALSE(shown(row("9"), "TextEscapeLeftText"));
    // Two seconds on (and what the refreshes took): both within the day, each its own time.
    passSeconds(2);
    advance(400);
    // The refreshes use up clock time besides the two seconds, so the elapsed time is measured.
    // With 2 s gone, 7 shows 23:59:58 and 9 shows 23:59:59.
    const uint32_t unGone = serverNow() - unNow;
    EXPECT_EQ(bm(row("7"), "TextBMFontEscapeLeftTime"), "23:59:" + std::to_string(60 - unGone));
    EXPECT_TRUE(shown(row("9"), "TextBMFontEscapeLeftTime"));
    EXPECT_EQ(bm(row("9"), "TextBMFontEscapeLeftTime"), "23:59:" + std::to_string(61 - unGone));

    // A new monster comes at the end; a removed one leaves, the others stay where they are.
    monster(2, 3, 200001, unNow + 600, unNow, 0, 100);
    advance(400);
    EXPECT_EQ(rows(), (std::vector<std::string>{"7", "9", "3"}));
    monster(3, 7, 0, 0, 0, 0, 0);
    advance(400);
    EXPECT_EQ(rows(), (std::vector<std::string>{"9", "3"}));
    EXPECT_EQ(textOf(seek(m_pScene, "LayoutMonster"), "TextEventCount"), "Monsters 2/20");
    // One that leaves by its time goes too.
    passSeconds(700);
    advance(400);
    EXPECT_EQ(rows(), (std::vector<std::string>{"9"}));
}

TEST_F(SmeltTabsTest, ABossInCooldownShowsItsSecondsAndATapGivesTheCooldownHintAndNoDialog) {
    LayerSmeltView* pView = open(SMELT_SHOW_TYPE_monsters);
    ASSERT_NE(pView, nullptr);
    const uint32_t unNow = serverNow();
    // The monster stays for an hour, so its row is still there after the 500 s of cooldown that
    // pass below.
    monster(1, 5, 211001, unNow + 3600, unNow, 0, 100);
    // The last boss fight was 100 s ago; the cooldown is 600 s.
    msg_body::apply(5105, Body().i32(1).i32(2).u32(20006).u32(0xFFFFFFFFu).i64(unNow - 100));
    advance(400);
    ASSERT_NE(row("5"), nullptr);
    EXPECT_TRUE(shown(row("5"), "TextLeftCD"));
    EXPECT_FALSE(shown(row("5"), "ImageViewFightText"));
    // 600 s of cooldown less the 100 s already gone.
    EXPECT_EQ(textOf(row("5"), "TextLeftCD"), "Ready again in 500s");
    tap(seek(row("5"), "ImageViewFight"));
    EXPECT_TRUE(hasHint("Cooling down"));
    EXPECT_EQ(dialog(), nullptr);

    passSeconds(500);
    advance(400);
    EXPECT_FALSE(shown(row("5"), "TextLeftCD"));
    EXPECT_TRUE(shown(row("5"), "ImageViewFightText"));
    tap(seek(row("5"), "ImageViewFight"));
    EXPECT_NE(dialog(), nullptr) << "cooled down";
}

TEST_F(SmeltTabsTest, TheFightPriceDoublesPerFightWithinItsWindowAndSaturates) {
    LayerSmeltView* pView = open(SMELT_SHOW_TYPE_monsters);
    ASSERT_NE(pView, nullptr);
    // The price is the base doubled once per earlier fight: 800 with 3 fights is 800 * 8 = 6400.
    // The window lasts 7200 s, so 100 s into it 7100 are left. At exactly 7200 s the doubled price
    // still holds with 0 left; after that the base price returns. The base is read as unsigned,
    // which turns -1 into 4294967295, and a product beyond int64 becomes INT64_MAX.
    const struct {
        int32_t nBase, nCount;
        int nSecondsSinceWindow;
        int64_t i64Price;
        int nLeft;
    } kCases[] = {
        {800, 0, 100, 800, 7100},
        {800, 3, 100, 6400, 7100},
        {800, 3, 7200, 6400, 0},                            // the window's last second
        {800, 3, 7300, 800, 0},                             // the window has passed
        {800, -5, 100, 800, 7100},                          // a negative count counts as 0
        {1000, 45, 100, 1000LL << 40, 7100},                // at most 40 doublings
        {-1, 40, 100, INT64_MAX, 7100},                     // 4294967295 << 40 saturates
        {0x7FFFFFFF, 32, 100, 0x7FFFFFFFLL << 32, 7100},    // the largest that fits
        {0x7FFFFFFF, 33, 100, INT64_MAX, 7100},
    };
    int64_t id = 100;
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::to_string(c.nBase) + " x " + std::to_string(c.nCount) + " at " + std::to_string(c.nSecondsSinceWindow));
        monster(3, id, 0, 0, 0, 0, 0);  // one row at a time, in view
        ++id;
        // This first message only gets the row built, with a window that starts now. The case's
        // own window follows right before the tap, because the 400 ms in between could push the
        // 7200 s case past its last second.
        monster(2, id, 200001, serverNow() + 3600, serverNow(), c.nCount, c.nBase);
        advance(400);
        ASSERT_NE(row(std::to_string(id)), nullptr);
        // The price window as of the tap.
        monster(2, id, 200001, serverNow() + 3600, serverNow() - static_cast<uint32_t>(c.nSecondsSinceWindow), c.nCount,
                c.nBase);
        tap(seek(row(std::to_string(id)), "ImageViewFight"));
        ASSERT_NE(dialog(), nullptr);
        EXPECT_EQ(dialog()->getNeedSpend(), c.i64Price);
        EXPECT_EQ(dialog()->getLeftResetTime(), c.nLeft);
        // Without this, dialog() could find the old dialog in the next round and the test would
        // read the previous price.
        closeDialog();
    }
}

TEST_F(SmeltTabsTest, AConfirmedFightAsksOnceWithTheMonsterIdUntilItIsAnswered) {
    setMoney(501, 100000);
    LayerSmeltView* pView = open(SMELT_SHOW_TYPE_monsters);
    ASSERT_NE(pView, nullptr);
    // kBigId needs more than 32 bits: cut to 32 it would be 0x23456789. The row's name and the id
    // in the request therefore match only if all 64 bits are kept on the way.
    monster(1, kBigId, 200001, serverNow() + 3600, serverNow(), 0, 800);
    advance(400);
    const std::string strRow = std::to_string(kBigId);
    ASSERT_NE(row(strRow), nullptr);
    tap(seek(row(strRow), "ImageViewFight"));
    ASSERT_NE(dialog(), nullptr);
    advance(600);  // the dialog has opened
    tap(seek(dialog(), "ImageViewFight"));
    std::vector<gameserver::ClientFrame> vecFight = sent(5008, 4);
    ASSERT_EQ(vecFight.size(), 1u);
    EXPECT_EQ(fieldAt<int64_t>(vecFight[0].body, 4), kBigId) << "the 64-bit id after the action and result";

    // While it is out the row's button opens nothing and sends nothing.
    closeDialog();
    tap(seek(row(strRow), "ImageViewFight"));
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_EQ(sent(5008, 4).size(), 1u);

    // A refusal frees it and tells the player.
    msg_body::apply(5008, Body().i16(4).i16(1).zeros(24));
    EXPECT_TRUE(hasHint("The fight could not start."));
    tap(seek(row(strRow), "ImageViewFight"));
    ASSERT_NE(dialog(), nullptr);
    advance(600);
    tap(seek(dialog(), "ImageViewFight"));
    EXPECT_EQ(sent(5008, 4).size(), 2u);
    // The answer frees it too.
    msg_body::apply(5008, Body().i16(4).i16(0).zeros(24));
    EXPECT_FALSE(LayerSmeltView::fightHold().isHeld());

    // With no answer the time-out frees it, with a hint, and the button works again.
    advance(600);  // the dialog has closed
    tap(seek(row(strRow), "ImageViewFight"));
    ASSERT_NE(dialog(), nullptr);
    advance(600);
    tap(seek(dialog(), "ImageViewFight"));
    ASSERT_EQ(sent(5008, 4).size(), 3u);
    // No answer is applied to the third request, so only the passing of time can free the hold;
    // the extra 500 ms step clearly over the limit.
    advance(RequestHold::kDefaultTimeoutMs + 500);
    tap(seek(row(strRow), "ImageViewFight"));
    ASSERT_NE(dialog(), nullptr) << "freed by the time-out";
    EXPECT_TRUE(hasHint(ConstTableMgr::getInstance()->GetConfigText(18)));
    advance(600);
    tap(seek(dialog(), "ImageViewFight"));
    ASSERT_EQ(sent(5008, 4).size(), 4u);

    // And so does a link break.
    advance(600);
    // The fourth request is still unanswered here, so the row's button would stay dead if the
    // closed link did not free the hold.
    NetworkServe::getInstance()->onClosed();
    tap(seek(row(strRow), "ImageViewFight"));
    EXPECT_NE(dialog(), nullptr) << "freed by the link break";
}

TEST_F(SmeltTabsTest, ANewBossKillNamesTheKillerOnTheFirstRowOfThatBossOnly) {
    LayerSmeltView* pView = open(SMELT_SHOW_TYPE_monsters);
    ASSERT_NE(pView, nullptr);
    const uint32_t unNow = serverNow();
    monster(1, 1, 211001, unNow + 3600, unNow, 0, 100);
    monster(2, 2, 211001, unNow + 3600, unNow, 0, 100);
    advance(400);
    ASSERT_EQ(rows().size(), 2u);
    // Both rows are of type 211001, so the type alone would fit either; the first one gets the
    // name. No clock step follows, since the message itself changes the row. The name fills a
    // fixed field of 48 bytes.
    msg_body::apply(5020, Body().i16(2).i16(1).u32(211001).zeros(12).text("Mira", 48));
    EXPECT_EQ(textOf(row("1"), "TextKill"), "Killed by Mira");
    EXPECT_NE(textOf(row("2"), "TextKill"), "Killed by Mira");
    // A row made later takes the kill from the manager.
    monster(2, 3, 211001, unNow + 3600, unNow, 0, 100);
    advance(400);
    EXPECT_EQ(textOf(row("3"), "TextKill"), "Killed by Mira");
}

TEST_F(SmeltTabsTest, TheTeamButtonOpensTheFightGroupEditor) {
    LayerSmeltView* pView = open(SMELT_SHOW_TYPE_monsters);
    ASSERT_NE(pView, nullptr);
    tap(seek(seek(pView, "LayoutMonster"), "ImageViewFightGroupBg"));
    EXPECT_NE(dynamic_cast<LayerPokerFightGroup*>(m_pScene->getChildByName("LayerPokerFightGroup")), nullptr);
}

TEST_F(SmeltTabsTest, TheSixteenMaterialsStandInTheirRowsMaskedUntilHeldAndAreReadWhenTheTabOpens) {
    // Set before the tab opens, because amounts are read at that moment and not while it is shown.
    setMoney(102, 7);
    LayerSmeltView* pView = open(SMELT_SHOW_TYPE_resources);
    ASSERT_NE(pView, nullptr);
    const std::vector<std::vector<int>> kRows = {
        {101, 102, 103, 104}, {106, 107, 109, 110}, {111, 113, 114, 115}, {116, 117, 118, 137}};
    std::vector<WidgetGoods*> vecTile;
    for (size_t i = 0; i < kRows.size(); ++i) {
        // The lists are numbered from 2, so row 0 is ListViewColor2 and row 3 is ListViewColor5.
        auto* pList = dynamic_cast<engine::ui::ListView*>(seek(seek(pView, "LayoutRes"), "ListViewColor" + std::to_string(i + 2)));
        ASSERT_NE(pList, nullptr);
        std::vector<int> vecType;
        for (engine::ui::Widget* pItem : pList->getItems()) {
            auto* pTile = dynamic_cast<WidgetGoods*>(pItem);
            ASSERT_NE(pTile, nullptr);
            vecType.push_back(pTile->getGoodsType());
            // Tiles are collected in row order, which makes index 0 material 101 and index 1
            // material 102 in the checks below.
            vecTile.push_back(pTile);
        }
        EXPECT_EQ(vecType, kRows[i]);
    }
    ASSERT_EQ(vecTile.size(), 16u);
    EXPECT_TRUE(shown(vecTile[0], "ImageViewMask")) << "no record of 101";
    EXPECT_FALSE(shown(vecTile[1], "ImageViewMask"));
    EXPECT_EQ(vecTile[1]->getGoodsNum(), 7);

    // While shown it stays; opened again it reads the new amounts.
    setMoney(101, 4);
    advance(400);
    EXPECT_TRUE(shown(vecTile[0], "ImageViewMask"));
    // Leaving the tab and coming back is what makes it read the amounts again.
    pView->setShowType(SMELT_SHOW_TYPE_main);
    pView->setShowType(SMELT_SHOW_TYPE_resources);
    EXPECT_FALSE(shown(vecTile[0], "ImageViewMask"));
    EXPECT_EQ(vecTile[0]->getGoodsNum(), 4);
}

TEST_F(SmeltTabsTest, EachItemShowsBuyOrUseByWhatIsHeld) {
    setMoney(120, 0);
    setMoney(121, 0);
    setMoney(124, 5);
    LayerSmeltView* pView = open(SMELT_SHOW_TYPE_items);
    ASSERT_NE(pView, nullptr);
    EXPECT_EQ(textOf(itemRow(121), "TextName"), "Calm incense");
    EXPECT_TRUE(shown(itemRow(121), "ImageViewBuy"));
    EXPECT_FALSE(shown(itemRow(121), "ImageViewUse1"));
    EXPECT_TRUE(shown(itemRow(124), "ImageViewBuy"));
    EXPECT_FALSE(shown(itemRow(124), "ImageViewUse1")) << "bombs are used by finishing a smelt";
    auto* pUse120 = dynamic_cast<engine::ui::ImageView*>(seek(itemRow(120), "ImageViewUse1"));
    ASSERT_NE(pUse120, nullptr);
    EXPECT_TRUE(pUse120->isVisible());
    EXPECT_TRUE(shown(itemRow(120), "ImageViewBuy"));
    // At zero, 120 shows both buttons with its use button greyed, unlike 121, which shows only the
    // buy button. The greyed button can still be tapped, so the tap below checks that it sends
    // nothing.
    EXPECT_EQ(pUse120->getColorEffect(), MY_SHADER_EFFECT_BLACK_AND_WHITE);
    tap(pUse120);
    EXPECT_TRUE(sent(5003, 3).empty()) << "none held";

    setMoney(121, 2);
    // The buttons follow the new amount at the tab's next refresh, not within setMoney.
    advance(150);
    EXPECT_FALSE(shown(itemRow(121), "ImageViewBuy"));
    EXPECT_TRUE(shown(itemRow(121), "ImageViewUse1"));
    tap(seek(itemRow(121), "ImageViewUse1"));
    const std::vector<gameserver::ClientFrame> vecUse = sent(5003, 3);
    ASSERT_EQ(vecUse.size(), 1u);
    // Action and result take 4 bytes and a 64-bit field 8 more, which puts the parameter count at
    // offset 12, the item type at 16 and the amount used at 20.
    EXPECT_EQ(fieldAt<int32_t>(vecUse[0].body, 12), 2) << "two parameters";
    EXPECT_EQ(fieldAt<int32_t>(vecUse[0].body, 16), 121);
    EXPECT_EQ(fieldAt<int32_t>(vecUse[0].body, 20), 1);

    // A refused use is told.
    msg_body::apply(5003, Body().i16(3).i16(1).i64(0).i32(2).i32(121).i32(1));
    EXPECT_TRUE(hasHint("The item could not be used now."));

    // Buying opens the quantity picker for the item's shop goods.
    tap(seek(itemRow(124), "ImageViewBuy"));
    auto* pBuy = dynamic_cast<LayerBuyMore*>(m_pScene->getChildByName("LayerBuyMore"));
    ASSERT_NE(pBuy, nullptr);
}

TEST_F(SmeltTabsTest, HoldingTheUseButtonUsesAfterHalfASecondThenEvery50MsUntilNoneIsLeft) {
    setMoney(122, 5);
    LayerSmeltView* pView = open(SMELT_SHOW_TYPE_items);
    ASSERT_NE(pView, nullptr);
    engine::Node* pUse = seek(itemRow(122), "ImageViewUse1");
    ASSERT_TRUE(pUse && pUse->isVisible());
    testing_support::hold(pUse, 450);
    EXPECT_EQ(sent(5003, 3).size(), 1u) << "under half a second: the tap alone, no repeat";
    const size_t nAfterShort = sent(5003, 3).size();
    testing_support::hold(pUse, 700);
    // The use sent by the short hold is taken off, so this counts the long hold alone. About 200
    // ms remain after the first half second, room for some four repeats; the check asks for just
    // two, to allow for frame timing.
    const size_t nAfterLong = sent(5003, 3).size() - nAfterShort;
    EXPECT_GE(nAfterLong, 2u) << "the repeats began after half a second";
    // Held far longer than five uses take: never more than the five held.
    testing_support::hold(pUse, 3000);
    // 3000 ms would allow about 50 repeats. No answer arrives and the held amount stays 5, so the
    // limit has to come from counting the uses on their way.
    EXPECT_EQ(sent(5003, 3).size(), 5u);
    for (const gameserver::ClientFrame& f : sent(5003, 3)) EXPECT_EQ(fieldAt<int32_t>(f.body, 16), 122);
}

TEST_F(SmeltTabsTest, AUseOnItsWayCountsAgainstWhatIsHeldUntilAnsweredOrLost) {
    setMoney(123, 1);
    LayerSmeltView* pView = open(SMELT_SHOW_TYPE_items);
    ASSERT_NE(pView, nullptr);
    engine::Node* pUse = seek(itemRow(123), "ImageViewUse1");
    ASSERT_TRUE(pUse && pUse->isVisible());
    tap(pUse);
    tap(pUse);
    EXPECT_EQ(sent(5003, 3).size(), 1u) << "one held: one use on its way";
    // Its answer (the amount still 1 here): the next tap may go.
    msg_body::apply(5003, Body().i16(3).i16(0).i64(0).i32(2).i32(123).i32(1));
    tap(pUse);
    EXPECT_EQ(sent(5003, 3).size(), 2u);
    // A use whose link broke no longer counts.
    NetworkServe::getInstance()->onClosed();
    // The break drops the pending use, but the link must be up again before the next tap can send
    // a frame.
    ASSERT_TRUE(connectLink());
    tap(pUse);
    EXPECT_EQ(sent(5003, 3).size(), 3u);
}

TEST_F(SmeltTabsTest, TheResetStoneOpensTheResetList) {
    setMoney(139, 1);
    LayerSmeltView* pView = open(SMELT_SHOW_TYPE_items);
    ASSERT_NE(pView, nullptr);
    ASSERT_TRUE(shown(itemRow(139), "ImageViewUse1"));
    tap(seek(itemRow(139), "ImageViewUse1"));
    EXPECT_NE(dynamic_cast<LayerSmeltReset*>(m_pScene->getChildByName("LayerSmeltReset")), nullptr);
    EXPECT_TRUE(sent(5003, 3).empty()) << "the stone is spent by the reset itself";
}

}  // namespace
