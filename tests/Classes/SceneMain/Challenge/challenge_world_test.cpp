// The world challenge: the opponent list with the own rank and badge, fights sent by the
// opponent's rank or refused, buying a fight at its doubling price, the log and the ranking, and
// a won world fight and a bought one against the scripted server.
#include <gtest/gtest.h>

#include "Classes/SceneMain/Challenge/ChallengeWorld.h"
#include "Global/ConfigText.h"
#include "Mgr/ChallengeMgr.h"
#include "Mgr/MaskDataMgr.h"
#include "Mgr/UserAttrMgr.h"
#include "SceneMain/Challenge/LayerChallengeWorldAddCount.h"
#include "SceneMain/Challenge/LayerChallengeWorldList.h"
#include "SceneMain/Challenge/LayerChallengeWorldLog.h"
#include "SceneMain/Challenge/LayerChallengeWorldRank.h"
#include "SceneMain/WidgetGoods.h"
#include "app/Director.h"
#include "gameserver/DefaultScript.h"
#include "support/Harness.h"
#include "ui/ImageView.h"
#include "ui/ListView.h"
#include "ui/TextBMFont.h"

namespace {

using testing_support::tap;

// Checks the world challenge from the opponent list to the log, the ranking and the purchase of
// fights. Most cases apply packed server answers and day counters by hand, then read the widgets
// and the requests sent; the last two let the scripted server answer. Fights left come from the
// two counters setFights writes, as 10 plus those bought minus those made, while the cooldown
// comes from the fight time in the list answer. The list, the log and the pop-ups all hang on the
// main scene in m_pScene, so that scene must be open before any of them is made.
struct WorldOpponent {
    uint32_t id;
    std::string strName;
    int64_t i64Score;
    int32_t nRank;
};

// One log entry as applyLog packs it. The two sides have fixed names there, so the flags below
// decide who is shown as attacker and who won.
struct LogRow {
    int64_t i64Id;
    uint32_t unTime;
    // 0 when the player attacked, 1 when the player was attacked and Rival stands on the
    // attacker's side.
    int32_t nDefendFlag;
    int32_t nOldRank;
    int32_t nNewRank;
    // Tells whether the attacker won, which for a defended fight means the player lost.
    int16_t sAtkerWin;
    // A positive id offers the replay button; 0 and -1 both hide it.
    int64_t i64Replay;
};

class ChallengeWorldTest : public testing_support::ChallengeWorld {
protected:
    // The base class resets the clocks of the hub and the daily list. The world list's clock is
    // static too and would carry its value from one test into the next, so it is reset here.
    void SetUp() override {
        ChallengeWorld::SetUp();
        LayerChallengeWorldList::s_i64LastHiddenMs = 0;
    }
    // A world list answer (5113 action 4).
    static void applyWorldList(int32_t nRank, int32_t nFightTime, const std::vector<WorldOpponent>& vecOpponent) {
        msg_body::Body body;
        // The own rank comes first, then the time of the last fight, where 0 means no cooldown.
        // The last number is the row count and must match the rows appended below.
        body.i16(4).i16(0).i32(0).i32(nRank).i32(nFightTime).i32(0).i32(static_cast<int32_t>(vecOpponent.size()));
        for (const WorldOpponent& o : vecOpponent) body.u32(o.id).u32(1001).text(o.strName, 32).i64(o.i64Score).i32(o.nRank).i32(0);
        msg_body::apply(5113, body);
    }
    // The three places directly above rank 150, the own rank most tests use.
    static std::vector<WorldOpponent> threeAbove() {
        return {{8001, "Ash", 5200, 147}, {8002, "Birch", 1050, 148}, {8003, "Cedar", 999, 149}};
    }
    // The day's world fight counters as the server's mask message sets them.
    static void setFights(int64_t i64Made, int64_t i64Bought) {
        // Key 40002 holds the fights made and key 40005 the fights bought; both are written on
        // each call, so a test always sets the pair.
        for (const auto& mask : {std::make_pair(40002u, i64Made), std::make_pair(40005u, i64Bought)}) {
            USERMMASKSTRUCT stMask{};
            stMask.nMaskType = 3;
            stMask.unKey = mask.first;
            // A day ahead of the server clock, so the counter stays in force for the whole test.
            stMask.unExpiry = serverNow() + 86400;
            stMask.i64Data = mask.second;
            // A failed fatal assertion leaves this helper, not the calling test, which then runs
            // on.
            ASSERT_TRUE(MaskDataMgr::getInstance()->UpdateMaskData(stMask));
        }
    }
    // Unlike the daily list, the view is loaded first and the answer applied afterwards, so the
    // rows are built by the view already in place. A rank of 0 leaves the player unranked.
    LayerChallengeWorldList* openList(int32_t nRank, int32_t nFightTime) {
        m_pScene = openMain();
        m_pScene->loadMainView("LayoutChallengeWorldList", true);
        applyWorldList(nRank, nFightTime, threeAbove());
        stepFrames(1);
        return dynamic_cast<LayerChallengeWorldList*>(m_pScene->getChildByName("LayerChallengeWorldList"));
    }
    // The pointers returned hold until the next list answer, which rebuilds the rows.
    static std::vector<engine::ui::Widget*> items(engine::Node* pRoot, const std::string& strList) {
        auto* pView = dynamic_cast<engine::ui::ListView*>(seek(pRoot, strList));
        return pView ? pView->getItems() : std::vector<engine::ui::Widget*>();
    }
    // An absent picture gives an empty string, which matches none of the file names the tests
    // expect.
    static std::string pictureOf(engine::Node* pRoot, const std::string& strName) {
        auto* pImage = dynamic_cast<engine::ui::ImageView*>(seek(pRoot, strName));
        return pImage ? pImage->getRenderFile() : std::string();
    }
    // Packs a log answer (5118 action 1) from the rows in the order given, so a test can hand them
    // over unsorted.
    static void applyLog(const std::vector<LogRow>& vecRow) {
        msg_body::Body body;
        body.i16(1).i16(1).i16(0).i16(static_cast<int16_t>(vecRow.size()));
        for (const LogRow& r : vecRow) {
            // The player's side is written first and Rival's second, whoever attacked; the view
            // has to swap them by the defend flag.
            body.i64(r.i64Id).i32(r.nDefendFlag).zeros(4).u32(1001).text("Me", 32).i64(4200).zeros(4);
            body.u32(2001).text("Rival", 32).i64(51000).i32(r.nOldRank).i32(r.nNewRank).u32(r.unTime);
            body.i16(0).i16(r.sAtkerWin).i64(r.i64Replay);
        }
        msg_body::apply(5118, body);
    }
    // Makes a new log layer at each call and hangs it on the scene. The entries must be applied
    // before this, because opening is also what marks them as seen.
    LayerChallengeWorldLog* openLog() {
        auto* pLog = LayerChallengeWorldLog::create();
        if (pLog) m_pScene->addChild(pLog);
        return pLog;
    }
    // The default script on the client's starting clock, which stands still.
    void installScript() {
        gameserver::DefaultPlayer player;
        // Times the script stamps on its answers stay at this value while the client's clock runs
        // on, so a test cannot expect an exact cooldown from them.
        player.fnNow = [] { return kServerStart; };
        gameserver::installDefaultScript(server(), player);
    }
    // Set by openList or by the test itself; openLog needs it set.
    SceneMain* m_pScene = nullptr;
};

TEST_F(ChallengeWorldTest, RowsShowTheOpponentsAndAFightIsAskedByTheRankShown) {
    LayerChallengeWorldList* pList = openList(150, 0);
    ASSERT_NE(pList, nullptr);
    const std::vector<engine::ui::Widget*> vecRow = items(pList, "ListViewList");
    ASSERT_EQ(vecRow.size(), 3u);
    EXPECT_EQ(textOf(vecRow[1], "TextUserName"), "Birch");
    EXPECT_EQ(textOf(vecRow[1], "TextUserScore"), "1.05K");
    EXPECT_EQ(textOf(vecRow[1], "TextUserRank"), "148");
    EXPECT_EQ(textOf(seek(pList, "LayoutRank"), "TextMyRank"), "150");
    EXPECT_EQ(textOf(seek(pList, "LayoutRank"), "TextKingBadgeNum"), "3");
    // No counters were set, so none of the ten fights is used up: 10 + 0 - 0.
    EXPECT_EQ(textOf(pList, "TextFightCount"), "10");
    EXPECT_FALSE(shown(pList, "ImageViewAddFightCount"));

    tap(seek(vecRow[1], "ImageViewFight"));
    const std::vector<gameserver::ClientFrame> vecFight = sent(5113, 5);
    ASSERT_EQ(vecFight.size(), 1u);
    EXPECT_EQ(fieldAt<int32_t>(vecFight[0].body, 4), 148) << "the rank, not the id 8002";

    // A second answer rebuilds the rows rather than adding to them.
    applyWorldList(150, 0, threeAbove());
    EXPECT_EQ(items(pList, "ListViewList").size(), 3u);
}

TEST_F(ChallengeWorldTest, TheOwnRankShowsTheNotRankedTextOutsideTheFirstTwoThousand) {
    // The cases sit on both sides of each limit: 1 and 2000 are the outermost ranks shown as
    // numbers, while 0 and 2001 both give the text and no badges.
    const struct {
        int32_t nRank;
        bool bNumber;
        const char* pszBadge;
    } kCases[] = {{0, false, "0"}, {1, true, "10"}, {2000, true, "1"}, {2001, false, "0"}};
    LayerChallengeWorldList* pList = openList(150, 0);
    ASSERT_NE(pList, nullptr);
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.nRank);
        // The same view is reused, so each answer must also clear what the case before it left
        // behind.
        applyWorldList(c.nRank, 0, threeAbove());
        EXPECT_EQ(textOf(seek(pList, "LayoutRank"), "TextMyRank"),
                  c.bNumber ? std::to_string(c.nRank) : ReadConfigText(CONFIG_TEXT_ID_NOT_IN_RANK));
        EXPECT_EQ(textOf(seek(pList, "LayoutRank"), "TextKingBadgeNum"), c.pszBadge);
    }
}

