/*
 * Opens the real back end on a worker thread and stands in for it until it is ready. start() runs
 * the opener, the worker leaves the outcome in m_pResult, and adopt() moves it to m_pOpened. Until
 * then calls only edit the remembered preloads and music state; afterwards they are forwarded, or
 * dropped when m_pOpened is null. m_pResult and m_bOpened carry the outcome between the threads,
 * while the remembered state has no lock and belongs to the calling thread.
 */
#include "audio/DeferredAudioBackend.h"

namespace engine {

DeferredAudioBackend::DeferredAudioBackend(Opener opener) : m_opener(std::move(opener)) {}

DeferredAudioBackend::~DeferredAudioBackend() {
    // The worker writes to members of this object, and destroying a std::thread that is still
    // joinable would terminate the process.
    if (m_thread.joinable()) m_thread.join();
}

void DeferredAudioBackend::start() {
    // A joinable thread means an opening not yet adopted; m_bOpened still blocks a second start
    // after adopt() has joined it.
    if (m_thread.joinable() || m_bOpened || !m_opener) return;
    m_thread = std::thread([this] {
        std::unique_ptr<AudioBackend> opened = m_opener();
        std::lock_guard<std::mutex> lock(m_mutex);
        m_pResult = std::move(opened);
        // Set after m_pResult, so a reader that sees true finds the outcome already stored, a null
        // one included.
        m_bOpened = true;
    });
}

bool DeferredAudioBackend::adopt() {
    if (m_bAdopted) return true;
    if (!m_bOpened) return false;
    if (m_thread.joinable()) m_thread.join();
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_pOpened = std::move(m_pResult);
    }
    m_bAdopted = true;
    if (m_pOpened) {
        for (const Preload& p : m_preloads) {
            if (p.music)
                m_pOpened->preloadMusic(p.file);
            else
                m_pOpened->preloadEffect(p.file);
        }
        // The pauses come after playMusic because they must act on a piece that has already been
        // started.
        if (!m_strMusic.empty()) {
            m_pOpened->playMusic(m_strMusic, m_bLoop);
            if (m_bMusicPaused) m_pOpened->pauseMusic();
        }
        if (m_bAllPaused) m_pOpened->pauseAll();
    }
    m_preloads.clear();
    return true;
}

void DeferredAudioBackend::preloadMusic(const std::string& file) {
    if (adopt()) {
        if (m_pOpened) m_pOpened->preloadMusic(file);
        return;
    }
    m_preloads.push_back(Preload{true, file});
}

bool DeferredAudioBackend::playMusic(const std::string& file, bool loop) {
    if (adopt()) return m_pOpened && m_pOpened->playMusic(file, loop);
    m_strMusic = file;
    m_bLoop = loop;
    m_bMusicPaused = false;
    // Before adoption true means only that the request was remembered; the file has not been
    // looked up yet.
    return true;
}

void DeferredAudioBackend::stopMusic() {
    if (adopt()) {
        if (m_pOpened) m_pOpened->stopMusic();
        return;
    }
    m_strMusic.clear();
    m_bMusicPaused = false;
}

void DeferredAudioBackend::pauseMusic() {
    if (adopt()) {
        if (m_pOpened) m_pOpened->pauseMusic();
        return;
    }
    // With no piece remembered there is nothing to pause, so the flag stays false.
    m_bMusicPaused = !m_strMusic.empty();
}

void DeferredAudioBackend::resumeMusic() {
    if (adopt()) {
        if (m_pOpened) m_pOpened->resumeMusic();
        return;
    }
    m_bMusicPaused = false;
}

bool DeferredAudioBackend::isMusicPlaying() const {
    // A const method cannot adopt, so the remembered state answers until another call has adopted.
    if (m_bAdopted) return m_pOpened && m_pOpened->isMusicPlaying();
    return !m_strMusic.empty() && !m_bMusicPaused && !m_bAllPaused;
}

void DeferredAudioBackend::preloadEffect(const std::string& file) {
    if (adopt()) {
        if (m_pOpened) m_pOpened->preloadEffect(file);
        return;
    }
    m_preloads.push_back(Preload{false, file});
}

bool DeferredAudioBackend::playEffect(unsigned int handle, const std::string& file, bool loop, float pitch, float pan,
                                      float gain) {
    return adopt() && m_pOpened && m_pOpened->playEffect(handle, file, loop, pitch, pan, gain);
}

void DeferredAudioBackend::stopEffect(unsigned int handle) {
    if (adopt() && m_pOpened) m_pOpened->stopEffect(handle);
}

void DeferredAudioBackend::stopAllEffects() {
    if (adopt() && m_pOpened) m_pOpened->stopAllEffects();
}

void DeferredAudioBackend::pauseAll() {
    if (adopt()) {
        if (m_pOpened) m_pOpened->pauseAll();
        return;
    }
    m_bAllPaused = true;
}

void DeferredAudioBackend::resumeAll() {
    if (adopt()) {
        if (m_pOpened) m_pOpened->resumeAll();
        return;
    }
    m_bAllPaused = false;
}

}  // namespace engine
