// Battles over the real scenes beside the scripted game server: a second battle that arrives
// while one is on screen waits until that one is left, and each battle played sends its one
// completion; the player always comes back to the scene they came from.
#include <string>

#include "Classes/Mgr/BattleFrames.h"
#include "Classes/SceneMain/ScreenWorld.h"
#include "Global/UIHelper.h"
#include "Mgr/BattleDataMgr.h"
#include "Mgr/LogicDataMgr.h"
#include "Network/Common/MsgGameDebug.h"
#include "Network/NetMsg.h"
#include "Root.h"
#include "SceneBattle/SceneBattle.h"
#include "app/Director.h"
#include "gameserver/DefaultScript.h"
#include "gameserver/RecordedBattle.h"
#include "support/Harness.h"

namespace gs = gameserver;
using battle_frames::applyFrame;

namespace {

// The same id is the attacker of the recorded battles and, through SetUp, attribute 101, so the
// role on the link matches the one who fights.
constexpr uint32_t kRole = 100001;
constexpr int kActionBattleComplete = 6;

// The tests put battles in with receive or the console, play them with playToEndAndLeave, and
// count what the client sent back with completions. Battles are told apart by the defender's name
// alone, since named changes nothing else in the record.
class BattleRoadTest : public testing_support::ScreenWorld {
protected:
    void SetUp() override {
        ScreenWorld::SetUp();
        gs::installDefaultScript(server());
        // The value is static and outlives a test, so a time left by an earlier one is cleared
        // before the first battle.
        SceneBattle::s_i64LastPumpMs = 0;
        m_pMain = openMain();
        LogicDataMgr::getInstance()->SetMemoryDataAttr(101, kRole);
    }
    static BattleDataMgr* battle() { return BattleDataMgr::getInstance(); }
    static SceneBattle* scene() { return Root::getInstance()->getSceneBattle(); }
    static std::string defenderName() { return CNetMsg::GetFixedText(battle()->getDefenderInfo().szName); }
    // Every frame of a recorded battle, as the client receives them.
    static void receive(const gs::RecordedBattle& recorded) {
        // The frames are applied directly and do not travel over the link, so their effect can be
        // checked without calling recvMsg.
        for (const gs::Step& step : gs::recordedBattleSteps(recorded)) applyFrame(step.usType, step.data);
    }
    static gs::RecordedBattle named(bool bWin, const char* pszName) {
        gs::RecordedBattle recorded = gs::recordedDungeonBattle(kRole, bWin);
        recorded.defender.strName = pszName;
        return recorded;
    }
    // Plays the battle on screen to its end screen and taps it away.
    bool playToEndAndLeave() {
        // The limit of 6000 frames turns a battle that hangs into a false result instead of an
        // endless loop. The link is read before each frame so that answers from the scripted
        // server are handled while the battle plays.
        for (int i = 0; i < 6000 && battle()->getPlayState() != E_PLAY_STATE_BATTELE_END; ++i) {
            net()->recvMsg();
            stepFrames(1);
        }
        if (battle()->getPlayState() != E_PLAY_STATE_BATTELE_END || !scene()) return false;
        advance(1500);
        engine::Node* pEnd = UIHelper::seekNodeByName(scene(), "NodeBattleShowEnd");
        if (!pEnd) return false;
        testing_support::tap(UIHelper::seekNodeByName(pEnd, "Layout"));
        // The second tap is deliberate: callers count completions afterwards, and a repeated tap
        // must not add one. It looks inside pEnd again, which relies on the first tap not freeing
        // the scene at once.
        testing_support::tap(UIHelper::seekNodeByName(pEnd, "Layout"));
        stepFrames(3);
        return true;
    }
    // The count runs from the start of the test and is not reset between battles, so after the
    // second battle the expected value is 2, not 1.
    size_t completions() { return sent(5003, kActionBattleComplete).size(); }

    SceneMain* m_pMain = nullptr;
};

TEST_F(BattleRoadTest, ABattleThatArrivesDuringAnotherWaitsAndEachSendsItsOneCompletion) {
    receive(named(true, "First"));
    stepFrames(1);
    SceneBattle* pFirst = scene();
    ASSERT_NE(pFirst, nullptr);
    advance(3000);  // into the rounds
    const int nRound = battle()->getPlayRound();
    // A round above 0 proves the first battle is past its banner, so the second one really arrives
    // in the middle of a fight.
    ASSERT_GT(nRound, 0);

    // This one is lost while the first is won, so getWin shows which of the two records a result
    // was taken from.
    receive(named(false, "Second"));
    stepFrames(2);
    EXPECT_EQ(scene(), pFirst) << "one battle scene at a time";
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), pFirst);
    EXPECT_EQ(defenderName(), "First") << "the first battle goes on with its own fighters";
    EXPECT_EQ(battle()->getWaitingBattleCount(), 1u);

    // The battle is run to its end before the leaving helper is called, because result and round
    // count must be read while the first battle is still the current one. The helper's own loop
    // then stops at once.
    for (int i = 0; i < 6000 && battle()->getPlayState() != E_PLAY_STATE_BATTELE_END; ++i) stepFrames(1);
    EXPECT_TRUE(battle()->getWin()) << "the first battle ends with its own result";
    EXPECT_EQ(battle()->getPlayRound(), static_cast<int>(named(true, "First").rounds.size()));
    ASSERT_TRUE(playToEndAndLeave());
    ASSERT_TRUE(applyUntil([&] { return completions() >= 1; }));
    EXPECT_EQ(completions(), 1u) << "one completion for the first battle";
    // The second battle plays now, whole, from its banner.
    ASSERT_NE(scene(), nullptr);
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), scene());
    EXPECT_EQ(defenderName(), "Second");
    // Round 0 shows that the waiting battle did not advance unseen behind the first one.
    EXPECT_EQ(battle()->getPlayRound(), 0);
    EXPECT_EQ(battle()->getWaitingBattleCount(), 0u);

    ASSERT_TRUE(playToEndAndLeave());
    EXPECT_FALSE(battle()->getWin());
    ASSERT_TRUE(applyUntil([&] { return completions() >= 2; }));
    // A further second gives a late duplicate time to appear; applyUntil alone would stop as soon
    // as the second completion was there.
    advance(1000);
    EXPECT_EQ(completions(), 2u) << "one completion each, never more";
    EXPECT_EQ(scene(), nullptr);
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), m_pMain) << "back where the player came from";
    EXPECT_EQ(battle()->getPlayState(), E_PLAY_STATE_IDLE);

    // A later battle is played and left as usual.
    receive(named(true, "Third"));
    stepFrames(1);
    ASSERT_NE(scene(), nullptr);
    ASSERT_TRUE(playToEndAndLeave());
    ASSERT_TRUE(applyUntil([&] { return completions() >= 3; }));
    EXPECT_EQ(completions(), 3u);
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), m_pMain);
}

