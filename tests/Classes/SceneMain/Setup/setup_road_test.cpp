// The settings against the local servers, as a player goes through them: music off from the
// settings, a question asked, answered by a game master from a second account, the answer read,
// a phone bound and unbound over the local binding service, and logging out.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "Audio/Audio.h"
#include "Classes/SceneMain/Setup/SetupScreens.h"
#include "Classes/Network/LoginWorld.h"
#include "Global/ConfigText.h"
#include "Global/TimeHelper.h"
#include "Global/UIHelper.h"
#include "Mgr/CommentMgr.h"
#include "Network/Common/MsgGameDebug.h"
#include "SaveData/SaveData.h"
#include "SceneLogin/SceneLogin.h"
#include "SceneMain/LayerMain.h"
#include "SceneMain/Setup/LayerPhoneBind.h"
#include "SceneMain/Setup/LayerSetup.h"
#include "SceneMain/Setup/LayerTicklingList.h"
#include "SceneMain/Setup/LayerTicklingQuestion.h"
#include "SceneMain/Setup/LayerTicklingSend.h"
#include "net/HttpClient.h"
#include "resserver/ResServer.h"
#include "ui/EditBox.h"
#include "ui/ImageView.h"
#include "ui/ListView.h"
#include "ui/Text.h"
#include "ui/TextField.h"

using namespace testing_support;
using namespace setup_screens;

namespace {

// askedRow finds the row by comparing this whole text with the stored record, and a sent question
// is cut at 127 bytes. These 25 bytes arrive uncut; a text longer than the field would never
// match.
const char kQuestion[] = "Where do I find more ore?";
const char kAnswer[] = "The smelter gives ore every second.";

// The fixture joins two servers: the game server of LoginWorld, and m_accounts, which answers the
// phone binding over HTTP. Progress of the binding is read from two sides, the requests m_accounts
// has seen and the log lines of the replies handled, with m_nSeen as the mark between them. Both
// counts run on through every login of the test, so a wait compares them with each other and not
// with fixed numbers.
class SetupRoadTest : public LoginWorld {
protected:
    // The account service has to run before the deploy settings are loaded, because its address
    // goes into hosts.binding. The login scene starts last, when the settings, the server script
    // and the audio are in place.
    void SetUp() override {
        LoginWorld::SetUp();
        // The account service of a local run, with its binding status that a bind sets.
        m_accounts.setPrefix("/");
        ASSERT_TRUE(m_accounts.loadFolder(CORVELLINE_RESOURCES_DIR "/../tools/resserver/accounts"));
        // These two rules give the service a memory: after a bind the status page answers 1, after
        // an unbind 0 again. Without them the reopened settings would still show the phone as
        // unbound.
        m_accounts.setAfterRequest("mqbind/bind.php", "mqbind/query.php", "1");
        m_accounts.setAfterRequest("mqbind/unbind.php", "mqbind/query.php", "0");
        ASSERT_TRUE(m_accounts.start());
        loadDeploySettingsWith({{"hosts.binding", m_accounts.host()}});
        gameserver::installDefaultScript(server());
        Audio::getInstance()->preload();
        runLoginScene();
    }
    // The HTTP client goes first, while the service it talks to is still up; the service stops
    // last.
    void TearDown() override {
        engine::HttpClient::destroyInstance();
        LoginWorld::TearDown();
        m_accounts.stop();
    }

