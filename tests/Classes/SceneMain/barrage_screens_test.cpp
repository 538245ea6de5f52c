// Player messages against the scripted server: the message dialog's free count, price and checks
// before a request goes out (one per tap), the message wall (notices left out, messages held while
// the finger is on the list, at most 60 rows, the player's own row), the flying overlay's lanes
// and its switch, and the road from the sixth tab to a message that flies and lands on the wall.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/Network/LoginWorld.h"
#include "Classes/Network/MsgBody.h"
#include "Classes/SceneMain/ScreenLook.h"
#include "ConstTable/ConstTableMgr.h"
#include "Global/TextHelper.h"
#include "Global/UIHelper.h"
#include "Mgr/BarrageMgr.h"
#include "Mgr/GuideMgr.h"
#include "Mgr/LogicDataMgr.h"
#include "Mgr/MaskDataMgr.h"
#include "Mgr/MoneyMgr.h"
#include "SaveData/SaveData.h"
#include "SceneMain/Barrage/LayerBarrageDialog.h"
#include "SceneMain/Barrage/LayerBarrageView.h"
#include "SceneMain/LayerMain.h"
#include "SceneMain/LayerSJView.h"
#include "SceneMain/SceneMain.h"
#include "SceneMain/Tip/NodeTipAddFriend.h"
#include "app/Director.h"
#include "input/EventDispatcher.h"
#include "ui/ListView.h"
#include "ui/Text.h"
#include "ui/TextField.h"

using namespace testing_support;
using namespace screen_look;
using msg_body::apply;
using msg_body::Body;

namespace {

// A message body opens with four 16-bit fields, 8 bytes in all, the last of which, at offset 6, is
// the number of records. The first record follows at once.
constexpr size_t kRecordAt = 8;
// In a record, two 32-bit ids, a 32-bit number and a 32-byte name stand before the text: 4 + 4 + 4
// + 32 = 44, so the text starts at byte 52 of the body.
constexpr size_t kTextAt = kRecordAt + 44;

// Logs in a real session and then drives the screens by taps. Money, mutes and the day's count are
// written straight into the client's managers, and receive() plays a message from another player,
// so each check can be set up without waiting for the server; what the client sends is read back
// with sent().
class BarrageScreensTest : public LoginWorld {
protected:
    void SetUp() override {
        LoginWorld::SetUp();
        gameserver::DefaultPlayer player;
        player.nGmLevel = 1;
        m_pMain = logInToMainScene("hal", player);
        ASSERT_NE(m_pMain, nullptr);
        advance(600);
        // The newbie guide's overlay would take the taps, so it is closed and given a frame to go
        // before a test begins.
        GuideMgr::getInstance()->closeGuide(0);
        stepFrames(1);
        // The saved value is the player's own id, known only after the login; TearDown() puts it
        // back to 0 so that it doesn't carry over to the next test.
        SetSaveData(SAVE_DATA_all_open, static_cast<int>(LogicDataMgr::getInstance()->GetMemoryDataAttr(101)));
        // Sending a text needs a month card. With one in place by default, a test that is about
        // something else isn't stopped by that check.
        MoneyMgr::getInstance()->setMonthCardID(1);
        MoneyMgr::getInstance()->setMonthCardLeftCount(30);
        // The player's code, which the dialog refuses to send in a text. The tests for that check
        // write it in lower case and spread out.
        logic()->SetMemoryStringAttr(LOGIC_STRING_UserCode, "AB12CD");
    }
    void TearDown() override {
        SetSaveData(SAVE_DATA_all_open, 0);
        LoginWorld::TearDown();
    }

