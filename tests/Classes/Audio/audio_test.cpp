// Audio: the sound table by id, the two saved switches and what reaches the engine's audio engine.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "Audio/Audio.h"
#include "Classes/ConstTable/TableWorld.h"
#include "ConstTable/ConstTableMgr.h"
#include "SaveData/SaveData.h"
#include "audio/AudioEngine.h"
#include "store/UserDefault.h"

using engine::AudioEngine;
using engine::NullAudioBackend;
using Op = engine::NullAudioBackend::Op;

namespace {

// Drives the Audio singleton against the engine's null backend, which records calls instead of
// sounding them, and checks which file, loop flag and handle arrive there. The usual path is
// loadTables(), then preload(), then play(), since until preload() has run both switches read off
// and play() answers 0. A switch lives in three places that have to agree: the Audio object, the
// engine's own flag and the saved value. The saved value is stored inverted, as "closed".
class AudioTest : public testing_support::TableWorld {
protected:
    void SetUp() override {
        // The base world comes first; the two singletons are dropped after it so that their next
        // getInstance() builds new ones inside this test's world.
        TableWorld::SetUp();
        engine::UserDefault::destroyInstance();
        AudioEngine::destroyInstance();
    }
    void TearDown() override {
        // Reverse order of SetUp: the engine objects go while the world they were used in still
        // stands.
        AudioEngine::destroyInstance();
        engine::UserDefault::destroyInstance();
        TableWorld::TearDown();
    }
    // The sample tables, with "audio.csv" replaced when given.
    void loadTables(const std::string& audioCsv = "") {
        // A copy of the packaged members, so replacing "audio.csv" affects this one archive. No
        // server archive is written here; Init() still answers true when a table cannot be loaded.
        std::map<std::string, std::string> members = packagedConfigMembers();
        if (!audioCsv.empty()) members["audio.csv"] = audioCsv;
        writeArchive(CONST_TABLE_ARCHIVE_CONFIG, members, configPassword());
        ASSERT_TRUE(ConstTableMgr::getInstance()->Init());
    }
    Audio* audio() { return Audio::getInstance(); }
    NullAudioBackend* backend() { return AudioEngine::getInstance()->getNullBackend(); }
    // Filters the backend's record by operation and keeps its order. The entries are copies, so a
    // result stays usable after clearCalls().
    std::vector<NullAudioBackend::Call> calls(Op op) {
        std::vector<NullAudioBackend::Call> out;
        for (const auto& c : backend()->getCalls())
            if (c.op == op) out.push_back(c);
        return out;
    }
};

TEST_F(AudioTest, NothingSoundsBeforePreload) {
    loadTables();
    EXPECT_FALSE(audio()->getOpen());
    EXPECT_FALSE(audio()->getOpenMusic());
    EXPECT_EQ(audio()->play(AUDIO_ID_CLICK, false), 0u);
    EXPECT_EQ(audio()->play(AUDIO_ID_BACKGROUND, true), 0u);
    // A 0 alone would not show this, because play() also answers 0 for music that did start.
    EXPECT_TRUE(backend()->getCalls().empty());
}

TEST_F(AudioTest, PreloadLoadsTheMarkedRowsAndTheClickSound) {
    loadTables();
    audio()->preload();
    std::vector<std::string> music, effects;
    for (const auto& c : calls(Op::PreloadMusic)) music.push_back(c.file);
    for (const auto& c : calls(Op::PreloadEffect)) effects.push_back(c.file);
    // Row 2, audio/music_battle.ogg, is played in a later test but is absent here: the mark
    // decides what is loaded ahead, not what can be played.
    EXPECT_EQ(music, std::vector<std::string>({"audio/music_main.ogg"}));
    EXPECT_EQ(effects, std::vector<std::string>({"audio/click.ogg", "audio/close.ogg", "audio/money.ogg",
                                                 "audio/award.ogg", "audio/press.ogg"}));
    EXPECT_EQ(AudioEngine::getInstance()->getClickSound(), "audio/click.ogg");
    // Nothing saved: both switches on, mirrored into the engine.
    EXPECT_TRUE(audio()->getOpen());
    EXPECT_TRUE(audio()->getOpenMusic());
    EXPECT_TRUE(AudioEngine::getInstance()->isEffectsOn());
    EXPECT_TRUE(AudioEngine::getInstance()->isMusicOn());
}

TEST_F(AudioTest, PreloadReadsTheSavedSwitches) {
    loadTables();
    struct Case {
        int closeSound, closeMusic;
    };
    // The saved numbers mean "closed", so {1, 0} gives effects off and music on. Both switches on
    // is covered by the test above, with nothing saved.
    for (const Case& c : {Case{1, 0}, Case{0, 1}, Case{1, 1}}) {
        SCOPED_TRACE(std::to_string(c.closeSound) + "/" + std::to_string(c.closeMusic));
        ASSERT_TRUE(SetSaveData(SAVE_DATA_close_sound, c.closeSound));
        ASSERT_TRUE(SetSaveData(SAVE_DATA_close_music, c.closeMusic));
        // A new Audio object for each case, so the switches seen below come from the saved values
        // and not from the case before.
        Audio::destroyInstance();
        audio()->preload();
        EXPECT_EQ(audio()->getOpen(), c.closeSound == 0);
        EXPECT_EQ(audio()->getOpenMusic(), c.closeMusic == 0);
        EXPECT_EQ(AudioEngine::getInstance()->isEffectsOn(), c.closeSound == 0);
        EXPECT_EQ(AudioEngine::getInstance()->isMusicOn(), c.closeMusic == 0);
    }
}

TEST_F(AudioTest, IdsAbove999AreEffectsTheRestLoopingMusic) {
    loadTables();
    audio()->preload();
    // Drops the calls made by preload(), leaving the ones play() causes.
    backend()->clearCalls();

    const unsigned handle = audio()->play(AUDIO_ID_AWARD, true);
    EXPECT_NE(handle, 0u);
    auto played = calls(Op::PlayEffect);
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].file, "audio/award.ogg");
    // The caller gets the backend's own handle, and stopEffect() below depends on that to find the
    // right sound.
    EXPECT_EQ(played[0].handle, handle);
    EXPECT_TRUE(played[0].loop);
    EXPECT_FLOAT_EQ(played[0].pitch, 1.0f);
    EXPECT_FLOAT_EQ(played[0].pan, 0.0f);
    EXPECT_FLOAT_EQ(played[0].gain, 1.0f);

    // Music answers 0 even when it starts, so the result tells a caller nothing about success
    // here.
    EXPECT_EQ(audio()->play(static_cast<AUDIO_ID>(2), false), 0u);  // music loops whatever is asked
    auto music = calls(Op::PlayMusic);
    ASSERT_EQ(music.size(), 1u);
    EXPECT_EQ(music[0].file, "audio/music_battle.ogg");
    EXPECT_TRUE(music[0].loop);

    // One effect stops alone; the music pauses and resumes alone.
    const unsigned other = audio()->play(AUDIO_ID_CLICK, false);
    // The first effect loops, so it can only leave the list by being stopped. The other one
    // remaining shows that the stop goes by handle.
    audio()->stopEffect(handle);
    EXPECT_EQ(backend()->getPlayingEffects(), std::vector<unsigned>({other}));
    audio()->pause();
    EXPECT_TRUE(backend()->isMusicPaused());
    EXPECT_EQ(backend()->getPlayingEffects().size(), 1u);
    audio()->resume();
    EXPECT_FALSE(backend()->isMusicPaused());
    audio()->stopBackgroundMusic();
    EXPECT_EQ(backend()->getMusic(), "");

    backend()->clearCalls();
    // 4242 lies in the effect range but has no row. The id is checked against the table first, so
    // nothing reaches the backend.
    EXPECT_EQ(audio()->play(static_cast<AUDIO_ID>(4242), false), 0u);
    EXPECT_TRUE(backend()->getCalls().empty());
    EXPECT_TRUE(logs().contains("CHECKF(ConstTableMgr::getInstance()->IsExistSingle(CONST_TABLE_TYPE_audio, eID))"));
}

