/*
 * Tests SdkSupport against a fake SDK, a local web server and sample tables, from the channel code
 * over login and payment to registration. SDK answers arrive on threads of their own and leave
 * tasks for the main thread, so a test first waits for the answers and then runs frames before it
 * looks at the outcome. Web replies are awaited by running frames until the log or a callback
 * shows them. The tables must be loaded before a test reads config texts or channel options, and
 * the web service must be up before a request is sent. The managers are singletons, so a loop over
 * cases clears or replaces what the pass before left behind.
 */
#include <cJSON.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Classes/ConstTable/TableWorld.h"
#include "Common/AddHint.h"
#include "Common/LayerWaitting.h"
#include "ConstTable/ConfigNetworkMgr.h"
#include "ConstTable/ConstTableMgr.h"
#include "Global/TextHelper.h"
#include "Mgr/LogicDataMgr.h"
#include "Mgr/MoneyMgr.h"
#include "Root.h"
#include "SceneLogin/SceneLogin.h"
#include "Sdk/SdkSupport.h"
#include "app/Director.h"
#include "app/Scheduler.h"
#include "config/DeploySettings.h"
#include "files/FileUtils.h"
#include "net/HttpClient.h"
#include "platform/net/LoopbackServer.h"
#include "scene/Scene.h"
#include "sdk/FakeSdk.h"
#include "sdk/HostActivity.h"
#include "sdk/SFGameNativeInterface.h"

namespace {

using engine::FakeSdk;
using engine::SdkAnswer;
using engine::SdkCall;
using engine::SdkOutcome;
using engine::SdkThread;

// The channel in use as long as the host has delivered no code, or one that the channel table
// doesn't hold.
const char kDefault[] = "b7d2e5c09a4f1386";
// A channel of its own: prefix "qq" for channel-SDK accounts, no other prefixes, no service
// line, pay item 3 not offered, server mask 2.
const char kQqChannel[] = "ab12cd34ef56ab78";
// The first field must equal kQqChannel, because the row is found by that code. The fields count
// by position: the 7 in the fourth is what getMinSvn returns, and the text after it is what
// getQQInfo returns.
const char kQqRow[] =
    "ab12cd34ef56ab78,QQ,http://127.0.0.1:1/u/,7,QQ group 123,1,,1,2,0,1,0,,,qq,,,p1,p2,,p4,,,,,v1,v2,,,,,,";

// The texts of the floating hints on the running scene, in the order they were added.
std::vector<std::string> hints() {
    // Without a running scene the list is empty, so a check for no hints also passes when no scene
    // was started; the tests that use it run a scene first.
    std::vector<std::string> vecText;
    engine::Scene* pScene = engine::Director::getInstance()->getRunningScene();
    if (!pScene) return vecText;
    for (engine::Node* pChild : pScene->getChildren())
        if (auto* pHint = dynamic_cast<LayerHint*>(pChild)) vecText.push_back(pHint->getHintText());
    return vecText;
}

Reply reply(int nStatus, const std::string& strBody) {
    Reply r;
    r.status = nStatus;
    r.body = strBody;
    return r;
}

// Reads the loaded tables, so it is called after loadTables. Case lists that hold these texts are
// therefore built inside the tests and not as constants.
std::string configText(int nId) { return ConstTableMgr::getInstance()->GetConfigText(nId); }

// Counts direct children only; a node deeper in the tree is not found.
size_t childrenNamed(engine::Node* pParent, const std::string& strName) {
    size_t n = 0;
    for (engine::Node* p : pParent->getChildren())
        if (p->getName() == strName) ++n;
    return n;
}

// Holds what the tests share: the fake SDK, the web service, and helpers that load tables, switch
// scenes and wait for replies.
class SdkSupportTest : public testing_support::TableWorld {
protected:
    // The fake has to be in place before init, which registers its three callbacks with the SDK.
    // Those calls stay recorded until a test clears them.
    void SetUp() override {
        TableWorld::SetUp();
        engine::FileUtils::getInstance()->addSearchPath(CORVELLINE_RESOURCES_DIR "/ui/");
        m_pFake = FakeSdk::install();
        ASSERT_TRUE(sdk()->init());
    }
    void TearDown() override {
        // SDK threads are waited for first, so none of them calls into objects that the next steps
        // take down. The HTTP client goes before the server it talks to.
        m_pFake->waitForAnswers();
        engine::HttpClient::destroyInstance();
        TableWorld::TearDown();
        m_pServer.reset();
    }

    static SdkSupport* sdk() { return SdkSupport::getInstance(); }

    // The sample tables, with `vecExtraChannelRows` added to the channel table and, unless
    // `bKeepDefault`, its default row taken out.
    void loadTables(const std::vector<std::string>& vecExtraChannelRows = {}, bool bKeepDefault = true) {
        // The sample archives are installed unchanged when nothing has to differ; otherwise the
        // config archive is written anew with the edited channel table.
        if (vecExtraChannelRows.empty() && bKeepDefault) {
            installSampleArchives();
        } else {
            std::map<std::string, std::string> mapMember = packagedConfigMembers();
            std::string& strChannel = mapMember["channel.csv"];
            // Keeps the header line and drops the rows behind it. Without a line break, find gives
            // npos, npos + 1 wraps to 0 and the text becomes empty.
            if (!bKeepDefault) strChannel = strChannel.substr(0, strChannel.find('\n') + 1);
            // Without a line break at the end, the first added row would run on in the last
            // existing line.
            if (!strChannel.empty() && strChannel.back() != '\n') strChannel += '\n';
            for (const std::string& strRow : vecExtraChannelRows) strChannel += strRow + "\n";
            writeArchive(CONST_TABLE_ARCHIVE_CONFIG, mapMember, configPassword());
            installPackaged(CONST_TABLE_ARCHIVE_SERVER);
        }
        // The tables are read here, so the archives have to be written before this call.
        ASSERT_TRUE(ConstTableMgr::getInstance()->Init());
    }

    // A new running scene to show hints and dialogs on.
    engine::Scene* runScene() { return run(engine::Scene::create()); }
    SceneLogin* runLoginScene() {
        SceneLogin* pScene = SceneLogin::create();
        EXPECT_NE(pScene, nullptr);
        if (pScene) run(pScene);
        return pScene;
    }
    // The director needs runWithScene for its first scene and replaceScene for later ones. The
    // frame afterwards lets the new scene take over before the caller uses it.
    template <typename T>
    T* run(T* pScene) {
        engine::Director* pDirector = engine::Director::getInstance();
        if (pDirector->getRunningScene()) pDirector->replaceScene(pScene);
        else pDirector->runWithScene(pScene);
        stepFrames(1);
        return pScene;
    }

