// The login sequence: the account of the connect message, the role list, the load chain with its
// clears and progress, the end of login, the heartbeat and the server clock.
#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "Classes/Network/LoginWorld.h"
#include "Common/LayerWaitting.h"
#include "Global/TextHelper.h"
#include "Global/TimeHelper.h"
#include "Mgr/BarrageMgr.h"
#include "Mgr/ItemMgr.h"
#include "Mgr/MaskDataMgr.h"
#include "Mgr/MoneyMgr.h"
#include "Mgr/PokerHeartMgr.h"
#include "Mgr/PokerMgr.h"
#include "Mgr/UserAttrMgr.h"
#include "SaveData/SaveData.h"
#include "SceneLogin/LayerLoginLoad.h"
#include "SceneMain/SceneMain.h"
#include "net/HttpClient.h"
#include "platform/net/LoopbackServer.h"
#include "sdk/FakeSdk.h"

using namespace testing_support;

namespace {

// Starts from an empty list, so a second call in the same test replaces the earlier roles instead
// of adding to them. An empty vector leaves a list without roles.
void setRoles(const std::vector<uint32_t>& vecId) {
    LogicDataMgr::getInstance()->clearLoginSnap();
    for (uint32_t id : vecId) {
        USER_LOGIN_SNAP snap{};
        snap.nUserID = id;
        LogicDataMgr::getInstance()->addLoginSnap(snap);
    }
}

// Body of the 5001 message with which the server ends the query `sAction`. Tests pass it to
// received(5001, ...) and run Process() to move the chain on without a real answer.
std::vector<uint8_t> queryReply(int16_t sAction) { return gameserver::loginQueryBody(sAction); }

class LoginMgrTest : public LoginWorld {
protected:
    // The frames the client sent so far have reached the server.
    bool sentCount(size_t n) { return server().waitForFrames(n, 5000) && server().frames().size() == n; }
    // What has reached the server once nothing more has come for 200 ms (of real time: the link
    // is not on the test's clock).
    size_t settledFrames() {
        // The quiet period restarts whenever the count changes, so a late frame is still counted.
        // This is how a test shows that nothing was sent, since a wait for an expected number
        // cannot prove that.
        size_t nLast = server().frames().size();
        auto quietSince = std::chrono::steady_clock::now();
        // Upper bound for a link that keeps sending. After 5 s the last count seen is returned
        // even though it has not settled.
        const auto giveUp = quietSince + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() - quietSince < std::chrono::milliseconds(200) &&
               std::chrono::steady_clock::now() < giveUp) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            const size_t n = server().frames().size();
            if (n != nLast) {
                nLast = n;
                quietSince = std::chrono::steady_clock::now();
            }
        }
        return nLast;
    }
    // Gives -1 when the loading screen is not open, which keeps that case apart from a screen
    // standing at 0.
    int loadPercent(SceneLogin* pScene) {
        auto* pLoad = dynamic_cast<LayerLoginLoad*>(pScene->getChildByName("LayerLoginLoad"));
        return pLoad ? pLoad->getPercent() : -1;
    }
    // The server clock reads `unServer` now, in the server's zone `nZone`.
    void setServerClock(uint32_t unServer, int nZone) { login()->updateHeartbeat(unServer, nZone); }
};

TEST_F(LoginMgrTest, EachLoginModeNamesAndDigestsTheAccountItsOwnWay) {
    // Memory string 0 holds the typed name and 1 the typed password. The login mode decides what
    // is made of them.
    logic()->SetMemoryStringAttr(0, "ann");
    logic()->SetMemoryStringAttr(1, "secret");
    const std::string strFinal = calcPasswordRoundFinal("secret");
    // The expected digest of mode 0 comes from the helper itself, so its length is checked first.
    // An empty result on both sides would otherwise pass unnoticed.
    ASSERT_EQ(strFinal.size(), 32u);
    const struct {
        LOGIN_MODE eMode;
        const char* pszName;
        std::string strPassword;
    } cases[] = {
        {0, "cps_ann", strFinal},
        {1, "sdk_ann", "5EF50BDFAEBA5BE9DABDC9804099A663"},  // MD5 of "secret"
        {2, "vs_ann", "secret"},
        {3, "", ""},
        {-1, "", ""},
    };
    // Modes 3 and -1 are outside the known ones and must give an empty name and password, not
    // those left from the mode before.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.eMode);
        login()->setLoginMode(c.eMode);
        EXPECT_EQ(login()->getLoginMode(), c.eMode);
        EXPECT_EQ(login()->getAccountFinalName(), c.pszName);
        EXPECT_EQ(login()->getAccountFinalPassword(), c.strPassword);
    }
}

