// The sound device opens on a thread of its own: nothing waits for it at start, what was asked
// for meanwhile is played onto it once it is open, and a machine without one stays silent.
#include <atomic>
#include <future>
#include <thread>
#include <memory>
#include <string>
#include <vector>

#include "audio/AudioEngine.h"
#include "audio/DeferredAudioBackend.h"
#include "support/Harness.h"

using namespace engine;
using testing_support::World;
using Op = NullAudioBackend::Op;

namespace {

// Holds the opening thread at a gate until the test lets it go. That thread then sets the pointer
// and the flag, so a test reads the pointer after adoption has succeeded, and the flag after the
// back end has been destroyed.
class DeferredAudioTest : public World {
protected:
    // A back end that opens when the test lets it, recording what it is given.
    std::unique_ptr<DeferredAudioBackend> deferred(bool bDevice) {
        // This function runs on the opening thread and uses the fixture through this, so the back
        // end must be gone before the fixture is. The tests keep it in a local variable for that.
        return std::unique_ptr<DeferredAudioBackend>(new DeferredAudioBackend([this, bDevice]() -> std::unique_ptr<AudioBackend> {
            // A promise gives out its future once, so one gate serves one opening.
            gate.get_future().wait();
            if (!bDevice) return nullptr;
            auto* p = new NullAudioBackend();
            // Just a view: ownership passes to the deferred back end with the return value.
            opened = p;
            finished = true;
            return std::unique_ptr<AudioBackend>(p);
        }));
    }
    // The opening finishes some time after the gate is set, so adoption is tried repeatedly, up to
    // a limit; false means it never succeeded.
    static bool adoptSoon(DeferredAudioBackend& b) {
        return testing_support::pumpUntil([&] { return b.adopt(); }, 10);
    }
    // Needs a device that has been opened and adopted; the pointer is null before that.
    std::vector<Op> ops() const {
        std::vector<Op> v;
        for (const NullAudioBackend::Call& c : opened->getCalls()) v.push_back(c.op);
        return v;
    }
    std::promise<void> gate;
    NullAudioBackend* opened = nullptr;
    std::atomic<bool> finished{false};
};

TEST_F(DeferredAudioTest, WhatWasAskedBeforeTheDeviceOpenedIsPlayedOntoIt) {
    std::unique_ptr<DeferredAudioBackend> audio = deferred(true);
    audio->start();
    // The device is still opening: nothing waits, the calls are kept.
    audio->preloadEffect("click.ogg");
    audio->preloadMusic("login.ogg");
    EXPECT_TRUE(audio->playMusic("first.ogg", true));
    // Takes the place of first.ogg, which never reaches the device.
    EXPECT_TRUE(audio->playMusic("login.ogg", true));
    // The pause and the resume cancel out, so neither shows up in the calls replayed below.
    audio->pauseMusic();
    EXPECT_FALSE(audio->isMusicPlaying());
    audio->resumeMusic();
    EXPECT_TRUE(audio->isMusicPlaying());
    EXPECT_FALSE(audio->playEffect(1, "click.ogg", false, 1, 0, 1)) << "an effect would sound late";
    // The gate is still shut, so this has to return false at once rather than wait.
    EXPECT_FALSE(audio->adopt());
    EXPECT_EQ(audio->getOpened(), nullptr);

    gate.set_value();
    ASSERT_TRUE(adoptSoon(*audio));
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(audio->getOpened(), opened);
    EXPECT_EQ(ops(), (std::vector<Op>{Op::PreloadEffect, Op::PreloadMusic, Op::PlayMusic}));
    EXPECT_EQ(opened->getCalls().back().file, "login.ogg");
    EXPECT_TRUE(opened->getCalls().back().loop);
    EXPECT_TRUE(audio->isMusicPlaying());

    // From then on every call goes straight through.
    EXPECT_TRUE(audio->playEffect(2, "click.ogg", false, 1, 0, 1));
    audio->stopEffect(2);
    audio->pauseAll();
    // Three replayed calls plus the effect, its stop and the pause make six.
    EXPECT_EQ(ops().size(), 6u);
    EXPECT_EQ(ops().back(), Op::PauseAll);
}

TEST_F(DeferredAudioTest, MusicStoppedOrPausedMeanwhileStaysSo) {
    // Each row makes its calls while the device is still opening and lists what the device gets
    // later. With "all paused" the play comes after the pause, yet it is replayed first and then
    // paused, so the music is there to be resumed.
    const struct {
        const char* what;
        void (*calls)(DeferredAudioBackend&);
        std::vector<Op> expected;
    } cases[] = {
        {"stopped", [](DeferredAudioBackend& a) { a.playMusic("m.ogg", true); a.stopMusic(); }, {}},
        {"paused", [](DeferredAudioBackend& a) { a.playMusic("m.ogg", false); a.pauseMusic(); },
         {Op::PlayMusic, Op::PauseMusic}},
        {"all paused", [](DeferredAudioBackend& a) { a.pauseAll(); a.playMusic("m.ogg", true); },
         {Op::PlayMusic, Op::PauseAll}},
        {"all paused and resumed", [](DeferredAudioBackend& a) { a.pauseAll(); a.resumeAll(); a.playMusic("m.ogg", true); },
         {Op::PlayMusic}},
    };
    for (const auto& c : cases) {
        // The old promise is used up, so each case needs a new one. The previous back end was
        // destroyed at the end of its pass, so no thread still waits on the old gate.
        gate = std::promise<void>();
        opened = nullptr;
        std::unique_ptr<DeferredAudioBackend> audio = deferred(true);
        audio->start();
        c.calls(*audio);
        gate.set_value();
        ASSERT_TRUE(adoptSoon(*audio)) << c.what;
        ASSERT_NE(opened, nullptr) << c.what;
        EXPECT_EQ(ops(), c.expected) << c.what;
    }
}

TEST_F(DeferredAudioTest, WithoutADeviceEverythingGoesNowhere) {
    std::unique_ptr<DeferredAudioBackend> audio = deferred(false);
    audio->start();
    audio->playMusic("login.ogg", true);
    gate.set_value();
    // Adoption succeeds without a device too: it means that the opening is over, not that there is
    // sound.
    ASSERT_TRUE(adoptSoon(*audio));
    EXPECT_EQ(audio->getOpened(), nullptr);
    EXPECT_FALSE(audio->isMusicPlaying());
    // While the device was opening, playMusic returned true and kept the request; now nothing can
    // ever play it.
    EXPECT_FALSE(audio->playMusic("login.ogg", true));
    EXPECT_FALSE(audio->playEffect(1, "click.ogg", false, 1, 0, 1));
    // Neither call has a result to check; the test is that they return.
    audio->preloadEffect("click.ogg");
    audio->pauseAll();
}

TEST_F(DeferredAudioTest, ABackEndDestroyedWhileOpeningWaitsForTheOpening) {
    std::unique_ptr<DeferredAudioBackend> audio = deferred(true);
    audio->start();
    audio->playMusic("login.ogg", true);
    // The gate is opened from a second thread because the reset below blocks this one; opening it
    // after the reset would wait forever.
    std::thread later([this] { gate.set_value(); });
    audio.reset();  // waits for the opening thread, and lets go of what it opened
    later.join();
    // The flag is read rather than the pointer, whose back end has gone by now.
    EXPECT_TRUE(finished);
}

}  // namespace
