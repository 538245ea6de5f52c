// Customer feedback against the scripted server: the player's list with its empty hint, a new
// question (word filter first), the row texts and answer ages, reading an answer reported once,
// and a game master's one list, the asker's line and an answer that takes the row away.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Classes/SceneMain/Setup/SetupScreens.h"
#include "Classes/Network/LoginWorld.h"
#include "Global/ConfigText.h"
#include "Global/TimeHelper.h"
#include "Global/UIHelper.h"
#include "Mgr/CommentMgr.h"
#include "Mgr/GuideMgr.h"
#include "Network/Comment/MsgGameTickling.h"
#include "Network/NetworkServe.h"
#include "SceneMain/LayerMain.h"
#include "SceneMain/SceneMain.h"
#include "SceneMain/Setup/LayerSetup.h"
#include "SceneMain/Setup/LayerTicklingList.h"
#include "SceneMain/Setup/LayerTicklingQuestion.h"
#include "SceneMain/Setup/LayerTicklingSend.h"
#include "ui/ListView.h"
#include "ui/Text.h"
#include "ui/TextField.h"

using namespace testing_support;
using namespace setup_screens;

namespace {

// These are byte offsets into the body of a sent frame, used to read what really went over the
// link. They follow the layout of TICKLING_INFO and have to move with it; the record begins with
// its 64-bit id.
constexpr size_t kRecordAt = 8;
// This comes to 128. The field is read as 128 bytes, of which at most 127 are text.
constexpr size_t kQuestionAt = kRecordAt + 120;
// This comes to 260, and the answer field is read as 256 bytes.
constexpr size_t kAskAt = kRecordAt + 252;

// The tests work on both ends of the link: they fill or read the TicklingMgr and tap on the
// layers, then look at the frames the scripted server received. list, question and rows search the
// scene again at each call, so they stay right when a layer closes or opens, and they give null
// when it is not there.
class TicklingTest : public LoginWorld {
protected:
    void logIn(int32_t nGmLevel) {
        gameserver::DefaultPlayer player;
        player.nGmLevel = nGmLevel;
        // The level also picks the account: 0 logs in as the player ann, any other level as gm.
        m_pMain = logInToMainScene(nGmLevel ? "gm" : "ann", player);
        ASSERT_NE(m_pMain, nullptr);
        stepFrames(2);
        GuideMgr::getInstance()->closeGuide(0);
        LayerMain::s_i64LastNoticePoll = TimeGet(1);
    }
    LayerTicklingList* list() const { return SceneMain::findOpenLayer<LayerTicklingList>("LayerTicklingList"); }
    LayerTicklingQuestion* question() const {
        return SceneMain::findOpenLayer<LayerTicklingQuestion>("LayerTicklingQuestion");
    }
    engine::ui::ListView* rows() const {
        return list() ? dynamic_cast<engine::ui::ListView*>(UIHelper::seekNodeByName(list(), "ListViewQuestion"))
                      : nullptr;
    }
    // No list and an empty list both give 0, so a test that expects 0 also has to check that the
    // list is open.
    size_t rowCount() const { return rows() ? rows()->getItems().size() : 0; }
    void tapIn(engine::Node* pRoot, const std::string& strName) {
        setup_screens::tapNamed(pRoot, strName);
        stepFrames(1);
    }
    void openList() {
        tapIn(m_pMain->getLayerMain(), "ImageViewSetup");
        advance(400);
        LayerSetup* pSetup = SceneMain::findOpenLayer<LayerSetup>("LayerSetup");
        ASSERT_NE(pSetup, nullptr);
        tapIn(pSetup, "ImageViewTickling");
        // The list may open only after the server's answer, so its arrival is waited for; the
        // fixed 400 ms come after that.
        ASSERT_TRUE(runUntil([&] { return list() != nullptr; }));
        advance(400);
    }
    static TICKLING_INFO record(int64_t idTickling, const std::string& strQuestion) {
        TICKLING_INFO info{};
        info.idTickling = idTickling;
        // The record starts zeroed and the copy stops one byte short of the field, so the text is
        // terminated whatever its length. A long question is cut by bytes here, not on a
        // character.
        std::strncpy(info.szQuestion, strQuestion.c_str(), sizeof(info.szQuestion) - 1);
        return info;
    }
    // Asks a question from the link the way the new-question dialog does.
    static void askDirectly(const std::string& strQuestion) {
        CMsgGameTickling msg;
        ASSERT_TRUE(msg.CreateBaseMsg(EMTA_NEW));
        // The record goes out with id 0; the ids the tests use afterwards are read back from the
        // manager.
        ASSERT_TRUE(msg.AppendInfo(record(0, strQuestion)));
        ASSERT_TRUE(NetworkServe::getInstance()->sendMsg(msg));
    }