TEST_F(AudioTest, MusicSwitchStartsAndStopsMusicOneAndIsSaved) {
    loadTables();
    ASSERT_TRUE(SetSaveData(SAVE_DATA_close_music, 1));
    audio()->preload();
    // With the switch off the request is dropped.
    EXPECT_EQ(audio()->play(AUDIO_ID_BACKGROUND, true), 0u);
    EXPECT_EQ(backend()->getMusic(), "");

    // Switching on starts the main music by itself, with no further play() call, and stores 0 for
    // "not closed".
    audio()->setStatusMusic(true);
    EXPECT_EQ(backend()->getMusic(), "audio/music_main.ogg");
    EXPECT_EQ(GetSaveData(SAVE_DATA_close_music), 0);
    EXPECT_TRUE(AudioEngine::getInstance()->isMusicOn());
    // Cleared so that the repeated call is seen alone: setting the same value must not restart the
    // running track.
    backend()->clearCalls();
    audio()->setStatusMusic(true);  // unchanged: nothing
    EXPECT_TRUE(backend()->getCalls().empty());

    audio()->setStatusMusic(false);
    EXPECT_EQ(backend()->getMusic(), "");
    EXPECT_EQ(GetSaveData(SAVE_DATA_close_music), 1);
    EXPECT_FALSE(AudioEngine::getInstance()->isMusicOn());
}

