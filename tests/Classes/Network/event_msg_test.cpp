// The shop, activity and event messages: builders, and every action applied from a packed body
// to its manager and to the open screens.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Classes/Mgr/PlayerStateWorld.h"
#include "Classes/Mgr/PokerWorld.h"
#include "Mgr/AchivementMgr.h"
#include "Mgr/ActivitiesMgr.h"
#include "Mgr/BlessMgr.h"
#include "Mgr/LogicDataMgr.h"
#include "Mgr/MaskDataMgr.h"
#include "Mgr/ShopMgr.h"
#include "Mgr/SignMgr.h"
#include "MsgBody.h"
#include "Network/Common/MsgGameAchivement.h"
#include "Network/Common/MsgGameActivities.h"
#include "Network/Common/MsgGameBless.h"
#include "Network/Common/MsgGameLotteryActivityTopList.h"
#include "Network/Common/MsgGameSign.h"
#include "SceneMain/Activity/LayerActivityView.h"
#include "SceneMain/Lottery/LayerLotteryActivity.h"
#include "SceneMain/Shop/LayerShopBlack.h"
#include "SceneMain/Sign/LayerSign.h"
#include "SceneMain/WidgetGoods.h"

using msg_body::apply;
using msg_body::Body;
using testing_support::PlayerStateWorld;

