// The login road end to end: the client against the scripted game server's default script over
// loopback, from the account message to the main scene, with the heartbeat, kicks and a link
// cut in the middle of the load chain.
#include <atomic>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "Global/TextHelper.h"
#include "Global/TimeHelper.h"
#include "LoginWorld.h"
#include "Mgr/ItemMgr.h"
#include "Mgr/MaskDataMgr.h"
#include "Mgr/MoneyMgr.h"
#include "Mgr/PokerMgr.h"
#include "Mgr/UserAttrMgr.h"
#include "Network/Login/MsgLoginAction.h"
#include "Network/Login/MsgLoginCreateNewUser.h"
#include "SceneMain/SceneMain.h"

using namespace testing_support;

namespace {

// 2030-06-15 12:00:00 UTC: far from the client's own clock, so a clock that was not taken from
// the heartbeat shows.
constexpr uint32_t kServerNow = 1907755200u;
constexpr int kServerZone = 8;

// The queries of a whole login after the first heartbeat, in the order the chain sends them.
const std::vector<int> kChain = {113, 101, 102, 103, 104, 105, 106, 107, 108, 109,
                                 110, 111, 112, 114, 115, 116, 117, 118, 2};

class LoginRoadTest : public LoginWorld {
protected:
    void SetUp() override {
        LoginWorld::SetUp();
        m_unServerNow = kServerNow;
    }

    gameserver::DefaultPlayer player(int nRoles = 1) {
        gameserver::DefaultPlayer p;
        p.nRoles = nRoles;
        p.nTimeZoneHours = kServerZone;
        p.fnNow = [this] { return m_unServerNow.load(); };
        return p;
    }
    bool loggedIn() {
        return logic()->getConnectStatus() == 5 && Root::getInstance()->getSceneMain() &&
               engine::Director::getInstance()->getRunningScene() == Root::getInstance()->getSceneMain();
    }
    // The queries sent, without the heartbeats.
    std::vector<int> chainSent() {
        std::vector<int> out;
        for (int nAction : queriesSent())
            if (nAction != 1) out.push_back(nAction);
        return out;
    }
    void sendFromScreen(const CNetMsg& msg) { ASSERT_TRUE(net()->sendMsg(msg)); }