    LayerSJView* wall() const { return SceneMain::findOpenLayer<LayerSJView>("LayerSJView"); }
    LayerBarrageView* overlay() const { return SceneMain::findOpenLayer<LayerBarrageView>("LayerBarrageView"); }
    LayerBarrageDialog* dialog() const { return SceneMain::findOpenLayer<LayerBarrageDialog>("LayerBarrageDialog"); }
    engine::ui::ListView* wallList() const {
        return dynamic_cast<engine::ui::ListView*>(UIHelper::seekNodeByName(wall(), "ListViewBarrage"));
    }
    // Rows come from top to bottom, the oldest first, so back() is the newest message.
    std::vector<std::string> wallTexts() const {
        std::vector<std::string> vec;
        for (engine::ui::Widget* pRow : wallList()->getItems()) vec.push_back(textOf(pRow, "TextDetail"));
        return vec;
    }
    // Adds up the messages in all lanes of the overlay, whichever lane each one took.
    size_t flying() const {
        size_t n = 0;
        for (const auto& lane : overlay()->getLanes()) n += lane.second.size();
        return n;
    }
    engine::ui::TextField* field() const {
        return dynamic_cast<engine::ui::TextField*>(UIHelper::seekNodeByName(dialog(), "TextFieldSentence"));
    }
    // The sixth tab: the wall.
    void openWall() {
        tapIn(m_pMain->getLayerMain(), "LayoutSJ");
        stepFrames(2);
        ASSERT_NE(wall(), nullptr);
        ASSERT_TRUE(wall()->isVisible());
    }
    // Dialogs left from an earlier call are removed first, so that dialog() finds the new one. A
    // fresh dialog also reads the count, the price and the money as they are now, so a test sets
    // those before it calls this.
    void openDialog() {
        while (LayerBarrageDialog* pOld = dialog()) pOld->removeFromParentAndCleanup(true);
        tapIn(wall(), "ImageViewSendBarrage");
        ASSERT_NE(dialog(), nullptr);
        advance(300);
    }
    // Sets how many messages the player has sent today; the free count shown by the dialog is
    // three less this number.
    static void setSentToday(int64_t i64Sent) {
        USERMMASKSTRUCT stMask{3, 40006, 0xFFFFFFFFu, i64Sent};
        ASSERT_TRUE(MaskDataMgr::getInstance()->UpdateMaskData(stMask));
    }
    static void setMuted(bool bMuted) {
        USERMMASKSTRUCT stMask{1, 20004, 0xFFFFFFFFu, bMuted ? 1 : 0};
        ASSERT_TRUE(MaskDataMgr::getInstance()->UpdateMaskData(stMask));
    }
    static void setMoney(int nType, int64_t i64Amount) {
        MoneyMgr::getInstance()->updateMoneyData(nType, i64Amount, 0, 0, 0);
    }
    // A new message from the server.
    static void receive(uint32_t idUser, const std::string& strText, int nColor = 142) {
        // One record, laid out as the offsets at the top describe, with the colour after the text.
        // The body is handed straight to the client, so its effect can be checked without running
        // a frame. The name is the same for each sender; the tests tell senders apart by id.
        apply(5120, Body().i16(2).i16(0).i16(0).i16(1).u32(idUser).u32(1001).i32(1).text("Bo", 32).text(strText, 128)
                        .zeros(4).i32(nColor).zeros(4));
    }
    static std::string sentText(const gameserver::ClientFrame& f) { return textAt(f.body, kTextAt, 128); }