TEST_F(ChallengeWorldTest, ShowingTheListAsksForItAgainOnlyWhileUnranked) {
    LayerChallengeWorldList* pList = openList(0, 0);
    ASSERT_NE(pList, nullptr);
    m_pScene->loadMainView("LayoutChallenge", true);  // the hub asks once when it is made
    // Counted after the hub was made, so that the hub's own query is not taken for one of the
    // list's.
    const size_t nBefore = sent(5113, 4).size();
    // The rank is still 0, so showing the list sends one more query.
    m_pScene->loadMainView("LayoutChallengeWorldList", true);
    EXPECT_EQ(sent(5113, 4).size(), nBefore + 1);
    applyWorldList(150, 0, threeAbove());
    m_pScene->loadMainView("LayoutChallenge", true);
    m_pScene->loadMainView("LayoutChallengeWorldList", true);
    // With rank 150 known, neither going back to the hub nor showing the list again adds a query.
    EXPECT_EQ(sent(5113, 4).size(), nBefore + 1);
}

TEST_F(ChallengeWorldTest, AFightIsRefusedWithoutFightsLeftAndDuringTheCooldown) {
    // Ten made and none bought leave 10 + 0 - 10 = 0 fights.
    setFights(10, 0);
    // The cooldown is 120 seconds, so a fight 119 seconds ago leaves one, shown as 00:01.
    LayerChallengeWorldList* pList = openList(150, static_cast<int32_t>(serverNow()) - 119);
    ASSERT_NE(pList, nullptr);
    // Lets the list refresh its counter and button from the counters.
    advance(100);
    EXPECT_EQ(textOf(pList, "TextFightCount"), "0");
    EXPECT_TRUE(shown(pList, "ImageViewAddFightCount"));
    EXPECT_EQ(textOf(seek(pList, "LayoutRank"), "TextTime"), "00:01");
    // This button is used for all three taps. That works because no further list answer arrives in
    // this test; one would rebuild the rows and leave the pointer dangling.
    engine::Node* pFight = seek(items(pList, "ListViewList")[0], "ImageViewFight");
    tap(pFight);
    stepFrames(2);
    // The cooldown is running as well, but having no fights left is the reason the player is told.
    EXPECT_TRUE(hasHint(ReadConfigText(175)));

    // One bought: a fight is left, but the cooldown has a second to go.
    setFights(10, 1);
    advance(100);
    EXPECT_EQ(textOf(pList, "TextFightCount"), "1");
    EXPECT_FALSE(shown(pList, "ImageViewAddFightCount"));
    tap(pFight);
    stepFrames(2);
    EXPECT_TRUE(hasHint(ReadConfigText(CONFIG_TEXT_ID_CD)));
    // Covers both refused taps: neither sent a fight.
    EXPECT_TRUE(sent(5113, 5).empty());

    // 119 + 1 reaches exactly 120 seconds, and the fight is allowed from that second on.
    passSeconds(1);
    tap(pFight);
    EXPECT_EQ(sent(5113, 5).size(), 1u) << "120 seconds after the last fight";
}

