/*
 * Turns ids of the sound table into calls on the engine's audio engine. play() looks up the file
 * name, and the id alone decides between effect and music. preload() needs the tables to be loaded
 * and has to run before play() can be heard, because it also reads the two switches. Later changes
 * go through the two setters, which keep the member, the engine and the saved setting in step.
 */
#include "Audio/Audio.h"

#include <cstdint>
#include <string>
#include <vector>

#include "ConstTable/ConstTableMgr.h"
#include "Global/Check.h"
#include "SaveData/SaveData.h"
#include "audio/AudioEngine.h"

using engine::AudioEngine;

namespace {
Audio* g_pAudio = nullptr;

// Columns of "audio.csv".
constexpr int kAudioPreload = 1;
constexpr int kAudioFilename = 2;

// 999 still counts as music and 1000 is the first effect.
bool isEffect(int nID) { return nID > 999; }
}  // namespace

Audio* Audio::getInstance() {
    if (!g_pAudio) g_pAudio = new Audio();
    return g_pAudio;
}

void Audio::destroyInstance() {
    // Gives up the reference from new; the next getInstance() builds a fresh object whose switches
    // are off again.
    if (g_pAudio) g_pAudio->release();
    g_pAudio = nullptr;
}

unsigned int Audio::play(AUDIO_ID eID, bool bLoop) {
    ConstTableMgr* pTables = ConstTableMgr::getInstance();
    CHECKF(ConstTableMgr::getInstance()->IsExistSingle(CONST_TABLE_TYPE_audio, eID));
    const std::string strFile = pTables->GetStrSingle(CONST_TABLE_TYPE_audio, eID, kAudioFilename);
    if (isEffect(eID)) {
        if (!m_bOpen) return 0;
        return AudioEngine::getInstance()->playEffect(strFile, bLoop, 1.0f, 0.0f, 1.0f);
    }
    if (m_bOpenMusic) AudioEngine::getInstance()->playBackgroundMusic(strFile, true);
    return 0;
}

void Audio::stopEffect(unsigned int uHandle) { AudioEngine::getInstance()->stopEffect(uHandle); }

void Audio::pause() { AudioEngine::getInstance()->pauseBackgroundMusic(); }

void Audio::resume() { AudioEngine::getInstance()->resumeBackgroundMusic(); }

void Audio::preload() {
    ConstTableMgr* pTables = ConstTableMgr::getInstance();
    AudioEngine* pEngine = AudioEngine::getInstance();
    std::vector<int64_t> vec;
    CHECK(ConstTableMgr::getInstance()->EnumKey(CONST_TABLE_TYPE_audio, vec));
    for (int64_t i64Key : vec) {
        const int nID = static_cast<int>(i64Key);
        if (pTables->GetDataSingle(CONST_TABLE_TYPE_audio, nID, kAudioPreload) == 0) continue;
        const std::string strFile = pTables->GetStrSingle(CONST_TABLE_TYPE_audio, nID, kAudioFilename);
        if (isEffect(nID)) {
            pEngine->preloadEffect(strFile);
            // Reached only when the click row is marked for preloading, since unmarked rows are
            // skipped above.
            if (nID == AUDIO_ID_CLICK) pEngine->setClickSound(strFile);
        } else {
            pEngine->preloadBackgroundMusic(strFile);
        }
    }
    // The saved values mean "closed": 0 turns the switch on, anything else turns it off.
    m_bOpen = GetSaveData(SAVE_DATA_close_sound) == 0;
    m_bOpenMusic = GetSaveData(SAVE_DATA_close_music) == 0;
    pEngine->setEffectsOn(m_bOpen);
    pEngine->setMusicOn(m_bOpenMusic);
}

void Audio::setStatus(bool bOpen) {
    if (bOpen == m_bOpen) return;
    m_bOpen = bOpen;
    AudioEngine::getInstance()->setEffectsOn(bOpen);
    if (!bOpen) AudioEngine::getInstance()->stopAllEffects();
    SetSaveData(SAVE_DATA_close_sound, bOpen ? 0 : 1);
}

void Audio::setStatusMusic(bool bOpen) {
    if (bOpen == m_bOpenMusic) return;
    // Set before play() is called, because play() starts music only while this member is true; the
    // other order would leave the music silent.
    m_bOpenMusic = bOpen;
    AudioEngine::getInstance()->setMusicOn(bOpen);
    if (bOpen)
        play(AUDIO_ID_BACKGROUND, true);
    else
        stopBackgroundMusic();
    SetSaveData(SAVE_DATA_close_music, bOpen ? 0 : 1);
}

void Audio::stopBackgroundMusic() { AudioEngine::getInstance()->stopBackgroundMusic(); }
