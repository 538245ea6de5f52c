/*
 * Drives the game's SDK interface against a scripted backend and checks which callbacks come back,
 * on which thread and in which frame. A call passes from the interface to the installed backend;
 * the answer calls the game object, which queues a task for the main thread, and a later frame
 * runs it. The answer tests therefore script an answer, make the call, wait for the backend's
 * threads and step frames before they read the result. The last tests install the desktop backend
 * instead and check its device code, file mode, clipboard and answers.
 */
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <SDL.h>
#include <unistd.h>

#include "app/Director.h"
#include "app/Scheduler.h"
#include "sdk/DesktopSdk.h"
#include "sdk/FakeSdk.h"
#include "sdk/HostActivity.h"
#include "sdk/SFGameNativeInterface.h"
#include "support/Harness.h"

using namespace engine;
using testing_support::World;

namespace {

// Stands in for the game's callback objects: each callback notes the thread it was called on,
// copies its texts and hands one task to the main thread, which then records what it saw.
class GameCallbacks : public SFNativeOnlineLoginCallback,
                      public SFNativeOnlinePayResultCallback,
                      public SFNativeOnlineExitCallback {
public:
    void onLogout(const char* m) override { post("onLogout " + text(m)); }
    void onLoginSuccess(SFNativeOnlineUser* u, const char* extra) override {
        // The fields are joined into one string before the callback returns, so the queued task
        // holds no pointer into the SDK's user object. The extra text is not recorded.
        post("onLoginSuccess " + text(u->appId) + " " + text(u->sdkId) + " " + text(u->uin) + " " + text(u->sess));
    }
    // The code and message are left out, so a failure is expected as the bare callback name.
    void onLoginFailed(const char* code, const char* m) override { post("onLoginFailed"); }
    void onFailed(const char* m) override { post("onFailed"); }
    void onSuccess(const char* order) override { post("onSuccess " + text(order)); }
    void onOderNo(const char* order) override { post("onOderNo " + text(order)); }
    void onNoExiterProvide() override { post("onNoExiterProvide"); }
    void onSDKExit(bool quit) override { post(quit ? "onSDKExit true" : "onSDKExit false"); }

    // What reached the main thread, in order.
    std::vector<std::string> applied;
    // Filled by the same task as applied, so entry i of one belongs to entry i of the other.
    // Neither needs the lock, since tasks run and tests read on the main thread.
    std::vector<std::thread::id> appliedOn;

    // Returns a copy made under the lock, because an SDK thread may add an entry while a test is
    // looking.
    std::vector<std::thread::id> calledOn() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_calledOn;
    }

private:
    static std::string text(const char* s) { return s ? s : "(null)"; }
    // The thread is noted at once, the text only when the scheduler runs the task. That gap lets a
    // test see that a callback has arrived while applied is still empty.
    void post(const std::string& what) {
        {
            // The inner block ends the lock before the task is queued, so the scheduler is not
            // entered with m_mutex held.
            std::lock_guard<std::mutex> lock(m_mutex);
            m_calledOn.push_back(std::this_thread::get_id());
        }
        // The task owns its copy of the text but only points to this object, which must therefore
        // outlive any task that can still run.
        Director::getInstance()->getScheduler()->runOnMainThread([this, what] {
            applied.push_back(what);
            appliedOn.push_back(std::this_thread::get_id());
        });
    }
    std::mutex m_mutex;
    std::vector<std::thread::id> m_calledOn;
};

using Texts = std::vector<std::string>;

// Puts a fresh fake backend and one callback object around each test. The game object serves as
// all three callbacks, so applied shows the order across login, pay and exit.
class SdkTest : public World {
protected:
    void SetUp() override {
        World::SetUp();
        fake = FakeSdk::install();
        SFGameNativeInterface::setLoginCallback(&game);
        SFGameNativeInterface::setPayResultCallback(&game);
        SFGameNativeInterface::setExitCallback(&game);
        // Setting a callback is itself a recorded call. Wiping the three above lets a test's own
        // calls start at index 0.
        fake->clearCalls();
    }
    void TearDown() override {
        // This has to come first: with the threads joined, none of them can call into game while
        // the callbacks are being taken away.
        SdkBackend::install(nullptr);  // joins the fake's threads
        SFGameNativeInterface::setLoginCallback(nullptr);
        SFGameNativeInterface::setPayResultCallback(nullptr);
        SFGameNativeInterface::setExitCallback(nullptr);
        HostActivity::setChannelHandler(nullptr);
        World::TearDown();
    }
    size_t pendingTasks() const { return Director::getInstance()->getScheduler()->pendingMainThreadTasks(); }