TEST_F(ChallengeWorldTest, ThePriceDoublesWithEachFightBoughtUpToSixTimes) {
    // The price is 10 doubled once per fight bought, so 1 gives 20 and 6 gives 10 * 64 = 640,
    // where it stops. A negative count is priced like none. For 0x100000002 the low 32 bits count,
    // which are 2, giving 10 * 4 = 40.
    const struct {
        int64_t i64Bought;
        int64_t i64Price;
    } kCases[] = {{0, 10}, {1, 20}, {6, 640}, {9, 640}, {-1, 10}, {0x100000002LL, 40}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.i64Bought);
        setFights(0, c.i64Bought);
        // needPrice is static and reads the counters itself, so no list or pop-up has to be open.
        EXPECT_EQ(LayerChallengeWorldAddCount::needPrice(), c.i64Price);
    }
}

TEST_F(ChallengeWorldTest, BuyingSendsOnlyWithEnoughPremiumCurrencyAndClosesEitherWay) {
    LayerChallengeWorldList* pList = openList(150, 0);
    ASSERT_NE(pList, nullptr);
    // The button for buying shows only at 0 fights left, so all ten are used up first. With none
    // bought the price is 10.
    setFights(10, 0);
    advance(100);
    // The short case has to come first: sent counts all requests of the test so far, and after a
    // purchase it could not be 0 again.
    for (const bool bEnough : {false, true}) {
        SCOPED_TRACE(bEnough);
        // 9 is one short of the price and 10 is exactly enough.
        setMoney(USER_MONEY_TYPE_VAS, bEnough ? 10 : 9);
        tap(seek(pList, "ImageViewAddFightCount"));
        auto* pBuy = dynamic_cast<LayerChallengeWorldAddCount*>(m_pScene->getChildByName("LayerChallengeWorldAddCount"));
        ASSERT_NE(pBuy, nullptr);
        advance(600);  // opened
        const std::vector<engine::ui::Widget*> vecSpend = items(pBuy, "ListViewSpend");
        ASSERT_EQ(vecSpend.size(), 1u);
        auto* pIcon = dynamic_cast<WidgetGoods*>(vecSpend[0]);
        ASSERT_NE(pIcon, nullptr);
        EXPECT_EQ(pIcon->getGoodsType(), USER_MONEY_TYPE_VAS);
        EXPECT_EQ(pIcon->getGoodsNum(), 10);
        tap(seek(pBuy, "ImageViewOk"));
        EXPECT_TRUE(pBuy->isClosing());
        EXPECT_EQ(sent(5003, 5).size(), bEnough ? 1u : 0u);
        // Lets the closing end, so that the next round finds its own pop-up under that name and
        // not this one.
        advance(600);
        EXPECT_EQ(m_pScene->getChildByName("LayerChallengeWorldAddCount"), nullptr);
    }
}