    SceneMain* m_pMain = nullptr;
};

// Three messages a day are free. With one sent, two are left and no price shows; with three sent
// the price of 10 takes their place, in the normal colour if 300 is held and in red if 9 is.
TEST_F(BarrageScreensTest, TheFreeCountGivesWayToThePriceRedWhenShort) {
    openWall();
    const struct {
        int64_t i64Sent;
        int64_t i64Vas;
        bool bFree;
        const char* pszShown;  // the free count or the price
        engine::Color4B colour;
    } kCases[] = {
        {1, 300, true, "2", {}},
        {3, 300, false, "10", {219, 203, 167, 255}},
        {3, 9, false, "10", {254, 66, 2, 255}},
    };
    for (const auto& c : kCases) {
        // Puts both inputs into one number for the failure message: 1300, 3300 and 3009.
        SCOPED_TRACE(c.i64Sent * 1000 + c.i64Vas);
        setSentToday(c.i64Sent);
        setMoney(998, c.i64Vas);
        openDialog();
        EXPECT_EQ(shown(dialog(), "TextFree"), c.bFree);
        EXPECT_EQ(shown(dialog(), "TextFreeCount"), c.bFree);
        EXPECT_EQ(shown(dialog(), "TextCost"), !c.bFree);
        EXPECT_EQ(shown(dialog(), "TextCostNum"), !c.bFree);
        EXPECT_EQ(textOf(dialog(), c.bFree ? "TextFreeCount" : "TextCostNum"), c.pszShown);
        if (!c.bFree) {
            auto* pPrice = dynamic_cast<engine::ui::Text*>(UIHelper::seekNodeByName(dialog(), "TextCostNum"));
            EXPECT_EQ(pPrice->getTextColor(), c.colour);
        }
    }
    // Short of the price, a text goes nowhere and the currency's hint shows.
    field()->setString("hello all");
    // The last row of the table still holds here: nothing free is left and 9 is held against a
    // price of 10.
    const size_t nHints = hints().size();
    tapIn(dialog(), "ImageViewSend");
    EXPECT_EQ(hints().size(), nHints + 1);
    // A request would need a moment to reach the server, so a few frames run before its absence is
    // checked.
    stepFrames(3);
    EXPECT_TRUE(sent(5120, 2).empty());
}

// Each row breaks a rule and expects that rule's hint. The first breaks two, being empty as well
// as muted, and must report the emptiness. The last two spell the player's code AB12CD in lower
// case, once with dashes between and once with other letters too, and both are still recognised.
TEST_F(BarrageScreensTest, ATextIsCheckedInOrderBeforeItIsSent) {
    openWall();
    const struct {
        const char* pszText;
        bool bMonthCard;
        bool bMuted;
        int nText;             // 0: no hint
        const char* pszShown;  // the field after the tap, when checked
    } kCases[] = {
        {"", true, true, 176, nullptr},  // empty comes before the mute
        {"no cheat here", true, false, 76, "no ***** here"},
        {"a clean word", false, false, 545, nullptr},
        {"a clean word", true, true, 120, nullptr},
        {"mail me: a-b-1-2-c-d", true, false, 119, "mail me: a-b-1-2-c-d"},
        {"a.b 1 2 x c y d", true, false, 119, nullptr},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.pszText);
        MoneyMgr::getInstance()->setMonthCardID(c.bMonthCard ? 1 : 0);
        setMuted(c.bMuted);
        openDialog();
        field()->setString(c.pszText);
        const size_t nHints = hints().size();
        tapIn(dialog(), "ImageViewSend");
        // Fatal, because the next line reads the last hint and must have one that this tap
        // produced.
        ASSERT_EQ(hints().size(), nHints + 1);
        EXPECT_EQ(hints().back(), ConstTableMgr::getInstance()->GetConfigText(c.nText));
        if (c.pszShown) {
            // A forbidden word is replaced by stars in the field itself, so the player sees what
            // was found; a text refused for holding the code is left as typed.
            EXPECT_EQ(field()->getString(), c.pszShown);
        }
        // A refused text keeps the dialog open, so the player can correct it.
        EXPECT_FALSE(dialog()->isClosing());
        advance(5000);  // the hint fades
    }
    stepFrames(3);
    // Checked once after the loop, so it covers all six rows.
    EXPECT_TRUE(sent(5120, 2).empty());

    // Five of the code's six letters pass, and the request goes out.
    MoneyMgr::getInstance()->setMonthCardID(1);
    setMuted(false);
    openDialog();
    // The text runs through a, b, 1, 2 and c, but no d follows, so the code is not complete.
    field()->setString("ab12c is fine");
    tapIn(dialog(), "ImageViewSend");
    ASSERT_TRUE(runUntil([&] { return sent(5120, 2).size() == 1; }));
    EXPECT_EQ(sentText(sent(5120, 2)[0]), "ab12c is fine");
    // Offset 8 in the record is the 32-bit number after the two ids, and it must carry the
    // player's own value.
    EXPECT_EQ(fieldAt<int32_t>(sent(5120, 2)[0].body, kRecordAt + 8), logic()->GetMemoryDataAttr(5));
    EXPECT_EQ(fieldAt<int16_t>(sent(5120, 2)[0].body, 6), 1) << "one record";
}

