// The events screen and its pages, tapped as a player would against a silent server: the rows
// by activity id with their red marks, the award and exchange rows with their claims, refusals,
// holds and answers, the time boxes, the first-pay gift's three faces, the code field and the
// notes.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "Classes/Network/MsgBody.h"
#include "Classes/SceneMain/Activity/EventsScreen.h"
#include "Classes/SceneMain/ScreenWorld.h"
#include "ConstTable/ConstTableMgr.h"
#include "Global/ConfigText.h"
#include "Global/TimeHelper.h"
#include "Mgr/ActivitiesMgr.h"
#include "Mgr/InstanceMgr.h"
#include "Mgr/ItemMgr.h"
#include "Mgr/LoginMgr.h"
#include "Mgr/MaskDataMgr.h"
#include "Mgr/MoneyMgr.h"
#include "Network/NetworkServe.h"
#include "SceneMain/Activity/LayerActivityView.h"
#include "SceneMain/Activity/NodeActivityDialog.h"
#include "SceneMain/Activity/NodeActivityFirstPay.h"
#include "SceneMain/Activity/NodeActivityNewCard.h"
#include "SceneMain/Activity/NodeActivityNote.h"
#include "SceneMain/SceneMain.h"
#include "support/Harness.h"
#include "ui/EditBox.h"
#include "SceneMain/WidgetGoods.h"
#include "ui/ImageView.h"
#include "ui/ListView.h"
#include "ui/Text.h"
#include "ui/TextBMFont.h"

namespace {

using gameserver::ClientFrame;
using msg_body::Body;
using testing_support::tap;

// Message types used to pick requests out of what the client sent and to feed answers back in. The
// activity claim carries action 4 in its first 16 bits, and the invite code is action 11 of the
// friend message.
constexpr uint16_t kTypeActivities = 5013;
constexpr uint16_t kTypeNewCard = 5015;
constexpr uint16_t kTypeFriend = 5109;
constexpr int kMoneyEventPoints = 161;
// Keys of the stored claim bits. The tests use 1 << 2 under both: with the first it marks award
// 4933 as taken, with the second award 3 of the first-pay gift.
constexpr uint32_t kMaskPointExchange = 10027;
constexpr uint32_t kMaskFirstPay = 10022;

// Fixture for all the tests here. No server answers: a test taps a node, reads the request back
// with claimsSent() or sent(), then plays the answer itself through answerAward() or
// msg_body::apply(). State the server would have changed, such as money and claim bits, has to be
// set by the test before it plays the answer.
class EventsTest : public testing_support::ScreenWorld {
protected:
    void SetUp() override {
        ScreenWorld::SetUp();
        // The pages' per-second stamps outlive every screen, and every test's clock starts at the
        // same instant: each test runs an hour after the last one's.
        static int s_nRun = 0;
        // The counter is static and raised before use, so the first test runs one hour (3600000
        // ms) past the common start, the second two hours, and so on. The clock is moved before
        // openMain() so that the scene is already built at the shifted time.
        clock().setUtcMs(clock().utcMs() + 3600000LL * ++s_nRun);
        m_pScene = openMain();
        setServerNow(TimeGet(1));
    }

    // The sample activities with some rows of activities.csv replaced (id -> whole row).
    void replaceActivityRows(const std::map<std::string, std::string>& mapRow) {
        // Each value is the complete row with its id included; the map key serves only to find the
        // row to replace.
        replaceRows({{"activities.csv", mapRow}});
    }
    // The sample tables with rows replaced or added (table -> id -> whole row).
    void replaceRows(const std::map<std::string, std::map<std::string, std::string>>& mapTable) {
        // The whole archive is written again, untouched tables included, and the tables are then
        // reloaded. Call this before creating the screen or page that should show the new rows. A
        // table name not in the map would start as an empty member, because operator[] creates it.
        std::map<std::string, std::string> mapMember = packagedConfigMembers();
        for (const auto& table : mapTable) replaceCsvRows(mapMember[table.first], table.second);
        writeArchive(CONST_TABLE_ARCHIVE_CONFIG, mapMember, configPassword());
        ASSERT_TRUE(ConstTableMgr::getInstance()->ReloadAll());
    }
    // Looks for the id between a line break and a comma, so "3" finds the line starting "3," but
    // not 4903 or 33. The very first line has no break before it and cannot match. An id that is
    // not found is added as a new row, which relies on the text already ending in a line break.
    static void replaceCsvRows(std::string& strCsv, const std::map<std::string, std::string>& mapRow) {
        for (const auto& kv : mapRow) {
            const std::string strHead = "\n" + kv.first + ",";
            const size_t nAt = strCsv.find(strHead);
            if (nAt == std::string::npos) {
                strCsv += kv.second + "\n";
                continue;
            }
            // The replaced span starts after the leading line break and stops before the closing
            // one, so both survive. If the last row has no closing break, nEnd is npos and the
            // count is cut at the end of the string.
            const size_t nEnd = strCsv.find('\n', nAt + 1);
            strCsv.replace(nAt + 1, nEnd - nAt - 1, kv.second);
        }
    }

