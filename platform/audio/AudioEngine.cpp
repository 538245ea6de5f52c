/*
 * Passes sound requests to a replaceable back end, after turning away empty file names and giving
 * each effect play a handle. The null back end is the default: it records the commands it gets and
 * tracks which music and effects would be sounding, with no notion of time. The on/off switches
 * and the click sound play no part in the calls here.
 */
#include "audio/AudioEngine.h"

#include <algorithm>

#include "base/Log.h"

namespace engine {

// --- null back end ------------------------------------------------------------------------------

void NullAudioBackend::record(Op op, const std::string& file, unsigned int handle) {
    // Fields not passed in keep their defaults; playMusic() and playEffect() fill in the rest
    // through m_calls.back(), so nothing may be recorded in between.
    Call c;
    c.op = op;
    c.file = file;
    c.handle = handle;
    m_calls.push_back(c);
}

void NullAudioBackend::preloadMusic(const std::string& file) { record(Op::PreloadMusic, file); }

bool NullAudioBackend::playMusic(const std::string& file, bool loop) {
    record(Op::PlayMusic, file);
    m_calls.back().loop = loop;
    m_strMusic = file;
    m_bMusicPaused = false;
    return true;
}

void NullAudioBackend::stopMusic() {
    record(Op::StopMusic);
    m_strMusic.clear();
    m_bMusicPaused = false;
}

void NullAudioBackend::pauseMusic() {
    record(Op::PauseMusic);
    // With no music the flag stays clear, so isMusicPaused() does not report a pause of nothing.
    if (!m_strMusic.empty()) m_bMusicPaused = true;
}

void NullAudioBackend::resumeMusic() {
    record(Op::ResumeMusic);
    m_bMusicPaused = false;
}

void NullAudioBackend::preloadEffect(const std::string& file) { record(Op::PreloadEffect, file); }

bool NullAudioBackend::playEffect(unsigned int handle, const std::string& file, bool loop, float pitch, float pan,
                                  float gain) {
    record(Op::PlayEffect, file, handle);
    Call& c = m_calls.back();
    c.loop = loop;
    c.pitch = pitch;
    c.pan = pan;
    c.gain = gain;
    // Nothing here ends an effect by itself, so even one that does not loop stays listed until it
    // is stopped.
    m_playingEffects.push_back(handle);
    return true;
}

void NullAudioBackend::stopEffect(unsigned int handle) {
    record(Op::StopEffect, "", handle);
    m_playingEffects.erase(std::remove(m_playingEffects.begin(), m_playingEffects.end(), handle),
                           m_playingEffects.end());
}

void NullAudioBackend::stopAllEffects() {
    record(Op::StopAllEffects);
    m_playingEffects.clear();
}

// Effects stay in m_playingEffects while paused; for them the pause shows only in the recorded
// calls.
void NullAudioBackend::pauseAll() {
    record(Op::PauseAll);
    if (!m_strMusic.empty()) m_bMusicPaused = true;
}

void NullAudioBackend::resumeAll() {
    record(Op::ResumeAll);
    m_bMusicPaused = false;
}

// --- engine -------------------------------------------------------------------------------------

namespace {
AudioEngine* g_audio = nullptr;
}

AudioEngine* AudioEngine::getInstance() {
    if (!g_audio) g_audio = new AudioEngine();
    return g_audio;
}

void AudioEngine::destroyInstance() {
    delete g_audio;
    g_audio = nullptr;
}

AudioEngine::AudioEngine() : m_pBackend(new NullAudioBackend()) {}

AudioEngine::~AudioEngine() = default;

void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend) {
    // The old back end is destroyed by the assignment, so pointers taken earlier from getBackend()
    // or getNullBackend() go stale.
    m_pBackend = backend ? std::move(backend) : std::unique_ptr<AudioBackend>(new NullAudioBackend());
}

NullAudioBackend* AudioEngine::getNullBackend() const { return dynamic_cast<NullAudioBackend*>(m_pBackend.get()); }

void AudioEngine::preloadBackgroundMusic(const std::string& file) {
    if (file.empty()) {
        ENGINE_CHECK_LOG("CHECK", !file.empty());
        return;
    }
    m_pBackend->preloadMusic(file);
}

void AudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    if (file.empty()) {
        ENGINE_CHECK_LOG("CHECK", !file.empty());
        return;
    }
    m_pBackend->playMusic(file, loop);
}

void AudioEngine::stopBackgroundMusic() { m_pBackend->stopMusic(); }

void AudioEngine::pauseBackgroundMusic() { m_pBackend->pauseMusic(); }

void AudioEngine::resumeBackgroundMusic() { m_pBackend->resumeMusic(); }

bool AudioEngine::isBackgroundMusicPlaying() const { return m_pBackend->isMusicPlaying(); }

void AudioEngine::preloadEffect(const std::string& file) {
    if (file.empty()) {
        ENGINE_CHECK_LOG("CHECK", !file.empty());
        return;
    }
    m_pBackend->preloadEffect(file);
}

unsigned int AudioEngine::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    if (file.empty()) {
        ENGINE_CHECK_LOG("CHECK", !file.empty());
        return 0;
    }
    unsigned int handle = m_uNextHandle++;
    // Zero means failure to callers, so it is skipped when the counter wraps: with a 32-bit
    // unsigned int, the handle after 4294967295 is 1. A handle is used up even if the back end
    // refuses the play.
    if (m_uNextHandle == 0) m_uNextHandle = 1;
    return m_pBackend->playEffect(handle, file, loop, pitch, pan, gain) ? handle : 0;
}

void AudioEngine::stopEffect(unsigned int handle) {
    // A failed playEffect() returns 0, so callers can pass its result on without a test.
    if (handle == 0) return;
    m_pBackend->stopEffect(handle);
}

void AudioEngine::stopAllEffects() { m_pBackend->stopAllEffects(); }

void AudioEngine::pauseAll() { m_pBackend->pauseAll(); }

void AudioEngine::resumeAll() { m_pBackend->resumeAll(); }

}  // namespace engine
