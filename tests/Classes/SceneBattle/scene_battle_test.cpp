// The battle scene driven by the frame stepper: a recorded battle applied as the server sends it
// opens the scene, the banner holds the pump, every round is popped at least 200 ms apart, the
// end screen shows and a tap leaves; replays, skips, breaks and failed layers.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Classes/SceneBattle/BattleSceneWorld.h"
#include "ConstTable/ConfigNetworkMgr.h"
#include "Global/SpriteWithHue.h"
#include "Classes/Mgr/BattleFrames.h"
#include "Mgr/BattleDataMgr.h"
#include "Network/NetMsg.h"
#include "Root.h"
#include "SceneBattle/LayerBattle.h"
#include "SceneBattle/NodeBattleShowEnd.h"
#include "SceneBattle/NodeBattleShowHp.h"
#include "SceneBattle/SceneBattle.h"
#include "app/Director.h"
#include "audio/AudioEngine.h"
#include "input/EventDispatcher.h"
#include "sdk/FakeSdk.h"
#include "Audio/Audio.h"
#include "ConstTable/ConstTableDef.h"
#include "ConstTable/ConstTableMgr.h"
#include "Mgr/GuideOpenMgr.h"
#include "Mgr/MoneyMgr.h"
#include "scene/ResourcePath.h"
#include "files/FileUtils.h"
#include "gameserver/BattleRules.h"
#include "gameserver/RecordedBattle.h"
#include "Global/UIHelper.h"
#include "Mgr/LogicDataMgr.h"
#include "SceneMain/SceneMain.h"
#include "ui/LoadingBar.h"
#include "ui/Text.h"

using namespace engine;
namespace gs = gameserver;
using battle_frames::applyFrame;
using battle_frames::hpOf;