TEST_F(AudioTest, EffectsSwitchOffStopsPlayingEffectsAndIsSaved) {
    loadTables();
    audio()->preload();
    // Looped, so it is still playing when the switch goes off.
    audio()->play(AUDIO_ID_MONEY, true);
    ASSERT_EQ(backend()->getPlayingEffects().size(), 1u);

    audio()->setStatus(false);
    EXPECT_TRUE(backend()->getPlayingEffects().empty());
    EXPECT_EQ(GetSaveData(SAVE_DATA_close_sound), 1);
    EXPECT_FALSE(AudioEngine::getInstance()->isEffectsOn());
    EXPECT_EQ(audio()->play(AUDIO_ID_MONEY, false), 0u);
    backend()->clearCalls();
    audio()->setStatus(false);  // unchanged: nothing
    EXPECT_TRUE(backend()->getCalls().empty());

    audio()->setStatus(true);
    EXPECT_EQ(GetSaveData(SAVE_DATA_close_sound), 0);
    EXPECT_NE(audio()->play(AUDIO_ID_MONEY, false), 0u);
}

TEST_F(AudioTest, ClickSoundOnlyFromAPreloadedRow1001) {
    // Row 1001 exists but its preload mark is 0, so the click sound is not registered. Of the
    // three rows only 1003 is marked, which gives one effect and no music.
    loadTables("id,preload,filename\n1,0,audio/music_main.ogg\n1001,0,audio/click.ogg\n1003,1,audio/close.ogg\n");
    audio()->preload();
    EXPECT_EQ(AudioEngine::getInstance()->getClickSound(), "");
    EXPECT_EQ(calls(Op::PreloadEffect).size(), 1u);
    EXPECT_TRUE(calls(Op::PreloadMusic).empty());
}

TEST_F(AudioTest, PreloadWithoutTheSoundTableChangesNothing) {
    // No tables loaded at all.
    audio()->preload();
    // preload() gives up when the keys cannot be listed, before it reads the saved switches, so
    // both stay off.
    EXPECT_TRUE(logs().contains("CHECK(ConstTableMgr::getInstance()->EnumKey(CONST_TABLE_TYPE_audio, vec))"));
    EXPECT_FALSE(audio()->getOpen());
    EXPECT_FALSE(audio()->getOpenMusic());
    EXPECT_TRUE(backend()->getCalls().empty());
}

}  // namespace