    // An own-account login to the main scene.
    SceneMain* enter(const std::string& strAccount) {
        if (!startLogin(0, strAccount, "pw")) return nullptr;
        // A main scene held by Root is not enough: the link must have reached its status and the
        // director must really be running that scene. The null check keeps a missing scene from
        // comparing equal to a missing running scene.
        const bool bIn = runUntil([&] {
            SceneMain* pMain = Root::getInstance()->getSceneMain();
            return logic()->getConnectStatus() == 5 && pMain &&
                   engine::Director::getInstance()->getRunningScene() == pMain;
        });
        // A timeout gives null, so the ASSERT_NE at the call names the login that failed.
        if (!bIn) return nullptr;
        advance(600);
        GuideMgr::getInstance()->closeGuide(0);
        // Stamping the poll with the present time keeps the bar's own notice poll out of the steps
        // that follow.
        LayerMain::s_i64LastNoticePoll = TimeGet(1);
        stepFrames(1);
        return Root::getInstance()->getSceneMain();
    }
    // An ASSERT that fails in here ends only this method, not the test that called it. The wait
    // for the login scene matters because the next enter starts from there.
    void leave() {
        LayerSetup* pSetup = openSetup();
        ASSERT_NE(pSetup, nullptr);
        tapIn(pSetup, "ImageViewLogoutButton");
        ASSERT_TRUE(runUntil([] {
            return dynamic_cast<SceneLogin*>(engine::Director::getInstance()->getRunningScene()) != nullptr;
        }));
        advance(500);
    }
    // Opening the settings with an own account also sends a status query to the binding service. A
    // test that reads TextBind therefore calls nextAnswered first.
    LayerSetup* openSetup() {
        SceneMain* pMain = Root::getInstance()->getSceneMain();
        if (!pMain) return nullptr;
        tapIn(pMain->getLayerMain(), "ImageViewSetup");
        advance(400);
        return SceneMain::findOpenLayer<LayerSetup>("LayerSetup");
    }
    LayerTicklingList* openFeedback(LayerSetup* pSetup) {
        tapIn(pSetup, "ImageViewTickling");
        // The result of the wait is not needed: after a timeout the lookup below returns null and
        // the caller's assertion reports it.
        runUntil([] { return SceneMain::findOpenLayer<LayerTicklingList>("LayerTicklingList") != nullptr; });
        advance(400);
        return SceneMain::findOpenLayer<LayerTicklingList>("LayerTicklingList");
    }
    void tapIn(engine::Node* pRoot, const std::string& strName) {
        setup_screens::tapNamed(pRoot, strName);
        stepFrames(1);
    }
    // Frames until every request the account service has seen was answered; then until a new
    // one has been, too.
    size_t answers() { return logs().count("UserAttrMgr::recvHttpBind ["); }
    bool settle() {
        // Equal counts are enough here, so this returns at once when nothing is under way. Its
        // real use is to move m_nSeen past queries that earlier steps sent and did not wait for.
        const bool bOk = runUntil([&] { return answers() == m_accounts.requests().size(); });
        m_nSeen = m_accounts.requests().size();
        return bOk;
    }
    bool nextAnswered() {
        const bool bOk = runUntil([&] {
            // The new request is measured from the last settle or nextAnswered, not from this
            // call, so one sent in between still counts. With m_nSeen at 0 and one query sent and
            // answered, 1 > 0 and 1 == 1 end the wait. A second call without another request runs
            // into the timeout.
            return m_accounts.requests().size() > m_nSeen && answers() == m_accounts.requests().size();
        });
        m_nSeen = m_accounts.requests().size();
        return bOk;
    }
    static bool hasHint(const std::string& strText) {
        const std::vector<std::string> v = hints();
        return std::find(v.begin(), v.end(), strText) != v.end();
    }
    // The row of the question asked here, or null.
    static engine::ui::Widget* askedRow(LayerTicklingList* pList) {
        TicklingMgr* pMgr = TicklingMgr::getInstance();
        // The search goes through the manager's records because a row shows only the first nine
        // bytes of its question. The result is null when no record matches and also when the list
        // has no row for the record's id.
        for (int i = 0; i < pMgr->getCount(); ++i)
            if (std::string(pMgr->queryInfo(i).szQuestion) == kQuestion)
                return pList->getRow(pMgr->queryInfo(i).idTickling);
        return nullptr;
    }

