/*
 * Drives AudioEngine over two back ends: the null one, which records calls for the tests to read
 * back, and the SDL2_mixer one on SDL's dummy driver with a small generated WAV file. The base
 * fixture gives each test a new engine, and the mixer fixture adds a temporary folder with the
 * sound in it. The driver variable has to be set before the mixer is opened. One mixer can be open
 * in the process at a time, so a test that installs it must also take it out again.
 */
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <unistd.h>

#include "audio/AudioEngine.h"
#include "audio/MixerAudioBackend.h"
#include "support/Harness.h"

using namespace engine;
using testing_support::World;
using Op = NullAudioBackend::Op;

namespace {

class AudioTest : public World {
protected:
    void SetUp() override {
        World::SetUp();
        // Drops an engine left from before, so the one made next starts with an empty call record.
        AudioEngine::destroyInstance();
        audio = AudioEngine::getInstance();
        null = audio->getNullBackend();
        // A fatal failure in SetUp keeps the test body from running, so the bodies use the pointer
        // without checking it.
        ASSERT_NE(null, nullptr) << "a fresh engine starts with the null back end";
    }
    void TearDown() override {
        AudioEngine::destroyInstance();
        World::TearDown();
    }
    // Keeps just the kind of each call, so a whole sequence can be compared with a short list.
    std::vector<Op> ops() const {
        std::vector<Op> out;
        for (const auto& c : null->getCalls()) out.push_back(c.op);
        return out;
    }
    AudioEngine* audio = nullptr;
    // Refers to the back end found in SetUp. After setBackend it is out of date, and
    // getNullBackend must be asked again.
    NullAudioBackend* null = nullptr;
};

TEST_F(AudioTest, EveryPlayGetsItsOwnHandleAndStopEndsOnlyThatOne) {
    unsigned a = audio->playEffect("click.ogg");
    unsigned b = audio->playEffect("click.ogg", true, 1.0f, -0.5f, 0.25f);
    unsigned c = audio->playEffect("coin.ogg");
    EXPECT_NE(a, 0u);
    EXPECT_NE(b, 0u);
    EXPECT_NE(c, 0u);
    EXPECT_NE(a, b);
    EXPECT_NE(b, c);

    const auto& calls = null->getCalls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[1].op, Op::PlayEffect);
    EXPECT_EQ(calls[1].file, "click.ogg");
    EXPECT_EQ(calls[1].handle, b);
    EXPECT_TRUE(calls[1].loop);
    EXPECT_FLOAT_EQ(calls[1].pan, -0.5f);
    EXPECT_FLOAT_EQ(calls[1].gain, 0.25f);

    audio->stopEffect(b);
    EXPECT_EQ(null->getPlayingEffects(), (std::vector<unsigned>{a, c}));
    audio->stopEffect(0);  // the handle of a play that never started
    // Handle 0 is dropped before the back end: the last recorded call is still the stop of b.
    EXPECT_EQ(null->getCalls().back().op, Op::StopEffect);
    EXPECT_EQ(null->getCalls().back().handle, b);
    audio->stopAllEffects();
    EXPECT_TRUE(null->getPlayingEffects().empty());
}

TEST_F(AudioTest, MusicLoopsPausesWithEverythingAndStaysStoppedAfterStop) {
    audio->preloadBackgroundMusic("bgm.ogg");
    audio->playBackgroundMusic("bgm.ogg");
    EXPECT_TRUE(null->getCalls().back().loop) << "music loops unless told otherwise";
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());

    audio->pauseAll();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->resumeAll();
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->pauseBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->resumeBackgroundMusic();
    audio->stopBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->resumeAll();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying()) << "resuming does not bring stopped music back";

    // The list is exact, so it also shows that asking whether music plays records nothing, and
    // that the last resumeAll still reaches the back end although the music stays stopped.
    EXPECT_EQ(ops(), (std::vector<Op>{Op::PreloadMusic, Op::PlayMusic, Op::PauseAll, Op::ResumeAll, Op::PauseMusic,
                                      Op::ResumeMusic, Op::StopMusic, Op::ResumeAll}));
}

TEST_F(AudioTest, AnEmptyFileNameIsRefusedAndLogged) {
    EXPECT_EQ(audio->playEffect(""), 0u);
    audio->playBackgroundMusic("");
    audio->preloadEffect("");
    EXPECT_TRUE(null->getCalls().empty());
    // One line for each of the three refused calls.
    EXPECT_EQ(logs().count("CHECK(!file.empty())"), 3u);
}

TEST_F(AudioTest, InstallingNoBackendGoesBackToAFreshNullOne) {
    // Puts an entry in the old record; an empty record afterwards then proves that the back end is
    // a new one.
    audio->playEffect("a.ogg");
    audio->setBackend(nullptr);
    ASSERT_NE(audio->getNullBackend(), nullptr);
    EXPECT_TRUE(audio->getNullBackend()->getCalls().empty());
}

