// The game-mode messages applied from packed bodies: dungeons, challenges and their log, the
// world boss, the ladder and smelting; each action's effect on its state, the refusals' hints and
// log lines, list answers that come twice, and the request bodies the builders make.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Classes/Mgr/GameModeWorld.h"
#include "Mgr/ChallengeMgr.h"
#include "Mgr/InstanceMgr.h"
#include "Mgr/LadderMgr.h"
#include "Mgr/SmeltMgr.h"
#include "Mgr/WorldBossMgr.h"
#include "MsgBody.h"
#include "Network/Battle/MsgGameChallenge.h"
#include "Network/Battle/MsgGameChallengeLog.h"
#include "Network/Battle/MsgGameInstanceInfo.h"
#include "Network/Battle/MsgGameLadder.h"
#include "Network/Battle/MsgGameLadderHistory.h"
#include "Network/Battle/MsgGameWorldBoss.h"
#include "Network/Smelt/MsgGameSmelt.h"
#include "SceneMain/Challenge/LayerChallengeWorldRank.h"
#include "SceneMain/Challenge/LayerWorldBossDamage.h"
#include "SceneMain/Instance/LayerInstanceSearchingResult.h"
#include "SceneMain/Ladder/LayerLadderLog.h"
#include "SceneMain/SceneMain.h"
#include "SceneMain/Smelt/LayerSmeltView.h"
#include "Global/UIHelper.h"
#include "app/Director.h"
#include "scene/Scene.h"
#include "ui/ListView.h"
#include "ui/Text.h"

using msg_body::apply;
using msg_body::Body;
using testing_support::GameModeWorld;