    // Stores the sample activities again on each call, which overwrites times a test has set for
    // the same ids. Passing 0 selects nothing and leaves the screen on the row it chose itself.
    // The 600 ms let the opening finish before the first tap. A failed build is reported and
    // returns null, so callers assert on the result.
    LayerActivityView* openShowing(uint32_t idActivity) {
        LayerActivityView* pView = testing_support::eventsShowing(idActivity);
        EXPECT_TRUE(pView);
        if (!pView) return nullptr;
        m_pScene->addChild(pView);
        advance(600);
        return pView;
    }
    // Null when the shown activity has another kind of page, such as a note or the first-pay gift.
    NodeActivityDialog* dialogOf(LayerActivityView* pView) {
        return dynamic_cast<NodeActivityDialog*>(seek(pView, "NodeActivityDialog"));
    }
    // The claim button of an award row on the shown page.
    engine::ui::ImageView* claimOf(LayerActivityView* pView, uint32_t idAward) {
        // The button is looked up afresh on each call, so a test can use it after the page has
        // been switched or a row redrawn. A missing page, row or button gives null.
        NodeActivityDialog* pPage = dialogOf(pView);
        engine::ui::Widget* pRow = pPage ? pPage->getRow(idAward) : nullptr;
        return pRow ? dynamic_cast<engine::ui::ImageView*>(seek(pRow, "ImageViewAward")) : nullptr;
    }
    // A null node or one that is not an image counts as not grey, so a false result does not prove
    // that the button exists.
    static bool isGrey(engine::Node* pNode) {
        auto* pImage = dynamic_cast<engine::ui::ImageView*>(pNode);
        return pImage && pImage->getColorEffect() == MY_SHADER_EFFECT_BLACK_AND_WHITE;
    }
    // The marker text keeps a row without a points label apart from one whose label is empty.
    static std::string pointsOf(engine::Node* pRow) {
        auto* pText = dynamic_cast<engine::ui::TextBMFont*>(seek(pRow, "TextBMFPoint"));
        return pText ? pText->getString() : "<none>";
    }
    // Plays the answer to a claim: action 4, the result, then the activity and award ids. Result 0
    // is a grant; the tests use 1 for a refusal.
    static void answerAward(int16_t sResult, int32_t idActivity, int32_t idAward) {
        msg_body::apply(kTypeActivities, Body().i16(4).i16(sResult).i32(idActivity).i32(idAward));
    }
    // Writes the claim bits as the server would. Setting them does not redraw an open page by
    // itself, so a test sets the bits first and then plays the answer that makes the page read
    // them.
    static void setMask(uint32_t unKey, int64_t i64Bits) {
        USERMMASKSTRUCT stMask{1, unKey, 0xFFFFFFFFu, i64Bits};
        ASSERT_TRUE(MaskDataMgr::getInstance()->UpdateMaskData(stMask));
    }
    // The activity and award ids of the claims sent so far.
    std::vector<std::pair<int32_t, int32_t>> claimsSent() {
        std::vector<std::pair<int32_t, int32_t>> vecClaim;
        // The ids start at byte 4, after the two 16-bit fields for action and result, and take
        // four bytes each.
        for (const ClientFrame& f : sent(kTypeActivities, 4))
            vecClaim.push_back({fieldAt<int32_t>(f.body, 4), fieldAt<int32_t>(f.body, 8)});
        return vecClaim;
    }

