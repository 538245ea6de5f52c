// The own-account forms of the login scene: the login form with the saved account, the
// registration form's checks and its service's answer, and the password-reset form's requests.
#include <SDL.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Common/LayerWaitting.h"
#include "Global/ConfigText.h"
#include "Mgr/LogicDataMgr.h"
#include "SaveData/SaveData.h"
#include "SceneLogin/LayerLoginAccountInputCps.h"
#include "SceneLogin/LayerLoginAccountRegeditCps.h"
#include "SceneLogin/LayerLoginFindPassword.h"
#include "ServerRoleWorld.h"
#include "net/HttpClient.h"
#include "platform/net/LoopbackServer.h"
#include "sdk/FakeSdk.h"
#include "input/EventDispatcher.h"
#include "render/SdlWindow.h"
#include "ui/EditBox.h"

using namespace engine;
using namespace server_role;
using testing_support::tap;

namespace {

// Typed values that must never reach the log.
const std::string kPassword = "kiwi42";
const std::string kPhone = "13800138000";
const std::string kCode = "975310";

// Puts a fake SDK and a web server on the loopback address under the login scene. Each reply of
// that server carries the text in m_strAnswer, so a test picks the service's answer first and then
// taps the button that sends the request.
class AccountFormsTest : public ServerRoleWorld {
protected:
    // The base set-up comes first, as it builds the world the rest relies on. The web server must
    // exist before pointServicesAtLoopback, which asks it for its address.
    void SetUp() override {
        ServerRoleWorld::SetUp();
        m_pFake = FakeSdk::install();
        // The handler may run outside the test's thread, so it copies the answer under m_mutex,
        // the same lock answerWith takes.
        m_pWeb = std::make_unique<LoopbackServer>([this](const HttpExchange&) {
            Reply reply;
            std::lock_guard<std::mutex> lock(m_mutex);
            reply.body = m_strAnswer;
            return reply;
        });
        pointServicesAtLoopback();
    }
    // The order matters: the SDK's outstanding answers come in while the scene still stands, and
    // the HTTP client goes before the server it talks to.
    void TearDown() override {
        m_pFake->waitForAnswers();
        HttpClient::destroyInstance();
        ServerRoleWorld::TearDown();
        // Reset by hand because m_mutex and m_strAnswer are declared after m_pWeb and so would be
        // destroyed before it, while the handler still uses both.
        m_pWeb.reset();
    }

    // The registration and binding services both answer from the loopback server.
    void pointServicesAtLoopback() {
        // The binding host gets the bare address and the registration host a full path. Both lead
        // to the one server, so requestsSent counts their requests together.
        testing_support::loadDeploySettingsWith(
            {{"hosts.binding", m_pWeb->url("")}, {"hosts.registration", m_pWeb->url("/f/register.php")}});
    }
    // The text stays in force for all later requests until the next call, so it has to be set
    // before the tap that sends one.
    void answerWith(const std::string& strBody) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_strAnswer = strBody;
    }
    // Counts from the set-up on and is never reset. A test that sends several requests compares
    // with a count taken earlier.
    size_t requestsSent() const { return m_pWeb->requests().size(); }