TEST_F(ChallengeWorldTest, TheLogShowsNewestFirstWithBothSidesTheRankChangeAndTheReplay) {
    m_pScene = openMain();
    // Read once, so the entry times and the time text expected below come from the same moment.
    const uint32_t unNow = serverNow();
    // Handed over as ids 5, 3, 4 and expected in that order: 5 is the newest, and 3 and 4 share a
    // time. They cover a won attack with a better rank, a lost defence with a worse one, and a
    // defence that held the rank.
    applyLog({{5, unNow - 60, 0, 15, 12, 1, 9005},
              {3, unNow - 600, 1, 12, 15, 1, 0},
              {4, unNow - 600, 1, 12, 12, 0, -1}});
    LayerChallengeWorldLog* pLog = openLog();
    ASSERT_NE(pLog, nullptr);
    const std::vector<engine::ui::Widget*> vecRow = items(pLog, "ListViewLog");
    ASSERT_EQ(vecRow.size(), 3u);

    // What each row must show. The rank is the new one; its colour and arrow follow the change
    // from the old, so 15 to 12 is up, 12 to 15 is down, and 12 to 12 has a colour of its own and
    // no arrow.
    const struct {
        const char* pszAtker;
        const char* pszAtkerResult;
        const char* pszRank;
        engine::Color3B colour;
        const char* pszArrow;  // null: hidden
        bool bReplay;
    } kRows[] = {
        {"Me", LayerChallengeWorldLog::kWinPicture, "12", engine::Color3B(0, 120, 0), LayerChallengeWorldLog::kRankUpPicture, true},
        {"Rival", LayerChallengeWorldLog::kWinPicture, "15", engine::Color3B(190, 0, 0), LayerChallengeWorldLog::kRankDownPicture, false},
        {"Rival", LayerChallengeWorldLog::kLosePicture, "12", engine::Color3B(255, 186, 44), nullptr, false},
    };
    for (size_t i = 0; i < vecRow.size(); ++i) {
        SCOPED_TRACE(i);
        const auto& want = kRows[i];
        engine::Node* pRow = vecRow[i];
        EXPECT_EQ(textOf(pRow, "TextAtkerName"), want.pszAtker);
        EXPECT_EQ(textOf(pRow, "TextDeferName"), std::string(want.pszAtker) == "Me" ? "Rival" : "Me");
        // The score moves with its side: 4200 reads 4.20K for the player and 51000 reads 51K for
        // Rival.
        EXPECT_EQ(textOf(pRow, "TextAtkerScore"), std::string(want.pszAtker) == "Me" ? "4.20K" : "51K");
        EXPECT_EQ(pictureOf(pRow, "ImageViewAtkerResult"), want.pszAtkerResult);
        EXPECT_NE(pictureOf(pRow, "ImageViewDeferResult"), want.pszAtkerResult);
        auto* pRank = dynamic_cast<engine::ui::TextBMFont*>(seek(pRow, "TextBMFontRank"));
        ASSERT_NE(pRank, nullptr);
        EXPECT_EQ(pRank->getString(), want.pszRank);
        EXPECT_EQ(pRank->getColor(), want.colour);
        EXPECT_EQ(shown(pRow, "ImageViewRankUpdate"), want.pszArrow != nullptr);
        if (want.pszArrow) {
            EXPECT_EQ(pictureOf(pRow, "ImageViewRankUpdate"), want.pszArrow);
        }
        EXPECT_EQ(shown(pRow, "ImageViewReplay"), want.bReplay);
        ASSERT_NE(seek(seek(pRow, "LayoutAtker"), "lookFace"), nullptr);
    }
    // Rows 2 and 3 share a time and stand by ascending id.
    EXPECT_EQ(static_cast<engine::ui::TextBMFont*>(seek(vecRow[1], "TextBMFontTime"))->getString(), getTimeString(unNow - 600, TIME_DAYHOUR));

    // Opening marked everything seen, and told the server once.
    EXPECT_FALSE(ChallengeMgr::getInstance()->getLogTips());
    EXPECT_EQ(sent(5118, 3).size(), 1u);
    tap(seek(vecRow[0], "ImageViewReplay"));
    const std::vector<gameserver::ClientFrame> vecReplay = sent(5003, 7);
    ASSERT_EQ(vecReplay.size(), 1u);
    // The replay id takes eight bytes from byte 4 of the request; 9005 belongs to the newest
    // entry.
    EXPECT_EQ(fieldAt<int64_t>(vecReplay[0].body, 4), 9005);
    // The first log is taken away before a second is opened, whose entries have all been seen
    // already.
    pLog->removeFromParent();
    advance(600);
    ASSERT_NE(openLog(), nullptr);
    EXPECT_EQ(sent(5118, 3).size(), 1u) << "nothing new to mark";
}