TEST_F(LoginMgrTest, ARoleListWithoutRolesOpensCreation) {
    SceneLogin* pScene = runLoginScene();
    LayerWaitting::startWaitting(pScene, true);
    ASSERT_TRUE(connectLink());
    setRoles({});
    // Works on the list prepared by setRoles. With no role there is nothing to choose, so the
    // status goes to 3, the indicator ends and no message leaves the client.
    login()->processUserSnap();
    EXPECT_EQ(logic()->getConnectStatus(), 3);
    EXPECT_FALSE(LayerWaitting::isWaitting(pScene));
    EXPECT_EQ(pScene->getChildByName("LayerLogin"), nullptr);
    EXPECT_EQ(pScene->getChildByName("LayerLoginLoad"), nullptr);
    EXPECT_EQ(settledFrames(), 0u);
}

TEST_F(LoginMgrTest, OneRoleIsChosenAtOnce) {
    SceneLogin* pScene = runLoginScene();
    ASSERT_TRUE(connectLink());
    setRoles({4242});
    login()->processUserSnap();
    // The loading screen was not opened by the test: choosing the role opens it and puts it at 10.
    EXPECT_EQ(loadPercent(pScene), 10);
    ASSERT_TRUE(sentCount(1));
    EXPECT_EQ(server().frames()[0].usType, 1002);
    // The chosen role id is a 32-bit value at byte offset 4 of the 1002 message.
    EXPECT_EQ(fieldAt<uint32_t>(server().frames()[0].body, 4), 4242u);
}

TEST_F(LoginMgrTest, SeveralRolesWaitForTheChoiceUnlessReconnecting) {
    SceneLogin* pScene = runLoginScene();
    ASSERT_TRUE(connectLink());
    setRoles({11, 22, 33});
    login()->processUserSnap();
    EXPECT_EQ(pScene->getChildByName("LayerLogin"), nullptr);
    EXPECT_EQ(pScene->getChildByName("LayerLoginLoad"), nullptr);
    // No role may be chosen on the player's behalf here, so the server must stay without a frame.
    EXPECT_EQ(settledFrames(), 0u);

    // A reconnect goes back into the role saved as the last one played, keeping the indicator.
    SetSaveData(SAVE_DATA_choose_user_id_last, 22);
    logic()->SetMemoryDataAttr(10, 1);
    LayerWaitting::startWaitting(pScene, true);
    // The list is still 11, 22, 33. The reconnect flag alone changes the outcome, and 22 is taken
    // because it is the saved role, not because of its place in the list.
    login()->processUserSnap();
    EXPECT_TRUE(LayerWaitting::isWaitting(pScene));
    EXPECT_EQ(loadPercent(pScene), 10);
    // The total is one frame because the first pass sent none.
    ASSERT_TRUE(sentCount(1));
    EXPECT_EQ(fieldAt<uint32_t>(server().frames()[0].body, 4), 22u);
}

TEST_F(LoginMgrTest, WithoutALoginSceneOnlyTheNeededStepsComplain) {
    ASSERT_TRUE(connectLink());
    LogRecorder log;
    setRoles({});
    login()->processUserSnap();
    setRoles({11, 22});
    login()->processUserSnap();
    // One complaint from the empty list and one from the list of two, as both need the scene to
    // show something on.
    EXPECT_EQ(log.count("CHECK(sceneLogin)"), 2u);
    // One role needs no scene: it is chosen all the same.
    setRoles({11});
    login()->processUserSnap();
    EXPECT_EQ(log.count("CHECK(sceneLogin)"), 2u);
    ASSERT_TRUE(sentCount(1));
    EXPECT_EQ(server().frames()[0].usType, 1002);
}