    // Points to the installed fake and does not own it. A test that installs another fake must
    // assign the new pointer here.
    FakeSdk* fake = nullptr;
    GameCallbacks game;
    // Taken while the fixture is built, on the thread that also runs the test body and steps the
    // frames.
    const std::thread::id mainThread = std::this_thread::get_id();
};

TEST_F(SdkTest, AnAnswerFromTheSdkThreadReachesTheGameOnlyThroughTheMainThreadQueue) {
    fake->setUser(SdkUser{"{12345678-9abcdef0}", "sdk7", "u42", "tok"});
    // With no delay the callback needs no frame to arrive, only the wait below; the frame is
    // needed just for the queued task.
    fake->setAnswer(SdkCall::Login, SdkAnswer{SdkOutcome::Success, 0, SdkThread::Own});
    SFGameNativeInterface::login("login");
    fake->waitForAnswers();

    ASSERT_EQ(game.calledOn().size(), 1u);
    EXPECT_NE(game.calledOn()[0], mainThread);
    EXPECT_TRUE(game.applied.empty()) << "nothing reaches the game before the next frame";
    EXPECT_EQ(pendingTasks(), 1u);

    stepFrames(1);
    EXPECT_EQ(game.applied, (Texts{"onLoginSuccess {12345678-9abcdef0} sdk7 u42 tok"}));
    EXPECT_EQ(game.appliedOn, (std::vector<std::thread::id>{mainThread}));
    ASSERT_EQ(fake->getCalls(SdkCall::Login).size(), 1u);
    EXPECT_EQ(fake->getCalls(SdkCall::Login)[0].args, (Texts{"login"}));
}

TEST_F(SdkTest, ADelayedAnswerComesAfterItsFrameTimeOnItsOwnThread) {
    fake->setAnswer(SdkCall::Pay, SdkAnswer{SdkOutcome::Success, 500, SdkThread::Own});
    SFGameNativeInterface::pay(600, "Gold", 1, "order-1", "http://127.0.0.1/pay");
    // A frame is a thirtieth of a second: 14 of them make about 467 ms, short of the 500 asked
    // for, and the 15th reaches it.
    stepFrames(14);
    // Without this wait the check for no callback could pass merely because a thread had not made
    // its call yet.
    fake->waitForAnswers();
    EXPECT_TRUE(game.calledOn().empty());

    stepFrames(1);  // half a second of frames has passed
    fake->waitForAnswers();
    ASSERT_EQ(game.calledOn().size(), 1u);
    EXPECT_NE(game.calledOn()[0], mainThread);
    EXPECT_TRUE(game.applied.empty());
    stepFrames(1);
    EXPECT_EQ(game.applied, (Texts{"onSuccess order-1"}));
}

TEST_F(SdkTest, OnTheCallersThreadTheAnswerComesWithinTheCallOrOnALaterFrame) {
    fake->setAnswer(SdkCall::Exit, SdkAnswer{SdkOutcome::NoExiter, 0, SdkThread::Caller});
    SFGameNativeInterface::exit();
    // No wait and no frame come before this check, so the callback must have run inside exit()
    // itself.
    ASSERT_EQ(game.calledOn().size(), 1u);
    EXPECT_EQ(game.calledOn()[0], mainThread);

    fake->setAnswer(SdkCall::Exit, SdkAnswer{SdkOutcome::Success, 100, SdkThread::Caller});
    SFGameNativeInterface::exit();
    EXPECT_EQ(game.calledOn().size(), 1u);
    // 100 ms is three frames, and the fourth leaves room for rounding. The single frame further
    // down runs a task that was queued too late for these.
    stepFrames(4);
    ASSERT_EQ(game.calledOn().size(), 2u);
    EXPECT_EQ(game.calledOn()[1], mainThread);
    stepFrames(1);
    EXPECT_EQ(game.applied, (Texts{"onNoExiterProvide", "onSDKExit true"}));
}