// No log answer is applied here, so there is nothing to list and nothing to mark as seen.
TEST_F(ChallengeWorldTest, AnEmptyLogShowsNoRowsAndSendsNoViewMessage) {
    m_pScene = openMain();
    LayerChallengeWorldLog* pLog = openLog();
    ASSERT_NE(pLog, nullptr);
    EXPECT_TRUE(items(pLog, "ListViewLog").empty());
    EXPECT_TRUE(sent(5118, 3).empty());
}

TEST_F(ChallengeWorldTest, TheRankingShowsMedalsForTheFirstThreeAndTheOwnLine) {
    m_pScene = openMain();
    // An empty list is enough to set the own rank; 2500 lies beyond 2000, so the own line shows
    // the text and 0 badges.
    applyWorldList(2500, 0, {});
    LogicDataMgr::getInstance()->SetMemoryStringAttr(LOGIC_STRING_UserName, "Me");
    msg_body::Body body;
    body.i16(3).i16(0).i32(0).i32(0).i32(0).i32(0).i32(4);
    for (int32_t nRank = 1; nRank <= 4; ++nRank)
        body.u32(9000 + static_cast<uint32_t>(nRank)).u32(1001).text("P" + std::to_string(nRank), 32).i64(1000).i32(nRank).i32(0);
    // The ranking answer (action 3) opens the layer by itself, with no tap before it.
    msg_body::apply(5113, body);
    auto* pRank = dynamic_cast<LayerChallengeWorldRank*>(m_pScene->getChildByName("LayerChallengeWorldRank"));
    ASSERT_NE(pRank, nullptr);
    engine::Node* pSelf = seek(pRank, "LayoutSelfInfo");
    EXPECT_EQ(textOf(pSelf, "TextRank"), ReadConfigText(CONFIG_TEXT_ID_NOT_IN_RANK));
    EXPECT_EQ(textOf(pSelf, "TextKingBadgeNum"), "0");
    EXPECT_EQ(textOf(pSelf, "TextName"), "Me");

    std::vector<engine::ui::Widget*> vecRow = items(pRank, "ListViewRank");
    ASSERT_EQ(vecRow.size(), 4u);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // Ranks 1 to 3 show a medal picture in place of the number; the fourth row is the first
        // with a number.
        EXPECT_FALSE(shown(vecRow[static_cast<size_t>(i)], "TextRank"));
        EXPECT_EQ(pictureOf(vecRow[static_cast<size_t>(i)], "ImageViewRankBack"), "res/Common/Rank_" + std::to_string(i + 1) + ".png");
    }
    EXPECT_TRUE(shown(vecRow[3], "TextRank"));
    EXPECT_EQ(textOf(vecRow[3], "TextRank"), "4");
    EXPECT_EQ(textOf(vecRow[0], "TextKingBadgeNum"), "10");
    EXPECT_EQ(textOf(vecRow[3], "TextName"), "P4");

    // A second answer is the whole ranking again: it replaces the rows.
    msg_body::apply(5113, body);
    EXPECT_EQ(items(pRank, "ListViewRank").size(), 4u);
    // The same pointer as before: the open layer was refilled and not made again.
    EXPECT_EQ(m_pScene->getChildByName("LayerChallengeWorldRank"), pRank);
}