TEST_F(BattleRoadTest, LeavingABattleSendsExactlyOneCompletion) {
    receive(named(true, "Only"));
    stepFrames(1);
    ASSERT_NE(scene(), nullptr);
    ASSERT_TRUE(playToEndAndLeave());  // two taps on the end screen
    ASSERT_TRUE(applyUntil([&] { return completions() >= 1; }));
    // Waiting on after the first completion is what makes "exactly one" a real check, since
    // applyUntil is content with one or more.
    advance(1000);
    stepFrames(5);
    EXPECT_EQ(completions(), 1u);
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), m_pMain);
}

TEST_F(BattleRoadTest, ABreakOfTheLinkDropsTheBattlesThatWaited) {
    receive(named(true, "First"));
    stepFrames(1);
    ASSERT_NE(scene(), nullptr);
    receive(named(true, "Second"));
    // No frame was stepped since the frames were applied, so the battle is queued while they are
    // handled and not on a later step.
    EXPECT_EQ(battle()->getWaitingBattleCount(), 1u);
    // The handler is called directly, so the test needs no broken connection. It has to end the
    // battle on screen and empty the queue; otherwise leaving would start the second battle, as it
    // does after a normal end.
    scene()->OnConnectBreak();
    stepFrames(3);
    EXPECT_EQ(scene(), nullptr) << "not resumed, and the waiting one is not started";
    EXPECT_EQ(battle()->getWaitingBattleCount(), 0u);
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), m_pMain);
}

TEST_F(BattleRoadTest, TheConsolesFightPlaysToItsEndScreenWithAllItsContent) {
    // The role on the link is 0 before a login: the recorded battle's attacker.
    LogicDataMgr::getInstance()->SetMemoryDataAttr(101, 0);
    // Only messages of the two console fights may reach the scan at the end of the test.
    logs().clear();
    for (const char* pszLine : {"fight", "fight lose"}) {
        CMsgGameDebug msg;
        ASSERT_TRUE(msg.CreateString(pszLine));
        ASSERT_TRUE(net()->sendMsg(msg));
        // The command goes over the link to the scripted server, so the scene exists only after
        // the answer has been received and applied.
        ASSERT_TRUE(applyUntil([] { return Root::getInstance()->getSceneBattle() != nullptr; })) << pszLine;
        EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), scene());
        ASSERT_TRUE(playToEndAndLeave()) << pszLine;
        // The plain command must give a win and the other a loss, so the comparison is true for
        // the first line and false for the second.
        EXPECT_EQ(battle()->getWin(), std::string(pszLine) == "fight") << pszLine;
        EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), m_pMain) << pszLine;
    }
    ASSERT_TRUE(applyUntil([&] { return completions() >= 2; }));
    EXPECT_EQ(completions(), 2u);
    for (const std::string& strLine : logs().lines()) {
        EXPECT_EQ(strLine.find("missing picture"), std::string::npos) << strLine;
        EXPECT_EQ(strLine.find("CHECKF(trackNode)"), std::string::npos) << strLine;
    }
}

// While one battle plays, a hostile server floods the waiting queue: battle starts and then
// endless rounds for the last one, never closed. Both keep the deployment's list bound.
TEST_F(BattleRoadTest, AFloodOfWaitingBattlesAndTheirRoundsKeepsTheBound) {
    receive(named(true, "First"));
    stepFrames(1);
    ASSERT_NE(scene(), nullptr);
    const gs::RecordedBattle waiting = named(false, "Flood");
    const std::vector<uint8_t> vecStart = gs::battleInfoBody(waiting);
    // With a limit of 1000, the last 100 of these 1100 starts are refused, yet the log line may
    // appear only once.
    for (int i = 0; i < 1100; ++i) applyFrame(gs::kTypeBattleInfo, vecStart);
    EXPECT_EQ(battle()->getWaitingBattleCount(), 1000u);
    EXPECT_EQ(logs().count("list waiting battles is over"), 1u);
    const std::vector<std::vector<uint8_t>> vecRounds = gs::battleRoundBodies(waiting);
    ASSERT_FALSE(vecRounds.empty());
    // No closing record was sent for the waiting battles, so the repeated round still goes to the
    // last of them. Again a single log line is expected, however many rounds are refused.
    for (int i = 0; i < 50000; ++i) applyFrame(gs::kTypeBattleResult, vecRounds.front());
    EXPECT_EQ(logs().count("list battle rounds is over"), 1u) << "the last waiting battle's rounds";
    EXPECT_EQ(defenderName(), "First") << "the battle on screen goes on";
}

}  // namespace