// A face is sent by the tap on it, without the send button, so the mute has to be checked on this
// road as well.
TEST_F(BarrageScreensTest, AFaceSendsItsCodeAndAMutedFaceTapSendsNothing) {
    openWall();
    setMuted(true);
    openDialog();
    tapIn(dialog(), "ImageViewFace");
    EXPECT_TRUE(shown(dialog(), "LayoutFace"));
    const size_t nHints = hints().size();
    tapIn(dialog(), "ImageViewFace000042");
    ASSERT_EQ(hints().size(), nHints + 1);
    EXPECT_EQ(hints().back(), ConstTableMgr::getInstance()->GetConfigText(120));

    setMuted(false);
    // The new dialog starts with its face panel closed, so the face button is tapped again before
    // a face can be chosen.
    openDialog();
    tapIn(dialog(), "ImageViewFace");
    tapIn(dialog(), "ImageViewFace000042");
    ASSERT_TRUE(runUntil([&] { return sent(5120, 2).size() == 1; }));
    // A face travels as an ordinary text that ends in the number of the tapped face.
    EXPECT_EQ(sentText(sent(5120, 2)[0]), "QUARN_FACE_HEAD_000042");
    // The wall shows it as a face once the server sends it back.
    ASSERT_TRUE(runUntil([&] { return !BarrageMgr::getInstance()->isSendHeld(); }));
    // The hold ends with the server's answer, and by then the player's message must be the last
    // row of the wall.
    engine::ui::Widget* pLast = wallList()->getItems().back();
    EXPECT_EQ(pLast->getName(), "LayoutMyBarrage");
    EXPECT_TRUE(shown(pLast, "ImageViewFaceBg"));
    EXPECT_FALSE(shown(pLast, "TextDetail"));
    // The row draws the face by adding a child to its spine layout, so an empty layout would mean
    // that the code was not recognised.
    EXPECT_NE(UIHelper::seekNodeByName(pLast, "LayoutSpine")->getChildren().size(), 0u);
}

// Two limits apply together: the field counts characters, while the record has 128 bytes for the
// text, of which 127 can be used. The counter shows whichever leaves less.
TEST_F(BarrageScreensTest, ALongMultiByteTextIsCutOnACharacterAndCountedInBothLimits) {
    openWall();
    openDialog();
    const int nMax = field()->getMaxLength();
    field()->insertText("\xe6\x97\xa5\xe6\x97\xa5\xe6\x97\xa5");  // three three-byte characters
    // Three characters take 3 from the field's limit but 9 from the record's, leaving 127 - 9 =
    // 118 bytes there.
    EXPECT_EQ(textOf(dialog(), "TextNum"), std::to_string(std::min(nMax - 3, 127 - 9)));
    std::string strLong;
    for (int i = 0; i < 50; ++i) strLong += "\xe6\x97\xa5";  // 150 bytes
    field()->setString(strLong);
    // One more character is typed after the long text is set, and the counter is read after that.
    // The text is then past 127 bytes, and the counter stops at 0 rather than going below.
    field()->insertText("\xe6\x97\xa5");
    EXPECT_EQ(textOf(dialog(), "TextNum"), "0") << "the record is full before the field";
    // Read before the tap, because sending closes the dialog and its field goes with it.
    const std::string strTyped = field()->getString();
    tapIn(dialog(), "ImageViewSend");
    ASSERT_TRUE(runUntil([&] { return sent(5120, 2).size() == 1; }));
    const std::string strSent = sentText(sent(5120, 2)[0]);
    // 42 characters of three bytes make 126. Byte 127 would be the first of the 43rd character,
    // and half a character must not be sent, so the cut falls one byte short of the limit.
    EXPECT_EQ(strSent.size(), 126u);
    EXPECT_EQ(strSent, strTyped.substr(0, 126));
}

// One request may be under way at a time. The hold is kept by the manager and not by the dialog,
// so closing and reopening the dialog doesn't lift it.
TEST_F(BarrageScreensTest, ADoubleTapSendsOneRequestUntilTheAnswer) {
    openWall();
    openDialog();
    // The answer waits until the taps are done, however fast the machine is.
    server().holdNext(5120, 2);
    field()->setString("first");
    tapIn(dialog(), "ImageViewSend");
    tapIn(dialog(), "ImageViewSend");  // during the closing slide
    // Opened again before the answer, the dialog sends nothing more.
    openDialog();
    field()->setString("second");
    tapIn(dialog(), "ImageViewSend");
    ASSERT_TRUE(runUntil([&] { return sent(5120, 2).size() == 1; }));
    // Still held although a second dialog has been opened and tapped, since the server has not
    // answered yet.
    ASSERT_TRUE(BarrageMgr::getInstance()->isSendHeld());
    ASSERT_TRUE(server().releaseHeld());
    ASSERT_TRUE(runUntil([&] { return !BarrageMgr::getInstance()->isSendHeld(); }));
    // Gives a request that had merely been delayed the time to show up before the count is taken.
    advance(200);
    EXPECT_EQ(sent(5120, 2).size(), 1u) << "the taps before the answer sent nothing";
    // The same dialog is still open with its text, because the refused tap didn't close it; after
    // the answer the same tap goes through.
    tapIn(dialog(), "ImageViewSend");
    ASSERT_TRUE(runUntil([&] { return sent(5120, 2).size() == 2; }));
    EXPECT_EQ(sentText(sent(5120, 2)[1]), "second");
}