    resserver::ResServer m_accounts;
    size_t m_nSeen = 0;
};

// The four logins share one test because each needs what the one before left on the servers: the
// question, the new role and the answer. Layers belong to a session, so pSetup and pList are
// looked up again after each login.
TEST_F(SetupRoadTest, MusicAQuestionAnsweredByAGameMasterAPhoneBoundAndUnboundAndLoggingOut) {
    // Ann switches the music off and asks a question.
    ASSERT_NE(enter("ann"), nullptr);
    LayerSetup* pSetup = openSetup();
    ASSERT_NE(pSetup, nullptr);
    ASSERT_TRUE(nextAnswered());
    EXPECT_EQ(textOf(pSetup, "TextBind"), ReadConfigText(212));
    tapIn(pSetup, "ImageViewMusicOnOff");
    // The saved value is a "close" flag, so 1 means off, the reverse of getOpenMusic.
    EXPECT_EQ(GetSaveData(SAVE_DATA_close_music), 1);
    EXPECT_FALSE(Audio::getInstance()->getOpenMusic());
    LayerTicklingList* pList = openFeedback(pSetup);
    ASSERT_NE(pList, nullptr);
    tapIn(pList, "ImageViewNewTickling");
    advance(400);
    auto* pSend = SceneMain::findOpenLayer<LayerTicklingSend>("LayerTicklingSend");
    ASSERT_NE(pSend, nullptr);
    dynamic_cast<engine::ui::TextField*>(UIHelper::seekNodeByName(pSend, "TextFieldSentence"))->setString(kQuestion);
    tapIn(pSend, "ImageViewSend");
    ASSERT_TRUE(runUntil([&] { return askedRow(pList) != nullptr; }));
    EXPECT_TRUE(shown(askedRow(pList), "TextAskNo"));
    pList->removeFromParent();
    advance(600);
    leave();

    // A second account's role becomes a game master and answers it.
    ASSERT_NE(enter("staff"), nullptr);
    CMsgGameDebug msg;
    ASSERT_TRUE(msg.CreateString("gm"));
    ASSERT_TRUE(NetworkServe::getInstance()->sendMsg(msg));
    // Logging out straight after sendMsg could end the session before the server has the command,
    // so the test waits until its frame is recorded.
    ASSERT_TRUE(runUntil([&] { return sent(5006).size() == 1; }));
    leave();
    ASSERT_NE(enter("staff"), nullptr);
    ASSERT_TRUE(LogicDataMgr::getInstance()->isGM());
    pSetup = openSetup();
    ASSERT_NE(pSetup, nullptr);
    pList = openFeedback(pSetup);
    ASSERT_NE(pList, nullptr);
    engine::ui::Widget* pRow = askedRow(pList);
    ASSERT_NE(pRow, nullptr);
    EXPECT_EQ(textOf(pRow, "TextUserName"), "Hero");
    tapIn(pRow, "ImageViewLook");
    advance(400);
    auto* pQuestion = SceneMain::findOpenLayer<LayerTicklingQuestion>("LayerTicklingQuestion");
    ASSERT_NE(pQuestion, nullptr);
    dynamic_cast<engine::ui::TextField*>(UIHelper::seekNodeByName(pQuestion, "TextFieldGmAsk"))->setString(kAnswer);
    tapIn(pQuestion, "ImageViewOk");
    // A game master's list holds only open questions, so the row leaves once the server has taken
    // the answer.
    ASSERT_TRUE(runUntil([&] { return askedRow(pList) == nullptr; }));
    advance(600);
    pList->removeFromParent();
    advance(600);
    leave();

    // Ann reads the answer: the mark shows until she has.
    ASSERT_NE(enter("ann"), nullptr);
    // The settings were opened several times since the last wait, each time with a query. Settling
    // here makes the next nextAnswered count only what the coming openSetup sends.
    ASSERT_TRUE(settle());
    EXPECT_FALSE(Audio::getInstance()->getOpenMusic()) << "still off";
    pSetup = openSetup();
    ASSERT_NE(pSetup, nullptr);
    EXPECT_TRUE(shown(pSetup, "ImageViewTicklingMark"));
    EXPECT_EQ(UIHelper::seekNodeByName(pSetup, "ImageViewMusicOnOff") != nullptr &&
                  dynamic_cast<engine::ui::ImageView*>(UIHelper::seekNodeByName(pSetup, "ImageViewMusicOnOff"))
                          ->getRenderFile() == "res/Common/CheckOff.png",
              true);
    pList = openFeedback(pSetup);
    ASSERT_NE(pList, nullptr);
    pRow = askedRow(pList);
    ASSERT_NE(pRow, nullptr);
    EXPECT_TRUE(shown(pRow, "TextAskYes"));
    EXPECT_TRUE(shown(pRow, "ImageViewMark"));
    // The time left is a few seconds short of three days, and whole days are counted down: 259200
    // seconds less a few, divided by 86400, gives 2.
    EXPECT_EQ(textOf(pRow, "TextLeftTime"), "2 day(s)") << "readable for three days";
    tapIn(pRow, "ImageViewLook");
    advance(400);
    pQuestion = SceneMain::findOpenLayer<LayerTicklingQuestion>("LayerTicklingQuestion");
    ASSERT_NE(pQuestion, nullptr);
    EXPECT_EQ(textOf(pQuestion, "TextAsk"), kAnswer);
    // The mark goes when the server confirms the view, not when the dialog opens, so this takes a
    // wait.
    ASSERT_TRUE(runUntil([&] { return !shown(pRow, "ImageViewMark"); }));
    tapIn(pQuestion, "ImageViewOk");
    advance(600);
    pList->removeFromParent();
    advance(600);

    // She binds a phone with the code the service sends.
    ASSERT_TRUE(nextAnswered());
    EXPECT_EQ(textOf(pSetup, "TextBind"), ReadConfigText(212));
    tapIn(pSetup, "ImageViewBindButton");
    advance(400);
    auto* pBind = SceneMain::findOpenLayer<LayerPhoneBind>("LayerPhoneBind");
    ASSERT_NE(pBind, nullptr);
    type(pBind, "editBoxPhone", "13800138000");
    tapIn(pBind, "ImageViewSendCode");
    ASSERT_TRUE(nextAnswered());
    EXPECT_TRUE(hasHint("A code was sent to your phone by SMS."));
    type(pBind, "editBoxCode", "4711");
    tapIn(pBind, "ImageViewBind");
    ASSERT_TRUE(nextAnswered());
    EXPECT_TRUE(hasHint("[OK] Your phone is bound to the account."));
    advance(600);
    // The [OK] in the answer closes the screen by itself, so pBind is not removed here and must
    // not be used any more.
    EXPECT_EQ(SceneMain::findOpenLayer<LayerPhoneBind>("LayerPhoneBind"), nullptr);
    pSetup->removeFromParent();
    advance(600);

    // Reopened, the settings show the phone bound, and unbinding needs only a code.
    pSetup = openSetup();
    ASSERT_NE(pSetup, nullptr);
    ASSERT_TRUE(nextAnswered());
    EXPECT_EQ(textOf(pSetup, "TextBind"), ReadConfigText(213));
    tapIn(pSetup, "ImageViewBindButton");
    advance(400);
    pBind = SceneMain::findOpenLayer<LayerPhoneBind>("LayerPhoneBind");
    ASSERT_NE(pBind, nullptr);
    // The cooldown outlives the screen it started on. Without this wait the code request for the
    // unbinding would be refused.
    advance(LayerPhoneBind::kCodeCooldownMs);
    tapIn(pBind, "ImageViewSendCode");
    ASSERT_TRUE(nextAnswered());
    type(pBind, "editBoxCode", "4712");
    tapIn(pBind, "ImageViewBind");
    ASSERT_TRUE(nextAnswered());
    advance(600);
    EXPECT_EQ(SceneMain::findOpenLayer<LayerPhoneBind>("LayerPhoneBind"), nullptr);
    const std::vector<std::string> vecAsked = m_accounts.requests();
    // This guards the end() - 6 below, which would point before the start of a shorter list.
    ASSERT_GE(vecAsked.size(), 6u);
    // Only the tail is compared, since the earlier logins add status queries of their own. The six
    // are one query per opening of the settings, each followed by a code request and its bind or
    // unbind; vecAsked is a copy, so the query that leave sends later is not in it.
    EXPECT_EQ(std::vector<std::string>(vecAsked.end() - 6, vecAsked.end()),
              (std::vector<std::string>{"mqbind/query.php", "mqbind/bindcode.php", "mqbind/bind.php", "mqbind/query.php",
                                        "mqbind/unbindcode.php", "mqbind/unbind.php"}));
    pSetup->removeFromParent();
    advance(600);

    leave();
    EXPECT_NE(dynamic_cast<SceneLogin*>(engine::Director::getInstance()->getRunningScene()), nullptr);
}

}  // namespace