namespace {

// The bytes of a request the client built.
std::vector<uint8_t> bytesOf(const CNetMsg& msg) {
    const char* p = msg.GetBufferData();
    // The bytes are copied, so the same message object can be built again for the next check.
    return std::vector<uint8_t>(p, p + msg.GetSize());
}
// Reads a value at a byte offset. memcpy is used because fields may lie at unaligned offsets, such
// as an int64 at 4. A read past the end gives 0, so a comparison with 0 means something only
// together with a size check.
template <class T>
T at(const std::vector<uint8_t>& bytes, size_t nOffset) {
    T v{};
    if (nOffset + sizeof(T) <= bytes.size()) memcpy(&v, bytes.data() + nOffset, sizeof(T));
    return v;
}

// Packs the 36-byte instance answer: the id is at offset 4, the fight time left at 8 and the
// searching count at 24.
Body instanceInfoBody(int16_t sAction, int16_t sResult, uint32_t idInstance, int32_t nFightLeft, int32_t nCount) {
    Body b;
    b.i16(sAction).i16(sResult).u32(idInstance).i32(nFightLeft).i32(1).u32(0).i32(300).i32(nCount).u32(0).i32(4);
    return b;
}

// Appends one 56-byte player record. It works on the caller's body and returns it for chaining, so
// that body must outlive the chain.
Body& challenger(Body& b, uint32_t id, int32_t nRank) {
    return b.u32(id).u32(1001).text("Ash", 32).i64(0x123456789LL).i32(nRank).i32(0);
}

// A 24-byte head, then the records. What n1 to n3 mean depends on the action: for 1 they are
// refresh time, fights left and wins; for 4, rank and fight time; for 5, n1 is the fight time.
Body challengeList(int16_t sAction, int16_t sResult, int32_t n1, int32_t n2, int32_t n3, int nRecords) {
    Body b;
    b.i16(sAction).i16(sResult).i32(0).i32(n1).i32(n2).i32(n3).i32(nRecords);
    for (int i = 0; i < nRecords; ++i) challenger(b, 100 + static_cast<uint32_t>(i), 10 + i);
    return b;
}

// Appends one 132-byte log entry with two fighters, of which the second is read back as the
// challenger. The replay id is the entry's id plus 100, so id 9 gives 109.
Body& logRecord(Body& b, int64_t i64Id, int16_t sViewed) {
    b.i64(i64Id).i32(1).zeros(4).u32(1001).text("Ash", 32).i64(10).zeros(4).u32(2001).text("Birch", 32).i64(20);
    return b.i32(5).i32(3).u32(1000).i16(sViewed).i16(1).i64(i64Id + 100);
}

// The head takes 44 bytes: status at offset 4, end time at 12, group at 16, unseen history at 28
// and the record count at 40. Records of 136 bytes follow, with user ids counting up from 500.
Body ladderHead(int16_t sAction, int16_t sResult, int32_t nGroup, int nRecords) {
    Body b;
    b.i16(sAction).i16(sResult).i32(1).i32(100).i32(200).i32(nGroup).i32(1100).i32(30).i32(4).u32(0).zeros(4);
    b.i32(nRecords);
    for (int i = 0; i < nRecords; ++i) {
        // The sixth number of the run after the scores is the record's flag, set just for action
        // 6, the reveal.
        b.u32(500 + static_cast<uint32_t>(i)).u32(1001).i32(3000).text("Ash", 32).i32(nGroup).i32(1200);
        b.i32(1).i32(2).i32(3).i32(4).i32(5).i32(sAction == 6 ? 1 : 0).zeros(4).i32(i + 1).i16(0).zeros(50);
    }
    return b;
}

// The six numbers are the same for each action, so a test sees from the stored values which fields
// an action reads. The body is 28 bytes long.
Body smelt(int16_t sAction, int16_t sResult) {
    Body b;
    b.i16(sAction).i16(sResult).u32(1000).u32(2500).u32(2).u32(5).u32(3).u32(4);
    return b;
}

// Adds short names for the four managers and a helper that opens a layer through its create().
class GameModeMsgTest : public GameModeWorld {
protected:
    static InstanceMgr* instances() { return InstanceMgr::getInstance(); }
    static ChallengeMgr* challenge() { return ChallengeMgr::getInstance(); }
    static LadderMgr* ladder() { return LadderMgr::getInstance(); }
    static SmeltMgr* smeltMgr() { return SmeltMgr::getInstance(); }
    template <class T>
    static T* openOnScene(SceneMain* pScene) {
        T* pLayer = T::create();
        pScene->addChild(pLayer);
        return pLayer;
    }
};

TEST_F(GameModeMsgTest, TheInstanceListTwiceKeepsOneOfEach) {
    Body b;
    // Each record is 8 bytes: the id, a searching flag and a passed flag. So 10011 is passed and
    // 10012 is being searched, which also makes it the current one.
    b.i32(2).u32(10011).i16(0).i16(1).u32(10012).i16(1).i16(0);
    apply(5114, b);
    apply(5114, b);
    EXPECT_TRUE(instances()->isPass(10011));
    EXPECT_TRUE(instances()->isSearching(10012));
    EXPECT_EQ(instances()->getCurInstanceID(), 10012u);
    EXPECT_TRUE(instances()->checkSearching(10012));

    // A count the body cannot hold reads only the records that are there.
    Body cut;
    // The count says 50, but the 8 bytes after it hold one record.
    cut.i32(50).u32(10013).i16(0).i16(1);
    apply(5114, cut);
    EXPECT_TRUE(instances()->isPass(10013));
}

TEST_F(GameModeMsgTest, InstanceInfoActionsAsATable) {
    struct Case {
        int16_t sAction, sResult;
        bool bStored;
        const char* pszHint;
    };
    // Whether a refusal is stored depends on the action: 2 with result 1 still updates the state,
    // while 3 and 4 with a refusal leave it alone. Action 5 gives just a hint, and 9 does nothing.
    const Case kCases[] = {
        {1, 0, true, nullptr},  {2, 0, true, nullptr},  {2, 1, true, nullptr},
        {3, 0, true, nullptr},  {3, 1, false, nullptr}, {4, 0, true, nullptr},
        {4, 2, false, nullptr}, {5, 0, false, "Exploration slot bought."},
        {5, 1, false, "The operation failed."},         {9, 0, false, nullptr},
    };
    runMainScene();
    for (const Case& c : kCases) {
        // After clearing, the current instance reads 10011 and the searching count 0; these are
        // the values expected when an answer is not stored.
        instances()->clearData();
        // Hints pile up over the cases, so each case counts from the number present before its own
        // answer.
        const size_t nHints = hints().size();
        apply(5115, instanceInfoBody(c.sAction, c.sResult, 10012, 45, 3));
        EXPECT_EQ(instances()->getCurInstanceID(), c.bStored ? 10012u : 10011u) << c.sAction << "/" << c.sResult;
        EXPECT_EQ(instances()->getSearchingCount(), c.bStored ? 3 : 0) << c.sAction << "/" << c.sResult;
        if (c.bStored) {
            EXPECT_EQ(instances()->getFightLeftTime(), 45);
        }
        EXPECT_EQ(hints().size(), nHints + (c.pszHint ? 1 : 0)) << c.sAction << "/" << c.sResult;
        if (c.pszHint) {
            EXPECT_EQ(hints().back(), c.pszHint);
        }
    }
    EXPECT_EQ(instances()->getCommentCount(), 0);

    CMsgGameInstanceInfo msg;
    ASSERT_TRUE(msg.CreateMsg(EMSGINSTANCEA_SEARCHING, EMSGINSTANCER_SUC, 10013));
    const std::vector<uint8_t> bytes = bytesOf(msg);
    EXPECT_EQ(msg.GetType(), 5115);
    ASSERT_EQ(bytes.size(), 36u);
    // The request has the same 36-byte layout as the answer: action first, id at offset 4.
    EXPECT_EQ(at<int16_t>(bytes, 0), 3);
    EXPECT_EQ(at<uint32_t>(bytes, 4), 10013u);
}

TEST_F(GameModeMsgTest, ExplorationAwardsReachTheOpenResultScreen) {
    SceneMain* pScene = runMainScene();
    auto* pResult = openOnScene<LayerInstanceSearchingResult>(pScene);
    Body b;
    // The head is four 32-bit values, the last being the reward count. Each reward is a 32-bit
    // type and a 64-bit amount, 12 bytes.
    b.i32(1).i32(0).i32(0).i32(2).u32(501).i64(120).u32(10001).i64(1);
    apply(5116, b);
    // The rewards, then empty slots up to the cap of 10.
    std::vector<int> vecWant = {501, 10001};
    vecWant.resize(10, 0);
    EXPECT_EQ(pResult->getSlotTypes(), vecWant);

    Body empty;
    empty.i32(1).i32(0).i32(0).i32(0);
    // An empty reward list is rejected before it reaches the screen, so the slots keep the earlier
    // rewards.
    apply(5116, empty);
    EXPECT_TRUE(logs().contains("CHECKF(vecInfo.size() > 0)"));
    EXPECT_EQ(pResult->getSlotTypes(), vecWant);
}

TEST_F(GameModeMsgTest, ChallengeListsReplaceWhatCameBefore) {
    // The same answer is applied twice, since appending would give six entries instead of three.
    apply(5113, challengeList(1, 0, 1000, 5, 2, 3));
    apply(5113, challengeList(1, 0, 1000, 5, 2, 3));
    ASSERT_EQ(challenge()->getChallengeList().size(), 3u);
    // The unary plus makes a copy of the member, so EXPECT_EQ does not bind a reference to the
    // struct's field.
    EXPECT_EQ(+challenge()->getChallengeList()[0].i64Score, 0x123456789LL);
    EXPECT_EQ(challenge()->getChallengeRefreshTime(), 1000);
    EXPECT_EQ(challenge()->getChallengeLeftCount(), 5);
    EXPECT_EQ(challenge()->getChallengeWinCount(), 2);

    // A refusal costs no fight. The accepted answer below takes one from the stored 5; its own
    // count fields are zero and are not copied.
    apply(5113, challengeList(2, 1, 0, 0, 0, 0));  // refused fight
    EXPECT_EQ(challenge()->getChallengeLeftCount(), 5);
    apply(5113, challengeList(2, 0, 0, 0, 0, 0));
    EXPECT_EQ(challenge()->getChallengeLeftCount(), 4);

    apply(5113, challengeList(4, 0, 150, 777, 0, 2));
    apply(5113, challengeList(4, 0, 150, 777, 0, 2));
    EXPECT_EQ(challenge()->getWorldList().size(), 2u);
    EXPECT_EQ(challenge()->getWorldRank(), 150);
    EXPECT_EQ(challenge()->getWorldFightTime(), 777);
    // Action 5 brings the next fight time in the first number, where action 4 has the rank.
    apply(5113, challengeList(5, 0, 888, 0, 0, 0));
    EXPECT_EQ(challenge()->getWorldFightTime(), 888);

    // The steps above need no scene. From here on one must run, because action 3 shows its ranking
    // on a layer that the test does not open itself.
    SceneMain* pScene = runMainScene();
    (void)pScene;
    apply(5113, challengeList(3, 0, 0, 0, 0, 4));
    // The repeated ranking must leave four rows, not eight.
    apply(5113, challengeList(3, 0, 0, 0, 0, 4));
    auto* pRank = SceneMain::findOpenLayer<LayerChallengeWorldRank>("LayerChallengeWorldRank");
    ASSERT_NE(pRank, nullptr);
    EXPECT_EQ(pRank->getRows().size(), 4u);

    CMsgGameChallenge msg;
    ASSERT_TRUE(msg.CreateMsg(EMCHALLENGEA_FIGHT_WORLD, EMCHALLENGER_SUC, 200101));
    const std::vector<uint8_t> bytes = bytesOf(msg);
    // A request is the bare 24-byte head without records, hence the zero count at offset 20.
    ASSERT_EQ(bytes.size(), 24u);
    EXPECT_EQ(at<int16_t>(bytes, 0), 5);
    EXPECT_EQ(at<int32_t>(bytes, 4), 200101);
    EXPECT_EQ(at<int32_t>(bytes, 20), 0);
}

TEST_F(GameModeMsgTest, TheChallengeLogStartsAfreshOnlyWithItsFlag) {
    Body first;
    // The four shorts are action, the flag to start afresh, a zero and the record count.
    first.i16(1).i16(1).i16(0).i16(2);
    logRecord(logRecord(first, 1, 0), 2, 1);
    apply(5118, first);
    apply(5118, first);
    EXPECT_EQ(challenge()->getChallengeLog().size(), 2u);
    Body more;
    more.i16(1).i16(0).i16(0).i16(1);
    logRecord(more, 3, 0);
    // Without the flag the entry joins the two already there, which gives three.
    apply(5118, more);
    EXPECT_EQ(challenge()->getChallengeLog().size(), 3u);
    // With the flag the log is emptied first, so entry 3 goes and entries 1 and 2 remain.
    apply(5118, first);
    EXPECT_EQ(challenge()->getChallengeLog().size(), 2u);
    Body added;
    added.i16(2).i16(0).i16(0).i16(0);  // one new entry, whatever the count says
    logRecord(added, 9, 0);
    apply(5118, added);
    // Fatal, because the at(9) calls below would throw if the entry were absent.
    ASSERT_EQ(challenge()->getChallengeLog().count(9), 1u);
    EXPECT_EQ(+challenge()->getChallengeLog().at(9).i64ReplayID, 109);
    EXPECT_EQ(+challenge()->getChallengeLog().at(9).nTime, 1000u);
    EXPECT_EQ(std::string(challenge()->getChallengeLog().at(9).szChallengerName), "Birch");

    CMsgGameChallengeLog msg;
    ASSERT_TRUE(msg.CreateMsg(EMCLA_VIEW_WORLD_LOG));
    EXPECT_EQ(bytesOf(msg).size(), 8u);
    EXPECT_EQ(at<int16_t>(bytesOf(msg), 0), 3);
}

TEST_F(GameModeMsgTest, WorldBossAnswers) {
    // The boss answer: rank at 4, damage as the int64 at 8, the boss from 16.
    Body boss;
    // Damage 0x100000002 has bits in both halves, so a 32-bit read would give 2. The score read
    // back is the later 64-bit value, 100, and not the 5000 before it.
    boss.i16(1).i16(0).i32(7).i64(0x100000002LL).u32(900001).text("Ember", 32).u32(3001).i64(5000).i64(100);
    // Pads to 196 bytes, the size of the whole message, which the request below has as well.
    boss.zeros(196 - boss.size());
    apply(5123, boss);
    EXPECT_EQ(WorldBossMgr::getInstance()->getRank(), 7);
    EXPECT_EQ(WorldBossMgr::getInstance()->getDamage(), 0x100000002LL);
    EXPECT_EQ(+WorldBossMgr::getInstance()->getBossInfo().idUser, 900001u);
    EXPECT_EQ(+WorldBossMgr::getInstance()->getBossInfo().i64Score, 100);

    // Without a main scene an accepted fight is logged where it would refresh the boss view;
    // the hints go to the running scene.
    engine::Director::getInstance()->runWithScene(engine::Scene::create());
    stepFrames(1);
    struct Case {
        int16_t sResult;
        bool bFight;
        const char* pszHint;
    };
    // Results 0 and 3 both go on to the boss view, and 3 also shows a hint. Result 2 shows a hint
    // alone, and 4 does neither.
    const Case kCases[] = {{0, true, nullptr}, {2, false, "The boss is not available."},
                           {3, true, "The boss has been defeated."}, {4, false, nullptr}};
    for (const Case& c : kCases) {
        logs().clear();
        const std::vector<std::string> vecBefore = hints();
        Body fight;
        fight.i16(3).i16(c.sResult).zeros(192);
        apply(5123, fight);
        // With no main scene registered, the failed check in the log is the trace that the handler
        // tried to reach the view.
        EXPECT_EQ(logs().contains("CHECKF(SceneMain::getRegistered())"), c.bFight) << c.sResult;
        EXPECT_EQ(hints().size(), vecBefore.size() + (c.pszHint ? 1 : 0)) << c.sResult;
        if (c.pszHint) {
            EXPECT_EQ(hints().back(), c.pszHint);
        }
    }

    SceneMain* pScene = runMainScene();
    auto* pDamage = openOnScene<LayerWorldBossDamage>(pScene);
    Body damage;
    damage.i16(4).i16(0).i32(2);
    // A damage record is 68 bytes: two 32-bit values, a 40-byte name, the 64-bit damage, 8 zeros
    // and the index.
    for (int i = 0; i < 2; ++i) damage.u32(1).u32(2).text("Ash", 40).i64(123456789012LL).zeros(8).i32(i);
    ASSERT_NE(pDamage, nullptr);
    apply(5123, damage);
    apply(5123, damage);
    // The answer's second record is a row (a repeated answer replaces it); the own line shows the first.
    auto* pList = dynamic_cast<engine::ui::ListView*>(UIHelper::seekNodeByName(pDamage, "ListViewRank"));
    ASSERT_NE(pList, nullptr);
    EXPECT_EQ(pList->getItems().size(), 1u);
    // The text is searched for inside LayoutSelfInfo, so that a node with the same name elsewhere
    // on the layer cannot be taken for it.
    auto* pOwn = dynamic_cast<engine::ui::Text*>(UIHelper::seekNodeByName(UIHelper::seekNodeByName(pDamage, "LayoutSelfInfo"), "TextDamage"));
    ASSERT_NE(pOwn, nullptr);
    EXPECT_EQ(pOwn->getString(), "Damage 123,456,789,012");

    CMsgGameWorldBoss msg;
    ASSERT_TRUE(msg.CreateFightMsg(900001));
    const std::vector<uint8_t> bytes = bytesOf(msg);
    ASSERT_EQ(bytes.size(), 196u);
    EXPECT_EQ(at<int16_t>(bytes, 0), 3);
    // The boss's id sits at offset 16, the same place as in the answer.
    EXPECT_EQ(at<uint32_t>(bytes, 16), 900001u);
}

TEST_F(GameModeMsgTest, LadderAnswersAsATable) {
    runMainScene();
    // Group 2 with users 500 to 502. Sent twice, the map still holds three, because the same users
    // replace themselves.
    apply(5302, ladderHead(2, 0, 2, 3));
    apply(5302, ladderHead(2, 0, 2, 3));
    EXPECT_EQ(ladder()->getEnemyMap().size(), 3u);
    EXPECT_EQ(ladder()->getLadderStatus(), LADDER_STATUS_OPEN);
    EXPECT_EQ(ladder()->getEndUtc(), 200);
    EXPECT_EQ(ladder()->getUnlookHistory(), 4);

    // Refusals show their text and change no ladder data.
    struct Case {
        int16_t sResult;
        const char* pszHint;
    };
    // The refused bodies carry group 3 and one record, so storing either would show in the checks
    // below.
    for (const Case& c : {Case{2, "No opponents now."}, Case{3, "The opponent list is not ready."}}) {
        apply(5302, ladderHead(2, c.sResult, 3, 1));
        EXPECT_EQ(hints().back(), c.pszHint);
        EXPECT_EQ(ladder()->getEnemyMap().size(), 3u);
        EXPECT_EQ(ladder()->getLadderGroup(), 2);
    }

    // The reveal carries a single record, for user 500, with its flag set to 1; the lookup copies
    // the stored entry into stInfo.
    apply(5302, ladderHead(6, 0, 2, 1));  // a reveal of user 500
    ST_LADDER_FIGHTER_INFO stInfo{};
    ASSERT_TRUE(ladder()->getEnemyInfo(500, stInfo));
    EXPECT_EQ(+stInfo.nFlag, 1);
    // Unlike the other answers here, a group change also opens a layer to announce it.
    apply(5302, ladderHead(5, 0, 3, 0));  // the group changed
    EXPECT_EQ(ladder()->getLadderGroup(), 3);
    EXPECT_NE(SceneMain::findOpenLayer<engine::Node>("LayerLadderUpdateGroup"), nullptr);
    // Both this body and the next carry group 1, while the stored group must stay 3.
    apply(5302, ladderHead(1, 1, 1, 0));  // refused: nothing
    EXPECT_EQ(ladder()->getLadderGroup(), 3);
    apply(5302, ladderHead(9, 0, 1, 0));  // unknown action: nothing
    EXPECT_EQ(ladder()->getLadderGroup(), 3);

    Body history;
    // An 8-byte head with the count in its last short, then two blank records of 168 bytes each.
    history.i16(1).i16(0).i8(0).i8(0).i16(2).zeros(2 * 168);
    apply(5303, history);
    apply(5303, history);
    ASSERT_NE(SceneMain::findOpenLayer<LayerLadderLog>("LayerLadderLog"), nullptr);
    // The log comes in several answers: each adds its rows after those shown.
    EXPECT_EQ(SceneMain::findOpenLayer<LayerLadderLog>("LayerLadderLog")->getRows().size(), 4u);

    CMsgGameLadder msg;
    ASSERT_TRUE(msg.CreateMsg(MSG_LADDER_ACTION_QueryToplist, 3));
    EXPECT_EQ(bytesOf(msg).size(), 44u);
    EXPECT_EQ(at<int32_t>(bytesOf(msg), 16), 3);
    // The same object is built again: offset 16 must be back at 0 instead of keeping the 3 from
    // the previous request, and the user's id goes to offset 32.
    ASSERT_TRUE(msg.CreateMsg(MSG_LADDER_ACTION_EnemyShow, 500));
    EXPECT_EQ(at<int32_t>(bytesOf(msg), 16), 0);
    EXPECT_EQ(at<uint32_t>(bytesOf(msg), 32), 500u);
    CMsgGameLadderHistory history_msg;
    ASSERT_TRUE(history_msg.CreateBaseMsg(MSG_LADDER_HISTORY_ACTION_Query));
    EXPECT_EQ(bytesOf(history_msg).size(), 8u);
}

TEST_F(GameModeMsgTest, FurnaceAnswersAsATable) {
    SceneMain* pScene = runMainScene();
    // The furnace view has to be open, since the table also checks which of its tabs an answer
    // selects.
    ASSERT_TRUE(pScene->loadMainView("LayoutSmelt", false));
    auto* pView = SceneMain::findOpenLayer<LayerSmeltView>("LayerSmeltView");
    ASSERT_NE(pView, nullptr);

    struct Case {
        int16_t sAction, sResult;
        uint32_t unBegin, unTemp, unMonsterLev, unNewTemp;
        int nShowType;  // after the tab was set to 5
        const char* pszLog;
    };
    // Each body holds the same numbers, so the columns show what an action takes: 1 stores begin
    // time, temperature and monster level; 2 leaves the level at 0; 6 reads the first number,
    // 1000, as the new temperature.
    const Case kCases[] = {
        {1, 0, 1000, 2, 3, 0, 5, nullptr},
        {2, 0, 1000, 2, 0, 0, 1, nullptr},
        {2, 1, 0, 0, 0, 0, 5, nullptr},  // refused: not even the tab changes
        {3, 0, 0, 0, 0, 0, 5, nullptr},
        {6, 0, 0, 0, 0, 1000, 5, nullptr},
        {4, 0, 0, 0, 0, 0, 5, nullptr},  // a fight's answer: the battle comes in its own messages
        {9, 0, 0, 0, 0, 0, 5, "CMsgGameSmelt::Process error action[9]"},
    };
    for (const Case& c : kCases) {
        // Clearing sets the values back to 0, so a number that is not 0 comes from this case's
        // answer.
        smeltMgr()->clearData();
        // No action in the table selects tab 5, so finding it afterwards means the answer left the
        // tab alone.
        pView->setShowType(5);
        logs().clear();
        apply(5008, smelt(c.sAction, c.sResult));
        EXPECT_EQ(smeltMgr()->getSmeltBeginTime(), c.unBegin) << c.sAction;
        EXPECT_EQ(smeltMgr()->getSmeltTemp(), c.unTemp) << c.sAction;
        EXPECT_EQ(smeltMgr()->getMonsterLev(), c.unMonsterLev) << c.sAction;
        EXPECT_EQ(smeltMgr()->getSmeltNewTemp(), c.unNewTemp) << c.sAction;
        EXPECT_EQ(pView->getShowType(), c.nShowType) << c.sAction;
        if (c.pszLog) {
            EXPECT_TRUE(logs().contains(c.pszLog));
        }
    }

    CMsgGameSmelt msg;
    ASSERT_TRUE(msg.CreateBattle(0x1122334455LL));
    EXPECT_EQ(bytesOf(msg).size(), 28u);
    // The 64-bit id starts at offset 4, directly after action and result, with no padding to align
    // it.
    EXPECT_EQ(at<int64_t>(bytesOf(msg), 4), 0x1122334455LL);
    // The first argument goes to offset 12, where the answer carries its temperature, and the
    // second to 16.
    ASSERT_TRUE(msg.CreateSmeltBegin(3, 10));
    EXPECT_EQ(at<int16_t>(bytesOf(msg), 0), 2);
    EXPECT_EQ(at<uint32_t>(bytesOf(msg), 12), 3u);
    EXPECT_EQ(at<uint32_t>(bytesOf(msg), 16), 10u);
    ASSERT_TRUE(msg.CreateReset(2));
    EXPECT_EQ(at<int16_t>(bytesOf(msg), 0), 7);
    EXPECT_EQ(at<uint32_t>(bytesOf(msg), 4), 2u);
}

TEST_F(GameModeMsgTest, MonstersAndBossKills) {
    // Builds a monster answer whose count is taken from the ids, so the two cannot disagree. A
    // record is 28 bytes, and 4000000000 in it is too large for a signed 32-bit value.
    auto monsters = [](int16_t sAction, std::vector<int64_t> vecId) {
        Body b;
        b.i16(sAction).i16(static_cast<int16_t>(vecId.size()));
        for (int64_t id : vecId) b.i64(id).u32(211001).u32(4000000000u).u32(0).i32(1).i32(900);
        return b;
    };
    apply(5009, monsters(1, {1, 2}));
    apply(5009, monsters(1, {1, 2}));
    // Action 4 adds to the list where action 1 was sent twice without doubling it: monsters 1 and
    // 2 plus 3 make three.
    apply(5009, monsters(4, {3}));
    EXPECT_EQ(smeltMgr()->getAliveMonsterCount(), 3);
    EXPECT_EQ(+smeltMgr()->getMonsterInfoByID(3).nBasePower, 900);
    // Action 3 removes by id. Monster 1 goes and the unknown 7 is ignored, so the count drops by
    // one.
    apply(5009, monsters(3, {1, 7}));
    EXPECT_EQ(smeltMgr()->getAliveMonsterCount(), 2);
    apply(5009, monsters(5, {2}));
    EXPECT_TRUE(logs().contains("CMsgGameSmeltMonster::Process error action[5]"));
    EXPECT_EQ(smeltMgr()->getAliveMonsterCount(), 2);

    Body kills;
    // Each kill is 64 bytes: the boss type, 12 zeros and a 48-byte name. Entries are looked up by
    // boss type.
    kills.i16(1).i16(2).u32(211001).zeros(12).text("Rover", 48).u32(211002).zeros(12).text("Wren", 48);
    apply(5020, kills);
    apply(5020, kills);
    EXPECT_EQ(std::string(smeltMgr()->getBossKillInfo(211002).szName), "Wren");
    Body kill;
    // Action 2 carries one kill although its count is 0, and it replaces the name stored for boss
    // 211001.
    kill.i16(2).i16(0).u32(211001).zeros(12).text("Kestrel", 48);
    apply(5020, kill);
    EXPECT_EQ(std::string(smeltMgr()->getBossKillInfo(211001).szName), "Kestrel");
    // A boss type with no kill gives back an entry of type 0, so callers can tell it from a real
    // one.
    EXPECT_EQ(+smeltMgr()->getBossKillInfo(5).unBossType, 0u);
}

}  // namespace
