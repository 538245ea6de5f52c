// The lists a server fills stay within their bounds whatever it floods them with: the oldest rows
// go, and each list says so in one log line, not one per dropped row.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Classes/Mgr/BattleFrames.h"
#include "Classes/Mgr/PlayerStateWorld.h"
#include "Mgr/BarrageMgr.h"
#include "Mgr/BattleDataMgr.h"
#include "Mgr/ChallengeMgr.h"
#include "Mgr/CommentMgr.h"
#include "Mgr/FriendMgr.h"
#include "Mgr/GiftMgr.h"
#include "Mgr/ListBound.h"
#include "Global/UIHelper.h"
#include "SceneMain/Ladder/LayerLadderLog.h"
#include "SceneMain/LayerMain.h"
#include "SceneMain/SceneMain.h"
#include "ui/ListView.h"
#include "MsgBody.h"
#include "gameserver/RecordedBattle.h"

using msg_body::apply;
using msg_body::Body;
using testing_support::PlayerStateWorld;

namespace {

namespace gs = gameserver;

constexpr size_t kListRows = 1000;  // the deployment's "limits.listMaxRows"

// The body comes in by value and goes back extended, so a case can chain the message header and
// one row in a single expression. Only the id varies between rows.
Body friendRecord(Body body, uint32_t id) {
    return body.u32(id).i32(1001).u32(0).u32(0).i32(0).u32(0).zeros(4).text("Ann", 32);
}
Body giftRecord(Body body, int64_t id) { return body.i64(id).text("A gift", 96).u32(501).i64(10).u32(0).i32(0); }
Body commentRecord(Body body, int64_t id) {
    return body.i64(id).zeros(8).i32(0).i32(0).zeros(4).text("Ann", 32).text("a comment", 192).u32(1);
}
// The empty 256-byte text leaves the last text field blank; the id is the only value that tells
// one question from the next.
Body ticklingRecord(Body body, int64_t id) {
    return body.i64(id).i64(1).text("Ann", 32).i64(0).zeros(64).text("Why?", 128).zeros(4).text("", 256).u32(0)
        .i64(0).i32(1).i32(0);
}
// This record takes no id, so the rows of a flood are identical and the barrage case can check
// only how many are held.
Body barrageRecord(Body body) {
    return body.u32(1).u32(1001).i32(1).text("Bo", 32).text("hello", 128).zeros(4).i32(142).zeros(4);
}
// The id is written twice, as itself at the front and as id + 100 in the last field, so each log
// row differs at both ends.
Body logRecord(Body body, int64_t i64Id) {
    body.i64(i64Id).i32(1).zeros(4).u32(1001).text("Ash", 32).i64(10).zeros(4).u32(2001).text("Birch", 32).i64(20);
    return body.i32(5).i32(3).u32(1000).i16(0).i16(1).i64(i64Id + 100);
}

class ListBoundTest : public PlayerStateWorld {
protected:
    // The main scene must run before any message arrives: the notice case reads its count from
    // that scene's main layer, and the ladder test looks for a layer opened on it.
    void SetUp() override {
        PlayerStateWorld::SetUp();
        runMainScene();
    }
    static std::string overLine(const std::string& strList) { return "list " + strList + " is over"; }
};

TEST_F(ListBoundTest, AFloodOfEachListKindKeepsTheBoundAndLogsOnce) {
    // Each row describes one flood: how many messages to send, how to build the i-th one, and how
    // to read the list afterwards. The lambdas read the managers only when called, so the table
    // can be built before anything is sent.
    const struct {
        const char* list;  // the name in the log line
        // nMessages must exceed this in every row, or the list would never overflow and the
        // expected log line would not appear.
        size_t nBound;
        int nMessages;
        std::function<Body(int)> message;  // the i-th message of the flood
        uint16_t usType;
        std::function<size_t()> held;
        // Where rows carry ids, the survivors follow from the numbers: ids 1 to 1100 with a bound
        // of 1000 leave 101 to 1100, and friends 1000 to 1059 with a bound of 20 leave 1040 to
        // 1059. Comments are held newest first, so index 0 is 1100 and index 999 is 101. Cases
        // whose messages are all alike return true, as there is nothing to tell old from new.
        std::function<bool()> newestKept;
    } kCases[] = {
        {"friends", 20, 60, [](int i) { return friendRecord(Body().i16(6).i16(0).i32(0), 1000 + i); }, 5109,
         [] { return FriendMgr::getInstance()->getFriends().size(); },
         [] { return FriendMgr::getInstance()->IsFriend(1059) && !FriendMgr::getInstance()->IsFriend(1000); }},
        {"gifts", kListRows, 1100, [](int i) { return giftRecord(Body().i16(2).i16(1).i16(0).i16(0), 1 + i); }, 5007,
         [] { return GiftMgr::getInstance()->getGifts().size(); },
         [] { return int64_t{GiftMgr::getInstance()->getGifts().front().idGift} == 101 &&
                     int64_t{GiftMgr::getInstance()->getGifts().back().idGift} == 1100; }},
        {"comments", kListRows, 1100, [](int i) { return commentRecord(Body().i16(2).i16(1).u32(1005).i16(0).i16(0), 1 + i); },
         5051, [] { return static_cast<size_t>(CommentMgr::getInstance()->getCount()); },
         [] { return int64_t{CommentMgr::getInstance()->queryInfo(0).idComment} == 1100 &&
                     int64_t{CommentMgr::getInstance()->queryInfo(kListRows - 1).idComment} == 101; }},
        {"strategy posts", kListRows, 1100, [](int) { return Body().i16(2).i16(1).i16(0).i16(0).zeros(60).text("new", 192); },
         5300, [] { return static_cast<size_t>(BbsMgr::getInstance()->getBbsCount()); }, [] { return true; }},
        {"feedback questions", kListRows, 1100, [](int i) { return ticklingRecord(Body().i16(3).i16(0).i16(0).i16(1), 1 + i); },
         5052, [] { return static_cast<size_t>(TicklingMgr::getInstance()->getCount()); },
         [] { return int64_t{TicklingMgr::getInstance()->queryInfo(0).idTickling} == 1100; }},
        {"barrages", BarrageMgr::kMaxBarrage, 100, [](int) { return barrageRecord(Body().i16(2).i16(0).i16(0).i16(1)); },
         5120,
         [] {
             // The manager hands its barrages out through a vector argument, so the count is taken
             // from this local copy.
             std::vector<ST_BARRAGE_INFO> vecHeld;
             BarrageMgr::getInstance()->getAllBarrage(vecHeld);
             return vecHeld.size();
         },
         [] { return true; }},
        {"notices", kListRows, 1100, [](int) { return Body().text("server restarts soon", 508).i32(0); }, 5018,
         [] { return SceneMain::getRegistered()->getLayerMain()->getNoticeCount(); }, [] { return true; }},
        {"challenge logs", kListRows, 1100, [](int i) { return logRecord(Body().i16(2).i16(0).i16(0).i16(0), 1 + i); }, 5118,
         [] { return ChallengeMgr::getInstance()->getChallengeLog().size(); },
         [] { return ChallengeMgr::getInstance()->getChallengeLog().count(1100) == 1 &&
                     ChallengeMgr::getInstance()->getChallengeLog().count(1) == 0; }},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.list);
        // Lines from the previous case and from the scene's start are dropped, so the count below
        // belongs to this flood alone.
        logs().clear();
        for (int i = 0; i < c.nMessages; ++i) apply(c.usType, c.message(i));
        EXPECT_EQ(c.held(), c.nBound);
        EXPECT_TRUE(c.newestKept()) << "the oldest rows go first";
        // Exactly one line is expected however many rows were dropped: 40 friends over the bound
        // must log as often as 100 gifts.
        EXPECT_EQ(logs().count(overLine(c.list)), 1u);
    }
}