    SceneMain* m_pScene = nullptr;
};

TEST_F(EventsTest, ARepeatableRowKeepsItsButtonAndAOnceOnlyRowShowsFinishAtOnce) {
    // With 1000 points row 4931 reads "1K/100": thousands are shortened, while 900 is written out
    // in full.
    setMoney(kMoneyEventPoints, 1000);
    LayerActivityView* pView = openShowing(4903);
    ASSERT_TRUE(pView && dialogOf(pView));
    EXPECT_EQ(pointsOf(dialogOf(pView)->getRow(4931)), "1K/100");

    tap(claimOf(pView, 4931));
    ASSERT_EQ(claimsSent(), (std::vector<std::pair<int32_t, int32_t>>{{4903, 4931}}));
    // The money drops before the answer is played, so the redraw caused by the answer must pick up
    // the 900. No claim bit is set for 4931, which is why its button has to stay.
    setMoney(kMoneyEventPoints, 900);
    answerAward(0, 4903, 4931);
    engine::Node* pRepeat = dialogOf(pView)->getRow(4931);
    EXPECT_TRUE(shown(pRepeat, "ImageViewAward"));
    EXPECT_FALSE(shown(pRepeat, "ImageViewFinish"));
    EXPECT_EQ(pointsOf(pRepeat), "900/100") << "the claimed row's own progress";

    tap(claimOf(pView, 4933));
    ASSERT_EQ(claimsSent().size(), 2u) << "the first answer freed the hold";
    // Unlike 4931, this award gets its bit before the answer, and the row must turn to Finish
    // without any time passing.
    setMask(kMaskPointExchange, 1 << 2);
    answerAward(0, 4903, 4933);
    engine::Node* pOnce = dialogOf(pView)->getRow(4933);
    EXPECT_FALSE(shown(pOnce, "ImageViewAward"));
    EXPECT_TRUE(shown(pOnce, "ImageViewFinish"));
    // An answer redraws only the row it names. Row 4932 still shows the 1000 points it was built
    // with, although the player now has 900.
    EXPECT_EQ(pointsOf(dialogOf(pView)->getRow(4932)), "1K/250") << "another row keeps its own figures";
}

TEST_F(EventsTest, ADungeonRowBecomesClaimableWhenItsDungeonIsPassed) {
    LayerActivityView* pView = openShowing(4902);
    ASSERT_TRUE(pView && dialogOf(pView));
    engine::Node* pRow = dialogOf(pView)->getRow(4922);
    ASSERT_TRUE(pRow);
    EXPECT_FALSE(shown(pRow, "TextBMFPoint")) << "a dungeon row shows no points";
    EXPECT_TRUE(isGrey(claimOf(pView, 4922)));
    // A grey button still receives the tap, so the claim has to be refused by the check behind it
    // and not by the touch.
    tap(claimOf(pView, 4922));
    EXPECT_TRUE(claimsSent().empty());

    InstanceMgr::getInstance()->addInstanceInfo(ST_INSTANCE_LIST_INFO{10012, 0, 1});
    // Nothing tells the page about the passed dungeon; it notices on its refresh each second, so
    // the wait has to be longer than 1000 ms.
    advance(1100);
    EXPECT_FALSE(isGrey(claimOf(pView, 4922)));
    tap(claimOf(pView, 4922));
    EXPECT_EQ(claimsSent(), (std::vector<std::pair<int32_t, int32_t>>{{4902, 4922}}));
}

TEST_F(EventsTest, AGoodsExchangeShortOfGoodsIsGreyAndAFullBagRefusesWithNothingSent) {
    LayerActivityView* pView = openShowing(4);
    ASSERT_TRUE(pView && dialogOf(pView));
    // Its progress is counted in cards, not a currency: no coin beside the dates.
    EXPECT_FALSE(shown(dialogOf(pView), "ImageViewMoney"));
    // Row 6 costs two free cards 1001 and 100 gold; none are held.
    EXPECT_TRUE(isGrey(claimOf(pView, 6)));
    // The tap on the grey button gives the player hint 108, and the check at the end of the test
    // confirms that no claim went out here either.
    tap(claimOf(pView, 6));
    EXPECT_TRUE(hasHint(ReadConfigText(108)));

    // The point exchange's potions with a bag of ten full cells.
    setMoney(kMoneyEventPoints, 1000);
    // The ids run from 900 to 909, so the ten items of one type are all distinct.
    for (int i = 0; i < 10; ++i) {
        ITEM_INFO info{};
        info.i64ID = 900 + i;
        info.idItemType = 10002;
        ItemMgr::getInstance()->addItem(info);
    }
    ASSERT_TRUE(pView->selectActivity(4903));
    EXPECT_TRUE(shown(dialogOf(pView), "ImageViewMoney")) << "the event points";
    // The 1000 points cover the 250 this row costs, so the full bag is the only thing left to
    // refuse the claim.
    tap(claimOf(pView, 4932));
    EXPECT_TRUE(hasHint(ReadConfigText(81)));
    EXPECT_TRUE(claimsSent().empty());
}

TEST_F(EventsTest, ADoubleTapOnAnExchangeSendsOneRequestUntilTheAnswerOrTheTimeOut) {
    // One item of type 10003 is enough for row 7. Nothing in the test takes it away, so the row
    // stays affordable through every later tap and only the hold decides whether a request is
    // sent.
    ITEM_INFO info{};
    info.i64ID = 77;
    info.idItemType = 10003;
    ItemMgr::getInstance()->addItem(info);
    LayerActivityView* pView = openShowing(4);
    ASSERT_TRUE(pView && claimOf(pView, 7));
    EXPECT_FALSE(isGrey(claimOf(pView, 7)));
    tap(claimOf(pView, 7));
    // This tap falls while the first claim is still unanswered, so the count has to stay at one.
    tap(claimOf(pView, 7));
    EXPECT_EQ(claimsSent().size(), 1u);

    // A refusal frees it.
    answerAward(1, 4, 7);
    tap(claimOf(pView, 7));
    EXPECT_EQ(claimsSent().size(), 2u);
    // No answer: after the time-out the player is told and the button works again.
    advance(RequestHold::kDefaultTimeoutMs + 1000);
    // The wait passes the hold's default time-out by a full second. This tap must then go out as
    // the third claim, after the first and the one sent following the refusal.
    tap(claimOf(pView, 7));
    EXPECT_TRUE(hasHint(ReadConfigText(18)));
    EXPECT_EQ(claimsSent().size(), 3u);
}

TEST_F(EventsTest, AClaimAnswerForAnotherActivityChangesNothing) {
    setMoney(kMoneyEventPoints, 1000);
    LayerActivityView* pView = openShowing(4903);
    ASSERT_TRUE(pView && dialogOf(pView));
    // The bit for 4933 is set, so a redraw of that row would show Finish. The row staying as it
    // was therefore proves that the answer for activity 4902 never reached this page.
    setMask(kMaskPointExchange, 1 << 2);
    // Emptied here so that the failed check looked for at the end comes from this test's own
    // calls.
    logs().clear();
    answerAward(0, 4902, 4933);
    engine::Node* pRow = dialogOf(pView)->getRow(4933);
    EXPECT_TRUE(shown(pRow, "ImageViewAward")) << "the answer was for the dungeon trail";
    EXPECT_FALSE(shown(pRow, "ImageViewFinish"));
    // An award the page has no row of is refused by the page.
    EXPECT_TRUE(dialogOf(pView)->awardActivity(4931));
    EXPECT_FALSE(dialogOf(pView)->awardActivity(4921));
    EXPECT_TRUE(logs().contains("CHECKF(pRow)"));
}

TEST_F(EventsTest, TheTimeBoxFollowsTheTimeType) {
    const std::string strTail = ",0,0,0,0,0,0,Power race,Reach a total power for prizes.";
    // The fourth column is the time type and the fifth and sixth are the daily hours, written as
    // hours, minutes and seconds (90000 is 9:00:00). Types 3 and 6 pick the countdown and the
    // permanent box. Type 7 appears twice: with hours 0 to 235959 it shows dates, and with a start
    // of 90000 it shows the daily hours.
    const struct {
        const char* what;
        std::string strRow;
        const char* pszBox;
    } kCases[] = {
        {"countdown", "3,101,3,3,0,235959,2601010000,3912312359" + strTail, "LayoutLeftTime"},
        {"permanent", "3,101,3,6,0,235959,2601010000,3912312359" + strTail, "LayoutForever"},
        {"dates", "3,101,3,7,0,235959,2601010000,3912312359" + strTail, "LayoutOpenTime"},
        {"daily hours", "3,101,3,7,90000,235959,2601010000,3912312359" + strTail, "LayoutDayTime"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        // The table has to be replaced before the screen is opened, since the page is built from
        // the row.
        replaceActivityRows({{"3", c.strRow}});
        LayerActivityView* pView = openShowing(3);
        ASSERT_TRUE(pView && dialogOf(pView));
        // Goes through all four boxes, so a case fails if its own box is hidden and also if a
        // second one is visible.
        for (const char* pszBox : {"LayoutLeftTime", "LayoutForever", "LayoutOpenTime", "LayoutDayTime"})
            EXPECT_EQ(shown(dialogOf(pView), pszBox), std::string(pszBox) == c.pszBox) << pszBox;
        EXPECT_EQ(shown(dialogOf(pView), "TextOpenServerDay"), std::string(c.pszBox) == "LayoutLeftTime");
        if (std::string(c.pszBox) == "LayoutOpenTime") {
            // The row's times 2601010000 and 3912312359 carry the month and day after two digits
            // for the year, so they read 1/1 and 12/31; the year is not shown.
            EXPECT_EQ(textOf(dialogOf(pView), "TextMonthStartToEnd"), "1/1 - 12/31");
        }
        pView->removeFromParent();
        advance(600);
    }
    // A countdown whose end has passed shows nothing left.
    replaceActivityRows({{"3", kCases[0].strRow}});
    // The end is ten seconds in the past, so the text must be that of zero time left and not of a
    // negative span. The screen is created directly because openShowing() would store the sample
    // activities again and put the end back to the far future.
    ActivitiesMgr::getInstance()->updateActivity(ACTIVITY_INFO{3, 101, 0, serverNow() - 10, 0, 0, 1}, false);
    LayerActivityView* pView = LayerActivityView::create();
    ASSERT_TRUE(pView);
    m_pScene->addChild(pView);
    ASSERT_TRUE(pView->selectActivity(3));
    EXPECT_EQ(textOf(dialogOf(pView), "TextLeftTime"), getLeftTimeString(0, TIME_DAY));
    EXPECT_EQ(textOf(dialogOf(pView), "TextOpenServerDay"),
              FormatConfigText(129, LoginMgr::getInstance()->GetServerStartDays()));
}

TEST_F(EventsTest, TwoActivitiesOfOneTypeKeepTwoRowsEachWithItsMark) {
    // The festival (5) and the free transfer (4905) are both of type 1022 and timed by the table;
    // the festival's repeatable gift needs one gold.
    setMoney(501, 10);
    // Only the power race is stored, without the other sample activities. Rows 5 and 4905 must
    // appear from the table's times alone.
    ActivitiesMgr::getInstance()->updateActivity(ACTIVITY_INFO{3, 101, 0, 0xFFFFFFFFu, 0, 0, 1}, false);
    LayerActivityView* pView = LayerActivityView::create();
    ASSERT_TRUE(pView);
    m_pScene->addChild(pView);
    advance(600);
    ASSERT_TRUE(pView->getRow(5) && pView->getRow(4905));
    EXPECT_TRUE(shown(pView->getRow(5), "ImageViewMark"));
    EXPECT_FALSE(shown(pView->getRow(4905), "ImageViewMark"));
    // Both rows have type 1022, yet this one opens a note and the festival opens an award page, so
    // the page cannot be chosen by type alone.
    tap(seek(pView->getRow(4905), "ImageViewSelectBg"));
    EXPECT_EQ(pView->getShownActivity(), 4905u);
    EXPECT_TRUE(seek(pView, "NodeActivityNote"));
    tap(seek(pView->getRow(5), "ImageViewSelectBg"));
    EXPECT_TRUE(seek(pView, "NodeActivityDialog"));

    // Closing the power race closes its row alone; the rows of type 1022 stay.
    ActivitiesMgr::getInstance()->deleteActivity(101);
    // deleteActivity() was given 101, which is the type of the power race; its id is 3.
    EXPECT_FALSE(pView->getRow(3));
    EXPECT_TRUE(pView->getRow(5) && pView->getRow(4905));
    EXPECT_EQ(pView->getShownActivity(), 5u) << "the shown page stays";
}

TEST_F(EventsTest, ClosingTheShownActivityShowsTheFirstRowLeft) {
    LayerActivityView* pView = openShowing(0);
    ASSERT_TRUE(pView);
    ASSERT_EQ(pView->getShownActivity(), 1u);
    // The argument is a type here too; for activity 1 the id and the type are the same number.
    ActivitiesMgr::getInstance()->deleteActivity(1);
    EXPECT_FALSE(pView->getRow(1));
    // Compared with the head of the list and not with a fixed id, so the test holds whichever row
    // comes first after the removal.
    EXPECT_EQ(pView->getShownActivity(), pView->getActivityList().front().nId);
    EXPECT_EQ(textOf(pView, "TextActivityTitle"),
              ActivitiesMgr::GetActivityText(pView->getShownActivity(), ACTIVITY_DATA_TITLE));
}

TEST_F(EventsTest, TheFirstPayGiftPaysThenClaimsThenIsFinished) {
    // Starts the player without any top-up, which puts the page on Pay.
    MoneyMgr::getInstance()->setVasFirstMask(0);
    LayerActivityView* pView = openShowing(2);
    auto* pPage = dynamic_cast<NodeActivityFirstPay*>(seek(pView, "NodeActivityFirstPay"));
    ASSERT_TRUE(pPage);
    EXPECT_EQ(pPage->getFace(), NodeActivityFirstPay::FACE_PAY);
    EXPECT_TRUE(shown(pPage, "ImageViewMark"));
    tap(seek(pPage, "ImageViewAward"));
    advance(100);
    EXPECT_TRUE(m_pScene->getChildByName("LayerShopRmb")) << "Pay opens the top-up list";
    EXPECT_TRUE(claimsSent().empty());
    // The top-up list is removed and given time to go, so that the next tap reaches the page under
    // it.
    m_pScene->getChildByName("LayerShopRmb")->removeFromParent();
    advance(600);

    // A top-up made while the page is open turns it to Get.
    MoneyMgr::getInstance()->setVasFirstMask(1 << 1);
    // One frame is enough: the page must pick up the new top-up bit without being reopened or
    // tapped.
    stepFrames(1);
    EXPECT_EQ(pPage->getFace(), NodeActivityFirstPay::FACE_GET);
    tap(seek(pPage, "ImageViewAward"));
    EXPECT_EQ(claimsSent(), (std::vector<std::pair<int32_t, int32_t>>{{2, 3}}));

    // The bit comes before the answer, because the page reads it when the answer arrives and would
    // otherwise not find the gift taken.
    setMask(kMaskFirstPay, 1 << 2);
    answerAward(0, 2, 3);
    EXPECT_EQ(pPage->getFace(), NodeActivityFirstPay::FACE_FINISH);
    EXPECT_FALSE(shown(pPage, "ImageViewMark"));
    EXPECT_TRUE(isGrey(seek(pPage, "ImageViewAward")));
    // The finished button is grey but still takes the tap. It replies with hint 168 and sends
    // nothing, so the count stays at one.
    tap(seek(pPage, "ImageViewAward"));
    EXPECT_TRUE(hasHint(ReadConfigText(168)));
    EXPECT_EQ(claimsSent().size(), 1u);
    // An answer for another award of it is refused.
    EXPECT_FALSE(pPage->awardActivity(4));
}

TEST_F(EventsTest, TheCodeFieldSendsGiftAndInviteCodesAndRefusesTheRest) {
    LayerActivityView* pView = openShowing(1);
    auto* pField = dynamic_cast<engine::ui::EditBox*>(seek(pView, "editBoxCard"));
    ASSERT_TRUE(pField);
    engine::Node* pExchange = seek(pView, "ImageViewExchange");
    // Ten letters go out as a gift code and six as an invite, both in capitals; seven fit neither
    // and give hint 182. The two cases with hint 185 are also ten bytes long, so it is the space
    // or the non-ASCII bytes that refuse them. That literal is split because the "f" after \xa9
    // would otherwise be read as another hex digit. An empty field sends nothing.
    const struct {
        const char* pszTyped;
        uint16_t usType;  // 0: nothing sent
        const char* pszSent;
        int nHint;  // 0: none
    } kCases[] = {
        {"abcdefghij", kTypeNewCard, "ABCDEFGHIJ", 0},
        {"ab12cd", kTypeFriend, "AB12CD", 0},
        {"ab cdefghi", 0, "", 185},
        {"abcd\xc3\xa9"
         "fghi",
         0, "", 185},
        {"abcdefg", 0, "", 182},
        {"", 0, "", 0},
    };
    // Running total, because sent() returns every request since the start of the test and not just
    // those of the current case.
    size_t nSent = 0;
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.pszTyped);
        pField->setText(c.pszTyped);
        tap(pExchange);
        const std::vector<ClientFrame> vecCode = sent(kTypeNewCard);
        const std::vector<ClientFrame> vecInvite = sent(kTypeFriend, 11);
        ASSERT_EQ(vecCode.size() + vecInvite.size(), nSent + (c.usType ? 1 : 0));
        if (c.usType == kTypeNewCard) {
            // The code starts at byte 4, after two 16-bit fields, and is read up to its
            // terminating zero.
            EXPECT_EQ(fieldAt<int16_t>(vecCode.back().body, 0), 1);
            EXPECT_EQ(std::string(reinterpret_cast<const char*>(vecCode.back().body.data()) + 4), c.pszSent);
            // Each request is answered within its own case; otherwise its hold would still block
            // the tap of the next one.
            msg_body::apply(kTypeNewCard, Body().i16(1).i16(2).text(c.pszSent, 64));
        } else if (c.usType == kTypeFriend) {
            EXPECT_EQ(std::string(reinterpret_cast<const char*>(vecInvite.back().body.data()) + 4), c.pszSent);
            msg_body::apply(kTypeFriend, Body().i16(11).i16(0).i32(1).zeros(60));
        }
        nSent += c.usType ? 1 : 0;
        // A zero in the table means that the case makes no check on hints, not that none appeared.
        if (c.nHint) {
            EXPECT_TRUE(hasHint(ReadConfigText(c.nHint)));
        }
    }
    EXPECT_FALSE(hasHint(ReadConfigText(79)));