    // Runs frames until `done`; the wall-clock bound only keeps a broken test from hanging.
    template <typename F>
    bool runUntil(F done) {
        // Real time, not the clock that the tests advance: the answer travels over a real
        // connection, whose duration the frames don't determine.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // `done` is asked once before each frame, so a condition already met runs no frame.
        // Callers rely on the loop stopping at the first true result, since some conditions take
        // the hints away as they look.
        while (!done()) {
            if (std::chrono::steady_clock::now() > giveUp) return false;
            stepFrames(1);
            // The short sleep leaves the network threads time to work between two frames.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

    // Asked from the root object each time, so no test keeps a scene pointer of its own.
    SceneLogin* scene() { return Root::getInstance()->getSceneLogin(); }
    // The login form over a running login scene, risen into place.
    LayerLoginAccountInputCps* openLoginForm() {
        // Returns null when the form isn't a direct child of the scene or has another type, so
        // callers assert on the result.
        runLoginScene();
        scene()->popLayerLoginAccountInputCps();
        advance(300);
        return dynamic_cast<LayerLoginAccountInputCps*>(scene()->getChildByName("LayerLoginAccountInputCps"));
    }
    // A form opened from the login form by its button.
    template <typename T>
    T* openFromLoginForm(const char* pszButton, const char* pszForm) {
        // The button is looked up inside the login form only, because names repeat between forms:
        // the login and the registration form each have an "ImageViewRegedit". The advance lets
        // the new form settle before a test taps in it.
        LayerLoginAccountInputCps* pLogin = openLoginForm();
        if (!pLogin) return nullptr;
        tap(findDeep(pLogin, pszButton));
        advance(300);
        return dynamic_cast<T*>(scene()->getChildByName(pszForm));
    }
    // Searches one form's subtree, as "editBoxAccountName" exists in several forms that can be
    // open together. Null if the node is missing or is no edit box.
    static ui::EditBox* box(Node* pForm, const std::string& strName) {
        return dynamic_cast<ui::EditBox*>(findDeep(pForm, strName));
    }
    // Sets the text directly, without focus or key events. The assertion leaves only this helper,
    // so the calling test records the failure and still goes on.
    static void type(Node* pForm, const std::string& strBox, const std::string& strText) {
        ui::EditBox* pBox = box(pForm, strBox);
        ASSERT_NE(pBox, nullptr) << strBox;
        pBox->setText(strText);
    }
    // The hints shown since the last call (a repeated text restarts its hint instead of
    // stacking, so each call takes the hints away).
    std::vector<std::string> newHints() {
        std::vector<std::string> vecText = hints();
        std::vector<Node*> vecHint;
        // Collected first and removed in a second loop, because a removal changes the child list
        // this loop walks through.
        for (Node* pChild : scene()->getChildren())
            if (dynamic_cast<LayerHint*>(pChild)) vecHint.push_back(pChild);
        for (Node* pHint : vecHint) pHint->removeFromParentAndCleanup(true);
        return vecText;
    }
    // Looks through the log gathered so far, so it belongs at the end of a test, after the last
    // request or login.
    void expectNothingTypedLogged() {
        for (const std::string& strSecret : {kPassword, kPhone, kCode})
            EXPECT_FALSE(logs().contains(strSecret)) << strSecret;
    }

    // Installed anew for each test; the fixture only borrows the pointer and doesn't delete it.
    FakeSdk* m_pFake = nullptr;
    std::unique_ptr<LoopbackServer> m_pWeb;
    // Guards m_strAnswer, which the test writes and the server's handler reads.
    std::mutex m_mutex;
    std::string m_strAnswer = "fine";
};

// --- login form -------------------------------------------------------------------------------

TEST_F(AccountFormsTest, LoginFormOpensWithTheSavedAccountAndSavesAChangeBeforeConnecting) {
    // Saved before the form opens, since opening is what fills the boxes.
    SetSaveStr(SAVE_DATA_input_account_name, "ann");
    SetSaveStr(SAVE_DATA_input_account_pwd, kPassword);
    LayerLoginAccountInputCps* pForm = openLoginForm();
    ASSERT_NE(pForm, nullptr);
    ASSERT_NE(box(pForm, "editBoxAccountName"), nullptr);
    ASSERT_NE(box(pForm, "editBoxAccountPwd"), nullptr);
    EXPECT_EQ(box(pForm, "editBoxAccountName")->getText(), "ann");
    EXPECT_EQ(box(pForm, "editBoxAccountPwd")->getText(), kPassword);
    EXPECT_EQ(box(pForm, "editBoxAccountPwd")->getInputFlag(), ui::EditBox::InputFlag::PASSWORD);
    // getText gives the real password, while the text drawn on screen must not contain it.
    EXPECT_EQ(box(pForm, "editBoxAccountPwd")->getShownText().find(kPassword), std::string::npos);
    // Attribute 0 holds the account name and 1 the password. Both are set as soon as the form has
    // opened, before any tap on the login button.
    EXPECT_EQ(LogicDataMgr::getInstance()->GetMemoryStringAttr(0), "ann");
    EXPECT_EQ(LogicDataMgr::getInstance()->GetMemoryStringAttr(1), kPassword);
    EXPECT_FALSE(findDeep(pForm, "ImageViewSubBgName")->isVisible()) << "the box takes the picture's place";

    type(pForm, "editBoxAccountName", "bob");
    type(pForm, "editBoxAccountPwd", "other-pw");
    tap(findDeep(pForm, "ImageViewEnter"));
    EXPECT_EQ(GetSaveStr(SAVE_DATA_input_account_name), "bob");
    EXPECT_EQ(GetSaveStr(SAVE_DATA_input_account_pwd), "other-pw");
    EXPECT_EQ(LogicDataMgr::getInstance()->GetMemoryStringAttr(0), "bob");
    EXPECT_EQ(scene()->getChildByName("LayerLoginAccountInputCps"), nullptr) << "the login closes the form";
    EXPECT_TRUE(newHints().empty());
    expectNothingTypedLogged();
}

TEST_F(AccountFormsTest, LoginFormRefusesAnEmptyFieldAndSavesNothing) {
    // With both fields empty the text is 106, the one for the name, which shows that the name is
    // checked before the password.
    const struct {
        const char* pszName;
        const char* pszPwd;
        int nText;
    } cases[] = {{"", "secret", 106}, {"ann", "", 107}, {"", "", 106}};
    LayerLoginAccountInputCps* pForm = openLoginForm();
    ASSERT_NE(pForm, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.pszName) + "/" + c.pszPwd);
        type(pForm, "editBoxAccountName", c.pszName);
        type(pForm, "editBoxAccountPwd", c.pszPwd);
        // Calls the handler without a sender, so it has to work with null.
        pForm->clickOK(nullptr);
        // Exactly one hint per refusal. Taking it away here lets the next case start with none,
        // even when it expects the same text.
        EXPECT_EQ(newHints(), std::vector<std::string>{ReadConfigText(c.nText)});
        EXPECT_EQ(GetSaveStr(SAVE_DATA_input_account_name), "");
        // Comparing the pointer shows that the same form stayed open, not that a new one replaced
        // it.
        EXPECT_EQ(scene()->getChildByName("LayerLoginAccountInputCps"), pForm);
    }
}