TEST_F(ListBoundTest, ABattleStartWithEndlessRoundsAndNoEndKeepsTheNewestRounds) {
    const gs::RecordedBattle recorded = gs::recordedDungeonBattle(100001, true);
    // The start frame goes first so that the rounds that follow belong to a battle in progress.
    battle_frames::applyFrame(gs::kTypeBattleInfo, gs::battleInfoBody(recorded));
    const std::vector<std::vector<uint8_t>> vecRounds = gs::battleRoundBodies(recorded);
    // front() on an empty vector is undefined, so the test stops here if the recording has no
    // rounds.
    ASSERT_FALSE(vecRounds.empty());
    // The same round is sent 50000 times with no closing record, so 49000 of them lie beyond the
    // bound of 1000.
    for (int i = 0; i < 50000; ++i) battle_frames::applyFrame(gs::kTypeBattleResult, vecRounds.front());
    BattleDataMgr* pBattle = BattleDataMgr::getInstance();
    EXPECT_EQ(pBattle->getRoundCount(), kListRows);
    EXPECT_EQ(logs().count(overLine("battle rounds")), 1u);

    // The closing record still plays what is held.
    battle_frames::applyFrame(gs::kTypeBattleResult, gs::battleEndBody(recorded));
    // A round must still come out after the trimming, which shows that dropping rounds does not
    // stop the battle from being played.
    BATTLE_ROUND_INFO stRound{};
    EXPECT_TRUE(pBattle->popRoundResult(stRound));
}

