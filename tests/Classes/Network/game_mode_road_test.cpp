// The game modes after a whole login against the scripted server's default script: the dungeon,
// smelting, challenge, world-boss and ladder states hold the script's sample data, and the mode
// requests are answered over the link.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>

#include <string>

#include "LoginWorld.h"
#include "Mgr/ChallengeMgr.h"
#include "Mgr/InstanceMgr.h"
#include "Mgr/LadderMgr.h"
#include "Mgr/SmeltMgr.h"
#include "Mgr/WorldBossMgr.h"
#include "Network/Battle/MsgGameInstanceInfo.h"
#include "Network/Battle/MsgGameLadder.h"
#include "Network/NetworkServe.h"

using namespace testing_support;

namespace {

// Logs a client in against a scripted server, then reads the manager singletons that hold the game
// modes' state. Two tests use a clock pinned to this second, noon UTC, while the ladder test
// supplies a clock it can move while the link is up. Later requests go out through NetworkServe,
// and their answers are awaited with runUntil, because a send returns before the reply has been
// applied.
constexpr uint32_t kServerNow = 1907755200u;

class GameModeRoadTest : public LoginWorld {
protected:
    // The script has to be installed before startLogin, as the login's answers come from it. A
    // failed assertion in here leaves only this helper, not the test that called it.
    void loginDefault() {
        gameserver::DefaultPlayer player;
        player.fnNow = [] { return kServerNow; };
        gameserver::installDefaultScript(server(), player);
        runLoginScene();
        ASSERT_TRUE(startLogin(0, "ann", "pw"));
        // Connect status 5 alone does not end the wait: a ladder group of 0 counts as not yet
        // received, so the tests start with the ladder's data in.
        ASSERT_TRUE(runUntil([&] { return logic()->getConnectStatus() == 5 && LadderMgr::getInstance()->getLadderGroup() != 0; }));
    }
};

TEST_F(GameModeRoadTest, ALoginFillsEveryGameModeState) {
    loginDefault();
    InstanceMgr* pInstance = InstanceMgr::getInstance();
    EXPECT_EQ(pInstance->getCurInstanceID(), 10012u);
    EXPECT_TRUE(pInstance->isPass(10011));
    EXPECT_TRUE(pInstance->isSearching(10012));
    EXPECT_EQ(pInstance->getSearchingCount(), 2);
    EXPECT_EQ(pInstance->getCommentCount(), 3);

    SmeltMgr* pSmelt = SmeltMgr::getInstance();
    EXPECT_EQ(pSmelt->getSmeltTemp(), 1u);
    EXPECT_EQ(pSmelt->getSmeltOre(), 5u);
    EXPECT_EQ(pSmelt->getSmeltStatus(), SMELT_STATUS_SMELTING);
    EXPECT_EQ(pSmelt->getAliveMonsterCount(), 2);
    // Wrapped in std::string so that the characters are compared, not the address of the name.
    EXPECT_EQ(std::string(pSmelt->getBossKillInfo(211001).szName), "Rover");

    ChallengeMgr* pChallenge = ChallengeMgr::getInstance();
    EXPECT_EQ(pChallenge->getChallengeList().size(), 3u);
    EXPECT_EQ(pChallenge->getChallengeLeftCount(), 5);
    EXPECT_EQ(pChallenge->getChallengeLog().size(), 2u);
    EXPECT_TRUE(pChallenge->getLogTips());

    // The unary plus makes a plain temporary: gtest takes its arguments by reference, which a
    // packed field or a bit field cannot bind to.
    EXPECT_EQ(+WorldBossMgr::getInstance()->getBossInfo().idUser, 900001u);
    EXPECT_EQ(WorldBossMgr::getInstance()->getRank(), 7);
    EXPECT_EQ(LadderMgr::getInstance()->getLadderStatus(), LADDER_STATUS_OPEN);
    EXPECT_EQ(LadderMgr::getInstance()->getLadderGroup(), 2);
}

TEST_F(GameModeRoadTest, TheLadderSeasonIsAWeekWhoseEndStaysPut) {
    // Shared with the callback, which holds its own reference and so can still be called after
    // this test's locals are gone. It is atomic because the server may read it while the test
    // moves it.
    auto pNow = std::make_shared<std::atomic<uint32_t>>(kServerNow);
    gameserver::DefaultPlayer player;
    player.fnNow = [pNow] { return pNow->load(); };
    gameserver::installDefaultScript(server(), player);
    runLoginScene();
    ASSERT_TRUE(startLogin(0, "ann", "pw"));
    LadderMgr* pLadder = LadderMgr::getInstance();
    ASSERT_TRUE(runUntil([&] { return logic()->getConnectStatus() == 5 && pLadder->getLadderGroup() != 0; }));
    const int nStart = pLadder->getStartUtc();
    const int nEnd = pLadder->getEndUtc();
    EXPECT_EQ(nEnd - nStart, 7 * 86400) << "the dates the ladder shows span the week";
    // The season is half-open: its start may equal the current second, its end must lie after it.
    EXPECT_LE(nStart, static_cast<int>(kServerNow));
    EXPECT_GT(nEnd, static_cast<int>(kServerNow));

    // A day later the season still ends when it did.
    pNow->store(kServerNow + 86400);
    // This makes the server answer under the moved clock. A season counted from the current time
    // would now end 86400 seconds later than nEnd.
    CMsgGameLadder query;
    ASSERT_TRUE(query.CreateMsg(MSG_LADDER_ACTION_QueryEnemyList));
    ASSERT_TRUE(NetworkServe::getInstance()->sendMsg(query));
    ASSERT_TRUE(runUntil([&] { return pLadder->getEnemyMap().size() == 3; }));
    EXPECT_EQ(pLadder->getEndUtc(), nEnd);
    EXPECT_EQ(pLadder->getStartUtc(), nStart);
}

TEST_F(GameModeRoadTest, ModeRequestsAreAnswered) {
    loginDefault();
    CMsgGameLadder ladder;
    ASSERT_TRUE(ladder.CreateMsg(MSG_LADDER_ACTION_QueryEnemyList));
    ASSERT_TRUE(NetworkServe::getInstance()->sendMsg(ladder));
    ASSERT_TRUE(runUntil([] { return LadderMgr::getInstance()->getEnemyMap().size() == 3; }));

    CMsgGameInstanceInfo explore;
    ASSERT_TRUE(explore.CreateMsg(EMSGINSTANCEA_SEARCHING, EMSGINSTANCER_SUC, 10013));
    ASSERT_TRUE(NetworkServe::getInstance()->sendMsg(explore));
    // The default login leaves 10012 current, so this stays false until the request has taken
    // effect.
    ASSERT_TRUE(runUntil([] { return InstanceMgr::getInstance()->getCurInstanceID() == 10013u; }));
    EXPECT_TRUE(InstanceMgr::getInstance()->isSearching(10013));
    // The search moves from 10012 to 10013; it is not added beside it.
    EXPECT_FALSE(InstanceMgr::getInstance()->isSearching(10012));
}

}  // namespace