    // A second tap while a code is out sends nothing; its answer frees the field.
    pField->setText("corvelline");
    tap(pExchange);
    tap(pExchange);
    // One request came from the table above and one from the first of these two taps.
    EXPECT_EQ(sent(kTypeNewCard).size(), 2u);
    msg_body::apply(kTypeNewCard, Body().i16(1).i16(4).text("CORVELLINE", 64));
    tap(pExchange);
    EXPECT_EQ(sent(kTypeNewCard).size(), 3u);
}

TEST_F(EventsTest, NotesShowTheirDatesDiscountHoursAndCountdown) {
    // The welcome note is permanent: no date box, its description where the box stood.
    LayerActivityView* pView = openShowing(4906);
    engine::Node* pNote = seek(pView, "NodeActivityNote");
    ASSERT_TRUE(pNote);
    engine::Node* pTime = seek(pNote, "LayoutTime");
    ASSERT_TRUE(pTime);
    EXPECT_FALSE(pTime->isVisible());
    // With the date box hidden, the description moves up to the box's own Y plus its height, so no
    // gap is left.
    EXPECT_FLOAT_EQ(seek(pNote, "TextDetail")->getPositionY(), pTime->getPositionY() + pTime->getContentSize().height);

    // The sale: param1 9000 shows 9, its hours 9:00:00 to 21:30:00.
    ASSERT_TRUE(pView->selectActivity(4904));
    // Selecting another activity replaces the page, so the note has to be looked up again; the old
    // pointer must not be used.
    pNote = seek(pView, "NodeActivityNote");
    ASSERT_TRUE(pNote);
    EXPECT_TRUE(shown(pNote, "LayoutTime"));
    EXPECT_EQ(textOf(pNote, "TextMonthStartToEnd"), "1/1 - 12/31");
    auto* pDiscount = dynamic_cast<engine::ui::TextBMFont*>(seek(pNote, "TextBMFontDiscount"));
    ASSERT_TRUE(pDiscount);
    EXPECT_EQ(pDiscount->getString(), "9");
    // The search starts inside this layout because LayoutDistractFree has a child named TextTime
    // as well. Seconds are dropped from the hours shown.
    EXPECT_EQ(textOf(seek(pNote, "LayoutStrengthenCost"), "TextTime"), "09:00 - 21:30");
    EXPECT_FALSE(shown(pNote, "ImageViewLotteryStop")) << "the sale runs";

    // The free transfer whose close has passed shows no time left.
    replaceActivityRows({{"4905", "4905,1022,0,7,0,235959,2401010000,2401020000,0,0,0,0,0,0,Free transfer,Free."}});
    // The page is built on its own, without the screen, after the table was replaced with a close
    // time already in the past. Id 0 yields no page.
    NodeActivityNote* pTransfer = NodeActivityNote::createWithActivityId(4905);
    ASSERT_TRUE(pTransfer);
    EXPECT_EQ(textOf(seek(pTransfer, "LayoutDistractFree"), "TextTime"), getLeftTimeString(0, TIME_DAY));
    EXPECT_FALSE(NodeActivityNote::createWithActivityId(0));
}