// One row of the outcome table. An empty applied list means that no callback may come at all.
struct OutcomeCase {
    const char* name;
    SdkCall call;
    SdkOutcome outcome;
    Texts applied;
};

class SdkOutcomes : public SdkTest, public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(SdkOutcomes, EachScriptedOutcomeCallsItsCallback) {
    const OutcomeCase& c = GetParam();
    fake->setAnswer(c.call, SdkAnswer{c.outcome, 0, SdkThread::Own});
    switch (c.call) {
        case SdkCall::Login: SFGameNativeInterface::login("login"); break;
        case SdkCall::Logout: SFGameNativeInterface::logout("logout"); break;
        case SdkCall::Pay: SFGameNativeInterface::pay(100, "Gem", 1, "order-9", "url"); break;
        case SdkCall::Exit: SFGameNativeInterface::exit(); break;
        // A row whose call has no branch here fails, where it could otherwise pass by expecting
        // nothing.
        default: FAIL();
    }
    fake->waitForAnswers();
    // A full second of frames, so a callback that came late or twice would show up in the list as
    // well.
    stepFrames(30);
    EXPECT_EQ(game.applied, c.applied) << c.name;
}

// The lambda at the end names each test after its row, so the row names must differ from one
// another.
INSTANTIATE_TEST_SUITE_P(
    Cases, SdkOutcomes,
    ::testing::Values(
        OutcomeCase{"login_fails", SdkCall::Login, SdkOutcome::Failure, {"onLoginFailed"}},
        OutcomeCase{"login_unanswered", SdkCall::Login, SdkOutcome::NoAnswer, {}},
        OutcomeCase{"logout", SdkCall::Logout, SdkOutcome::Success, {"onLogout logout"}},
        OutcomeCase{"pay_fails", SdkCall::Pay, SdkOutcome::Failure, {"onFailed"}},
        OutcomeCase{"pay_unanswered", SdkCall::Pay, SdkOutcome::NoAnswer, {}},
        OutcomeCase{"exit_quits", SdkCall::Exit, SdkOutcome::Success, {"onSDKExit true"}},
        OutcomeCase{"exit_stays", SdkCall::Exit, SdkOutcome::Failure, {"onSDKExit false"}},
        OutcomeCase{"exit_without_dialog", SdkCall::Exit, SdkOutcome::NoExiter, {"onNoExiterProvide"}},
        OutcomeCase{"login_no_exiter_means_nothing", SdkCall::Login, SdkOutcome::NoExiter, {}}),
    [](const ::testing::TestParamInfo<OutcomeCase>& info) { return std::string(info.param.name); });

TEST_F(SdkTest, EveryCallIsRecordedWithItsArguments) {
    SFGameNativeInterface::setRoleData("7", "Ann", "12", "3", "North");
    SFGameNativeInterface::setData("levelup", "{\"roleId\":7}");
    SFGameNativeInterface::pay(600, nullptr, 1, "order", nullptr);  // null texts pass as empty
    SFGameNativeInterface::onDestroy();
    SFGameNativeInterface::setExitCallback(nullptr);
    HostActivity::openFile("/tmp/update.pkg");
    HostActivity::cpyRedPackage("red 123");

    std::vector<FakeSdk::Call> calls = fake->getCalls();
    // Stops the test on a wrong count, since the lines below index up to calls[6].
    ASSERT_EQ(calls.size(), 7u);
    EXPECT_EQ(calls[0].call, SdkCall::SetRoleData);
    EXPECT_EQ(calls[0].args, (Texts{"7", "Ann", "12", "3", "North"}));
    EXPECT_EQ(calls[1].args, (Texts{"levelup", "{\"roleId\":7}"}));
    // Numbers are recorded as text in parameter order, so the amount 600 and the count 1 appear as
    // "600" and "1".
    EXPECT_EQ(calls[2].args, (Texts{"600", "", "1", "order", ""}));
    EXPECT_EQ(calls[3].call, SdkCall::OnDestroy);
    EXPECT_EQ(calls[4].call, SdkCall::SetExitCallback);
    EXPECT_EQ(calls[4].args, (Texts{"null"}));
    EXPECT_EQ(calls[5].args, (Texts{"/tmp/update.pkg"}));
    EXPECT_EQ(calls[6].call, SdkCall::CpyRedPackage);
    EXPECT_EQ(calls[6].args, (Texts{"red 123"}));
}