// Typing on the desktop: SDL events through the window's own event pump (dummy video driver).
TEST_F(AccountFormsTest, TypedTextReachesTheFocusedFieldAndBackspaceIsTheBackKeyOnlyWithoutOne) {
    LayerLoginAccountInputCps* pForm = openLoginForm();
    ASSERT_NE(pForm, nullptr);
    std::unique_ptr<SdlWindow> pWindow = SdlWindow::open("typing", Size(1080, 1920));
    ASSERT_NE(pWindow, nullptr);
    GLView* pView = Director::getInstance()->getOpenGLView();
    EventDispatcher* pDispatcher = Director::getInstance()->getEventDispatcher();
    // Queues one event and pumps at once, so its effect can be checked on the next line.
    auto push = [&](SDL_Event e) {
        SDL_PushEvent(&e);
        return pWindow->pumpEvents(*pView, pDispatcher);
    };
    auto text = [](const char* psz) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        // The event holds a small fixed array; snprintf cuts longer text and always ends it with a
        // zero, so only short strings fit whole.
        snprintf(e.text.text, sizeof(e.text.text), "%s", psz);
        return e;
    };
    auto key = [](Uint32 type, SDL_Keycode sym) {
        // The zeroed event leaves the modifiers and the scan code empty; only the type and the key
        // symbol count here.
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = sym;
        return e;
    };
    ui::EditBox* pName = box(pForm, "editBoxAccountName");
    ui::EditBox* pPwd = box(pForm, "editBoxAccountPwd");
    ASSERT_NE(pName, nullptr);
    ASSERT_NE(pPwd, nullptr);
    pName->setText("");
    // Pumped once with nothing queued, so the window can match SDL's text input to the focus
    // before the check.
    pWindow->pumpEvents(*pView, pDispatcher);
    EXPECT_FALSE(SDL_IsTextInputActive()) << "no field, no text input";

    tap(pName);
    ASSERT_TRUE(pName->isEditing());
    push(text("ann"));
    EXPECT_TRUE(SDL_IsTextInputActive());
    push(text("\xc3\xa9\xe4\xbd\xa0"));  // two characters of two and three bytes
    EXPECT_EQ(pName->getText(), "ann\xc3\xa9\xe4\xbd\xa0");
    // Here the text has 3 + 2 + 3 = 8 bytes. This press removes the last three and leaves five;
    // the next removes two and leaves "ann". The press does the deleting: the second one has no
    // release and still counts.
    push(key(SDL_KEYDOWN, SDLK_BACKSPACE));
    push(key(SDL_KEYUP, SDLK_BACKSPACE));
    EXPECT_EQ(pName->getText(), "ann\xc3\xa9") << "one character goes, not one byte";
    push(key(SDL_KEYDOWN, SDLK_BACKSPACE));
    EXPECT_EQ(pName->getText(), "ann");

    // A tap on the other field moves the focus: typing follows it.
    tap(pPwd);
    EXPECT_FALSE(pName->isEditing());
    // Emptied after the tap, so the typed text is all the field can contain.
    pPwd->setText("");
    push(text("kiwi"));
    EXPECT_EQ(pPwd->getText(), "kiwi");
    EXPECT_EQ(pName->getText(), "ann");
    push(key(SDL_KEYDOWN, SDLK_RETURN));
    EXPECT_FALSE(pPwd->isEditing()) << "Return ends the editing";
    EXPECT_FALSE(SDL_IsTextInputActive());
    push(text("zzz"));
    EXPECT_EQ(pPwd->getText(), "kiwi") << "no field holds the focus";
    EXPECT_TRUE(m_pFake->getCalls(SdkCall::Exit).empty()) << "no back key while a field was focused";

    // Without a focused field Backspace is the back key: the channel has no exit dialog of its
    // own, so the game's opens.
    m_pFake->setAnswer(SdkCall::Exit, SdkAnswer{SdkOutcome::NoExiter, 0, SdkThread::Own});
    // The fake's answer has to be in place before this press, which asks the SDK to exit.
    push(key(SDL_KEYDOWN, SDLK_BACKSPACE));
    push(key(SDL_KEYUP, SDLK_BACKSPACE));
    // The answer comes on the SDK's own thread. The test first waits for it, then runs frames so
    // the game can act on it and open its dialog.
    m_pFake->waitForAnswers();
    stepFrames(2);
    // One call for a press and a release together: the pair counts as a single back key.
    EXPECT_EQ(m_pFake->getCalls(SdkCall::Exit).size(), 1u);
    EXPECT_NE(scene()->getChildByName("LayerExit"), nullptr);
    EXPECT_EQ(pPwd->getText(), "kiwi");
}