TEST_F(ListBoundTest, TheLadderLogShowsNoMoreThanTheBoundOfRows) {
    // Each answer adds six rows after those shown.
    Body history;
    // The count of six is followed by six zeroed rows of 168 bytes each; the two sizes must agree
    // for the answer to hold its rows.
    history.i16(1).i16(0).i8(0).i8(0).i16(6).zeros(6 * 168);
    // The 200 answers bring 1200 rows. After 166 of them 996 rows are shown, and the 167th makes
    // 1002, the first overflow.
    for (int i = 0; i < 200; ++i) apply(5303, history);
    auto* pLog = SceneMain::findOpenLayer<LayerLadderLog>("LayerLadderLog");
    ASSERT_NE(pLog, nullptr);
    EXPECT_EQ(pLog->getRows().size(), kListRows);
    auto* pList = dynamic_cast<engine::ui::ListView*>(UIHelper::seekNodeByName(pLog, "ListViewLog"));
    ASSERT_NE(pList, nullptr);
    // The widget's items are counted apart from the layer's rows, because trimming only one of the
    // two would leave them out of step.
    EXPECT_EQ(pList->getItems().size(), kListRows);
    EXPECT_EQ(logs().count(overLine("ladder logs")), 1u);
}

TEST_F(ListBoundTest, AListBackWithinItsBoundLogsItsNextOverflowAgain) {
    std::vector<int> vecRows;
    for (int i = 0; i < 5; ++i) {
        vecRows.push_back(i);
        // Trimming runs after every push. The pushes of 0, 1 and 2 fit; 3 makes four rows, drops 0
        // and logs; 4 drops 1 without a second line, because the list has not been seen within its
        // bound in between.
        list_bound::trimOldest(vecRows, 3, "test rows");
    }
    EXPECT_EQ(vecRows, (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(logs().count(overLine("test rows")), 1u);
    // The emptied list passes through one, two and three rows again under the same name, which is
    // what lets the next overflow log anew.
    vecRows.clear();
    for (int i = 0; i < 5; ++i) {
        vecRows.push_back(i);
        // With BACK the oldest row is taken to be at the end, so the 3 and the 4 are removed right
        // after being pushed and 0, 1, 2 stay.
        list_bound::trimOldest(vecRows, 3, "test rows", list_bound::E_OLDEST::BACK);
    }
    EXPECT_EQ(vecRows, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(logs().count(overLine("test rows")), 2u);
}

}  // namespace