    // The local web service standing in for the check-login, binding and registration hosts.
    void startWebService(LoopbackServer::Handler handler) {
        // The server is started first because its port is known only then and goes into the host
        // settings. Check-login and binding get the bare host and SdkSupport adds the path;
        // registration is given its full address.
        m_pServer = std::make_unique<LoopbackServer>(std::move(handler));
        const std::string strHost = "http://127.0.0.1:" + std::to_string(m_pServer->port());
        testing_support::loadDeploySettingsWith({{"hosts.checkLogin", strHost},
                                                 {"hosts.binding", strHost},
                                                 {"hosts.registration", strHost + "/f/register.php"}});
    }

    // Runs frames until `fnDone`; the wall-clock bound only keeps a broken test from hanging.
    bool frameUntil(const std::function<bool()>& fnDone) {
        // The 2 ms pause in each round leaves time to the network threads, since stepping frames
        // alone would keep this thread busy. False means that ten seconds went by without the
        // condition holding.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!fnDone()) {
            if (std::chrono::steady_clock::now() > giveUp) return false;
            stepFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    // Both outcomes count as handled: a completed exchange and a failed one each leave their own
    // text in the log. The count covers the log since it was last cleared, so loops clear it
    // before each request.
    bool repliesHandled(size_t n) {
        return frameUntil([&] {
            return logs().count("] completed\"") + logs().count("\"response failed\"") >= n;
        });
    }
    // The main-thread tasks the SDK answers left; they run at the start of the next frame.
    static size_t pendingTasks() {
        return engine::Director::getInstance()->getScheduler()->pendingMainThreadTasks();
    }
    static bool waiting() { return LayerWaitting::isWaitting(engine::Director::getInstance()->getRunningScene()); }
    // Key 0 holds the account name and key 1 the same name with the prefix of its login kind, such
    // as "qq_first".
    static std::string logicText(int nKey) { return LogicDataMgr::getInstance()->GetMemoryStringAttr(nKey); }

    // Set by FakeSdk::install in SetUp and not deleted here.
    FakeSdk* m_pFake = nullptr;
    std::unique_ptr<LoopbackServer> m_pServer;
};

// --- channel code -----------------------------------------------------------------------------

TEST_F(SdkSupportTest, ChannelCodeFromTheHostIsCleanedAndUsedOnlyWhenTheTableKnowsIt) {
    loadTables({kQqRow});
    EXPECT_EQ(sdk()->getRealChannel(), "");
    EXPECT_EQ(sdk()->getChannel(), kDefault);

    struct Case {
        std::string strDelivered, strStored, strInUse;
    };
    // Braces and dashes are dropped wherever they stand, so "{a-b}{}--" becomes "ab". That code
    // has no row, so it is stored as the real channel while the default stays in use.
    const std::vector<Case> vecCases = {
        {"{ab12cd34-ef56ab78}", kQqChannel, kQqChannel},
        {"{a-b}{}--", "ab", kDefault},
        {"ab12cd34ef56ab78", kQqChannel, kQqChannel},
        {"", "", kDefault},
        {"{b7d2e5c0-9a4f1386}", kDefault, kDefault},
    };
    for (const Case& c : vecCases) {
        m_pFake->deliverChannel(c.strDelivered, SdkThread::Own);
        // The delivery runs on another thread, so it has to be over before the values are read.
        m_pFake->waitForAnswers();
        EXPECT_EQ(sdk()->getRealChannel(), c.strStored) << c.strDelivered;
        EXPECT_EQ(sdk()->getChannel(), c.strInUse) << c.strDelivered;
        EXPECT_TRUE(logs().contains("\"recv channel [" + c.strStored + "]\"")) << c.strDelivered;
    }
}

TEST_F(SdkSupportTest, ChannelReaderSeesEitherTheOldOrTheWholeNewCode) {
    loadTables({kQqRow});
    const std::vector<std::string> vecCodes = {"{ab12cd34-ef56ab78}",
                                               "{0123456789abcdef0123456789abcdef-0123456789abcdef}"};
    // The empty text belongs to the list because the reader may look before the first delivery.
    // Any other text, such as a half-written code, counts as bad.
    const std::vector<std::string> vecStored = {"", kQqChannel,
                                                "0123456789abcdef0123456789abcdef0123456789abcdef"};
    std::atomic<bool> bDone{false};
    std::thread host([&] {
        // The codes alternate and the last round has i = 1999, which is odd, so the second code is
        // the one left at the end.
        for (int i = 0; i < 2000; ++i) engine::HostActivity::callbackChannel(vecCodes[i % 2]);
        bDone = true;
    });
    size_t nBad = 0, nReads = 0;
    // At least 100 reads are made even if the host thread finishes first. Misses are counted and
    // checked after the join, so no assertion can leave the test while the thread is still
    // running.
    while (!bDone || nReads < 100) {
        const std::string strSeen = sdk()->getRealChannel();
        if (std::find(vecStored.begin(), vecStored.end(), strSeen) == vecStored.end()) ++nBad;
        const std::string strInUse = sdk()->getChannel();
        // The long code has no row in the table, so it shows up here as the default channel.
        if (strInUse != kDefault && strInUse != kQqChannel) ++nBad;
        ++nReads;
    }
    host.join();
    EXPECT_EQ(nBad, 0u);
    EXPECT_EQ(sdk()->getRealChannel(), vecStored[2]);
}

// --- text helpers -----------------------------------------------------------------------------

TEST_F(SdkSupportTest, SdkIdsAreCleanedOnlyInTheirBracedForm) {
    // The form is an opening brace, eight characters, a dash, eight characters and a closing
    // brace. A text that departs from it comes back unchanged, like the one with nine characters
    // before its dash.
    const std::vector<std::pair<std::string, std::string>> vecCases = {
        {"{12345678-9abcdef0}", "123456789abcdef0"},
        {"123456789abcdef0", "123456789abcdef0"},
        {"{12345678-9abcdef0", "{12345678-9abcdef0"},
        {"{12345678-9abcdef0}x", "{12345678-9abcdef0}x"},
        {"{123456789-abcdef0}", "{123456789-abcdef0}"},
        {"(12345678-9abcdef0)", "(12345678-9abcdef0)"},
        {"", ""},
    };
    for (const auto& c : vecCases) EXPECT_EQ(SdkSupport::getRightCode(c.first), c.second) << c.first;
}

TEST_F(SdkSupportTest, UrlEncodingKeepsOnlyUnreservedCharacters) {
    // Encoding goes byte by byte: the two bytes of a UTF-8 letter become two escapes, with capital
    // hex digits. The text with a zero byte is built with its length, as it would otherwise end at
    // the "a".
    const std::vector<std::pair<std::string, std::string>> vecCases = {
        {"AZaz09-._~", "AZaz09-._~"},
        {"a b", "a%20b"},
        {"a/b", "a%2Fb"},
        {"\xC3\xBC", "%C3%BC"},
        {"&=?#+%", "%26%3D%3F%23%2B%25"},
        {std::string("a\0b", 3), "a%00b"},
        {"\x7F\xFF", "%7F%FF"},
        {"", ""},
    };
    for (const auto& c : vecCases) EXPECT_EQ(SdkSupport::urlencode(c.first), c.second) << c.first;
}

// --- channel switches -------------------------------------------------------------------------

TEST_F(SdkSupportTest, ChannelSwitchesReadTheRowOfTheChannelInUse) {
    loadTables({kQqRow});
    // The name and code are needed for the service line: a channel row without one gives the
    // player's own "name(code)" instead, here "Ann(X7Q2KP)".
    LogicDataMgr::getInstance()->SetMemoryStringAttr(LOGIC_STRING_UserName, "Ann");
    LogicDataMgr::getInstance()->SetMemoryStringAttr(LOGIC_STRING_UserCode, "X7Q2KP");

    // The sample default row.
    EXPECT_EQ(sdk()->getMinSvn(), 0);
    EXPECT_EQ(sdk()->getQQInfo(), "Contact: support");
    EXPECT_EQ(sdk()->getKefuTel(), "Support line");
    EXPECT_EQ(sdk()->getLoginTextSdk(), "Channel login");
    EXPECT_TRUE(sdk()->isHaveLoginCps());
    EXPECT_TRUE(sdk()->isShowLoginSDK());
    EXPECT_TRUE(sdk()->isShowLoginVisitor());
    EXPECT_FALSE(sdk()->isShowWeixin());
    EXPECT_FALSE(sdk()->isShowWeb());
    EXPECT_TRUE(sdk()->isCanLoginServer(1));
    EXPECT_FALSE(sdk()->isCanLoginServer(2));

    // Called directly on the test's own thread, so the new channel is in use at once and no frame
    // is needed.
    sdk()->callbackChannel("{ab12cd34-ef56ab78}");
    EXPECT_EQ(sdk()->getMinSvn(), 7);
    EXPECT_EQ(sdk()->getQQInfo(), "QQ group 123");
    EXPECT_EQ(sdk()->getKefuTel(), "Ann(X7Q2KP)");
    EXPECT_EQ(sdk()->getLoginTextSdk(), "Login");
    // The prefix "qq" comes from the row and gets its underscore added. The row leaves the other
    // two prefixes empty, so the built-in "cps_" and "vs_" apply.
    EXPECT_EQ(sdk()->getHeadSdk(), "qq_");
    EXPECT_EQ(sdk()->getHeadCps(), "cps_");
    EXPECT_EQ(sdk()->getHeadVisitor(), "vs_");
    EXPECT_FALSE(sdk()->isHaveLoginCps());
    EXPECT_TRUE(sdk()->isShowLoginSDK());
    EXPECT_FALSE(sdk()->isShowLoginVisitor());
    EXPECT_TRUE(sdk()->isShowWeixin());
    EXPECT_TRUE(sdk()->isShowWeb());
    // The server's value is matched bit by bit with the row's mask of 2: 1 shares no bit with it,
    // 3 shares bit 1, and INT64_MIN has its top bit alone.
    EXPECT_FALSE(sdk()->isCanLoginServer(1));
    EXPECT_TRUE(sdk()->isCanLoginServer(3));
    EXPECT_FALSE(sdk()->isCanLoginServer(INT64_MIN));

    // This spelling is part of the interface: the registration request carries the same text as
    // accountPlatform.
    EXPECT_EQ(sdk()->getPlatform(), "unkonw");
    EXPECT_EQ(sdk()->getOs(), "android");
    EXPECT_FALSE(sdk()->isOfficialChannel());
    EXPECT_FALSE(sdk()->isDirectLogin());
    EXPECT_EQ(sdk()->getLoginCtrlModifyY(), 0);
}

TEST_F(SdkSupportTest, WithoutTheDefaultRowEveryOptionIsOffAndTheBuiltInPrefixesApply) {
    loadTables({kQqRow}, false);
    logs().clear();
    EXPECT_EQ(sdk()->getChannel(), kDefault);
    EXPECT_FALSE(sdk()->isHaveLoginCps());
    EXPECT_FALSE(sdk()->isShowLoginSDK());
    EXPECT_FALSE(sdk()->isShowLoginVisitor());
    // -1 has every bit set and would match any mask other than 0, so the refusal shows that a
    // missing row lets no server through.
    EXPECT_FALSE(sdk()->isCanLoginServer(-1));
    EXPECT_EQ(sdk()->getMinSvn(), 0);
    EXPECT_EQ(sdk()->getQQInfo(), "");
    EXPECT_EQ(sdk()->getLoginTextSdk(), "Login");
    EXPECT_EQ(sdk()->getHeadCps(), "cps_");
    EXPECT_EQ(sdk()->getHeadSdk(), "sdk_");
    EXPECT_EQ(sdk()->getHeadVisitor(), "vs_");
    // With neither a service line nor a name or code, the "name(code)" form shrinks to its
    // brackets.
    EXPECT_EQ(sdk()->getKefuTel(), "()");
}

TEST_F(SdkSupportTest, AddressesComeFromTheDeploymentSettings) {
    engine::DeploySettings* pSettings = engine::DeploySettings::getInstance();
    EXPECT_EQ(sdk()->GetUrl(URL_TYPE_RES), pSettings->getResourceHost() + "/mossgrange/res/");
    EXPECT_EQ(sdk()->GetUrl(URL_TYPE_NOTICE), pSettings->getNoticeHost() + "/mossgrange/notify/");
    // 0 and 3 are no known address types and give an empty text, not a bare host.
    EXPECT_EQ(sdk()->GetUrl(0), "");
    EXPECT_EQ(sdk()->GetUrl(3), "");
}

TEST_F(SdkSupportTest, MonthCardIsOpenUntilTheReviewFlagIsSet) {
    loadTables();
    EXPECT_TRUE(sdk()->isOpenMonthcard());
    // The flag is read at each call, so a change works at once without loading the tables again.
    ConfigNetworkMgr::getInstance()->verify = true;
    EXPECT_FALSE(sdk()->isOpenMonthcard());
}

// --- calls into the SDK and the host ----------------------------------------------------------

TEST_F(SdkSupportTest, CallsPassWhatTheSdkAndTheHostExpect) {
    loadTables();
    // Nothing has been cleared since SetUp, so these are the calls made by init, in the order in
    // which it registers its callbacks.
    std::vector<FakeSdk::Call> vecInit = m_pFake->getCalls();
    ASSERT_EQ(vecInit.size(), 3u);
    EXPECT_EQ(vecInit[0].call, SdkCall::SetLoginCallback);
    EXPECT_EQ(vecInit[1].call, SdkCall::SetExitCallback);
    EXPECT_EQ(vecInit[2].call, SdkCall::SetPayResultCallback);
    for (const FakeSdk::Call& c : vecInit) EXPECT_EQ(c.args, std::vector<std::string>{"set"});

    struct Case {
        const char* label;
        std::function<void()> fn;
        SdkCall call;
        std::vector<std::string> args;
    };
    const std::vector<Case> vecCases = {
        {"login", [] { EXPECT_TRUE(sdk()->reqLogin()); }, SdkCall::Login, {"login"}},
        {"logout", [] { sdk()->regLogout(); }, SdkCall::Logout, {"logout"}},
        {"exit", [] { EXPECT_TRUE(sdk()->exitGame()); }, SdkCall::Exit, {}},
        {"open file", [] { sdk()->openFile("/tmp/u.apk"); }, SdkCall::OpenFile, {"/tmp/u.apk"}},
        {"red packet", [] { sdk()->cpyRedPackage("code 88"); }, SdkCall::CpyRedPackage, {"code 88"}},
        {"debug info", [] { sdk()->printDebugInfo(); }, SdkCall::GetDeviceCode, {}},
    };
    for (const Case& c : vecCases) {
        // Clearing before each case lets the size check prove that one method makes exactly one
        // call into the SDK.
        m_pFake->clearCalls();
        c.fn();
        std::vector<FakeSdk::Call> vecCalls = m_pFake->getCalls();
        ASSERT_EQ(vecCalls.size(), 1u) << c.label;
        EXPECT_EQ(vecCalls[0].call, c.call) << c.label;
        EXPECT_EQ(vecCalls[0].args, c.args) << c.label;
    }
    EXPECT_TRUE(logs().contains(std::string("\"Login Channel[") + kDefault + "]\""));

    std::string strCode = "before";
    m_pFake->setDeviceCode("dev-42");
    EXPECT_TRUE(sdk()->getDeviceCode(strCode));
    EXPECT_EQ(strCode, "dev-42");
    // Without a device code the call still returns true and leaves the caller's text alone, so
    // "dev-42" from the call before is still there.
    m_pFake->setNoDeviceCode();
    EXPECT_TRUE(sdk()->getDeviceCode(strCode));
    EXPECT_EQ(strCode, "dev-42");
}

// --- role data --------------------------------------------------------------------------------

TEST_F(SdkSupportTest, RoleDataIsOneJsonObjectInTheGivenMemberOrderSentByEvent) {
    loadTables();
    // The quotes in the name must be escaped inside the JSON text but reach the role-data call as
    // they are.
    LogicDataMgr::getInstance()->SetMemoryStringAttr(LOGIC_STRING_UserName, "Ann \"the\" Brave");
    // The balance in the JSON is taken from the money manager, as the level record has no field
    // for it.
    MoneyMgr::getInstance()->updateMoneyData(USER_MONEY_TYPE_VAS, 1234, 0, 0, 0);
    ST_USER_LEVEL st{};
    st.idUser = 70001;
    st.nLevel = 12;
    st.idZone = 2;
    st.nVipLevel = 3;
    st.nCreateTime = 1767225600;
    st.nLevelTime = 1767229200;
    // The text is compared as a whole, so the order of the members and the tabs count. The role id
    // is a number while the other values are strings, and "S2" is the name that the server table
    // gives for zone 2.
    const std::string strJson =
        "{\n"
        "\t\"roleId\":\t70001,\n"
        "\t\"roleName\":\t\"Ann \\\"the\\\" Brave\",\n"
        "\t\"roleLevel\":\t\"12\",\n"
        "\t\"zoneId\":\t\"2\",\n"
        "\t\"zoneName\":\t\"S2\",\n"
        "\t\"balance\":\t\"1234\",\n"
        "\t\"vip\":\t\"3\",\n"
        "\t\"partyName\":\t\"" + configText(36) + "\",\n"
        "\t\"roleCTime\":\t\"1767225600\",\n"
        "\t\"roleLevelMTime\":\t\"1767229200\"\n"
        "}";

    struct Case {
        int nEvent;
        std::vector<std::string> vecKeys;
        bool bRoleData;
    };
    // Event 1 sends the JSON twice under two keys and adds the role-data call; events 2 and 3 send
    // it once under their own key; 4 and 0 send nothing.
    const std::vector<Case> vecCases = {
        {1, {"enterServer", "loginGameRole"}, true},
        {2, {"createrole"}, false},
        {3, {"levelup"}, false},
        {4, {}, false},
        {0, {}, false},
    };
    for (const Case& c : vecCases) {
        m_pFake->clearCalls();
        st.nEvent = c.nEvent;
        sdk()->analyticsLevelUpdate(st);
        // The record is kept for events that send nothing as well, which the payment relies on
        // later.
        EXPECT_EQ(sdk()->getLastRoleRecord().nEvent, c.nEvent);

        std::vector<FakeSdk::Call> vecData = m_pFake->getCalls(SdkCall::SetData);
        ASSERT_EQ(vecData.size(), c.vecKeys.size()) << c.nEvent;
        for (size_t i = 0; i < vecData.size(); ++i) {
            EXPECT_EQ(vecData[i].args[0], c.vecKeys[i]) << c.nEvent;
            EXPECT_EQ(vecData[i].args[1], strJson) << c.nEvent;
        }
        std::vector<FakeSdk::Call> vecRole = m_pFake->getCalls(SdkCall::SetRoleData);
        ASSERT_EQ(vecRole.size(), c.bRoleData ? 1u : 0u) << c.nEvent;
        if (c.bRoleData) {
            EXPECT_EQ(vecRole[0].args,
                      (std::vector<std::string>{"70001", "Ann \"the\" Brave", "12", "2", "S2"}));
        }
    }
}

TEST_F(SdkSupportTest, RoleDataOfAnUnknownZoneHasAnEmptyZoneName) {
    loadTables();
    ST_USER_LEVEL st{};
    st.nEvent = 2;
    // Zone 99 has no row in the server table: its name is sent empty, but the id still goes out as
    // given.
    st.idZone = 99;
    sdk()->analyticsLevelUpdate(st);
    std::vector<FakeSdk::Call> vecData = m_pFake->getCalls(SdkCall::SetData);
    ASSERT_EQ(vecData.size(), 1u);
    // The parsed tree is owned by the pointer and freed with cJSON_Delete, also when an assertion
    // leaves the test early.
    std::unique_ptr<cJSON, void (*)(cJSON*)> pJson(cJSON_Parse(vecData[0].args[1].c_str()), cJSON_Delete);
    ASSERT_TRUE(pJson);
    EXPECT_STREQ(cJSON_GetObjectItem(pJson.get(), "zoneName")->valuestring, "");
    EXPECT_STREQ(cJSON_GetObjectItem(pJson.get(), "zoneId")->valuestring, "99");
    EXPECT_TRUE(cJSON_IsNumber(cJSON_GetObjectItem(pJson.get(), "roleId")));
}

// --- payment ----------------------------------------------------------------------------------

TEST_F(SdkSupportTest, PayOrderTextIsSignedWithTheDeploymentKeyAndNeverLogged) {
    loadTables();
    runScene();
    LogicDataMgr* pLogic = LogicDataMgr::getInstance();
    pLogic->SetMemoryStringAttr(LOGIC_STRING_UserName, "Ann");
    // Keys 101, 102 and 5 supply the user id, the account id and the server group of the order
    // text.
    pLogic->SetMemoryDataAttr(101, 70001);
    pLogic->SetMemoryDataAttr(102, 5005);
    pLogic->SetMemoryDataAttr(5, 3);
    ST_USER_LEVEL st{};
    // Event 4 stores the record without sending anything; reqPay takes its role data from there.
    st.nEvent = 4;
    st.idUser = 70001;
    st.nLevel = 12;
    st.idZone = 1;
    sdk()->analyticsLevelUpdate(st);
    // The order number contains the time in milliseconds, so the clock is fixed to make the whole
    // text predictable.
    clock().setUtcMs(1767225600123LL);
    m_pFake->clearCalls();
    logs().clear();

    sdk()->reqPay(2);

    // The order number is "vemk", then the user id 70001, then the time 1767225600123, with
    // nothing in between.
    const std::string strOrder = "vemk700011767225600123";
    // The signature is the MD5 of the order number followed by the third digest salt of the
    // deployment settings. It covers the order number and no other field of the text.
    const std::string strSign =
        calcMD5(strOrder + engine::DeploySettings::getInstance()->getDigestSalts()[2]);
    const std::string strText = "idAccount_5005-idUser_70001-PayConfigID_2-RmbAmount_30-VasAmount_300-ServerGroup_3-"
                                "Channel_b7d2e5c09a4f1386-MyOrder_" + strOrder + "-Sign_" + strSign;
    std::vector<FakeSdk::Call> vecCalls = m_pFake->getCalls();
    // The role data goes to the SDK before the payment itself, and the order of the two calls is
    // checked.
    ASSERT_EQ(vecCalls.size(), 2u);
    EXPECT_EQ(vecCalls[0].call, SdkCall::SetRoleData);
    EXPECT_EQ(vecCalls[0].args, (std::vector<std::string>{"70001", "Ann", "12", "1", "S1"}));
    EXPECT_EQ(vecCalls[1].call, SdkCall::Pay);
    // The SDK takes the price in fen: the 30 of RmbAmount becomes 3000. The address at the end is
    // the one to which the payment result is reported.
    EXPECT_EQ(vecCalls[1].args,
              (std::vector<std::string>{"3000", "Gem chest", "1", strText,
                                        engine::DeploySettings::getInstance()->getCheckLoginHost() +
                                            "/f/paycallback.php"}));
    EXPECT_TRUE(logs().contains("\"rmb fen[3000] PayName[Gem chest]\""));
    EXPECT_FALSE(logs().contains(strSign));
    EXPECT_FALSE(logs().contains("MyOrder_"));
    EXPECT_FALSE(logs().contains(engine::DeploySettings::getInstance()->getDigestSalts()[2]));
}

TEST_F(SdkSupportTest, PayRefusalsSendNothing) {
    loadTables({kQqRow});
    runScene();
    struct Case {
        const char* label;
        int nId;
        const char* pszChannel;
        std::string strLogged;
        bool bHint;
    };
    // Ids 0 and 9 fail the range check, while 4 is in range but has no row. Item 3 has a row, but
    // the channel doesn't offer it; that case alone shows the player a hint and logs no failed
    // check.
    const std::vector<Case> vecCases = {
        {"id 0", 0, nullptr, "CHECK(nPayConfigID >= 1 && nPayConfigID <= 8)", false},
        {"id 9", 9, nullptr, "CHECK(nPayConfigID >= 1 && nPayConfigID <= 8)", false},
        {"no pay row", 4, nullptr, "CHECK(pTables->IsExistSingle(CONST_TABLE_TYPE_pay_config, nPayConfigID))",
         false},
        {"item closed in the channel", 3, "{ab12cd34-ef56ab78}", "", true},
    };
    for (const Case& c : vecCases) {
        // The channel stays switched afterwards, so the case that needs it comes last and the
        // others run on the default one.
        if (c.pszChannel) sdk()->callbackChannel(c.pszChannel);
        m_pFake->clearCalls();
        logs().clear();
        sdk()->reqPay(c.nId);
        EXPECT_TRUE(m_pFake->getCalls().empty()) << c.label;
        if (!c.strLogged.empty()) {
            EXPECT_EQ(logs().count(c.strLogged), 1u) << c.label;
        }
        const std::vector<std::string> vecHints = hints();
        // The scene is shared by all cases, so a hint added by an earlier one would still be
        // counted here.
        EXPECT_EQ(std::count(vecHints.begin(), vecHints.end(), configText(515)), c.bHint ? 1 : 0) << c.label;
    }
}

TEST_F(SdkSupportTest, PayWithoutTheChannelsRowOnlyLogs) {
    loadTables({kQqRow}, false);
    runScene();
    m_pFake->clearCalls();
    // Item 1 is a valid id, so the missing channel row is what stops the payment.
    sdk()->reqPay(1);
    EXPECT_TRUE(m_pFake->getCalls().empty());
    EXPECT_EQ(logs().count("CHECK(pTables->IsExistSingle(CONST_TABLE_TYPE_channel, strChannel))"), 1u);
}

// --- SDK callbacks ----------------------------------------------------------------------------

// Each answer comes on a thread of the SDK's own; nothing happens until the next frame, which
// acts once.
TEST_F(SdkSupportTest, EachSdkCallbackFromAnotherThreadActsOnceOnTheMainThread) {
    loadTables();
    struct Case {
        const char* label;
        std::function<void(FakeSdk*)> fire;
        std::string strHint;  // "" for none
        bool bEnds;
    };
    const SdkAnswer own{SdkOutcome::Success, 0, SdkThread::Own};
    const SdkAnswer ownFailure{SdkOutcome::Failure, 0, SdkThread::Own};
    const std::vector<Case> vecCases = {
        {"login failed", [=](FakeSdk* f) { f->fire(SdkCall::Login, ownFailure); }, configText(502), false},
        {"pay done", [=](FakeSdk* f) { f->fire(SdkCall::Pay, own, "vemk1"); }, configText(510), false},
        {"pay failed", [=](FakeSdk* f) { f->fire(SdkCall::Pay, ownFailure); }, configText(513), false},
        {"order number", [](FakeSdk*) {
             // This thread is started by the test and not by the fake, so it is joined here;
             // waiting for the fake's answers wouldn't cover it.
             std::thread([] { engine::SFGameNativeInterface::getPayResultCallback()->onOderNo("vemk1"); }).join();
         }, "", false},
        {"exit declined", [=](FakeSdk* f) { f->fire(SdkCall::Exit, ownFailure); }, "", false},
        {"exit accepted", [=](FakeSdk* f) { f->fire(SdkCall::Exit, own); }, "", true},
    };
    for (const Case& c : vecCases) {
        SCOPED_TRACE(c.label);
        // A new scene for each case starts without hints, so those found later belong to this
        // answer.
        runScene();
        m_pFake->clearCalls();

        c.fire(m_pFake);
        m_pFake->waitForAnswers();
        // The answer has arrived by now but no frame has run, so any effect seen here would have
        // come from the SDK's thread.
        EXPECT_TRUE(hints().empty());
        EXPECT_FALSE(engine::Director::getInstance()->isEnding());
        EXPECT_TRUE(m_pFake->getCalls(SdkCall::OnDestroy).empty());

        // The first frame runs the task; the two after it would bring out a second hint or a
        // repeated action.
        stepFrames(3);
        const std::vector<std::string> vecHints = hints();
        EXPECT_EQ(vecHints, c.strHint.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.strHint});
        // Accepting the exit is the last case because nothing in the loop takes the ending state
        // back.
        EXPECT_EQ(engine::Director::getInstance()->isEnding(), c.bEnds);
        EXPECT_EQ(m_pFake->getCalls(SdkCall::OnDestroy).size(), c.bEnds ? 1u : 0u);
        EXPECT_EQ(pendingTasks(), 0u);
    }
}

TEST_F(SdkSupportTest, RepeatedNoExiterAnswersOpenOneQuitDialog) {
    loadTables();
    engine::Scene* pScene = runScene();
    // This answer says that the SDK has no exit dialog of its own, so the game has to open one.
    m_pFake->setAnswer(SdkCall::Exit, SdkAnswer{SdkOutcome::NoExiter, 0, SdkThread::Own});
    sdk()->exitGame();
    sdk()->exitGame();
    m_pFake->waitForAnswers();
    // Both answers are in, but the dialog is built on the main thread and so can't exist before
    // the next frame. That frame handles the two and opens one dialog.
    EXPECT_EQ(childrenNamed(pScene, "LayerExit"), 0u);
    stepFrames(1);
    EXPECT_EQ(childrenNamed(pScene, "LayerExit"), 1u);
    // This covers the other way to get a second dialog: a request made while the first is already
    // open.
    sdk()->exitGame();
    m_pFake->waitForAnswers();
    stepFrames(2);
    EXPECT_EQ(childrenNamed(pScene, "LayerExit"), 1u);
    EXPECT_FALSE(engine::Director::getInstance()->isEnding());
}

TEST_F(SdkSupportTest, LogoutFromTheSdkReachesTheRootObjectOnce) {
    loadTables();
    runScene();
    // An account name is set so that its removal by the logout can be seen.
    LogicDataMgr::getInstance()->SetMemoryStringAttr(0, "acc");
    m_pFake->fire(SdkCall::Logout, SdkAnswer{SdkOutcome::Success, 0, SdkThread::Own});
    m_pFake->waitForAnswers();
    EXPECT_EQ(logs().count("\"Root::callbackLogout\""), 0u);
    stepFrames(2);
    EXPECT_EQ(logs().count("\"Root::callbackLogout\""), 1u);
    EXPECT_EQ(logicText(0), "");
}

// --- web exchanges ----------------------------------------------------------------------------

TEST_F(SdkSupportTest, SdkLoginIsCheckedWithEveryValueEncodedAndStartsTheLogin) {
    // A channel with prefix "qq" for channel-SDK accounts and the built-in guest prefix.
    loadTables({kQqRow});
    // The channel is chosen before the login, as its code goes into the request and its prefix
    // into the account name.
    sdk()->callbackChannel(kQqChannel);
    startWebService([](const HttpExchange&) { return reply(200, "success"); });
    runLoginScene();
    // The space, the slash and the two-byte letter each need encoding in the address, yet the
    // stored user id must keep them as they are.
    const std::string strUin = "uin 7/\xC3\xBC";
    m_pFake->setUser({"{12345678-9abcdef0}", "{abcdef01-23456789}", strUin, "sess&token=1"});
    m_pFake->fire(SdkCall::Login, SdkAnswer{SdkOutcome::Success, 0, SdkThread::Own});
    m_pFake->waitForAnswers();
    // The SDK's answer has left one task and no request has gone out yet; the frames run by
    // repliesHandled start it.
    EXPECT_EQ(pendingTasks(), 1u);
    ASSERT_TRUE(repliesHandled(1));

    std::vector<HttpExchange> vecRequests = m_pServer->requests();
    ASSERT_EQ(vecRequests.size(), 1u);
    EXPECT_EQ(vecRequests[0].method, "GET");
    // The app and SDK ids appear without braces and dash, while the user id and session are
    // percent-encoded; a bare "&" in the session would begin a new parameter.
    EXPECT_EQ(vecRequests[0].path, std::string("/f/checklogin.php?app=123456789abcdef0&sdk=abcdef0123456789") +
                                       "&uin=uin%207%2F%C3%BC&sess=sess%26token%3D1&channel=" + kQqChannel);
    EXPECT_EQ(sdk()->getSdkUserId(), strUin);
    EXPECT_TRUE(logs().contains("\"SdkSupport::recvHttpSdkCheckLogin [SFLOGIN] completed\""));
    EXPECT_EQ(logicText(0), strUin);
    EXPECT_EQ(logicText(1), "qq_" + strUin);
    // The indicator stays up after a successful check because the login itself now goes on.
    EXPECT_TRUE(waiting());
    // The session is looked for in both its plain and its encoded form, since a logged address
    // would hold the second.
    EXPECT_FALSE(logs().contains("sess&token=1"));
    EXPECT_FALSE(logs().contains("sess%26token%3D1"));
}

TEST_F(SdkSupportTest, CheckLoginAnswersTheLoginItWasSentFor) {
    // A channel with prefix "qq" for channel-SDK accounts and the built-in guest prefix.
    loadTables({kQqRow});
    sdk()->callbackChannel(kQqChannel);
    // The answer depends on the user in the address, so it doesn't matter which of the two
    // requests arrives first.
    startWebService([](const HttpExchange& ex) {
        return reply(200, ex.path.find("uin=first") != std::string::npos ? "success" : "unknown user");
    });
    runLoginScene();
    ASSERT_TRUE(sdk()->reqCheckLogin("app", "sdk", "first", "s1"));
    ASSERT_TRUE(sdk()->reqCheckLogin("app", "sdk", "second", "s2"));
    // The stored id already belongs to the second login when the replies come. The login must
    // therefore use the id that went with its own request: "first" is accepted and "second" is
    // not.
    EXPECT_EQ(sdk()->getSdkUserId(), "second");
    ASSERT_TRUE(repliesHandled(2));
    EXPECT_EQ(logicText(0), "first");
    EXPECT_EQ(logicText(1), "qq_first");
}

TEST_F(SdkSupportTest, CheckLoginRefusalOrFailureShowsHintsAndClearsTheIndicator) {
    loadTables();
    struct Case {
        const char* label;
        Reply reply;
        std::vector<std::string> vecHints;
    };
    // A refusal shows the general text and then the server's own words, if there are any. A status
    // of 500 counts as a failure even though its body says "success".
    const std::vector<Case> vecCases = {
        {"refused", reply(200, "token expired"), {configText(79), "token expired"}},
        {"empty body", reply(200, ""), {configText(79)}},
        {"server error", reply(500, "success"), {"Failed"}},
    };
    for (const Case& c : vecCases) {
        SCOPED_TRACE(c.label);
        // Each case gets a server with its own answer, and the client is destroyed so that it
        // starts anew for the new address.
        m_pServer.reset();
        engine::HttpClient::destroyInstance();
        // The handler runs on the server's side and takes its own copy of the answer, so it
        // doesn't depend on the loop variable.
        const Reply reply = c.reply;
        startWebService([reply](const HttpExchange&) { return reply; });
        runScene();
        logs().clear();
        ASSERT_TRUE(sdk()->reqCheckLogin("app", "sdk", "u1", "s1"));
        EXPECT_TRUE(waiting());
        ASSERT_TRUE(repliesHandled(1));
        EXPECT_EQ(hints(), c.vecHints);
        // The indicator may go a little later than the hints appear, so its end is waited for.
        EXPECT_TRUE(frameUntil([] { return !waiting(); }));
        EXPECT_EQ(logicText(0), "");
    }
    EXPECT_TRUE(logs().contains("\"response failed\""));
}

TEST_F(SdkSupportTest, CheckLoginWithoutALoginSceneOnlyLogs) {
    loadTables();
    startWebService([](const HttpExchange&) { return reply(200, "success"); });
    // A plain scene runs instead of the login scene, so a successful check finds nothing to hand
    // the account to and stores no name.
    runScene();
    ASSERT_TRUE(sdk()->reqCheckLogin("app", "sdk", "u1", "s1"));
    ASSERT_TRUE(repliesHandled(1));
    EXPECT_EQ(logs().count("CHECK(pSceneLogin)"), 1u);
    EXPECT_EQ(logicText(0), "");
    // A null response is refused before anything else is looked at, with one line in the log.
    sdk()->recvHttpSdkCheckLogin(nullptr, nullptr, "u1");
    EXPECT_EQ(logs().count("CHECK(response)"), 1u);
}

TEST_F(SdkSupportTest, GuestLoginSendsTheEncodedDeviceCodeAndStartsTheLogin) {
    // A channel with prefix "qq" for channel-SDK accounts and the built-in guest prefix.
    loadTables({kQqRow});
    sdk()->callbackChannel(kQqChannel);
    startWebService([](const HttpExchange&) { return reply(200, "success"); });
    runLoginScene();
    const std::string strDevice = "dev 1/\xC3\xA9";
    m_pFake->setDeviceCode(strDevice);
    ASSERT_TRUE(sdk()->reqLoginVs());
    // The indicator is up as soon as the request is made, before any frame has run.
    EXPECT_TRUE(waiting());
    ASSERT_TRUE(repliesHandled(1));
    std::vector<HttpExchange> vecRequests = m_pServer->requests();
    ASSERT_EQ(vecRequests.size(), 1u);
    EXPECT_EQ(vecRequests[0].path,
              std::string("/mqbind/login_vs.php?dev=dev%201%2F%C3%A9&channel=") + kQqChannel + "&os=android");
    EXPECT_TRUE(logs().contains("\"SdkSupport::recvHttpLoginVs [reqLoginVs] completed\""));
    // The plain device code becomes the account name, and "vs_" is put before it for the prefixed
    // one. The encoded form appears in the address alone.
    EXPECT_EQ(logicText(0), strDevice);
    EXPECT_EQ(logicText(1), "vs_" + strDevice);
    EXPECT_TRUE(waiting());
}

TEST_F(SdkSupportTest, GuestLoginRefusalsAndFailures) {
    loadTables();
    struct Case {
        const char* label;
        Reply reply;
        std::vector<std::string> vecHints;
    };
    // Unlike the SDK login check, a refusal here doesn't show the server's words: "banned" gives
    // the general text only. A connection closed without an answer is treated like any failed
    // request.
    const std::vector<Case> vecCases = {
        {"refused", reply(200, "banned"), {configText(79)}},
        {"cut", [] { Reply r; r.closeAtOnce = true; return r; }(), {"Failed"}},
    };
    for (const Case& c : vecCases) {
        SCOPED_TRACE(c.label);
        m_pServer.reset();
        engine::HttpClient::destroyInstance();
        const Reply reply = c.reply;
        startWebService([reply](const HttpExchange&) { return reply; });
        runScene();
        logs().clear();
        ASSERT_TRUE(sdk()->reqLoginVs());
        ASSERT_TRUE(repliesHandled(1));
        EXPECT_EQ(hints(), c.vecHints);
        EXPECT_TRUE(frameUntil([] { return !waiting(); }));
        EXPECT_EQ(logicText(0), "");
    }
}

TEST_F(SdkSupportTest, GuestLoginWithoutADeviceCodeSendsNothing) {
    loadTables();
    startWebService([](const HttpExchange&) { return reply(200, "success"); });
    runScene();
    m_pFake->setNoDeviceCode();
    // The empty device code is caught before the indicator is shown, so there is nothing to take
    // down afterwards.
    EXPECT_FALSE(sdk()->reqLoginVs());
    EXPECT_EQ(logs().count("CHECKF(!strDeviceCode.empty())"), 1u);
    EXPECT_FALSE(waiting());
    // A few frames give a request sent by mistake the chance to reach the server before its list
    // is checked.
    stepFrames(3);
    EXPECT_TRUE(m_pServer->requests().empty());
}

TEST_F(SdkSupportTest, RegistrationSendsBothDigestsAndNeverThePassword) {
    loadTables();
    startWebService([](const HttpExchange&) { return reply(200, "0"); });
    runScene();
    // The space and "&" make the password differ from its encoded form. The address is compared in
    // full, so no form of the password can slip in beside the two digests.
    const std::string strPassword = "pa ss&1";
    std::vector<std::string> vecReplies;
    // The reply goes to the function passed in, together with the request's tag, by which a caller
    // can tell its requests apart.
    ASSERT_TRUE(sdk()->reqRegeditCpsAccount(
        "ann+1", strPassword,
        [&vecReplies](engine::HttpClient*, engine::HttpResponse* pResponse) {
            const std::vector<char>& vecData = *pResponse->getResponseData();
            vecReplies.push_back(pResponse->getHttpRequest()->getTag() + ":" +
                                 std::string(vecData.begin(), vecData.end()));
        },
        "MyCpsRegedit"));
    // The caller's function receives this reply, so the wait looks at the list it fills and not at
    // the log texts that repliesHandled counts.
    ASSERT_TRUE(frameUntil([&] { return !vecReplies.empty(); }));
    EXPECT_EQ(vecReplies, std::vector<std::string>{"MyCpsRegedit:0"});

    const std::string strMid = calcPasswordRound2(strPassword);
    const std::string strFinal = calcPasswordRoundFinal(strPassword);
    ASSERT_EQ(strMid.size(), 32u);
    std::vector<HttpExchange> vecRequests = m_pServer->requests();
    ASSERT_EQ(vecRequests.size(), 1u);
    // The plus in the account name is sent as %2B, since a bare one in a query is commonly read as
    // a space.
    EXPECT_EQ(vecRequests[0].path, "/f/register.php?accountName=ann%2B1&accountPwdMid=" + strMid +
                                       "&accountPwd=" + strFinal + "&accountPlatform=unkonw&accountChannel=" +
                                       kDefault + "&accountOs=android");
    // Neither digest may reach the log, as the server accepts them in place of the password.
    EXPECT_FALSE(logs().contains(strMid));
    EXPECT_FALSE(logs().contains(strFinal));
    EXPECT_FALSE(logs().contains(strPassword));
}

TEST_F(SdkSupportTest, RegistrationRefusesAnEmptyAccountPasswordOrTag) {
    loadTables();
    startWebService([](const HttpExchange&) { return reply(200, "0"); });
    runScene();
    const engine::HttpCallback onReply = [](engine::HttpClient*, engine::HttpResponse*) {};
    struct Case {
        const char* label;
        std::string strName, strPassword;
        const char* pszTag;
    };
    // Each case leaves out one of the three required values and keeps the other two, so the single
    // failed check can be put down to that value.
    const std::vector<Case> vecCases = {
        {"no name", "", "pw", "MyCpsRegedit"},
        {"no password", "ann", "", "MyCpsRegedit"},
        {"no tag", "ann", "pw", nullptr},
    };
    for (const Case& c : vecCases) {
        logs().clear();
        EXPECT_FALSE(sdk()->reqRegeditCpsAccount(c.strName, c.strPassword, onReply, c.pszTag)) << c.label;
        EXPECT_EQ(logs().count("CHECKF(rAccountName.size() > 0 && rAccountPwd.size() > 0 && pszHttpTag)"), 1u)
            << c.label;
    }
    // The check comes after all cases and a few frames, so one look at the server's list covers
    // the three refusals.
    stepFrames(3);
    EXPECT_TRUE(m_pServer->requests().empty());
}

}  // namespace