TEST_F(LoginMgrTest, TheLoadChainAsksStepByStepClearingWhatComesNext) {
    SceneLogin* pScene = runLoginScene();
    // The role choice, which would open the loading screen, is skipped in this test. Without this
    // call loadPercent would give -1 throughout.
    pScene->popLayerLoad();
    ASSERT_TRUE(connectLink());
    logic()->SetMemoryDataAttr(10, 1);  // a reconnect: the chain alone clears
    // One entry goes into each store, so that its clear shows as a change from held to gone at a
    // certain step.
    MoneyMgr::getInstance()->updateMoneyData(501, 10, 0, 0, 0);
    UserAttrMgr::getInstance()->updateAttr(0, 99);
    USERMMASKSTRUCT mask{3, 1, 0, 5};
    MaskDataMgr::getInstance()->UpdateMaskData(mask);
    ITEM_INFO item{7, 10001, 0, 0};
    ItemMgr::getInstance()->addItem(item);
    ST_HEART_INFO heart{};
    heart.idPoker = 8;
    heart.stFloor[0].nAttr = 1001;
    PokerHeartMgr::getInstance()->AddHeartInfo(heart);
    ST_BARRAGE_INFO barrage{};
    BarrageMgr::getInstance()->pushBarrage(barrage, false);
    // These are asked anew at each step. The mask is tested by presence and not by value, because
    // an expired mask reads as 0 while it is still stored.
    auto hasMoney = [] { return MoneyMgr::getInstance()->isGotMoney(501); };
    auto hasAttr = [] { return UserAttrMgr::getInstance()->getAttr(0) != 0; };
    auto hasMask = [] { return MaskDataMgr::getInstance()->IsExist(3, 1); };
    auto hasItem = [] { return ItemMgr::getInstance()->getItemAmountByType(10001) > 0; };
    auto hasHeart = [] { return PokerHeartMgr::getInstance()->getHeartMaxFloor(8) != 0; };

    login()->processUserInfo();
    EXPECT_EQ(logic()->getConnectStatus(), 4);
    EXPECT_EQ(loadPercent(pScene), 15);
    ASSERT_TRUE(sentCount(2));
    // Queries 1 and 113 leave together, and the reply to 113 is the one that starts the chain
    // below.
    EXPECT_EQ(queriesSent(), (std::vector<int>{1, 113}));
    EXPECT_TRUE(hasMoney() && hasAttr() && hasMask() && hasItem() && hasHeart());

    // Each row feeds one reply and names the queries it triggers. The reply to 101, for example,
    // sends 102, moves the bar to 25 and drops the masks. Where two queries go out together, such
    // as 105 and 106, the first reply changes nothing and the second moves on, so 106 sends 107
    // and 108 and gives 50.
    const struct {
        int16_t sReply;
        std::vector<int> vecSent;
        int nPercent;
        bool bMoney, bMask, bItem, bHeart;  // what is still held afterwards
    } steps[] = {
        {113, {101}, 20, false, true, true, true},      {101, {102}, 25, false, false, true, true},
        {102, {103}, 30, false, false, false, true},    {103, {104}, 35, false, false, false, true},
        {104, {105, 106}, 40, false, false, false, true}, {105, {}, 40, false, false, false, true},
        {106, {107, 108}, 50, false, false, false, true}, {107, {}, 50, false, false, false, true},
        {108, {109, 110}, 60, false, false, false, true}, {109, {}, 60, false, false, false, true},
        {110, {111, 112}, 70, false, false, false, false}, {111, {}, 70, false, false, false, false},
        {112, {114, 115}, 80, false, false, false, false}, {114, {}, 80, false, false, false, false},
        {115, {116, 117}, 90, false, false, false, false}, {116, {}, 90, false, false, false, false},
        {117, {118}, 100, false, false, false, false},
    };
    // Holds all queries since the start, beginning with 1 and 113. Comparing the whole list also
    // catches a repeated query or a wrong order.
    std::vector<int> vecAll = queriesSent();
    for (const auto& s : steps) {
        SCOPED_TRACE(s.sReply);
        received(5001, queryReply(s.sReply))->Process();
        vecAll.insert(vecAll.end(), s.vecSent.begin(), s.vecSent.end());
        // The frames travel over a real link, so the count has to be reached before the list is
        // compared.
        ASSERT_TRUE(server().waitForFrames(vecAll.size(), 5000));
        EXPECT_EQ(queriesSent(), vecAll);
        EXPECT_EQ(loadPercent(pScene), s.nPercent);
        EXPECT_EQ(hasMoney(), s.bMoney);
        // Attributes and money are cleared in the same step, so they share a column.
        EXPECT_EQ(hasAttr(), s.bMoney);
        EXPECT_EQ(hasMask(), s.bMask);
        EXPECT_EQ(hasItem(), s.bItem);
        EXPECT_EQ(hasHeart(), s.bHeart);
    }
    // The reply to 118 has not been fed, so login is still under way at 100 percent and there is
    // no main scene yet.
    EXPECT_EQ(logic()->getConnectStatus(), 4);
    EXPECT_EQ(Root::getInstance()->getSceneMain(), nullptr);
    std::vector<ST_BARRAGE_INFO> vecBarrage;
    BarrageMgr::getInstance()->getAllBarrage(vecBarrage);
    EXPECT_TRUE(vecBarrage.empty()) << "the last step clears the barrages";
}