TEST_F(ChallengeWorldTest, AWorldFightWonAgainstTheScriptedServerLiftsTheRankAndLogsIt) {
    // Installed before the main scene opens, so the hub's and the list's own requests get scripted
    // answers.
    installScript();
    openAllFeatures();
    m_pScene = openMain();
    // This has to follow openAllFeatures, which changes a role of 0 to 1.
    LogicDataMgr::getInstance()->SetMemoryDataAttr(101, 0);  // the role on the link before a login
    m_pScene->loadMainView("LayoutChallenge", true);
    stepFrames(1);
    tap(seek(m_pScene->getChildByName("LayerChallengeView"), "ImageViewWolrd"));
    auto* pList = dynamic_cast<LayerChallengeWorldList*>(m_pScene->getChildByName("LayerChallengeWorldList"));
    ASSERT_NE(pList, nullptr);
    // The rows come from the server's answer to the list's query here, so the test waits for them.
    ASSERT_TRUE(applyUntil([&] { return items(pList, "ListViewList").size() == 3; }));
    EXPECT_EQ(textOf(seek(pList, "LayoutRank"), "TextMyRank"), "150");
    // The last row is the nearest opponent, at 149, one place above the player.
    engine::ui::Widget* pLast = items(pList, "ListViewList")[2];
    EXPECT_EQ(textOf(pLast, "TextUserRank"), "149");

    tap(seek(pLast, "ImageViewFight"));
    ASSERT_TRUE(playBattleAndLeave());
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), m_pScene);

    // The win asked for the list again: the player holds the beaten opponent's place.
    ASSERT_TRUE(applyUntil([] { return ChallengeMgr::getInstance()->getWorldRank() == 149; }));
    EXPECT_EQ(textOf(seek(pList, "LayoutRank"), "TextMyRank"), "149");
    // The opponents shown move up with the player: the nearest one is now at 148.
    EXPECT_EQ(textOf(items(pList, "ListViewList")[2], "TextUserRank"), "148");
    // One of the ten fights was used.
    EXPECT_EQ(textOf(pList, "TextFightCount"), "9");
    // The cooldown runs from the server's fight time (the client's clock has run on while the
    // battle played, so only that it runs is checked).
    EXPECT_GT(ChallengeMgr::getInstance()->getWorldFightLeftTime(), 0);
    tap(seek(items(pList, "ListViewList")[0], "ImageViewFight"));
    stepFrames(2);
    EXPECT_TRUE(hasHint(ReadConfigText(CONFIG_TEXT_ID_CD)));
    // Still the one fight from before: the second tap was refused for the cooldown.
    EXPECT_EQ(sent(5113, 5).size(), 1u);

    // The log dot is lit by the new entry, which the log shows: 150 to 149, up.
    advance(100);
    EXPECT_TRUE(shown(seek(pList, "ImageViewWorldLog"), "ImageViewMark"));
    tap(seek(pList, "ImageViewWorldLog"));
    auto* pLog = dynamic_cast<LayerChallengeWorldLog*>(m_pScene->getChildByName("LayerChallengeWorldLog"));
    ASSERT_NE(pLog, nullptr);
    // The newest entry stands first, so row 0 is the fight just won.
    const std::vector<engine::ui::Widget*> vecRow = items(pLog, "ListViewLog");
    ASSERT_FALSE(vecRow.empty());
    EXPECT_EQ(static_cast<engine::ui::TextBMFont*>(seek(vecRow[0], "TextBMFontRank"))->getString(), "149");
    EXPECT_EQ(pictureOf(vecRow[0], "ImageViewRankUpdate"), LayerChallengeWorldLog::kRankUpPicture);
}