TEST_F(SdkTest, AHostWithoutADeviceCodeLeavesTheCallersTextAlone) {
    std::string code = "unchanged";
    fake->setNoDeviceCode();
    EXPECT_FALSE(HostActivity::getDeviceCode(code));
    EXPECT_EQ(code, "unchanged");
    fake->setDeviceCode("dev-1");
    EXPECT_TRUE(HostActivity::getDeviceCode(code));
    EXPECT_EQ(code, "dev-1");
    // The query that found no code is recorded too, which makes two.
    EXPECT_EQ(fake->getCalls(SdkCall::GetDeviceCode).size(), 2u);
}

TEST_F(SdkTest, TheHostDeliversItsChannelCodeOnItsOwnThread) {
    // The handler writes these through references on the fake's thread. The mutex guards them, and
    // the delivery must be over before the test body returns and they go out of scope.
    std::mutex m;
    std::string got;
    std::thread::id on;
    HostActivity::setChannelHandler([&](const std::string& code) {
        std::lock_guard<std::mutex> lock(m);
        got = code;
        on = std::this_thread::get_id();
    });
    fake->deliverChannel("{ab12cd34-ef56ab78}", SdkThread::Own);
    fake->waitForAnswers();
    std::lock_guard<std::mutex> lock(m);
    EXPECT_EQ(got, "{ab12cd34-ef56ab78}");
    EXPECT_NE(on, mainThread);
}

TEST_F(SdkTest, SdkEventsOfItsOwnAndAnswersOfAReplacedFakeAreHandled) {
    // Nobody asked for this logout: fire starts the event from the SDK's side, and it takes the
    // same way through the callback and the queue.
    fake->fire(SdkCall::Logout, SdkAnswer{SdkOutcome::Success, 0, SdkThread::Own});
    fake->waitForAnswers();
    stepFrames(1);
    EXPECT_EQ(game.applied, (Texts{"onLogout logout"}));

    // A delayed answer of a fake that is gone never arrives.
    fake->setAnswer(SdkCall::Login, SdkAnswer{SdkOutcome::Success, 100, SdkThread::Own});
    SFGameNativeInterface::login("login");
    // Replaces the first fake while its login answer is still 100 ms away. The ten frames below
    // cover about 333 ms, well past that point, and applied keeps just the earlier logout.
    fake = FakeSdk::install();
    stepFrames(10);
    fake->waitForAnswers();
    EXPECT_EQ(game.applied.size(), 1u);
}

// --- desktop default -----------------------------------------------------------------------------

class DesktopSdkTest : public SdkTest {
protected:
    void SetUp() override {
        SdkTest::SetUp();
        // A writable array and not a pointer to a literal, because mkdtemp overwrites the six X
        // characters in place.
        char tmpl[] = "/tmp/sdk_test_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
    }
    void TearDown() override {
        SdkBackend::install(nullptr);
        // The file goes before its directory, because rmdir removes only an empty one.
        std::remove((dir + "/" + DesktopSdk::deviceCodeFileName()).c_str());
        rmdir(dir.c_str());
        SdkTest::TearDown();
    }
    // The backend owns the new object, so the returned pointer holds only until the next install.
    // Installing again with the same settings plays the part of a restart: a new object over the
    // same directory.
    DesktopSdk* installDesktop(DesktopSdkSettings settings) {
        auto* d = new DesktopSdk(settings);
        SdkBackend::install(std::unique_ptr<SdkBackend>(d));
        return d;
    }
    std::string dir;
};