// A notice has sender 0 and its own colour. It must fly over the screen but leave the wall as it
// was, while the player message that follows appears in both places.
TEST_F(BarrageScreensTest, ANoticeFliesButNeverReachesTheWall) {
    openWall();
    const std::vector<std::string> vecBefore = wallTexts();
    const size_t nFlying = flying();
    receive(0, "The server restarts at noon.", 147);
    EXPECT_EQ(wallTexts(), vecBefore);
    EXPECT_EQ(flying(), nFlying + 1);
    // It flies in its own colour.
    engine::ui::Widget* pNotice = nullptr;
    // The lane a notice takes depends on what else is flying, so all lanes are searched for its
    // text.
    for (const auto& lane : overlay()->getLanes())
        for (engine::ui::Widget* pItem : lane.second)
            if (textOf(pItem, "TextBarrage") == "The server restarts at noon.") pNotice = pItem;
    ASSERT_NE(pNotice, nullptr);
    auto* pText = dynamic_cast<engine::ui::Text*>(UIHelper::seekNodeByName(pNotice, "TextBarrage"));
    EXPECT_EQ(pText->getTextColor(), BarrageMgr::getColorByIndex(147));
    receive(200002, "hi");
    EXPECT_EQ(wallTexts().back(), "hi");
    EXPECT_EQ(flying(), nFlying + 2);
}

// A row added while the finger is on the list would move the rows under it, so messages are kept
// in a cache during a drag and put on the wall after the release.
TEST_F(BarrageScreensTest, MessagesHeldDuringADragComeInOrderAfterRelease) {
    openWall();
    for (int i = 0; i < 8; ++i) receive(200002, "row " + std::to_string(i));
    stepFrames(2);
    const size_t nRows = wallList()->getItems().size();
    // The touch is sent in separate steps, because a tap would begin and end at once and leave no
    // time in which the list is being dragged.
    auto* d = engine::Director::getInstance()->getEventDispatcher();
    const engine::Vec2 at = worldCenter(wallList()->getItems().back());
    d->dispatchTouch(engine::EventTouch::EventCode::BEGAN, 1, at);
    d->dispatchTouch(engine::EventTouch::EventCode::MOVED, 1, at + engine::Vec2(0, 40));
    ASSERT_TRUE(wall()->isScroll());
    receive(200002, "held 1");
    receive(200003, "held 2");
    // Longer than the 1100 ms that suffice after the release, so the rows stay away because of the
    // drag and not for want of time.
    advance(2500);
    EXPECT_EQ(wallList()->getItems().size(), nRows);
    EXPECT_EQ(wall()->getCacheCount(), 2u);
    d->dispatchTouch(engine::EventTouch::EventCode::ENDED, 1, at + engine::Vec2(0, 40));
    EXPECT_FALSE(wall()->isScroll());
    advance(1100);
    // Fatal, because the two newest rows are then read by index.
    ASSERT_EQ(wallList()->getItems().size(), nRows + 2);
    const std::vector<std::string> vecText = wallTexts();
    EXPECT_EQ(vecText[vecText.size() - 2], "held 1");
    EXPECT_EQ(vecText.back(), "held 2");
}