    std::atomic<uint32_t> m_unServerNow{kServerNow};
};

class LoginRoadModeTest : public LoginRoadTest, public ::testing::WithParamInterface<int> {};

TEST_P(LoginRoadModeTest, OneRoleRunsTheWholeChainToTheMainScene) {
    const LOGIN_MODE eMode = GetParam();
    const int64_t i64StartMs = clock().monotonicMs();
    gameserver::installDefaultScript(server(), player());
    runLoginScene();
    ASSERT_TRUE(startLogin(eMode, "ann", "pw"));
    ASSERT_TRUE(runUntil([&] { return loggedIn(); }));

    // What the account message carried for this login mode.
    std::vector<gameserver::ClientFrame> connect = sent(1001);
    ASSERT_EQ(connect.size(), 1u);
    const char* kHeads[] = {"cps_", "sdk_", "vs_"};
    const std::string kPasswords[] = {calcPasswordRoundFinal("pw"), calcMD5("pw"), "pw"};
    EXPECT_EQ(textAt(connect[0].body, 0, 64), std::string(kHeads[eMode]) + "ann");
    EXPECT_EQ(textAt(connect[0].body, 64, 128), kPasswords[eMode]);

    // The wire: account, role choice, the first heartbeat, then the chain in its order.
    ASSERT_TRUE(server().waitForFrames(3 + kChain.size(), 5000));
    std::vector<gameserver::ClientFrame> frames = server().frames();
    EXPECT_EQ(frames[0].usType, 1001);
    EXPECT_EQ(frames[1].usType, 1002);
    EXPECT_EQ(fieldAt<uint32_t>(frames[1].body, 4), 100001u);
    EXPECT_EQ(frames[2].usType, 5001);
    EXPECT_EQ(frames[2].action(), 1);
    EXPECT_TRUE(pollUntil([&] { return chainSent() == kChain; })) << ::testing::PrintToString(chainSent());
    for (const gameserver::ClientFrame& f : frames) EXPECT_EQ(f.nLink, 1);

    // The role and the player's record.
    EXPECT_EQ(logic()->getLoginSnapCount(), 1u);
    EXPECT_EQ(logic()->GetMemoryDataAttr(101), 100001);
    EXPECT_EQ(logic()->GetMemoryDataAttr(102), 7001);
    EXPECT_EQ(logic()->GetMemoryDataAttr(103), 0);
    EXPECT_EQ(logic()->GetMemoryDataAttr(107), 1001);
    EXPECT_EQ(logic()->GetMemoryDataAttr(5), 1);
    EXPECT_EQ(logic()->GetMemoryStringAttr(2), "Hero");
    EXPECT_EQ(logic()->GetMemoryStringAttr(3), gameserver::userCodeOf(100001));
    EXPECT_EQ(login()->GetServerStartDays(), 4);

    // The server clock from the heartbeat.
    EXPECT_EQ(logic()->GetMemoryDataAttr(3), kServerNow);
    EXPECT_EQ(logic()->GetMemoryDataAttr(8), kServerZone);
    EXPECT_GE(login()->getHeartbeat(), kServerNow);
    // It runs on from the reply with the test's clock: no further than the whole road took.
    EXPECT_LE(login()->getHeartbeat(), kServerNow + (clock().monotonicMs() - i64StartMs) / 1000 + 1);

    // The managers hold the player the server described.
    for (const gameserver::DefaultMoney& money : gameserver::defaultMoney())
        EXPECT_EQ(MoneyMgr::getInstance()->getMoney(money.nType), money.i64Amount) << money.nType;
    // The power is the one the fight group's cards make, as the card list reckons them.
    std::vector<int64_t> vecGroup;
    PokerMgr::getInstance()->queryPokerVectorByFightGroup(vecGroup, 1);
    int64_t i64Power = 0;
    for (int64_t idPoker : vecGroup) i64Power += PokerMgr::getInstance()->getPoker(idPoker)->getScore();
    EXPECT_GT(i64Power, 0);
    EXPECT_EQ(UserAttrMgr::getInstance()->getAttr(0), i64Power);
    EXPECT_EQ(UserAttrMgr::getInstance()->getAttr(2), 1);
    EXPECT_TRUE(MaskDataMgr::getInstance()->IsExist(3, 1));
    EXPECT_TRUE(MaskDataMgr::getInstance()->IsExist(1, 2));
    for (uint32_t idType : gameserver::defaultItemTypes())
        EXPECT_GT(ItemMgr::getInstance()->getItemAmountByType(idType), 0) << idType;
    // The cards, the leader card among them.
    EXPECT_EQ(PokerMgr::getInstance()->getPokerCount(), static_cast<int>(gameserver::defaultCardTypes().size()));
    EXPECT_EQ(PokerMgr::getInstance()->getBossPokerID(), 100001LL * 100 + 1);
    EXPECT_EQ(Root::getInstance()->getSceneLogin(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(EachLoginMode, LoginRoadModeTest, ::testing::Values(0, 1, 2));

TEST_F(LoginRoadTest, TheHeartbeatKeepsTheServerClock) {
    gameserver::installDefaultScript(server(), player());
    runLoginScene();
    ASSERT_TRUE(startLogin(2, "dev-1", "dev-1"));
    ASSERT_TRUE(runUntil([&] { return loggedIn(); }));
    const size_t nBeats = sent(5001, 1).size();

    // A minute later the server's clock has moved on by more than the client's.
    m_unServerNow = kServerNow + 3600;
    advance(60000);
    ASSERT_TRUE(runUntil([&] { return logic()->GetMemoryDataAttr(3) == kServerNow + 3600; }));
    EXPECT_GT(sent(5001, 1).size(), nBeats);
    EXPECT_GE(login()->getHeartbeat(), kServerNow + 3600);
    // The answer may come before the minute is over; the clock runs on from it.
    EXPECT_LE(login()->getHeartbeat(), kServerNow + 3600 + 60);
}

TEST_F(LoginRoadTest, AnAccountWithoutARoleCreatesOne) {
    gameserver::installDefaultScript(server(), player(0));
    SceneLogin* pScene = runLoginScene();
    ASSERT_TRUE(startLogin(0, "newcomer", "pw"));
    ASSERT_TRUE(runUntil([&] { return logic()->getConnectStatus() == 3; }));
    EXPECT_EQ(logic()->getLoginSnapCount(), 0u);
    EXPECT_EQ(pScene->getChildByName("LayerLogin"), nullptr);
    EXPECT_TRUE(sent(1002).empty());

    // A name the server refuses: only the hint.
    CMsgLoginCreateNewUser refused;
    ASSERT_TRUE(refused.createCreateNewPlayer("", "", 2001, 1));
    sendFromScreen(refused);
    ASSERT_TRUE(runUntil([&] { return !hints().empty(); }));
    EXPECT_EQ(hints().back(), ReadConfigText(78));
    EXPECT_TRUE(sent(1002).empty());

    CMsgLoginCreateNewUser create;
    ASSERT_TRUE(create.createCreateNewPlayer("", "Newbie", 2001, 1));
    sendFromScreen(create);
    ASSERT_TRUE(runUntil([&] { return loggedIn(); }));
    EXPECT_EQ(logic()->GetMemoryDataAttr(101), 100001);
    EXPECT_EQ(logic()->GetMemoryDataAttr(107), 2001);
    EXPECT_EQ(logic()->GetMemoryStringAttr(2), "Newbie");
    EXPECT_TRUE(pollUntil([&] { return chainSent() == kChain; })) << ::testing::PrintToString(chainSent());
}

TEST_F(LoginRoadTest, SeveralRolesWaitForTheChoice) {
    gameserver::installDefaultScript(server(), player(3));
    runLoginScene();
    ASSERT_TRUE(startLogin(1, "ann", "pw"));
    ASSERT_TRUE(runUntil([&] { return logic()->getConnectStatus() == 3; }));
    ASSERT_EQ(logic()->getLoginSnapCount(), 3u);
    stepFrames(10);
    EXPECT_TRUE(sent(1002).empty());

    USER_LOGIN_SNAP snap{};
    ASSERT_TRUE(logic()->queryLoginSnap(1, snap));
    EXPECT_STREQ(snap.szName, "Hero2");
    CMsgLoginAction choose;
    ASSERT_TRUE(choose.CreateChooseUser(snap.nUserID));
    sendFromScreen(choose);
    ASSERT_TRUE(runUntil([&] { return loggedIn(); }));
    EXPECT_EQ(logic()->GetMemoryDataAttr(101), snap.nUserID);
    EXPECT_EQ(logic()->GetMemoryStringAttr(2), "Hero2");
}

struct KICK_CASE {
    int32_t nReason;
    int nText;
    bool bStaysOnMain;  // a reason that lets the main scene reconnect
};

void PrintTo(const KICK_CASE& c, std::ostream* os) { *os << "reason " << c.nReason; }

class LoginRoadKickTest : public LoginRoadTest, public ::testing::WithParamInterface<KICK_CASE> {};

TEST_P(LoginRoadKickTest, AKickShowsItsTextOnceTheLinkIsDown) {
    const KICK_CASE c = GetParam();
    gameserver::installDefaultScript(server(), player());
    runLoginScene();
    ASSERT_TRUE(startLogin(2, "kicked", "kicked"));
    ASSERT_TRUE(runUntil([&] { return loggedIn(); }));
    SceneMain* pMain = Root::getInstance()->getSceneMain();

    std::vector<uint8_t> body(8, 0);
    memcpy(body.data(), &c.nReason, 4);
    ASSERT_TRUE(server().push({gameserver::frame(1005, body), gameserver::close()}));
    ASSERT_TRUE(runUntil([&] { return logic()->getConnectStatus() == 0; }));
    stepFrames(2);

    EXPECT_EQ(logic()->GetMemoryDataAttr(9), c.nReason);
    EXPECT_EQ(logic()->GetMemoryDataAttr(2), 0);  // the break was handled
    engine::Scene* pRunning = engine::Director::getInstance()->getRunningScene();
    if (c.bStaysOnMain) {
        EXPECT_EQ(pRunning, pMain);
    } else {
        ASSERT_NE(Root::getInstance()->getSceneLogin(), nullptr);
        EXPECT_EQ(pRunning, Root::getInstance()->getSceneLogin());
    }
    std::vector<std::string> vecHint{ReadConfigText(c.nText)};
    if (c.bStaysOnMain) vecHint.push_back(ReadConfigText(84));  // the main scene announces its reconnect
    EXPECT_EQ(hints(pRunning), vecHint);
}

INSTANTIATE_TEST_SUITE_P(Reasons, LoginRoadKickTest,
                         ::testing::Values(KICK_CASE{10, 20, true}, KICK_CASE{3, 13, false}),
                         [](const ::testing::TestParamInfo<KICK_CASE>& info) {
                             return "Reason" + std::to_string(info.param.nReason);
                         });

TEST_F(LoginRoadTest, ALinkCutInTheMiddleOfTheChainStopsIt) {
    // The package step's answer stops half-way through its first frame.
    server().on(5001, 103, {gameserver::cutFrame(5108, std::vector<uint8_t>(40, 1), 12), gameserver::close()});
    gameserver::installDefaultScript(server(), player());
    runLoginScene();
    ASSERT_TRUE(startLogin(0, "ann", "pw"));
    ASSERT_TRUE(runUntil([&] { return logic()->getConnectStatus() == 0 && sent(5001, 103).size() == 1; }));
    stepFrames(30);

    // What came before the cut was applied; nothing after it was asked for.
    EXPECT_EQ(chainSent(), (std::vector<int>{113, 101, 102, 103}));
    EXPECT_EQ(logic()->GetMemoryStringAttr(2), "Hero");
    EXPECT_TRUE(MoneyMgr::getInstance()->isGotMoney(501));
    EXPECT_TRUE(MaskDataMgr::getInstance()->IsExist(3, 1));
    EXPECT_EQ(ItemMgr::getInstance()->getItemAmountByType(10001), 0);
    EXPECT_EQ(PokerMgr::getInstance()->getPokerCount(), 0);
    EXPECT_EQ(logic()->GetMemoryDataAttr(2), 0);
    EXPECT_EQ(Root::getInstance()->getSceneMain(), nullptr);
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), Root::getInstance()->getSceneLogin());
}

}  // namespace