namespace {

// Copies GetSize bytes from GetBufferData into a vector that owns them, so the result outlives the
// message. The expected bodies start at the action field, and the message type is checked
// separately through GetType.
std::vector<uint8_t> bodyOf(const CNetMsg& msg) {
    const auto* p = reinterpret_cast<const uint8_t*>(msg.GetBufferData());
    return std::vector<uint8_t>(p, p + msg.GetSize());
}

// Adds one activity record of seven 32-bit fields, 28 bytes. Body comes in by value and goes out
// by value, so calls nest, and the innermost call's record is written first. The fixed 5 and 6 let
// a test see which of the two parameters was stored.
Body activity(Body body, uint32_t nId, uint32_t nType, int nRunning) {
    return body.u32(nId).u32(nType).u32(0).u32(0xFFFFFFFFu).i32(5).i32(6).i32(nRunning);
}

class EventMsgTest : public PlayerStateWorld {
protected:
    // A screen of that class under its node name on the running main scene.
    template <class T>
    T* openScreen(SceneMain* pScene, const char* pszName) {
        // The constructor runs directly instead of T::create(), so this helper must do the
        // autorelease itself; afterwards the scene is what keeps the layer.
        T* pLayer = new T();
        pLayer->autorelease();
        pScene->addChild(pLayer, 0, pszName);
        return pLayer;
    }
};

// Compares each built body byte for byte with its expected one, so zero padding and total length
// count as much as the filled fields.
TEST_F(EventMsgTest, BuildersWriteTheirBodies) {
    const struct {
        const char* what;
        std::function<CNetMsg*()> build;
        uint16_t usType;
        Body expected;
    } kCases[] = {
        {"claim an activity award",
         [] {
             // The lambdas use EXPECT_TRUE because ASSERT_TRUE returns without a value and would
             // not compile in a function that returns a pointer. Here 4 and 6 land at offsets 4
             // and 8, and the 24 zeros bring the body to 36 bytes: an 8-byte head and one 28-byte
             // record.
             auto* p = new CMsgGameActivities();
             EXPECT_TRUE(p->CreateOperationMsg(MSG_ACTIVITY_ACTION_AWARD, 4, 6));
             return p;
         },
         5013, Body().i16(4).i16(0).i32(4).i32(6).zeros(24)},
        {"ask for the sign-in list",
         [] {
             auto* p = new CMsgGameSign();
             EXPECT_TRUE(p->CreateMsg(EMSA_QUERY_SIGN_INFO, EMSR_SUC, 0));
             return p;
         },
         5014, Body().i16(1).i16(0).i32(0).i32(0)},
        {"sign",
         [] {
             auto* p = new CMsgGameSign();
             // The last argument, 7, goes to offset 4, straight after action and result.
             EXPECT_TRUE(p->CreateMsg(EMSA_SIGN, EMSR_SUC, 7));
             return p;
         },
         5014, Body().i16(2).i16(0).i32(7).i32(0)},
        {"bless with kind 3",
         [] {
             auto* p = new CMsgGameBless();
             EXPECT_TRUE(p->CreateMsg(EMBA_BLESS, BLESS_TYPE_3));
             return p;
         },
         5019, Body().i16(2).i16(0).i32(0).i32(0).i32(3).i32(0)},
        {"claim an achievement",
         [] {
             auto* p = new CMsgGameAchivement();
             // The four bytes of 0x01020304 all differ, so a changed byte order or a narrowed
             // field would show.
             EXPECT_TRUE(p->CreateOperationMsg(MSG_ACHIVEMENT_ACTION_AWARD, 0x01020304));
             return p;
         },
         5117, Body().i16(3).i16(0).i32(0x01020304).zeros(8)},
        {"ask for the lottery ranking",
         [] {
             auto* p = new CMsgGameLotteryActivityTopList();
             EXPECT_TRUE(p->CreateMsg());
             return p;
         },
         5206, Body().i16(1).zeros(10)},
    };
    for (const auto& c : kCases) {
        // build() hands over a raw pointer; the unique_ptr owns it for this one pass of the loop.
        std::unique_ptr<CNetMsg> pMsg(c.build());
        EXPECT_EQ(pMsg->GetType(), c.usType) << c.what;
        EXPECT_EQ(bodyOf(*pMsg), c.expected.bytes()) << c.what;
    }
}

TEST_F(EventMsgTest, ActivityActionsReachTheManagerAndTheOpenScreen) {
    SceneMain* pScene = runMainScene();
    LayerActivityView* pView = LayerActivityView::create();
    ASSERT_TRUE(pView);
    pScene->addChild(pView);
    ActivitiesMgr* pMgr = ActivitiesMgr::getInstance();

    // A list of three: the screen reloads once, after the third.
    logs().clear();
    // The nesting writes kinds 1, 101 and 1013 in that order after the count at offset 4, giving 8
    // + 3 * 28 = 92 bytes.
    apply(5013, activity(activity(activity(Body().i16(1).i16(0).i32(3), 1, 1, 1), 3, 101, 1), 4, 1013, 1));
    EXPECT_EQ(pMgr->getActivityCount(), 3);
    EXPECT_EQ(logs().count("LayerActivityView::loadActivityList"), 1u);
    // The lookup goes by kind: 101 finds the record whose id is 3, and 6 is the second parameter
    // that activity() wrote.
    EXPECT_EQ(pMgr->GetActivityInfo(101).param2, 6);

    const struct {
        const char* what;
        Body body;
        std::function<void()> check;
    } kCases[] = {
        {"one activity replaces its kind's entry", activity(Body().i16(2).i16(0).i32(1), 9, 101, 0),
         [&] {
             EXPECT_EQ(pMgr->GetActivityInfo(101).nId, 9u);
             EXPECT_EQ(logs().count("LayerActivityView::loadActivityList"), 1u);
         }},
        {"one activity cut short changes nothing", Body().i16(2).i16(0).i32(1).u32(10).u32(101),
         [&] {
             // After the 8-byte head come just 8 of a record's 28 bytes, so the seeded id 3 must
             // survive. The log line quotes the handler's check expression literally, so rewording
             // that check means changing this text too.
             EXPECT_EQ(pMgr->GetActivityInfo(101).nId, 3u);
             EXPECT_TRUE(logs().contains("CHECK(GetFitCount(kRecordsAt, sizeof(ACTIVITY_INFO), 1) == 1)"));
         }},
        {"removed activities go by their kind", activity(activity(Body().i16(3).i16(0).i32(2), 0, 1, 0), 0, 1013, 0),
         [&] {
             // Both removal records carry id 0, which matches no seeded entry, so it must be the
             // kind that picks them. Three seeded entries less kinds 1 and 1013 leave 101.
             EXPECT_EQ(pMgr->getActivityCount(), 1);
             for (const ACTIVITY_INFO& info : pView->getActivityList())
                 EXPECT_TRUE(info.type != 1 && info.type != 1013) << info.type;
         }},
        {"a granted award", Body().i16(4).i16(0).i32(4).i32(6),
         [&] { EXPECT_TRUE(logs().contains("LayerActivityView::awardActivity [4] [6]")); }},
        {"a refused award", Body().i16(4).i16(1).i32(4).i32(6),
         [&] { EXPECT_FALSE(logs().contains("LayerActivityView::awardActivity")); }},
        {"a list that claims more than it carries", activity(Body().i16(1).i16(0).i32(40), 5, 1022, 1),
         [&] { EXPECT_EQ(pMgr->GetActivityInfo(1022).nId, 5u); }},
    };
    for (const auto& c : kCases) {
        // Each case starts from the same three entries, so the order of the table does not matter.
        pMgr->clearData();
        pMgr->updateActivity(ACTIVITY_INFO{1, 1, 0, 0, 0, 0, 1}, false);
        pMgr->updateActivity(ACTIVITY_INFO{3, 101, 0, 0, 0, 0, 1}, false);
        pMgr->updateActivity(ACTIVITY_INFO{4, 1013, 0, 0, 0, 0, 1}, true);
        // The log is cleared after seeding, so a reload caused by updateActivity cannot be counted
        // as one caused by the answer.
        logs().clear();
        // The last case announces 40 records and carries one; that one, kind 1022, is still
        // stored.
        apply(5013, c.body);
        // The checks are lambdas that do not know their case, so the trace adds its name to their
        // failures.
        SCOPED_TRACE(c.what);
        c.check();
    }
}

TEST_F(EventMsgTest, SignInAnswersFillTheListOrShowTheirRefusal) {
    SceneMain* pScene = runMainScene();
    LayerSign* pLayer = LayerSign::create();
    ASSERT_NE(pLayer, nullptr);
    pScene->addChild(pLayer);
    SignMgr* pMgr = SignMgr::getInstance();
    pMgr->addData(ST_SIGN_AWARD_INFO{});  // an old row: a list answer starts afresh
    // The head holds the day count 6 and the row count 2. Each row is seven 32-bit values: an
    // index, then three pairs of goods type and amount.
    apply(5014, Body().i16(1).i16(0).i32(6).i32(2)
                    .i32(0).i32(501).i32(1000).i32(998).i32(10).i32(10001).i32(1)
                    .i32(1).i32(501).i32(2000).i32(998).i32(20).i32(10001).i32(2));
    EXPECT_EQ(pMgr->getLastSignDays(), 6);
    ASSERT_EQ(pMgr->getPrizeList().size(), 2u);
    // In the second row the second pair is 998 with 20, so a shift by one field or one row gives a
    // different number.
    EXPECT_EQ(pMgr->getPrizeList()[1].stGoods[1].nGoodsCount, 20);
    // A row has three goods, hence three tiles. The assertion is fatal because the loop below
    // indexes the first tile.
    ASSERT_EQ(pLayer->getTodayGoods().size(), 3u) << "the open screen shows the list";
    // The morning slot is signed: a sign-in the screen hears of marks its tile.
    testing_support::setUserMask(3, 30001, 1);

    const struct {
        int16_t sResult;
        int nText;  // 0: no hint
        bool bSigned;
    } kCases[] = {{0, 0, true}, {1, 79, false}, {2, 103, false}, {3, 81, false}, {4, 0, false}};
    // Result 0 marks the tile without a hint, 1 to 3 show a text without marking, and 4 does
    // neither.
    for (const auto& c : kCases) {
        // The children are copied first because removeFromParent changes the list being walked.
        // Old hints must go, or hints() would return those of earlier cases too.
        for (engine::Node* pChild : std::vector<engine::Node*>(pScene->getChildren()))
            if (dynamic_cast<LayerHint*>(pChild)) pChild->removeFromParent();
        // Takes away the mark left by an earlier case, so a mark found afterwards comes from this
        // answer.
        pLayer->getTodayGoods()[0]->setChooseMask(false);
        apply(5014, Body().i16(2).i16(c.sResult).i32(0).i32(0));
        // The expected text is looked up by number in the same table, so its wording can change
        // without touching this test.
        EXPECT_EQ(hints(), c.nText ? std::vector<std::string>{ConstTableMgr::getInstance()->GetConfigText(c.nText)}
                                   : std::vector<std::string>{})
            << c.sResult;
        EXPECT_EQ(pLayer->getTodayGoods()[0]->getbChooseMask(), c.bSigned) << c.sResult;
    }
}

TEST_F(EventMsgTest, TheBlessingListStoresPrizesAndItsState) {
    BlessMgr* pMgr = BlessMgr::getInstance();
    // The head is 20 bytes: action, result, highest level, day, kind and the number of prizes.
    Body body = Body().i16(1).i16(0).i32(9).i32(1300614).i32(0).i32(2);
    // Each prize is 28 bytes and starts with the key it is stored under. The amount 0x123456789A
    // needs more than 32 bits, so a shortened read would fail below.
    body.i32(1).i64(0x123456789A).i64(500).i32(5).i32(9);
    // Key 3 leaves a gap after 1, which shows that at(3) finds a key and not a position in a list
    // of two.
    body.i32(3).i64(8000).i64(4000).i32(40).i32(9);
    apply(5019, body);
    EXPECT_EQ(pMgr->getBlessMaxLev(), 9);
    EXPECT_EQ(pMgr->getBlessDay(), 1300614);
    EXPECT_EQ(pMgr->getBlessType(), BLESS_TYPE_1) << "type 0 is the default kind";
    ASSERT_EQ(pMgr->getPrizes().size(), 2u);
    // The braces copy the member into a temporary, so EXPECT_EQ binds its reference to that copy
    // and not to the struct's field.
    EXPECT_EQ(int64_t{pMgr->getPrizes().at(1).i64Money}, 0x123456789A);
    EXPECT_EQ(int32_t{pMgr->getPrizes().at(3).nPokerChip}, 40);

    // This body has 1 where the list answer carries its day, so handling it as a list would turn
    // 1300614 into 1.
    apply(5019, Body().i16(2).i16(0).i32(1).i32(1).i32(2).i32(0));
    EXPECT_EQ(pMgr->getBlessDay(), 1300614) << "a blessing's answer changes nothing here";
}

TEST_F(EventMsgTest, TheAchievementListCountsOnlyAfterItsLastPart) {
    runMainScene();
    AchivementMgr* pMgr = AchivementMgr::getInstance();
    // Achievement n is bit n - 1 of the mask: 12 is binary 1100, bits 2 and 3, hence achievements
    // 3 and 4.
    USERMMASKSTRUCT stMask{2, 998, 0xFFFFFFFFu, 12};  // kind 2: achievements 3 and 4 complete
    ASSERT_TRUE(MaskDataMgr::getInstance()->UpdateMaskData(stMask));
    // The third short says whether this is the last part, here 0, and the fourth counts the
    // records. The record marks achievement 3 as claimed, which takes effect at once; the totals
    // wait.
    apply(5117, Body().i16(1).i16(0).i16(0).i16(1).u32(3).i32(1));
    EXPECT_EQ(pMgr->getProcessInfo(2).nTotal, 0) << "more parts to come";
    EXPECT_TRUE(pMgr->isAward(3));
    // The last part may be empty: it carries no record and still sets off the count.
    apply(5117, Body().i16(1).i16(0).i16(1).i16(0));
    EXPECT_EQ(pMgr->getProcessInfo(2).nTotal, 3);
    EXPECT_EQ(pMgr->getProcessInfo(2).nAward, 1);
    // Achievement 4 is complete and unclaimed, which keeps the tip on until its award is granted
    // below.
    EXPECT_TRUE(pMgr->getProcessTips());

    apply(5117, Body().i16(3).i16(1).i32(4));
    EXPECT_FALSE(pMgr->isAward(4)) << "refused";
    apply(5117, Body().i16(3).i16(0).i32(4));
    EXPECT_TRUE(pMgr->isAward(4));
    EXPECT_FALSE(pMgr->getProcessTips());

    // 30 is binary 11110 and keeps bits 2 and 3 while adding 1 and 4. The completed count then
    // reads 3, equal to the total seen above.
    stMask.i64Data = 30;
    ASSERT_TRUE(MaskDataMgr::getInstance()->UpdateMaskData(stMask));
    apply(5117, Body().i16(2).i16(0).i32(2));
    EXPECT_EQ(pMgr->getProcessInfo(2).nComplete, 3);
}

TEST_F(EventMsgTest, TheLotteryRankingReachesOnlyAnOpenLotteryScreen) {
    SceneMain* pScene = runMainScene();
    // The 12-byte head holds the player's own score 777, a byte that is 1 here and 0 in the part
    // that appends, and the record count. Each record takes 52 bytes: 12 zeros, rank, score and a
    // 32-byte name.
    Body body = Body().i16(1).i16(0).i32(777).i8(1).i8(0).i16(2);
    body.zeros(12).i32(1).i32(900).text("Ann", 32);
    body.zeros(12).i32(2).i32(800).text(std::string(32, 'B'), 32);  // a name without its zero
    apply(5206, body);  // closed: dropped
    LogicDataMgr::getInstance()->SetMemoryStringAttr(LOGIC_STRING_UserName, "Me");
    auto* pLayer = openScreen<LayerLotteryActivity>(pScene, "LayerLotteryActivity");
    apply(5206, body);
    // The player's own row comes first, built from the stored user name and the head's score, so
    // two records make three rows.
    ASSERT_EQ(pLayer->getRankRows().size(), 3u);
    EXPECT_EQ(pLayer->getRankRows()[0].strName, "Me");
    EXPECT_EQ(pLayer->getRankRows()[0].nScore, 777);
    EXPECT_EQ(pLayer->getRankRows()[1].strName, "1.Ann");
    // The name fills its 32 bytes, so reading must stop at the field's width and not wait for a
    // zero.
    EXPECT_EQ(pLayer->getRankRows()[2].strName, "2." + std::string(32, 'B'));
    // A further part appends.
    apply(5206, Body().i16(1).i16(0).i32(777).i8(0).i8(0).i16(1).zeros(12).i32(3).i32(700).text("Cy", 32));
    // One record adds one row; the player's own row is not added a second time.
    EXPECT_EQ(pLayer->getRankRows().size(), 4u);
}

TEST_F(EventMsgTest, BlackMarketAnswersReachTheShopState) {
    SceneMain* pScene = runMainScene();
    openScreen<LayerShopBlack>(pScene, "LayerShopBlack");
    ShopMgr* pMgr = ShopMgr::getInstance();
    // Action 2 carries the offer row's id and its last reset time, and the open screen loads that
    // row.
    apply(5110, Body().i16(2).i16(0).u32(1).i32(1907750000));
    EXPECT_EQ(pMgr->getBlackID(), 1u);
    EXPECT_EQ(pMgr->getBlackLastResetTime(), 1907750000);
    EXPECT_TRUE(logs().contains("LayerShopBlack::loadGoods [1]"));
    // The refused answer goes first: the log is not cleared in between, so after an accepted one
    // this check would find the older line.
    apply(5110, Body().i16(3).i16(1).u32(1).i32(2));
    EXPECT_FALSE(logs().contains("LayerShopBlack::updateAward"));
    apply(5110, Body().i16(3).i16(0).u32(1).i32(2));
    EXPECT_TRUE(logs().contains("LayerShopBlack::updateAward [2]"));
    apply(5110, Body().i16(3).i16(0).u32(1).i32(77));  // an offer the row lacks is still passed on
    apply(5110, Body().i16(1).i16(0).u32(3001).i32(1));  // a buy answer changes nothing here
    // Action 4 comes with id 0, and the stored id must remain 1.
    apply(5110, Body().i16(4).i16(0).u32(0).i32(0));
    EXPECT_EQ(pMgr->getBlackID(), 1u);
}

}  // namespace