// The cache has the same limit as the wall, 60. Of the 500 messages the first 440 are dropped and
// 440 to 499 wait, as older ones would be pushed off the wall anyway.
TEST_F(BarrageScreensTest, AFloodHeldDuringADragWaitsNoMoreThanTheWallShows) {
    openWall();
    for (int i = 0; i < 8; ++i) receive(200002, "row " + std::to_string(i));
    stepFrames(2);
    auto* d = engine::Director::getInstance()->getEventDispatcher();
    const engine::Vec2 at = worldCenter(wallList()->getItems().back());
    d->dispatchTouch(engine::EventTouch::EventCode::BEGAN, 1, at);
    d->dispatchTouch(engine::EventTouch::EventCode::MOVED, 1, at + engine::Vec2(0, 40));
    ASSERT_TRUE(wall()->isScroll());
    for (int i = 0; i < 500; ++i) receive(200002, "held " + std::to_string(i));
    EXPECT_EQ(wall()->getCacheCount(), LayerSJView::kMaxRows);
    // Reported once for the whole flood and not for each message dropped.
    EXPECT_EQ(logs().count("list message wall is over"), 1u);
    d->dispatchTouch(engine::EventTouch::EventCode::ENDED, 1, at + engine::Vec2(0, 40));
    advance(1100);
    const std::vector<std::string> vecText = wallTexts();
    ASSERT_FALSE(vecText.empty());
    EXPECT_EQ(vecText.back(), "held 499") << "the newest wait, the oldest went";
}

// The lane with the fewest messages is taken, and among equals the one with the lowest index. With
// seven lanes, eight messages fill lanes 0 to 6 and then lane 0 again, so the ninth goes to lane
// 1.
TEST_F(BarrageScreensTest, TheNextMessageTakesTheLeastFilledLowestLane) {
    openWall();
    // Let what flies at login land first.
    advance(21000);
    // The counts below are absolute, so they hold only if the overlay starts empty.
    ASSERT_EQ(flying(), 0u);
    const size_t nLanes = overlay()->getLanes().size();
    // Lanes 0, 1 and 2 are read by index further down.
    ASSERT_GE(nLanes, 3u);
    // Every lane one message, the top lane a second: the next goes to lane 1.
    for (size_t i = 0; i <= nLanes; ++i) receive(200002, "m" + std::to_string(i));
    EXPECT_EQ(overlay()->getLanes().at(0).size(), 2u);
    EXPECT_EQ(overlay()->getLanes().at(1).size(), 1u);
    receive(200002, "next");
    EXPECT_EQ(overlay()->getLanes().at(1).size(), 2u);
    EXPECT_EQ(overlay()->getLanes().at(2).size(), 1u);
    // Each lane sits one item height under the last.
    const auto& lanes = overlay()->getLanes();
    // Y grows upwards and lane 0 is the top one, so its position minus that of lane 1 is positive.
    const float fStep = lanes.at(0).front()->getPositionY() - lanes.at(1).front()->getPositionY();
    EXPECT_FLOAT_EQ(fStep, lanes.at(0).front()->getContentSize().height);
    // Everything lands within twenty seconds.
    advance(20500);
    EXPECT_EQ(flying(), 0u);
}

// The count is the area's height divided by the item's, rounded down: 600 / 80 = 7.5 gives 7, and
// 640 / 80 gives 8 exactly. An area of 50 gives 0 as a normal answer, while an item height of 0 or
// less also gives 0 but is logged, since it can't be divided by.
TEST_F(BarrageScreensTest, LanesAreTheWholeItemsThatFitAndAFlatTemplateGivesNone) {
    const struct {
        float fArea, fItem;
        int nLanes;
        bool bLogged;
    } kCases[] = {{600, 80, 7, false}, {640, 80, 8, false}, {50, 80, 0, false}, {600, 0, 0, true}, {600, -5, 0, true}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.fItem);
        // The log is emptied for each row, so an entry from one row can't answer for the next.
        logs().clear();
        EXPECT_EQ(LayerBarrageView::laneCount(c.fArea, c.fItem), c.nLanes);
        EXPECT_EQ(logs().contains("CHECKF(fItemHeight > 0)"), c.bLogged);
    }
    EXPECT_EQ(overlay()->getLanes().size(), 7u) << "the overlay's 600-high area of 80-high items";
}

// Of n0 to n69 the first ten are gone, so n10 is on top. Any rows that stood there before were
// pushed out as well.
TEST_F(BarrageScreensTest, AShownWallKeepsTheNewestSixtyRows) {
    openWall();
    for (int i = 0; i < 70; ++i) receive(200002, "n" + std::to_string(i));
    stepFrames(2);
    ASSERT_EQ(wallList()->getItems().size(), LayerSJView::kMaxRows);
    EXPECT_EQ(wallTexts().front(), "n10");
    EXPECT_EQ(wallTexts().back(), "n69");
}