namespace {

constexpr uint32_t kRole = 100001;

class SceneBattleTest : public testing_support::BattleSceneWorld {};

// Follows one battle through its whole life: BEGIN while the banner shows, the rounds, the end
// screen, and IDLE once the player is back in the main scene.
TEST_F(SceneBattleTest, ARecordedBattlePlaysFromItsBannerToTheEndScreenAndATapLeavesOnce) {
    const gs::RecordedBattle recorded = gs::recordedDungeonBattle(kRole, true);
    play(recorded);
    ASSERT_NE(scene(), nullptr);
    EXPECT_EQ(Director::getInstance()->getRunningScene(), scene());
    ASSERT_NE(layer(), nullptr);
    // Frames are applied and the scene is opened by play, but no round may be popped in this
    // state.
    EXPECT_EQ(battle()->getPlayState(), E_PLAY_STATE_BEGIN) << "the banner holds the pump";
    EXPECT_EQ(battle()->getPlayRound(), 0);
    // The dungeon state starts at a new player's first dungeon: its field is drawn.
    EXPECT_NE(layer()->getChildByName("SpriteWithHueBattleBackground"), nullptr);
    EXPECT_EQ(lifeText("LayoutAttackerData"), "5,000");
    EXPECT_NE(UIHelper::seekNodeByName(layer()->getCsbWidget(), "spineFighter_1"), nullptr);
    // This stops 0.1 s before the banner ends, the latest moment at which round 0 can be expected
    // without depending on single frames.
    advance(1900);
    EXPECT_EQ(battle()->getPlayRound(), 0) << "nothing during the 2 s banner";

    const std::vector<int64_t> vecPop = runUntilState(E_PLAY_STATE_BATTELE_END);
    // One pop time for each recorded round; a round skipped or popped twice would change the size.
    ASSERT_EQ(vecPop.size(), recorded.rounds.size());
    // Starts at 1 because each time is compared with the one before it. The times are in
    // milliseconds.
    for (size_t i = 1; i < vecPop.size(); ++i) EXPECT_GE(vecPop[i] - vecPop[i - 1], 200) << i;
    EXPECT_EQ(hpOf(E_PLAY_FACTION_DEF), 0);
    EXPECT_EQ(hpOf(E_PLAY_FACTION_ATK), 3900);
    EXPECT_EQ(lifeText("LayoutDefenderData"), "0");
    EXPECT_TRUE(endNode("TextExitHint")->isVisible());
    // On the end screen the hint to leave takes the place of the skip button.
    EXPECT_FALSE(endNode("ImageViewSkip")->isVisible());
    EXPECT_NE(endNode("spineEnd"), nullptr);
    advance(1500);
    // The search is limited to the defender's group, since from the root it could find a figure of
    // the same name on the winner's side.
    EXPECT_EQ(UIHelper::seekNodeByName(UIHelper::seekNodeByName(layer()->getCsbWidget(), "LayoutDefenderFightGroup"),
                                       "spineFighter_1"),
              nullptr)
        << "the loser's figures fade away";

    testing_support::tap(endNode("Layout"));
    // The second tap reaches an end screen that is already being left, and the scene must still be
    // left only once and without harm.
    testing_support::tap(endNode("Layout"));
    stepFrames(2);
    EXPECT_EQ(Director::getInstance()->getRunningScene(), m_pMain);
    EXPECT_EQ(scene(), nullptr);
    EXPECT_EQ(battle()->getPlayState(), E_PLAY_STATE_IDLE);
}

TEST_F(SceneBattleTest, AReplayStartsAgainFromTheBannerAndTheFirstRound) {
    play(gs::recordedDungeonBattle(kRole, false));
    runUntilState(E_PLAY_STATE_BATTELE_END);
    EXPECT_EQ(hpOf(E_PLAY_FACTION_ATK), 0);
    // The old layer is kept only to compare addresses. It is not read after the replay, which may
    // have freed it.
    LayerBattle* pOld = layer();
    Node* pPlayBack = endNode("ImageViewPlayBack");
    ASSERT_NE(pPlayBack, nullptr);
    pPlayBack->setVisible(true);  // the replay feature is open for this player
    testing_support::tap(pPlayBack);
    // One frame is stepped before the new layer is looked up, so the replay may swap the layers
    // after the tap.
    stepFrames(1);
    ASSERT_NE(layer(), nullptr);
    EXPECT_NE(layer(), pOld);
    EXPECT_EQ(battle()->getPlayState(), E_PLAY_STATE_BEGIN);
    EXPECT_EQ(battle()->getPlayRound(), 0);
    // The lost battle had left 0, so 5000 shows that the lives were set back from the record and
    // not carried over.
    EXPECT_EQ(hpOf(E_PLAY_FACTION_ATK), 5000);
    // Both conditions are needed: round 1 counts as soon as it is popped, but its blow is on the
    // life only when the state says the round has ended.
    for (int i = 0; i < 300 && (battle()->getPlayRound() < 1 || battle()->getPlayState() != E_PLAY_STATE_ROUND_END); ++i)
        stepFrames(1);
    EXPECT_EQ(hpOf(E_PLAY_FACTION_DEF), 3400) << "round one again: the first blow";
}

TEST_F(SceneBattleTest, TheSkipShowsAfterFiveRoundsAndEndsTheFightMidway) {
    play(gs::recordedDungeonBattle(kRole, true));
    // Waits out the banner first, so the frames that follow only count rounds.
    runUntilState(E_PLAY_STATE_READY);
    while (battle()->getPlayRound() < 5) stepFrames(1);
    stepFrames(1);
    ASSERT_TRUE(endNode("ImageViewSkip")->isVisible());
    testing_support::tap(endNode("ImageViewSkip"));
    // Read straight after the tap with no frame in between, so the skip ends the battle at once
    // and does not wait for the current round.
    EXPECT_EQ(battle()->getPlayState(), E_PLAY_STATE_BATTELE_END);
    const int nRound = battle()->getPlayRound();
    // Rounds come at least 200 ms apart, so two seconds leave ample room for another one if the
    // pump were still running.
    advance(2000);
    EXPECT_EQ(battle()->getPlayRound(), nRound) << "no round after the skip";
    EXPECT_TRUE(endNode("TextExitHint")->isVisible());
}

TEST_F(SceneBattleTest, ABreakOfTheLinkLeavesTheBattleOnce) {
    play(gs::recordedDungeonBattle(kRole, true));
    // Past the 2 s banner, so the break comes in the middle of the fight.
    advance(2500);
    ASSERT_NE(scene(), nullptr);
    scene()->OnConnectBreak();
    // The scene is fetched again, so it must still be there after the first call. Both calls come
    // before a frame runs and may lead to only one return to the main scene.
    scene()->OnConnectBreak();
    stepFrames(2);
    EXPECT_EQ(Director::getInstance()->getRunningScene(), m_pMain);
    EXPECT_EQ(scene(), nullptr);
    EXPECT_EQ(battle()->getPlayState(), E_PLAY_STATE_IDLE);
}

TEST_F(SceneBattleTest, ALayerThatCannotBeBuiltLeavesNoSceneAndAZeroLifeBarIsEmpty) {
    const std::string dir = writablePath() + "bad/";
    // The layout has a root and no children, so the layer cannot find its parts and its creation
    // fails.
    FileUtils::getInstance()->writeStringToFile(R"({"root": {"type": "Layer", "name": "LayerBattle"}})",
                                                dir + "LayerBattle.csb");
    // The paths are saved so that the second half of the test can go back to the packaged layout.
    const std::vector<std::string> vecPaths = FileUtils::getInstance()->getSearchPaths();
    FileUtils::getInstance()->addSearchPath(dir, true);
    play(gs::recordedDungeonBattle(kRole, true));
    // A failed layer must take the scene with it, otherwise the player would be held in an empty
    // battle.
    EXPECT_EQ(scene(), nullptr);
    EXPECT_EQ(Director::getInstance()->getRunningScene(), m_pMain);
    EXPECT_TRUE(logs().contains("CHECKF(layerBattle)"));
    FileUtils::getInstance()->setSearchPaths(vecPaths);

    gs::RecordedBattle recorded = gs::recordedDungeonBattle(kRole, true);
    // The score is what the life is divided by for the bar. With 0 the bar has to be empty, both
    // when it is first set and when it is updated.
    recorded.defender.i64Score = 0;
    play(recorded);
    ASSERT_NE(layer(), nullptr);
    auto* pBar = dynamic_cast<ui::LoadingBar*>(UIHelper::seekNodeByName(
        UIHelper::seekNodeByName(layer()->getCsbWidget(), "LayoutDefenderData"), "LoadingBarLife"));
    ASSERT_NE(pBar, nullptr);
    EXPECT_EQ(pBar->getPercent(), 0.0f);
    layer()->udpateFighterHp(E_PLAY_FACTION_DEF);
    // The update may move the bar over time, so it is read again once that has had time to end.
    advance(500);
    EXPECT_EQ(pBar->getPercent(), 0.0f);
}

TEST_F(SceneBattleTest, HitPointDisplayHidesItsPartsAndFailsWithoutThem) {
    NodeBattleShowHp* hp = NodeBattleShowHp::create();
    ASSERT_NE(hp, nullptr);
    EXPECT_EQ(hp->getName(), "NodeBattleShowHp");
    EXPECT_EQ(hp->getTag(), 843578);

    const std::string dir = writablePath() + "bad/";
    FileUtils::getInstance()->writeStringToFile(
        R"({"root": {"type": "Node", "name": "Root", "children": [{"type": "ImageView", "name": "ImageViewMiss"}]}})",
        dir + "NodeBattleShowHp.csb");
    // The good node was created before this folder was added; from here on the layout with only
    // the miss picture is found instead.
    FileUtils::getInstance()->addSearchPath(dir, true);
    EXPECT_EQ(NodeBattleShowHp::create(), nullptr);
    // The log names the first part that was not found, which shows that creation failed for the
    // reason set up here.
    EXPECT_TRUE(logs().contains("CHECKF(pLayoutNumber)"));
}

}  // namespace

