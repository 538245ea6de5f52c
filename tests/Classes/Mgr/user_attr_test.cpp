/*
 * Checks the stored user attributes and the account-binding requests that the same manager sends
 * over HTTP. A loopback server plays the binding service: the deployment settings lead the manager
 * to its port, answer() chooses a reply by page, and the server keeps the requests for comparison.
 * A test sends, steps frames in repliesHandled() until the replies have reached the manager, and
 * then looks at hints, logs and forms. The number passed there is a running total within the test,
 * so it grows with each further request.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Classes/Mgr/PlayerStateWorld.h"
#include "Global/TextHelper.h"
#include "Global/CreateHelper.h"
#include "Mgr/LoginMgr.h"
#include "Mgr/UserAttrMgr.h"
#include "SceneMain/LayerMain.h"
#include "SceneMain/Setup/LayerSetup.h"
#include "config/DeploySettings.h"
#include "files/FileUtils.h"
#include "net/HttpClient.h"
#include "platform/net/LoopbackServer.h"

namespace {

// These values hold characters that would break a query string if sent raw. The encoded forms are
// written out by hand so that the test does not rely on the encoder it checks: "+" is %2B, and the
// two bytes of the last letter are %C3%A9.
const std::string kAccount = "ann+1\xC3\xA9";
const std::string kAccountEncoded = "ann%2B1%C3%A9";
// Sent raw, the "&" would end the phone value and "x=1" would become a parameter of its own. A
// space has to be %20, not "+".
const std::string kPhone = "138 0013&x=1";
const std::string kPhoneEncoded = "138%200013%26x%3D1";
const std::string kCode = "12/34";
const std::string kCodeEncoded = "12%2F34";
const std::string kPassword = "new pass";
// This number appears only in a reply, never in a request, so finding it in the log would mean
// that a reply body was written there.
const std::string kPhoneInReply = "13800138000";

// The binding service's answer for each page.
Reply answer(const HttpExchange& ex) {
    Reply reply;
    // Without a "?" find() gives npos and substr() keeps the whole path, so a page matches with or
    // without a query.
    const std::string strPage = ex.path.substr(0, ex.path.find('?'));
    if (strPage == "/mqbind/query.php") reply.body = "1";
    else if (strPage == "/mqbind/bindcode.php") reply.body = "code sent to " + kPhoneInReply;
    else if (strPage == "/mqbind/bind.php") reply.body = "[OK] bound";
    else if (strPage == "/mqbind/unbind.php") reply.body = "wrong code";
    else if (strPage == "/mqbind/pwd.php") reply.status = 404;
    else reply.body = "fine";
    return reply;
}

class UserAttrTest : public testing_support::PlayerStateWorld {
protected:
    void SetUp() override {
        PlayerStateWorld::SetUp();
        // The server comes before the settings because its port is known only once it exists.
        m_pServer = std::make_unique<LoopbackServer>(answer);
        useBindingHost("http://127.0.0.1:" + std::to_string(m_pServer->port()));
    }
    void TearDown() override {
        // The HTTP client goes first and the server last, so no client is left working against a
        // server that is gone.
        engine::HttpClient::destroyInstance();
        PlayerStateWorld::TearDown();
        m_pServer.reset();
    }

    // The deployment settings with another binding-service address.
    static void useBindingHost(const std::string& strHost) {
        testing_support::loadDeploySettingsWith({{"hosts.binding", strHost}});
    }

    static UserAttrMgr* attrs() { return UserAttrMgr::getInstance(); }

    // Runs frames until `n` replies reached the manager; the wall-clock bound only keeps a
    // broken test from hanging.
    bool repliesHandled(size_t n) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // A reply leaves one of two log lines: the tagged one when it succeeded or "response
        // failed" when it did not. Both have to be counted, or a wait that includes the 404 page
        // would run into the time limit.
        while (logs().count("UserAttrMgr::recvHttpBind [") + logs().count("\"response failed\"") < n) {
            if (std::chrono::steady_clock::now() > giveUp) return false;
            stepFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

    // The running scene with the forms a binding reply may close.
    engine::Scene* openForms() {
        // The main bar's notice poll stays quiet: only the binding replies are counted.
        LayerMain::s_i64LastNoticePoll = TimeGet(1);
        engine::Scene* pScene = runMainScene();
        // The settings screen is the real one: the status answer reaches it. Opened for a guest,
        // it asks for no status itself.
        LoginMgr::getInstance()->setLoginMode(2);
        pScene->addChild(CreateAutoreleased<LayerSetup>());
        // Plain nodes are enough, since the forms are looked for by name. The second name is there
        // twice to show that all forms of that name are closed, not just the first one found.
        for (const char* pszName : {"LayerPhoneBind", "LayerLoginFindPassword", "LayerLoginFindPassword"}) {
            engine::Node* pForm = engine::Node::create();
            pForm->setName(pszName);
            pScene->addChild(pForm);
        }
        return pScene;
    }
    static size_t childrenNamed(engine::Node* pParent, const std::string& strName) {
        // Only direct children are counted, which is where openForms() puts the forms.
        return std::count_if(pParent->getChildren().begin(), pParent->getChildren().end(),
                             [&](engine::Node* p) { return p->getName() == strName; });
    }

    std::unique_ptr<LoopbackServer> m_pServer;
};

TEST_F(UserAttrTest, AttributesReadZeroUntilStored) {
    EXPECT_EQ(attrs()->getAttr(USER_ATTR_fight_index), 0);
    attrs()->updateAttr(USER_ATTR_fight_index, 3);
    // A second update replaces the value and does not add to it: 4 is expected, not 7.
    attrs()->updateAttr(USER_ATTR_fight_index, 4);
    // 2^40 does not fit into 32 bits, and the -1 below needs a signed value, so together they show
    // that the full signed 64-bit range is kept.
    attrs()->updateAttr(USER_ATTR_score, int64_t(1) << 40);
    attrs()->updateAttr(8, -1);
    EXPECT_EQ(attrs()->getAttr(USER_ATTR_fight_index), 4);
    EXPECT_EQ(attrs()->getAttr(USER_ATTR_score), int64_t(1) << 40);
    EXPECT_EQ(attrs()->getAttr(8), -1);
    EXPECT_EQ(attrs()->getAttr(1), 0);
    attrs()->clearData();
    EXPECT_EQ(attrs()->getAttr(USER_ATTR_fight_index), 0);
    EXPECT_EQ(attrs()->getAttr(USER_ATTR_score), 0);
}

TEST_F(UserAttrTest, EachRequestReachesItsPageWithEveryValueEncodedAndNoneLogged) {
    // The password travels as this digest. An empty digest means that the salts are missing from
    // the settings, and the test stops here since the comparisons below would prove nothing.
    const std::string strDigest = calcPasswordRoundFinal(kPassword);
    ASSERT_FALSE(strDigest.empty());
    ASSERT_TRUE(attrs()->reqBindStatus(kAccount));
    ASSERT_TRUE(attrs()->reqBindCode(kAccount, kPhone));
    ASSERT_TRUE(attrs()->reqBind(kAccount, kPhone, kCode));
    ASSERT_TRUE(attrs()->reqUnBindCode(kAccount));
    ASSERT_TRUE(attrs()->reqUnBind(kAccount, kCode));
    ASSERT_TRUE(attrs()->reqChangePasswordCode(kAccount, kPhone));
    ASSERT_TRUE(attrs()->reqChangePassword(kAccount, kPhone, kCode, kPassword));
    // Seven requests make six tagged replies and one failure, the 404 of pwd.php.
    ASSERT_TRUE(repliesHandled(7));

    const std::string strName = "?name=" + kAccountEncoded;
    std::vector<std::string> vecExpected = {
        "/mqbind/query.php" + strName,
        "/mqbind/bindcode.php" + strName + "&phone=" + kPhoneEncoded,
        "/mqbind/bind.php" + strName + "&phone=" + kPhoneEncoded + "&code=" + kCodeEncoded,
        "/mqbind/unbindcode.php" + strName,
        "/mqbind/unbind.php" + strName + "&code=" + kCodeEncoded,
        "/mqbind/pwdcode.php" + strName + "&phone=" + kPhoneEncoded,
        "/mqbind/pwd.php" + strName + "&phone=" + kPhoneEncoded + "&code=" + kCodeEncoded + "&pwd=" + strDigest,
    };
    std::vector<std::string> vecPath;
    for (const HttpExchange& ex : m_pServer->requests()) {
        EXPECT_EQ(ex.method, "GET");
        vecPath.push_back(ex.path);
    }
    // Requests sent together may reach the server in any order, so both lists are sorted before
    // they are compared.
    std::sort(vecExpected.begin(), vecExpected.end());
    std::sort(vecPath.begin(), vecPath.end());
    EXPECT_EQ(vecPath, vecExpected);

    // Every reply came back under its own tag (the failed pwd.php one has none in the log).
    for (const char* pszTag :
         {"reqBindStatus", "reqBindCode", "reqBind", "reqUnBindCode", "reqUnBind", "reqChangePasswordCode"}) {
        // The closing bracket in the pattern keeps "reqBind" from also matching the lines of
        // "reqBindCode" and "reqBindStatus".
        EXPECT_EQ(logs().count(std::string("[") + pszTag + "] completed"), 1u) << pszTag;
    }
    // Neither what was typed nor the digest nor the reply carrying a phone number is logged.
    for (const std::string& line : logs().lines()) {
        // The encoded forms are searched as well, because a logged address would hold those and
        // not the typed text.
        for (const std::string& strSecret :
             {kPhone, kPhoneEncoded, kCode, kCodeEncoded, kPassword, strDigest, kPhoneInReply}) {
            EXPECT_EQ(line.find(strSecret), std::string::npos) << line;
        }
    }
}

TEST_F(UserAttrTest, ReplyWithOkShowsItAndClosesTheForms) {
    engine::Scene* pScene = openForms();
    ASSERT_TRUE(attrs()->reqBind(kAccount, kPhone, kCode));
    ASSERT_TRUE(repliesHandled(1));
    // The reply text is shown as it came, marker included. The "[OK]" in it is what sets this case
    // apart from the next test, where the forms stay open.
    EXPECT_EQ(hints(), std::vector<std::string>{"[OK] bound"});
    EXPECT_EQ(childrenNamed(pScene, "LayerPhoneBind"), 0u);
    EXPECT_EQ(childrenNamed(pScene, "LayerLoginFindPassword"), 0u);
    EXPECT_EQ(childrenNamed(pScene, "LayerSetup"), 1u);
}

TEST_F(UserAttrTest, OtherRepliesAreShownAndKeepTheForms) {
    engine::Scene* pScene = openForms();
    ASSERT_TRUE(attrs()->reqUnBind(kAccount, kCode));
    // Waiting for the first reply before sending the next request fixes the order of the two
    // hints.
    ASSERT_TRUE(repliesHandled(1));
    ASSERT_TRUE(attrs()->reqBindCode(kAccount, kPhone));
    ASSERT_TRUE(repliesHandled(2));
    EXPECT_EQ(hints(), (std::vector<std::string>{"wrong code", "code sent to " + kPhoneInReply}));
    // The log gives the length in place of the text: "code sent to " has 13 bytes and the number
    // 11, which makes 24.
    EXPECT_TRUE(logs().contains("[reqBindCode] completed, 24 bytes"));
    EXPECT_EQ(childrenNamed(pScene, "LayerPhoneBind"), 1u);
    EXPECT_EQ(childrenNamed(pScene, "LayerLoginFindPassword"), 2u);

    // The status answer goes to the settings screen, not to a hint.
    auto* pSetup = dynamic_cast<LayerSetup*>(pScene->getChildByName("LayerSetup"));
    ASSERT_NE(pSetup, nullptr);
    EXPECT_EQ(pSetup->getBindStatus(), 0);
    ASSERT_TRUE(attrs()->reqBindStatus(kAccount));
    // The query page answers "1", which becomes the status. The hint count stays at 2, so this
    // reply was not shown as a text.
    ASSERT_TRUE(repliesHandled(3));
    EXPECT_EQ(hints().size(), 2u);
    EXPECT_EQ(pSetup->getBindStatus(), 1);

    // A failed request is only logged.
    ASSERT_TRUE(attrs()->reqChangePassword(kAccount, kPhone, kCode, kPassword));
    ASSERT_TRUE(repliesHandled(4));
    EXPECT_TRUE(logs().contains("\"error buffer: HTTP status 404\""));
    EXPECT_EQ(hints().size(), 2u);
    EXPECT_EQ(childrenNamed(pScene, "LayerPhoneBind"), 1u);
}

TEST_F(UserAttrTest, NothingIsSentWithoutServiceAddressOrDigestSalts) {
    engine::DeploySettings::destroyInstance();  // nothing loaded: no address and no salts
    EXPECT_FALSE(attrs()->reqBindCode(kAccount, kPhone));
    EXPECT_TRUE(logs().contains("CHECKF(!strHost.empty())"));
    // The address is missing here too, but the call already fails on the empty digest, as the log
    // line shows.
    EXPECT_FALSE(attrs()->reqChangePassword(kAccount, kPhone, kCode, kPassword));
    EXPECT_TRUE(logs().contains("CHECKF(!strDigest.empty())"));
    // The frames give a request that was queued in spite of the false result a chance to go out
    // before the server is asked.
    stepFrames(3);
    EXPECT_TRUE(m_pServer->requests().empty());
}

}  // namespace