// Switching off clears what is flying as well as hiding it, and messages that arrive meanwhile are
// not kept for the overlay. The wall doesn't depend on the switch.
TEST_F(BarrageScreensTest, TheSwitchHidesTheOverlayAtOnceAndNothingFliesLater) {
    openWall();
    ASSERT_TRUE(overlay()->isVisible());
    receive(200002, "before");
    ASSERT_GT(flying(), 0u);
    tapIn(wall(), "ImageViewBarrageOnOff");
    EXPECT_FALSE(overlay()->isVisible());
    EXPECT_EQ(flying(), 0u);
    // The switch is stored as a data attribute of the player, 0 meaning off.
    EXPECT_EQ(logic()->GetMemoryDataAttr(13), 0);
    receive(200002, "while off");
    tapIn(wall(), "ImageViewBarrageOnOff");
    EXPECT_TRUE(overlay()->isVisible());
    // Frames run after the switch is back on, so messages kept by mistake would have had the
    // chance to start.
    stepFrames(3);
    EXPECT_EQ(flying(), 0u) << "no burst of what came while off";
    EXPECT_EQ(wallTexts().back(), "while off") << "the wall still lists it";
}

// The wall picks one of two row templates by comparing the sender's id with the player's own. The
// own row has no nodes for name or look at all, so a lookup gives null rather than a hidden node.
TEST_F(BarrageScreensTest, OwnMessagesUseTheirOwnRowWithoutLookNameOrServer) {
    openWall();
    receive(static_cast<uint32_t>(logic()->GetMemoryDataAttr(101)), "mine");
    receive(200002, "theirs");
    const std::vector<engine::ui::Widget*>& rows = wallList()->getItems();
    // The two messages came in this order, so the player's own is the last row but one.
    engine::ui::Widget* pMine = rows[rows.size() - 2];
    engine::ui::Widget* pTheirs = rows.back();
    EXPECT_EQ(pMine->getName(), "LayoutMyBarrage");
    EXPECT_EQ(UIHelper::seekNodeByName(pMine, "TextName"), nullptr);
    EXPECT_EQ(UIHelper::seekNodeByName(pMine, "LayoutLookface"), nullptr);
    EXPECT_EQ(textOf(pMine, "TextDetail"), "mine");
    EXPECT_EQ(pTheirs->getName(), "LayoutBarrage");
    EXPECT_EQ(textOf(pTheirs, "TextName"), "Bo");
    engine::Node* pLook = UIHelper::seekNodeByName(pTheirs, "LayoutLookface");
    ASSERT_FALSE(pLook->getChildren().empty());
    // The sender's look offers to add the sender as a friend.
    tap(pLook->getChildren().front());
    auto* pTip = dynamic_cast<NodeTipAddFriend*>(wall()->getChildByName("NodeTipAddFriend"));
    ASSERT_NE(pTip, nullptr);
    // The tip must carry the id of the message's sender, as that is whom the request would go to.
    EXPECT_EQ(pTip->getTarget(), 200002u);
}

// The whole road four times over: the server sends each message back, and only then does it fly
// and reach the wall. Three are free, so the money falls by 10 once, for the fourth.
TEST_F(BarrageScreensTest, AMessageSentFliesAndLandsOnTheWallAndTheFourthIsPaid) {
    openWall();
    const int64_t i64Vas = MoneyMgr::getInstance()->getMoney(998);
    for (int i = 1; i <= 4; ++i) {
        SCOPED_TRACE(i);
        openDialog();
        field()->setString("hello " + std::to_string(i));
        // Counted just before the tap, because messages from earlier rounds may still be in the
        // air.
        const size_t nFlying = flying();
        tapIn(dialog(), "ImageViewSend");
        ASSERT_TRUE(runUntil([&] { return wallTexts().back() == "hello " + std::to_string(i); }));
        EXPECT_EQ(wallList()->getItems().back()->getName(), "LayoutMyBarrage");
        EXPECT_EQ(flying(), nFlying + 1);
        advance(300);
    }
    // The new balance comes from the server as well and need not be there when the row is, so it
    // is waited for.
    ASSERT_TRUE(runUntil([&] { return MoneyMgr::getInstance()->getMoney(998) == i64Vas - 10; }));
    EXPECT_EQ(BarrageMgr::getInstance()->getLeftFreeCount(), 0);
}

}  // namespace