TEST_F(DesktopSdkTest, TheDeviceCodeIsStableForAnInstallAndABadFileIsReplaced) {
    DesktopSdkSettings settings;
    settings.writablePath = dir;
    std::string first, again, other;
    ASSERT_TRUE(installDesktop(settings)->getDeviceCode(first));
    EXPECT_EQ(first.size(), 32u);
    EXPECT_EQ(first.find_first_not_of("0123456789abcdef"), std::string::npos);
    installDesktop(settings)->getDeviceCode(again);
    EXPECT_EQ(again, first) << "a restart keeps the install's code";

    // Overwrites the stored code with text of the wrong form. The next start must log that and
    // make a new code of 32 hex digits.
    FILE* f = std::fopen((dir + "/" + DesktopSdk::deviceCodeFileName()).c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fputs("not a code\n", f);
    std::fclose(f);
    installDesktop(settings)->getDeviceCode(other);
    EXPECT_EQ(other.size(), 32u);
    EXPECT_NE(other, first);
    EXPECT_TRUE(logs().contains("is not valid"));

    DesktopSdkSettings nowhere;  // no writable path: a code for this run only
    std::string once;
    EXPECT_TRUE(installDesktop(nowhere)->getDeviceCode(once));
    EXPECT_EQ(once.size(), 32u);
    EXPECT_TRUE(logs().contains("no writable path"));
}

TEST_F(DesktopSdkTest, TheDeviceCodeFileIsForItsOwnerAlone) {
    DesktopSdkSettings settings;
    settings.writablePath = dir;
    const std::string path = dir + "/" + DesktopSdk::deviceCodeFileName();
    // Keeps only the permission bits. A file that cannot be examined gives -1, which equals no
    // mode, so a missing file fails the check.
    auto modeOf = [&path] {
        struct stat st;
        return stat(path.c_str(), &st) == 0 ? int(st.st_mode & 0777) : -1;
    };
    std::string code;
    ASSERT_TRUE(installDesktop(settings)->getDeviceCode(code));
    EXPECT_EQ(modeOf(), 0600) << "written so";
    // One that an older version left readable by all is tightened when read.
    ASSERT_EQ(chmod(path.c_str(), 0644), 0);
    std::string again;
    installDesktop(settings)->getDeviceCode(again);
    // The same code comes back, so the file was tightened in place and not replaced by a new one.
    EXPECT_EQ(again, code);
    EXPECT_EQ(modeOf(), 0600);
}

TEST_F(DesktopSdkTest, BehavesLikeATestChannel) {
    DesktopSdkSettings settings;
    settings.channelCode = "{ab12cd34-ef56ab78}";
    settings.user = SdkUser{"app1", "sdk1", "player1", "sess1"};
    DesktopSdk* desktop = installDesktop(settings);
    std::string channel;
    HostActivity::setChannelHandler([&](const std::string& code) { channel = code; });
    desktop->launch();
    // Checked without a wait or a frame, so launch has to call the handler before it returns.
    EXPECT_EQ(channel, "{ab12cd34-ef56ab78}");

    SFGameNativeInterface::login("login");
    SFGameNativeInterface::pay(600, "Gold", 1, "order", "url");
    SFGameNativeInterface::exit();
    // The logout brings no callback: the list below has three entries for the four calls.
    SFGameNativeInterface::logout("logout");
    desktop->waitForAnswers();
    for (std::thread::id id : game.calledOn()) EXPECT_NE(id, mainThread);
    stepFrames(1);
    // Each answer comes on its own thread, so their order among themselves is free.
    std::sort(game.applied.begin(), game.applied.end());
    EXPECT_EQ(game.applied, (Texts{"onFailed", "onLoginSuccess app1 sdk1 player1 sess1", "onNoExiterProvide"}));

    HostActivity::cpyRedPackage("red 1");
    EXPECT_EQ(desktop->getClipboardText(), "red 1");
}

TEST_F(DesktopSdkTest, TheClipboardIsTheWindowSystemsWhenVideoIsUp) {
    // The last argument 0 keeps a driver that is already set in the environment.
    setenv("SDL_VIDEODRIVER", "dummy", 0);  // headless, as the test runner sets it
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    DesktopSdk* desktop = installDesktop(DesktopSdkSettings());
    HostActivity::cpyRedPackage("red 2");
    // SDL allocates this copy for the caller, who must give it back with SDL_free.
    char* text = SDL_GetClipboardText();
    EXPECT_STREQ(text, "red 2");
    SDL_free(text);
    EXPECT_EQ(desktop->getClipboardText(), "red 2");
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST_F(DesktopSdkTest, WithNothingInstalledTheDesktopDefaultAnswers) {
    // Installing null removes the fake, and the next get() must then supply a desktop backend by
    // itself.
    SdkBackend::install(nullptr);
    EXPECT_NE(dynamic_cast<DesktopSdk*>(SdkBackend::get()), nullptr);
}

}  // namespace