TEST_F(AccountFormsTest, LoginFormOpensTheOtherFormsAboveItself) {
    LayerLoginAccountInputCps* pForm = openLoginForm();
    ASSERT_NE(pForm, nullptr);
    tap(findDeep(pForm, "ImageViewRegedit"));
    // The registration form claims every touch outside its panel.
    pForm->clickForget(nullptr);
    // Both forms are found as direct children of the scene, not inside the login form.
    Node* pRegedit = scene()->getChildByName("LayerLoginAccountRegeditCps");
    Node* pReset = scene()->getChildByName("LayerLoginFindPassword");
    ASSERT_NE(pRegedit, nullptr);
    ASSERT_NE(pReset, nullptr);
    EXPECT_EQ(pRegedit->getParent(), scene());
    EXPECT_NE(scene()->getChildByName("LayerLoginAccountInputCps"), nullptr) << "the login form stays below";
    for (const char* pszBox : {"editBoxAccountPwd", "editBoxAccountPwdAg"})
        EXPECT_EQ(box(pRegedit, pszBox)->getInputFlag(), ui::EditBox::InputFlag::PASSWORD) << pszBox;
    EXPECT_EQ(box(pReset, "editBoxAccountPwd")->getInputFlag(), ui::EditBox::InputFlag::PASSWORD);
    EXPECT_EQ(box(pReset, "editBoxPhone")->getInputMode(), ui::EditBox::InputMode::PHONE_NUMBER);
}