TEST_F(LoginMgrTest, AFreshLoginClearsWhatThePreviousRoleLeftAndAReconnectKeepsIt) {
    ASSERT_TRUE(connectLink());
    // Both passes store the same data first. With the flag at 1 it survives processUserInfo, and
    // with 0 it is gone before any query has been answered.
    for (int64_t i64Reconnecting : {1, 0}) {
        SCOPED_TRACE(i64Reconnecting);
        logic()->SetMemoryDataAttr(10, i64Reconnecting);
        MoneyMgr::getInstance()->updateMoneyData(501, 10, 0, 0, 0);
        ITEM_INFO item{7, 10001, 0, 0};
        ItemMgr::getInstance()->addItem(item);
        login()->processUserInfo();
        EXPECT_EQ(MoneyMgr::getInstance()->isGotMoney(501), i64Reconnecting != 0);
        EXPECT_EQ(ItemMgr::getInstance()->getItemAmountByType(10001) > 0, i64Reconnecting != 0);
    }
}

TEST_F(LoginMgrTest, TheEndOfLoginOpensTheMainScene) {
    SceneLogin* pScene = runLoginScene();
    pScene->popLayerLoad();
    ASSERT_TRUE(connectLink());
    // The chain is skipped, so the status it would have left is set by hand.
    logic()->setConnectStatus(4);
    received(5001, queryReply(118))->Process();
    EXPECT_EQ(logic()->getConnectStatus(), 5);
    // Read before the next frame, because the login scene gives way to the main scene then.
    EXPECT_EQ(loadPercent(pScene), 100);
    stepFrames(1);
    SceneMain* pMain = Root::getInstance()->getSceneMain();
    ASSERT_NE(pMain, nullptr);
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), pMain);
    EXPECT_EQ(Root::getInstance()->getSceneLogin(), nullptr);
    ASSERT_TRUE(sentCount(1));
    // Finishing the login sends query 2, and a fresh login shows no hint.
    EXPECT_EQ(queriesSent(), std::vector<int>{2});
    EXPECT_TRUE(hints(pMain).empty());
}

TEST_F(LoginMgrTest, AReconnectEndsWithItsHintAndAGmSendsTheDeviceCode) {
    engine::FakeSdk* pFake = engine::FakeSdk::install();
    pFake->setDeviceCode("DEV-123");
    ASSERT_TRUE(connectLink());
    SceneMain* pMain = SceneMain::create();
    engine::Director::getInstance()->runWithScene(pMain);
    stepFrames(1);
    LayerWaitting::startWaitting(pMain, true);
    // Memory value 10 marks the reconnect and 103 the GM. Both must be set before loginFinish,
    // which reads them.
    logic()->SetMemoryDataAttr(10, 1);
    logic()->SetMemoryDataAttr(103, 1);
    login()->loginFinish();

    EXPECT_EQ(Root::getInstance()->getSceneMain(), pMain);  // the same main scene goes on
    EXPECT_EQ(hints(pMain), std::vector<std::string>{ReadConfigText(85)});
    EXPECT_FALSE(LayerWaitting::isWaitting(pMain));
    // The flag is taken back, so that a later login counts as a fresh one and clears the old data.
    EXPECT_EQ(logic()->GetMemoryDataAttr(10), 0);
    ASSERT_TRUE(sentCount(2));
    // One of the two frames is the 5104 message, with the device code as text in its first 64
    // bytes.
    std::vector<gameserver::ClientFrame> mac = sent(5104);
    ASSERT_EQ(mac.size(), 1u);
    EXPECT_EQ(textAt(mac[0].body, 0, 64), "DEV-123");
}