TEST_F(ChallengeWorldTest, AFightBoughtFromTheScriptedServerIsCountedAndCharged) {
    installScript();
    // The list answer is applied by hand, but the purchase below is answered by the script.
    LayerChallengeWorldList* pList = openList(150, 0);
    ASSERT_NE(pList, nullptr);
    setMoney(USER_MONEY_TYPE_VAS, 300);
    // Sets the client's counters alone, to bring up the button for buying; the server still has no
    // fights made on its books.
    setFights(10, 0);
    advance(100);
    ASSERT_TRUE(shown(pList, "ImageViewAddFightCount"));
    tap(seek(pList, "ImageViewAddFightCount"));
    engine::Node* pBuy = m_pScene->getChildByName("LayerChallengeWorldAddCount");
    ASSERT_NE(pBuy, nullptr);
    advance(600);  // opened
    tap(seek(pBuy, "ImageViewOk"));
    // The server counts the purchase in its own day counters and takes the price.
    ASSERT_TRUE(applyUntil([] { return ChallengeMgr::getInstance()->getWorldFightBought() == 1; }));
    // The first fight bought costs 10: 300 - 10 = 290.
    EXPECT_EQ(MoneyMgr::getInstance()->getMoney(USER_MONEY_TYPE_VAS), 290);
    advance(100);
    // The server's counters have replaced the ten fights made that were set by hand, so the sum is
    // 10 + 1 - 0 = 11.
    EXPECT_EQ(textOf(pList, "TextFightCount"), "11");
    EXPECT_FALSE(shown(pList, "ImageViewAddFightCount"));
    // With one bought, the next fight costs 10 * 2.
    EXPECT_EQ(LayerChallengeWorldAddCount::needPrice(), 20);
}

}  // namespace