// --- registration form ------------------------------------------------------------------------

TEST_F(AccountFormsTest, RegistrationChecksTheInputInOrderAndSendsNothingOnARefusal) {
    const std::string kWide = "\xE4\xB8\xAD";  // one Chinese character, three bytes
    // The rows follow the order of the checks: empty fields, mismatch, length, wide name, wide
    // password. Where a row breaks two rules, the earlier one answers: "kiw" against "kiW" is also
    // too short, yet gives 201. The wide password has 2 + 3 + 1 = 6 bytes, so it passes the length
    // check and fails only for its character.
    const struct {
        const char* pszWhat;
        std::string strName, strPwd, strAgain;
        // The id of the expected hint, looked up with ReadConfigText, so the test doesn't depend
        // on the wording.
        int nText;
    } cases[] = {
        {"no name", "", kPassword, kPassword, 106},
        {"no password", "ann", "", kPassword, 107},
        {"no repetition", "ann", kPassword, "", 107},
        {"case of one letter", "ann", kPassword, "Kiwi42", 201},
        {"mismatch before the length", "ann", "kiw", "kiW", 201},
        {"five bytes", "ann", "kiwi4", "kiwi4", 206},
        {"wide name", "ann" + kWide, kPassword, kPassword, 208},
        {"wide name before wide password", "ann" + kWide, "pw" + kWide + "x", "pw" + kWide + "x", 208},
        {"wide password of six bytes", "ann", "pw" + kWide + "x", "pw" + kWide + "x", 209},
    };
    auto* pForm = openFromLoginForm<LayerLoginAccountRegeditCps>("ImageViewRegedit", "LayerLoginAccountRegeditCps");
    ASSERT_NE(pForm, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        type(pForm, "editBoxAccountName", c.strName);
        type(pForm, "editBoxAccountPwd", c.strPwd);
        type(pForm, "editBoxAccountPwdAg", c.strAgain);
        tap(findDeep(pForm, "ImageViewRegedit"));
        EXPECT_EQ(newHints(), std::vector<std::string>{ReadConfigText(c.nText)});
        EXPECT_FALSE(LayerWaitting::isWaitting(scene()));
    }
    // Gives a request sent by mistake some frames to show up before the count is taken.
    stepFrames(5);
    EXPECT_EQ(requestsSent(), 0u);
    EXPECT_EQ(GetSaveStr(SAVE_DATA_input_account_name), "");

    // A six-byte password passes the length check and the request goes out.
    type(pForm, "editBoxAccountName", "ann");
    type(pForm, "editBoxAccountPwd", kPassword);
    type(pForm, "editBoxAccountPwdAg", kPassword);
    answerWith("had");
    tap(findDeep(pForm, "ImageViewRegedit"));
    EXPECT_TRUE(newHints().empty());
    EXPECT_TRUE(LayerWaitting::isWaitting(scene()));
    // The condition itself removes the hint. Only its arrival matters here, so its text is not
    // kept.
    ASSERT_TRUE(runUntil([&] { return !newHints().empty(); }));
    ASSERT_EQ(requestsSent(), 1u);
    // The "&" right after the name shows that the value ends there and nothing was appended to it.
    EXPECT_NE(m_pWeb->requests()[0].path.find("accountName=ann&"), std::string::npos);
    EXPECT_EQ(m_pWeb->requests()[0].path.find(kPassword), std::string::npos) << "only digests go out";
    expectNothingTypedLogged();
}