TEST_F(EventsTest, TheEventLotteryNoteListsItsPoolInOrderAndShowsWhenItStops) {
    // Pool numbers 3 and 4 are empty; the rest name cards by their value modulo 10000.
    replaceRows({{"activities.csv",
                  {{"4908", "4908,1008,4908,7,0,235959,2601010000,3912312359,0,0,0,0,0,0,Event lottery,Draw event cards."}}},
                 {"activities_award.csv",
                  {{"4981", "4981,4908,0,0,0,0,Pool,51001,11002,0,0,22001,33001,6001,1001,1002,2001,3001,16001"}}}});
    InstanceMgr::getInstance()->addInstanceInfo(ST_INSTANCE_LIST_INFO{10024, 0, 1});
    ActivitiesMgr::getInstance()->updateActivity(ACTIVITY_INFO{4908, 1008, 0, 0xFFFFFFFFu, 0, 0, 1}, false);
    // Even with an award type, the event lottery gets the note page.
    LayerActivityView* pView = openShowing(4908);
    engine::Node* pNote = seek(pView, "NodeActivityNote");
    ASSERT_TRUE(pNote);
    auto* pPool = dynamic_cast<engine::ui::ListView*>(seek(pNote, "ListViewPokerType"));
    ASSERT_TRUE(pPool);
    std::vector<int> vecCard;
    // A row without a goods widget is recorded as 0, so it breaks the comparison below instead of
    // being skipped unnoticed.
    for (engine::ui::Widget* pRow : pPool->getItems()) {
        auto* pGoods = dynamic_cast<WidgetGoods*>(seek(pRow, "WidgetGoods"));
        vecCard.push_back(pGoods ? pGoods->getGoodsType() : 0);
    }
    // Worked from the pool row: 51001 gives 1001, 11002 gives 1002, the two zeros add no row,
    // 22001 gives 2001 and 33001 gives 3001. Numbers below 10000 stay as they are, and the last,
    // 16001, gives 6001. Twelve numbers thus make ten rows, in table order and with repeats kept.
    EXPECT_EQ(vecCard, (std::vector<int>{1001, 1002, 2001, 3001, 6001, 1001, 1002, 2001, 3001, 6001}));
    EXPECT_FALSE(shown(pNote, "ImageViewLotteryStop"));

    // It stops while the page is open: the marker shows within a second.
    ActivitiesMgr::getInstance()->updateActivity(ACTIVITY_INFO{4908, 1008, 0, 0xFFFFFFFFu, 0, 0, 0}, false);
    // The update before this differs from the earlier one only in its last field, 0 in place of 1.
    // The wait covers one of the page's refreshes each second.
    advance(1100);
    EXPECT_TRUE(shown(pNote, "ImageViewLotteryStop"));
}

TEST_F(EventsTest, ALinkBreakFreesAClaimHeldOnTheScreen) {
    setMoney(kMoneyEventPoints, 1000);
    LayerActivityView* pView = openShowing(4903);
    ASSERT_TRUE(pView && claimOf(pView, 4931));
    tap(claimOf(pView, 4931));
    // Checked before the break so that the later check proves a release and not a hold that was
    // never taken. The hold belongs to the manager, not to the page.
    EXPECT_TRUE(ActivitiesMgr::getInstance()->getAwardHold().isHeld());
    net()->onClosed();
    EXPECT_FALSE(ActivitiesMgr::getInstance()->getAwardHold().isHeld());
}

}  // namespace