TEST_F(LoginMgrTest, HeartbeatsRunFromThePlayerRecordOnAndRepeatUntilAnswered) {
    ASSERT_TRUE(connectLink());
    for (CONNECT_STATUS eStatus : {0, 2, 3}) {
        logic()->setConnectStatus(eStatus);
        // Longer than the 60 s period, so a heartbeat running in one of these states would show
        // up.
        advance(61000);
    }
    EXPECT_EQ(settledFrames(), 0u);

    // No answer yet: one query each second.
    logic()->setConnectStatus(4);
    advance(3000);
    const size_t nUnanswered = settledFrames();
    // The range leaves room for where in the second the first query falls: three seconds give
    // about three queries.
    EXPECT_GE(nUnanswered, 2u);
    EXPECT_LE(nUnanswered, 4u);

    // Answered: the next one 60 s later.
    login()->updateHeartbeat(1907755200u, 0);
    logic()->setConnectStatus(5);
    advance(58000);
    EXPECT_EQ(settledFrames(), nUnanswered);
    advance(3000);
    EXPECT_EQ(settledFrames(), nUnanswered + 1);
}

TEST_F(LoginMgrTest, TheServerClockRunsWithTheClientsAndSurvivesAClockSetBack) {
    clock().advance(100000);
    setServerClock(1907755200u, 0);
    EXPECT_EQ(login()->getHeartbeat(), 1907755200u);
    clock().advance(30000);
    EXPECT_EQ(login()->getHeartbeat(), 1907755230u);

    LogRecorder log;
    // The count began at client second 100 and the clock stood at 130, so it now stands at 80.
    // That is 20 s before the start, and the reading is 1907755200 - 20.
    clock().setUtcMs(clock().utcMs() - 50000);  // the device clock set back by 50 s
    EXPECT_EQ(login()->getHeartbeat(), 1907755180u);
    EXPECT_EQ(log.count("IF_NOT(nowClientSecond >= startClientSecond)"), 1u);
    // Later readings count on from the last answer's server time, from the moment the clock
    // was found set back.
    clock().advance(10000);
    // The count now starts at client second 80, so ten seconds later the reading is 1907755200 +
    // 10. The start is no longer ahead of the clock, and nothing more is logged.
    EXPECT_EQ(login()->getHeartbeat(), 1907755210u);
    EXPECT_EQ(log.count("IF_NOT("), 1u);
}

TEST_F(LoginMgrTest, TimeZoneDifferenceIsInSeconds) {
    for (int nEast : {1, 0, -3}) {
        setServerClock(1907755200u, GetTimeZone() + nEast);
        EXPECT_EQ(login()->getTimeZoneDeff(), nEast * 3600);
        // For -3 the cast wraps around, but the unsigned sum wraps back: 1907755200 - 10800 =
        // 1907744400.
        EXPECT_EQ(login()->getHeartbeatTimeZone(), 1907755200u + static_cast<uint32_t>(nEast * 3600));
    }
}

TEST_F(LoginMgrTest, ServerStartDaysCountTheOpeningDayAsOneAndNeverLess) {
    // 2030-06-15 12:00:00 in the server's zone (the device's own zone, so no shift).
    const uint32_t unNow = 1907755200u;
    // Start of the current day, from which the opening times below are measured.
    const uint32_t unToday = UtcSecondConvert(unNow, 10);
    const struct {
        const char* pszWhat;
        uint32_t unOpen;
        int nDays;
    } cases[] = {
        {"opened at the start of today", unToday, 1},
        {"opened later today", unToday + 3600, 1},
        {"opened in the future", unNow + 86400 * 3, 1},
        {"opened at the start of yesterday", unToday - 86400, 2},
        {"opened during yesterday", unToday - 3600, 2},
        {"opened a week ago at midnight", unToday - 7 * 86400, 8},
    };
    // With the server in the device's own zone the difference is 0, and day boundaries agree with
    // unToday.
    setServerClock(unNow, GetTimeZone());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        // Calendar days count, not spans of 24 hours: an opening at 23:00 yesterday is 13 hours
        // ago at noon and already gives 2. A week ago gives 7 + 1 = 8, and an opening still ahead
        // stays at 1.
        logic()->SetMemoryDataAttr(7, static_cast<int32_t>(c.unOpen));
        EXPECT_EQ(login()->GetServerStartDays(), c.nDays);
    }
}