TEST_F(AccountFormsTest, RegistrationAnswersKeepTheFormOnARefusalAndLogInOnSuccess) {
    auto* pForm = openFromLoginForm<LayerLoginAccountRegeditCps>("ImageViewRegedit", "LayerLoginAccountRegeditCps");
    ASSERT_NE(pForm, nullptr);
    type(pForm, "editBoxAccountName", "ann");
    type(pForm, "editBoxAccountPwd", kPassword);
    type(pForm, "editBoxAccountPwdAg", kPassword);

    // The service refuses: its hint, the indicator goes, the form keeps its input.
    answerWith("had");
    tap(findDeep(pForm, "ImageViewRegedit"));
    // Declared outside the condition because newHints takes the hints off the scene: the copy
    // stored by the condition is the only one left to check.
    std::vector<std::string> vecHints;
    ASSERT_TRUE(runUntil([&] { return !(vecHints = newHints()).empty(); }));
    EXPECT_EQ(vecHints, std::vector<std::string>{ReadConfigText(203)});
    // The indicator needs some time to go after the hint has appeared.
    advance(200);
    EXPECT_FALSE(LayerWaitting::isWaitting(scene()));
    ASSERT_EQ(scene()->getChildByName("LayerLoginAccountRegeditCps"), pForm);
    EXPECT_EQ(box(pForm, "editBoxAccountName")->getText(), "ann");
    EXPECT_EQ(GetSaveStr(SAVE_DATA_input_account_name), "");

    // The service accepts: the account is saved and the login starts with it.
    answerWith("welcome");
    // Nothing is typed again, so this request also depends on the form having kept its input after
    // the refusal.
    tap(findDeep(pForm, "ImageViewRegedit"));
    ASSERT_TRUE(runUntil([&] { return !(vecHints = newHints()).empty(); }));
    // Only the first hint is checked, which leaves room for others once the login has started.
    EXPECT_EQ(vecHints.front(), ReadConfigText(205));
    EXPECT_EQ(GetSaveStr(SAVE_DATA_input_account_name), "ann");
    EXPECT_EQ(GetSaveStr(SAVE_DATA_input_account_pwd), kPassword);
    EXPECT_EQ(LogicDataMgr::getInstance()->GetMemoryStringAttr(0), "ann");
    EXPECT_EQ(LogicDataMgr::getInstance()->GetMemoryStringAttr(1), kPassword);
    EXPECT_EQ(scene()->getChildByName("LayerLoginAccountRegeditCps"), nullptr);
    EXPECT_EQ(scene()->getChildByName("LayerLoginAccountInputCps"), nullptr);
    EXPECT_EQ(requestsSent(), 2u);
    expectNothingTypedLogged();
}

TEST_F(AccountFormsTest, RegistrationReturnClosesTheFormAndTheIndicator) {
    auto* pForm = openFromLoginForm<LayerLoginAccountRegeditCps>("ImageViewRegedit", "LayerLoginAccountRegeditCps");
    ASSERT_NE(pForm, nullptr);
    // A touch outside the panel does not close this form.
    testing_support::tapAt(5, 5);
    advance(300);
    ASSERT_EQ(scene()->getChildByName("LayerLoginAccountRegeditCps"), pForm);
    // Put up by hand, as no request is running that would show it. The return button must still
    // react while it is up.
    LayerWaitting::startWaitting(scene(), true);
    tap(findDeep(pForm, "ImageViewReturn"));
    advance(300);
    EXPECT_EQ(scene()->getChildByName("LayerLoginAccountRegeditCps"), nullptr);
    EXPECT_FALSE(LayerWaitting::isWaitting(scene()));
    EXPECT_NE(scene()->getChildByName("LayerLoginAccountInputCps"), nullptr);
}

// --- password-reset form ----------------------------------------------------------------------