namespace {

class SceneBattleEndsTest : public testing_support::BattleSceneWorld {
protected:
    // The skip button watched on every frame of a battle played to its end screen: the rounds
    // popped when it first showed (0: never).
    int skipShowsAt() {
        // It stops on the frame that first shows the button, so the battle is still running then
        // and the caller has to finish it.
        for (int i = 0; i < 6000 && battle()->getPlayState() != E_PLAY_STATE_BATTELE_END; ++i) {
            stepFrames(1);
            Node* pSkip = endNode("ImageViewSkip");
            if (pSkip && pSkip->isVisible()) return battle()->getPlayRound();
        }
        // Reached both when the battle ended without the button and when the frames ran out;
        // callers tell the two apart by the play state.
        return 0;
    }
};

TEST_F(SceneBattleEndsTest, TheSkipStaysHiddenBeforeTheFifthRoundAndAFourRoundBattleNeverShowsIt) {
    // The battle-skip feature locked behind a dungeon this player has not cleared.
    std::map<std::string, std::string> mapMember = packagedConfigMembers();
    // The added row has the key 32, the same number that is asked for as a feature below.
    mapMember["guide_open.csv"] += "32,10012,1,battle skip,Clear dungeon 1-2 to skip battles.\n";
    writeArchive(CONST_TABLE_ARCHIVE_CONFIG, mapMember, configPassword());
    // The table is already in memory, so the rewritten archive counts only after it is loaded
    // again.
    ASSERT_TRUE(ConstTableMgr::getInstance()->Reload(CONST_TABLE_TYPE_guide_open));
    ASSERT_FALSE(GuideOpenMgr::getInstance()->isOpen(static_cast<E_GUIDE_OPEN_TYPE>(32)));
    // The test checks that the feature is locked and that there is no month card before it plays,
    // so the button's timing is not measured on a player with either of them.
    ASSERT_FALSE(MoneyMgr::getInstance()->isMonthcard());
    play(gs::recordedDungeonBattle(kRole, true));
    EXPECT_EQ(skipShowsAt(), 5) << "shown on the step that pops the fifth round, never before";

    testing_support::tap(endNode("ImageViewSkip"));
    runUntilState(E_PLAY_STATE_BATTELE_END);
    advance(1500);
    testing_support::tap(endNode("Layout"));
    stepFrames(2);
    // The first battle must be gone, because the next one cannot open a scene while another is on
    // screen.
    ASSERT_EQ(scene(), nullptr);

    gs::RecordedBattle shortBattle = gs::recordedDungeonBattle(kRole, true);
    shortBattle.rounds.resize(4);
    play(shortBattle);
    EXPECT_EQ(skipShowsAt(), 0) << "four rounds: the skip never shows";
    // Confirms that the 0 above came from a battle that ended and not from running out of frames.
    EXPECT_EQ(battle()->getPlayState(), E_PLAY_STATE_BATTELE_END);
    EXPECT_FALSE(endNode("ImageViewSkip")->isVisible());
    // A battle of exactly five rounds ends with its skip put away.
    testing_support::tap(endNode("Layout"));
    stepFrames(2);
    gs::RecordedBattle fiveRounds = gs::recordedDungeonBattle(kRole, true);
    // With five rounds the button appears on the last pop, so ending the battle has to hide it
    // again.
    fiveRounds.rounds.resize(5);
    play(fiveRounds);
    runUntilState(E_PLAY_STATE_BATTELE_END);
    advance(1000);
    EXPECT_FALSE(endNode("ImageViewSkip")->isVisible());
}

TEST_F(SceneBattleEndsTest, TheStepThatEndsTheBattleStillRefreshesTheClock) {
    gs::RecordedBattle recorded = gs::recordedDungeonBattle(kRole, true);
    // With a single round, the step after that round's end is the one that ends the battle, which
    // is the step under test.
    recorded.rounds.resize(1);
    play(recorded);
    for (int i = 0; i < 3000 && !(battle()->getPlayRound() == 1 && battle()->getPlayState() == E_PLAY_STATE_ROUND_END); ++i)
        stepFrames(1);
    ASSERT_EQ(battle()->getPlayState(), E_PLAY_STATE_ROUND_END);
    Node* pData = UIHelper::seekNodeByName(layer()->getCsbWidget(), "LayoutAttackerData");
    // The text is replaced by one the clock does not write, so any refresh on the ending step can
    // be seen.
    ASSERT_TRUE(UIHelper::setStringText(pData, "TextTime", "--"));
    runUntilState(E_PLAY_STATE_BATTELE_END);
    auto* pTime = dynamic_cast<ui::Text*>(UIHelper::seekNodeByName(pData, "TextTime"));
    ASSERT_NE(pTime, nullptr);
    EXPECT_NE(pTime->getString(), "--") << "the ending step ran its clock";
    const std::string strAtEnd = pTime->getString();
    // A clock that still ran would have changed its text within three seconds.
    advance(3000);
    EXPECT_EQ(pTime->getString(), strAtEnd) << "frozen afterwards";
}

TEST_F(SceneBattleEndsTest, WithoutItsBannerTheBattleGoesOnAndEnds) {
    std::string strCsb = FileUtils::getInstance()->getStringFromFile(CORVELLINE_RESOURCES_DIR "/ui/NodeBattleShowEnd.csb");
    const size_t nAt = strCsb.find("\"NodeShowEnd\"");
    ASSERT_NE(nAt, std::string::npos);
    // Thirteen characters are the name and its quotes. The node stays in the layout but can no
    // longer be found by the name the banner uses.
    strCsb.replace(nAt, 13, "\"NodeGone\"");
    const std::string dir = writablePath() + "nobanner/";
    FileUtils::getInstance()->writeStringToFile(strCsb, dir + "NodeBattleShowEnd.csb");
    FileUtils::getInstance()->addSearchPath(dir, true);

    play(gs::recordedDungeonBattle(kRole, true));
    ASSERT_NE(layer(), nullptr);
    EXPECT_TRUE(logs().contains("CHECK(showEnd->showBegin())"));
    // The end of the banner normally lets the pump go. Without a banner nothing would do that, so
    // the state must have moved on already.
    EXPECT_NE(battle()->getPlayState(), E_PLAY_STATE_BEGIN) << "no banner holds the pump";
    runUntilState(E_PLAY_STATE_BATTELE_END, 3000);
    EXPECT_EQ(battle()->getPlayState(), E_PLAY_STATE_BATTELE_END);
    // All rounds are popped, so the missing banner costs the player nothing but the opening.
    EXPECT_EQ(static_cast<size_t>(battle()->getPlayRound()), gs::recordedDungeonBattle(kRole, true).rounds.size());
    testing_support::tap(endNode("Layout"));
    stepFrames(2);
    EXPECT_EQ(Director::getInstance()->getRunningScene(), m_pMain);
}

TEST_F(SceneBattleEndsTest, TheBackKeysOfTheOtherScenesGoToTheChannel) {
    // The fake is installed before the battle opens so that it receives every call the keys cause.
    FakeSdk* pFake = FakeSdk::install();
    play(gs::recordedDungeonBattle(kRole, true));
    ASSERT_NE(scene(), nullptr);
    using Key = EventKeyboard::KeyCode;
    // Each key is paired with the number of exit calls expected from it; the menu key must cause
    // none.
    for (const auto& c : std::vector<std::pair<Key, size_t>>{
             {Key::KEY_BACK, 1}, {Key::KEY_ESCAPE, 1}, {Key::KEY_RETURN, 1}, {Key::KEY_MENU, 0}}) {
        pFake->clearCalls();
        Director::getInstance()->getEventDispatcher()->dispatchKey(c.first, true);
        // Press and release are both sent, yet the count is at most 1, so only one of the two may
        // lead to the exit.
        Director::getInstance()->getEventDispatcher()->dispatchKey(c.first, false);
        EXPECT_EQ(pFake->getCalls(SdkCall::Exit).size(), c.second) << static_cast<int>(c.first);
    }
}

TEST_F(SceneBattleEndsTest, RoundsOrAClosingRecordRepeatedForTheBattleOnScreenChangeNothing) {
    const gs::RecordedBattle recorded = gs::recordedDungeonBattle(kRole, true);
    play(recorded);
    SceneBattle* pScene = scene();
    ASSERT_NE(pScene, nullptr);
    // The battle is already on screen, so these rounds belong to one that was closed before and
    // must not be added to it.
    for (const std::vector<uint8_t>& body : gs::battleRoundBodies(recorded)) applyFrame(gs::kTypeBattleResult, body);
    applyFrame(gs::kTypeBattleResult, gs::battleEndBody(recorded));
    stepFrames(2);
    EXPECT_EQ(scene(), pScene);
    EXPECT_EQ(Director::getInstance()->getRunningScene(), pScene) << "no second scene over the first";
    // The count is compared with the record, because doubled rounds would first show up here and
    // then as a longer battle.
    EXPECT_EQ(battle()->getRoundCount(), recorded.rounds.size());
    // The repeated closing record does try to open a scene, and this line shows that it was turned
    // away because one exists.
    EXPECT_TRUE(logs().contains("CHECKF(!Root::getInstance()->getSceneBattle())"));
    runUntilState(E_PLAY_STATE_BATTELE_END);
    EXPECT_EQ(static_cast<size_t>(battle()->getPlayRound()), recorded.rounds.size());
    advance(1500);
    testing_support::tap(endNode("Layout"));
    stepFrames(2);
    // A second scene stacked over the first would still be running after a single tap.
    EXPECT_EQ(Director::getInstance()->getRunningScene(), m_pMain) << "one tap leaves the one scene";
}

// Every battle the scripted server records, played whole: no picture, layout node or sound of
// it is missing.
TEST_F(SceneBattleEndsTest, TheScriptedServersBattlesFindAllTheirContent) {
    gs::RecordedFighter boss;
    boss.idUser = 900099;
    boss.strName = "Ember Wyrm";
    boss.nLookface = 9901;
    // Life and score are equal, so the boss starts with a full bar.
    boss.i64Hp = boss.i64Score = 100000;
    // Only the first place is filled, so this also covers a side with a single figure.
    boss.cards[0] = 9901;
    // The sample fights, and fights the server's battle rule builds against a weak and a strong
    // player and a boss.
    const gs::FightSide hero = gs::sideOf(gs::recordedDungeonBattle(kRole, true).attacker);
    const std::vector<gs::RecordedBattle> vecBattles = {
        gs::recordedDungeonBattle(kRole, true),
        gs::recordedDungeonBattle(kRole, false),
        gs::buildBattle(hero, gs::playerSide(7001, "Ash", 1001, 200), 3, 1),
        gs::buildBattle(hero, gs::playerSide(7002, "Birch", 2001, 700000), 4, 2),
        gs::buildBattle(hero, gs::sideOf(boss), 7, 3),
    };
    // Sound is switched on before the first battle, since the check at the end works on the
    // effects that were played.
    Audio::getInstance()->setStatus(true);
    for (const gs::RecordedBattle& recorded : vecBattles) {
        // The log is emptied for each battle so that a missing piece of content is reported
        // against the battle that needed it.
        logs().clear();
        play(recorded);
        ASSERT_NE(scene(), nullptr);
        runUntilState(E_PLAY_STATE_BATTELE_END, 6000);
        ASSERT_EQ(battle()->getPlayState(), E_PLAY_STATE_BATTELE_END) << recorded.unBattleType;
        advance(1500);
        testing_support::tap(endNode("Layout"));
        stepFrames(2);
        // Each battle must be fully left before the next one starts, or the next could not open
        // its scene.
        ASSERT_EQ(scene(), nullptr);
        for (const std::string& strLine : logs().lines()) {
            EXPECT_EQ(strLine.find("missing picture"), std::string::npos) << strLine;
            EXPECT_EQ(strLine.find("CHECKF(trackNode)"), std::string::npos) << strLine;
            EXPECT_EQ(strLine.find("CHECK(frame)"), std::string::npos) << strLine;
            EXPECT_EQ(strLine.find("CONST_TABLE_TYPE_audio"), std::string::npos) << strLine;
        }
    }
    // Each sound the battles played is a file of the game.
    NullAudioBackend* pBackend = AudioEngine::getInstance()->getNullBackend();
    ASSERT_NE(pBackend, nullptr);
    // The backend's calls cover all five battles, and the set reduces them to each file once.
    std::set<std::string> setPlayed;
    for (const NullAudioBackend::Call& call : pBackend->getCalls())
        if (call.op == NullAudioBackend::Op::PlayEffect) setPlayed.insert(call.file);
    // These sounds must have been played at least once. Without that, the loop below would also
    // pass on an empty set.
    for (int idSound : {1005, 1006, 1008, 1015, 1016})
        EXPECT_EQ(setPlayed.count(ConstTableMgr::getInstance()->GetStrSingle(CONST_TABLE_TYPE_audio, idSound, 2)), 1u)
            << idSound;
    // An empty path means the file was not found, so this covers every effect played and not just
    // the five listed above.
    for (const std::string& strFile : setPlayed) EXPECT_NE(resolveResourcePath(strFile), "") << strFile;
}

}  // namespace