    SceneMain* m_pMain = nullptr;
};

TEST_F(TicklingTest, TheEmptyHintGoesWithTheFirstQuestionWhichPassesTheWordFilterFirst) {
    logIn(0);
    // The login brings one question with it, so the manager is emptied before the list opens.
    TicklingMgr::getInstance()->resetData();
    openList();
    EXPECT_EQ(rowCount(), 0u);
    EXPECT_TRUE(shown(list(), "TextNullHint"));
    EXPECT_TRUE(shown(list(), "ImageViewNewTickling"));

    tapIn(list(), "ImageViewNewTickling");
    advance(400);
    auto* pSend = SceneMain::findOpenLayer<LayerTicklingSend>("LayerTicklingSend");
    ASSERT_NE(pSend, nullptr);
    EXPECT_EQ(textOf(pSend, "TextNum"), "120");
    // Nothing to send: nothing happens.
    tapIn(pSend, "ImageViewSend");
    typeInto(pSend, "TextFieldSentence", "how to cheat here");
    tapIn(pSend, "ImageViewSend");
    // Exactly one hint shows two things: the tap on the empty field said nothing, and the filtered
    // text was reported.
    EXPECT_EQ(hints(), std::vector<std::string>{ReadConfigText(76)});
    auto* pField = dynamic_cast<engine::ui::TextField*>(UIHelper::seekNodeByName(pSend, "TextFieldSentence"));
    // The filter writes its starred text back into the field, where the player can see it before
    // sending.
    const std::string strStarred = pField->getString();
    EXPECT_NE(strStarred, "how to cheat here");
    EXPECT_EQ(strStarred.find("cheat"), std::string::npos);
    advance(100);
    EXPECT_TRUE(sent(5052, EMTA_NEW).empty());

    // The starred text passes the filter, so the same button now sends it as it stands.
    tapIn(pSend, "ImageViewSend");
    ASSERT_TRUE(runUntil([&] { return rowCount() == 1; }));
    const std::vector<gameserver::ClientFrame> vecNew = sent(5052, EMTA_NEW);
    ASSERT_EQ(vecNew.size(), 1u);
    EXPECT_EQ(textAt(vecNew[0].body, kQuestionAt, 128), strStarred);
    EXPECT_FALSE(shown(list(), "TextNullHint"));
    // The row shows nine bytes: the seven of "how to " and the first two of the starred word.
    EXPECT_EQ(textOf(rows()->getItem(0), "TextQuestion"), strStarred.substr(0, 9) + "...");
    EXPECT_TRUE(shown(rows()->getItem(0), "TextAskNo"));
    EXPECT_FALSE(shown(rows()->getItem(0), "TextAskYes"));
    EXPECT_FALSE(shown(rows()->getItem(0), "LayoutGm"));
    advance(600);
    EXPECT_EQ(SceneMain::findOpenLayer<LayerTicklingSend>("LayerTicklingSend"), nullptr);
}

TEST_F(TicklingTest, ALongQuestionIsSentCutOnACharacter) {
    logIn(0);
    openList();
    tapIn(list(), "ImageViewNewTickling");
    advance(400);
    auto* pSend = SceneMain::findOpenLayer<LayerTicklingSend>("LayerTicklingSend");
    ASSERT_NE(pSend, nullptr);
    std::string strLong = "a";
    for (int i = 0; i < 100; ++i) strLong += "\xE4\xB8\xAD";  // 301 bytes
    typeInto(pSend, "TextFieldSentence", strLong);
    tapIn(pSend, "ImageViewSend");
    ASSERT_TRUE(runUntil([&] { return sent(5052, EMTA_NEW).size() == 1; }));
    // The field takes 127 bytes and a terminator, and 1 + 42 * 3 = 127, so the cut falls right
    // after the 42nd three-byte character.
    EXPECT_EQ(textAt(sent(5052, EMTA_NEW)[0].body, kQuestionAt, 128), strLong.substr(0, 127));
}

TEST_F(TicklingTest, RowsShowNineBytesOnACharacterAndTheAnswerAge) {
    logIn(0);
    // A minute of room in each case for the frames the opening takes.
    const uint32_t unNow = LoginMgr::getInstance()->getHeartbeat();
    // The text counts down from three days, 259200 seconds. Asked 176340 seconds ago, 82860 are
    // left, which is 23 hours and a minute; asked 172740 ago, 86460 are left, a day and a minute.
    // The third question has its two-byte character across the ninth byte, so only eight bytes
    // show, while three three-byte characters fill the nine exactly.
    const struct {
        const char* pszQuestion;
        const char* pszShown;
        int64_t i64AskedAgo;  // -1: not answered
        const char* pszLeft;
    } kCases[] = {
        {"hello", "hello...", -1, ""},
        {"abcdefghijklmnopqrst", "abcdefghi...", 2 * 86400 + 3600 - 60, "23 hour(s) ago"},
        {"abcdefgh\xC3\xA9xyz", "abcdefgh...", 2 * 86400 - 60, "1 day(s)"},
        {"\xE4\xB8\xAD\xE4\xB8\xAD\xE4\xB8\xAD\xE4\xB8\xAD", "\xE4\xB8\xAD\xE4\xB8\xAD\xE4\xB8\xAD...", 3 * 86400 + 3600,
         "3 day(s)"},
        {"soon", "soon...", 3 * 86400 - 150, "2 minute(s) ago"},
    };
    TicklingMgr* pMgr = TicklingMgr::getInstance();
    pMgr->resetData();
    int64_t id = 100;
    for (const auto& c : kCases) {
        // The ids run from 101 in the order of the cases, and the loop below finds the rows by
        // them, so the order of the rows on the screen does not matter.
        TICKLING_INFO info = record(++id, c.pszQuestion);
        if (c.i64AskedAgo >= 0) {
            info.i64AskerID = 9;
            info.nAskTime = static_cast<uint32_t>(unNow - c.i64AskedAgo);
            // The answered records count as read, so the mark must stay hidden and only the texts
            // are under test.
            info.nViewFlag = 1;
        }
        pMgr->addData(info, false);
    }
    openList();
    ASSERT_EQ(rowCount(), std::size(kCases));
    for (size_t i = 0; i < std::size(kCases); ++i) {
        SCOPED_TRACE(kCases[i].pszQuestion);
        engine::Node* pRow = list()->getRow(101 + static_cast<int64_t>(i));
        ASSERT_NE(pRow, nullptr);
        EXPECT_EQ(textOf(pRow, "TextQuestion"), kCases[i].pszShown);
        const bool bAnswered = kCases[i].i64AskedAgo >= 0;
        EXPECT_EQ(shown(pRow, "TextAskYes"), bAnswered);
        EXPECT_EQ(shown(pRow, "TextLeftTime"), bAnswered);
        EXPECT_FALSE(shown(pRow, "ImageViewMark")) << "read already";
        if (bAnswered) {
            EXPECT_EQ(textOf(pRow, "TextLeftTime"), kCases[i].pszLeft);
        }
    }
}

TEST_F(TicklingTest, AnAnsweredUnreadQuestionReportsItsViewOnce) {
    logIn(0);
    TicklingMgr* pMgr = TicklingMgr::getInstance();
    // The login's question: answered, not read; one the server does not know, whose view is
    // never confirmed; and one without an answer.
    ASSERT_EQ(pMgr->getCount(), 1);
    const int64_t idKnown = pMgr->queryInfo(0).idTickling;
    TICKLING_INFO unknown = record(900, "unknown");
    // An asker id without a view flag makes this an answered, unread question. The record 901
    // below has no asker id, so opening it has nothing to report.
    unknown.i64AskerID = 9;
    pMgr->addData(unknown, false);
    pMgr->addData(record(901, "open"), false);
    openList();
    EXPECT_TRUE(shown(list()->getRow(idKnown), "ImageViewMark"));
    EXPECT_TRUE(shown(list()->getRow(900), "ImageViewMark"));

    const auto openAndClose = [&](int64_t id) {
        tapIn(list()->getRow(id), "ImageViewLook");
        advance(400);
        ASSERT_NE(question(), nullptr);
        tapIn(question(), "ImageViewOk");
        advance(600);
        ASSERT_EQ(question(), nullptr);
    };
    openAndClose(900);
    // The mark is still there because no confirmation came, yet a second opening must not report
    // the view again.
    openAndClose(900);
    openAndClose(901);
    advance(200);
    // Three openings lead to one frame: the first of 900. Its second opening and the unanswered
    // 901 add none.
    ASSERT_EQ(sent(5052, EMTA_VIEW).size(), 1u);
    EXPECT_EQ(fieldAt<int64_t>(sent(5052, EMTA_VIEW)[0].body, kRecordAt), 900);
    EXPECT_TRUE(shown(list()->getRow(900), "ImageViewMark")) << "no confirmation came";

    // The known one: the server confirms, the mark and the settings' dot go.
    tapIn(list()->getRow(idKnown), "ImageViewLook");
    advance(400);
    ASSERT_NE(question(), nullptr);
    EXPECT_TRUE(shown(question(), "TextAskerName"));
    EXPECT_EQ(textOf(question(), "TextAsk"), "Feed it experience potions from the bag.");
    EXPECT_FALSE(shown(question(), "TextFieldGmAsk"));
    EXPECT_FALSE(shown(question(), "ImageViewClose"));
    // The mark goes when the server confirms, so the dialog stays open until then.
    ASSERT_TRUE(runUntil([&] { return !shown(list()->getRow(idKnown), "ImageViewMark"); }));
    tapIn(question(), "ImageViewOk");
    advance(600);
    openAndClose(idKnown);
    advance(200);
    // The total is one report for 900 and one for the known question, whose second opening added
    // nothing.
    EXPECT_EQ(sent(5052, EMTA_VIEW).size(), 2u);
}

TEST_F(TicklingTest, AGameMasterGetsOneListReadsTheAskerAndAnswersTheRowAway) {
    logIn(2);
    askDirectly("Where is the smelter?");
    askDirectly("Why did my card vanish?");
    // The three are the login's question, already answered, and the two asked just now. The game
    // master's list leaves the first one out.
    ASSERT_TRUE(runUntil([] { return TicklingMgr::getInstance()->getCount() == 3; }));

    // Two taps before the list comes: one list.
    tapIn(m_pMain->getLayerMain(), "ImageViewSetup");
    advance(400);
    LayerSetup* pSetup = SceneMain::findOpenLayer<LayerSetup>("LayerSetup");
    ASSERT_NE(pSetup, nullptr);
    tapIn(pSetup, "ImageViewTickling");
    tapIn(pSetup, "ImageViewTickling");
    // Both taps send a query, so two answers come back; the frames after this give the second one
    // time to open a list of its own, which it must not.
    ASSERT_TRUE(runUntil([&] { return sent(5052, EMTA_QUERY_LIST_GM).size() == 2 && list() != nullptr; }));
    advance(600);
    size_t nLists = 0;
    // Each comparison adds 1 or 0. The children are counted directly because a lookup by name
    // would hide a second list.
    for (engine::Node* p : m_pMain->getChildren()) nLists += p->getName() == "LayerTicklingList";
    EXPECT_EQ(nLists, 1u);
    // Only the open questions, with who asked them.
    ASSERT_EQ(rowCount(), 2u);
    EXPECT_FALSE(shown(list(), "ImageViewNewTickling"));
    engine::Node* pRow = rows()->getItem(0);
    EXPECT_EQ(textOf(pRow, "TextUserName"), "Hero");
    EXPECT_FALSE(shown(pRow, "LayoutUser"));
    EXPECT_TRUE(shown(pRow, "LayoutGm"));

    const int64_t idAsked = TicklingMgr::getInstance()->queryInfo(0).idTickling;
    tapIn(list()->getRow(idAsked), "ImageViewLook");
    advance(400);
    ASSERT_NE(question(), nullptr);
    EXPECT_FALSE(shown(question(), "TextAsk"));
    EXPECT_TRUE(shown(question(), "TextFieldGmAsk"));
    // The reference may point into the dialog, so the expected text is built from it while the
    // dialog is open.
    const TICKLING_INFO& info = question()->getTicklingInfo();
    const std::string strAsker = std::string("Hero(") + std::to_string(info.idOther) + ") - Hero(" +
                                 std::to_string(info.idUser) + ")";
    EXPECT_EQ(textOf(question(), "TextQuestionerInfo"), strAsker) << "no stray bracket";
    // An empty answer stays.
    tapIn(question(), "ImageViewOk");
    advance(300);
    ASSERT_NE(question(), nullptr);
    EXPECT_TRUE(sent(5052, EMTA_ASK).empty());

    std::string strLong = "Ask ";
    for (int i = 0; i < 100; ++i) strLong += "\xE4\xB8\xAD";  // 304 bytes
    typeInto(question(), "TextFieldGmAsk", strLong);
    tapIn(question(), "ImageViewOk");
    // The second tap comes while the first answer is on its way and must not send another; the
    // size check below counts one frame.
    tapIn(question(), "ImageViewOk");
    ASSERT_TRUE(runUntil([&] { return rowCount() == 1; }));
    const std::vector<gameserver::ClientFrame> vecAsk = sent(5052, EMTA_ASK);
    ASSERT_EQ(vecAsk.size(), 1u);
    EXPECT_EQ(fieldAt<int64_t>(vecAsk[0].body, kRecordAt), idAsked);
    // The field takes 255 bytes and a terminator. "Ask " and 83 characters make 4 + 83 * 3 = 253,
    // and an 84th would need 256, so the cut comes two bytes early.
    EXPECT_EQ(textAt(vecAsk[0].body, kAskAt, 256), strLong.substr(0, 253));
    EXPECT_EQ(list()->getRow(idAsked), nullptr);
    advance(600);
    EXPECT_EQ(question(), nullptr);
}

}  // namespace