TEST_F(AccountFormsTest, ResetNeedsAllFourFieldsAndTheCodeOnlyNameAndPhone) {
    auto* pForm = openFromLoginForm<LayerLoginFindPassword>("ImageViewForget", "LayerLoginFindPassword");
    ASSERT_NE(pForm, nullptr);
    // Runs parallel to kValues: the same index names a box and its text, and nEmpty in the cases
    // below counts the same way.
    const char* const kBoxes[] = {"editBoxAccountName", "editBoxPhone", "editBoxAccountPwd", "editBoxCode"};
    const std::string kValues[] = {"ann", kPhone, kPassword, kCode};
    auto fillAllBut = [&](int nEmpty) {
        // All four boxes are written each time, so nothing remains from the case before. With -1
        // no index matches and every box gets its value.
        for (int i = 0; i < 4; ++i) type(pForm, kBoxes[i], i == nEmpty ? "" : kValues[i]);
    };
    // The reset is refused with any one field empty. Sending the code is refused only without the
    // name (0) or the phone (1), and goes out without the password (2) or the code (3).
    const struct {
        const char* pszButton;
        int nEmpty;  // the field left empty, -1 none
        bool bSent;
    } cases[] = {
        {"ImageViewReset", 0, false},    {"ImageViewReset", 1, false},    {"ImageViewReset", 2, false},
        {"ImageViewReset", 3, false},    {"ImageViewSendCode", 0, false}, {"ImageViewSendCode", 1, false},
        {"ImageViewSendCode", 2, true},  {"ImageViewSendCode", 3, true},  {"ImageViewReset", -1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.pszButton) + " without " + std::to_string(c.nEmpty));
        // The count runs on through the cases, so each compares with its own start: unchanged
        // after a refusal, one more after a request.
        const size_t nBefore = requestsSent();
        fillAllBut(c.nEmpty);
        answerWith("sent");
        tap(findDeep(pForm, c.pszButton));
        if (!c.bSent) {
            // One text for all refusals, whichever field is missing.
            EXPECT_EQ(newHints(), std::vector<std::string>{ReadConfigText(79)});
            stepFrames(5);
            EXPECT_EQ(requestsSent(), nBefore);
            continue;
        }
        // The service's text comes back as a hint.
        std::vector<std::string> vecHints;
        ASSERT_TRUE(runUntil([&] { return !(vecHints = newHints()).empty(); }));
        EXPECT_EQ(vecHints, std::vector<std::string>{"sent"});
        EXPECT_EQ(requestsSent(), nBefore + 1);
    }
    // A plain answer such as "sent" leaves the form open, unlike one that starts with "[OK]".
    EXPECT_EQ(scene()->getChildByName("LayerLoginFindPassword"), pForm);

    // The account is sent as typed, without the channel's prefix.
    ASSERT_FALSE(m_pWeb->requests().empty());
    // The last request is the complete reset of the final case. The "=" directly before the name
    // shows that nothing was put in front of it.
    EXPECT_NE(m_pWeb->requests().back().path.find("=ann&"), std::string::npos) << m_pWeb->requests().back().path;
    expectNothingTypedLogged();
}

TEST_F(AccountFormsTest, AnOkAnswerClosesTheResetForm) {
    auto* pForm = openFromLoginForm<LayerLoginFindPassword>("ImageViewForget", "LayerLoginFindPassword");
    ASSERT_NE(pForm, nullptr);
    type(pForm, "editBoxAccountName", "ann");
    type(pForm, "editBoxPhone", kPhone);
    type(pForm, "editBoxAccountPwd", kPassword);
    type(pForm, "editBoxCode", kCode);
    answerWith("[OK] password changed");
    tap(findDeep(pForm, "ImageViewReset"));
    // Waits for the form to go, not for the hint, so pForm must not be used after this.
    ASSERT_TRUE(runUntil([&] { return scene()->getChildByName("LayerLoginFindPassword") == nullptr; }));
    // The hint hangs on the scene and so outlives the form. It shows the answer whole, including
    // the "[OK]" mark.
    EXPECT_EQ(newHints(), std::vector<std::string>{"[OK] password changed"});
    EXPECT_NE(scene()->getChildByName("LayerLoginAccountInputCps"), nullptr);
}

}  // namespace