// --- the SDL2_mixer back end, on SDL's dummy audio driver ----------------------------------------

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    // The name is kept as a pointer, so it must outlive the object; the tests pass literals.
    ScopedEnv(const char* name, const char* value) : m_name(name) {
        const char* old = std::getenv(name);
        // Kept apart from the old value because a variable set to nothing is not the same as one
        // that is not set.
        m_had = old != nullptr;
        if (old) m_old = old;
        setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (m_had) setenv(m_name, m_old.c_str(), 1);
        else unsetenv(m_name);
    }

private:
    const char* m_name;
    bool m_had = false;
    std::string m_old;
};

// A tenth of a second of silence, 16-bit mono.
std::string writeWav(const std::string& path) {
    // 2205 samples of two bytes each make 4410 bytes.
    const uint32_t rate = 22050, samples = rate / 10, bytes = samples * 2;
    std::vector<uint8_t> w;
    // WAV numbers are stored lowest byte first; shifting gives that order on any machine.
    auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) w.push_back(static_cast<uint8_t>(v >> (8 * i))); };
    auto u16 = [&](uint16_t v) { w.push_back(static_cast<uint8_t>(v)); w.push_back(static_cast<uint8_t>(v >> 8)); };
    auto tag = [&](const char* t) { w.insert(w.end(), t, t + 4); };
    // The RIFF size leaves out its own first 8 bytes: a 44-byte header less 8 is 36, plus 4410
    // gives 4446.
    tag("RIFF"); u32(36 + bytes); tag("WAVE");
    // Sixteen bytes of format follow: PCM, one channel, the rate, 44100 bytes a second, 2 bytes a
    // frame, 16 bits a sample.
    tag("fmt "); u32(16); u16(1); u16(1); u32(rate); u32(rate * 2); u16(2); u16(16);
    tag("data"); u32(bytes);
    w.resize(w.size() + bytes, 0);
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return "";
    std::fwrite(w.data(), 1, w.size(), f);
    std::fclose(f);
    return path;
}

class MixerTest : public AudioTest {
protected:
    void SetUp() override {
        AudioTest::SetUp();
        // mkdtemp writes the final name into this array, so it cannot be a literal.
        char tmpl[] = "/tmp/audio_test_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        m_dir = tmpl;
        m_wav = writeWav(m_dir + "/beep.wav");
        ASSERT_FALSE(m_wav.empty());
    }
    void TearDown() override {
        // The file goes first, because rmdir removes empty folders only.
        std::remove(m_wav.c_str());
        rmdir(m_dir.c_str());
        AudioTest::TearDown();
    }
    std::string m_dir, m_wav;
};

TEST_F(MixerTest, NoAudioDeviceFallsBackToTheNullBackendWithOneLogLine) {
    ScopedEnv driver("SDL_AUDIODRIVER", "no_such_driver");
    // With an unknown driver open returns null, and setBackend turns null into a null back end, so
    // the caller needs no check of its own.
    audio->setBackend(MixerAudioBackend::open());
    EXPECT_NE(audio->getNullBackend(), nullptr);
    EXPECT_EQ(logs().count("no audio device"), 1u);
    EXPECT_EQ(logs().lines().size(), 1u);
}

TEST_F(MixerTest, StopEndsItsOwnPlayAndAnOldHandleNeverStopsANewerPlay) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    std::unique_ptr<MixerAudioBackend> opened = MixerAudioBackend::open();
    ASSERT_NE(opened, nullptr) << "the dummy driver always opens";
    // Taken before the move empties the unique_ptr; valid until another back end is installed.
    MixerAudioBackend* mixer = opened.get();
    audio->setBackend(std::move(opened));
    EXPECT_EQ(MixerAudioBackend::open(), nullptr) << "the mixer is process-wide";

    // Looped, because the sound lasts a tenth of a second and could end by itself before the
    // checks.
    unsigned first = audio->playEffect(m_wav, true);
    ASSERT_NE(first, 0u);
    EXPECT_TRUE(mixer->isEffectPlaying(first));
    audio->stopEffect(first);
    EXPECT_FALSE(mixer->isEffectPlaying(first));

    unsigned second = audio->playEffect(m_wav, true);  // takes the channel the first one left
    ASSERT_NE(second, 0u);
    // The old handle must be matched to its play, not to the channel, or this would silence the
    // second sound.
    audio->stopEffect(first);
    EXPECT_TRUE(mixer->isEffectPlaying(second));
    audio->stopAllEffects();
    EXPECT_FALSE(mixer->isEffectPlaying(second));

    EXPECT_EQ(audio->playEffect(m_dir + "/missing.wav"), 0u);
    EXPECT_TRUE(logs().contains("not found"));
    audio->setBackend(nullptr);  // closes the device before the next test opens it
}

}  // namespace