TEST_F(LoginMgrTest, LoadingPercentIsClampedAndNeedsTheLoadingScreen) {
    login()->setLoginPercent(50);  // no login scene: nothing happens
    SceneLogin* pScene = runLoginScene();
    login()->setLoginPercent(50);  // no loading screen yet
    pScene->popLayerLoad();
    // Fractions are cut off, so 99.9 shows as 99 and not as a finished 100. The last pair shows
    // that the bar may also go back.
    const std::pair<float, int> cases[] = {{-5, 0}, {99.9f, 99}, {150, 100}, {42, 42}};
    for (const auto& c : cases) {
        login()->setLoginPercent(c.first);
        EXPECT_EQ(loadPercent(pScene), c.second) << c.first;
    }
}

// Replies of the own-account registration service.
class LoginMgrRegeditTest : public LoginMgrTest {
protected:
    // The HTTP client is a singleton and would outlive the test, so it is dropped before the base
    // tears down the rest.
    void TearDown() override {
        engine::HttpClient::destroyInstance();
        LoginMgrTest::TearDown();
    }
    // Sends one real request to a local server that gives the same reply whatever is asked, and
    // hands the response to the login manager as the callback would.
    void answer(const std::string& strBody, const std::string& strTag, int nStatus = 200) {
        LoopbackServer web([&](const HttpExchange&) {
            Reply reply;
            reply.status = nStatus;
            reply.body = strBody;
            return reply;
        });
        engine::HttpRequest request;
        request.setRequestType(engine::HttpRequest::Type::GET);
        request.setUrl("http://127.0.0.1:" + std::to_string(web.port()) + "/register");
        request.setTag(strTag);
        bool bDone = false;
        request.setResponseCallback([&bDone](engine::HttpClient* c, engine::HttpResponse* r) {
            LoginMgr::getInstance()->recvHttpAccountRegeditCps(c, r);
            bDone = true;
        });
        engine::HttpClient::getInstance()->send(request);
        // The callback writes to a local variable and the server lives in this scope, so the call
        // waits for the callback before returning.
        ASSERT_TRUE(runUntil([&] { return bDone; }));
    }
};

TEST_F(LoginMgrRegeditTest, EachAnswerShowsItsHint) {
    SceneLogin* pScene = runLoginScene();
    const struct {
        const char* pszBody;
        int nStatus;
        int nText;
        bool bWaitting;  // the indicator stays (the form goes on logging in)
    } cases[] = {
        {"short", 200, 202, false}, {"had", 200, 203, false}, {"error", 200, 204, false},
        {"rule", 200, 207, false},  {"ok", 200, 205, true},   {"", 500, 79, false},
    };
    // The tag is the one the handler accepts. An error status counts before the body, so status
    // 500 with an empty body gives text 79.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszBody);
        LayerWaitting::startWaitting(pScene, true);
        answer(c.pszBody, "MyCpsRegedit", c.nStatus);
        // Must come before back(), which is undefined on an empty list.
        ASSERT_FALSE(hints(pScene).empty());
        EXPECT_EQ(hints(pScene).back(), ReadConfigText(c.nText));
        EXPECT_EQ(LayerWaitting::isWaitting(pScene), c.bWaitting);
        // After "ok" the indicator is still up, so it is removed here to let the next case start
        // afresh.
        LayerWaitting::clearWaitting(pScene);
        stepFrames(30);
    }
}

TEST_F(LoginMgrRegeditTest, AnswersOfOtherRequestsAreIgnored) {
    SceneLogin* pScene = runLoginScene();
    LayerWaitting::startWaitting(pScene, true);
    // With the registration tag this body would show text 203 and end the indicator. Under another
    // tag both must stay untouched.
    answer("had", "somethingElse");
    EXPECT_TRUE(hints(pScene).empty());
    EXPECT_TRUE(LayerWaitting::isWaitting(pScene));
}

}  // namespace
