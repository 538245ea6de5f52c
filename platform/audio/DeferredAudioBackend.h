#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "audio/AudioEngine.h"

namespace engine {

// A back end whose device opens on a thread of its own, so that nothing waits for the sound
// card (or for finding that there is none) at start.
//
// Until the device is open the calls are kept as far as they still matter once it is: the
// preloads in order, and where the music stands (which piece, looping, paused); an effect asked
// for meanwhile is not played (it would sound late). adopt(), called on the main thread once a
// frame, takes the opened back end and plays that state onto it; every other call adopts too.
// When nothing opens, the calls go nowhere from then on.
class DeferredAudioBackend : public AudioBackend {
public:
    using Opener = std::function<std::unique_ptr<AudioBackend>()>;
    explicit DeferredAudioBackend(Opener opener);
    // Waits for an opening still under way.
    ~DeferredAudioBackend() override;

    // Starts opening (once).
    void start();
    // True once the opening has finished and its outcome was taken, device or none.
    bool adopt();
    // The opened back end; null before adopt() took it or when nothing opened.
    AudioBackend* getOpened() const { return m_pOpened.get(); }

    void preloadMusic(const std::string& file) override;
    bool playMusic(const std::string& file, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override;
    void preloadEffect(const std::string& file) override;
    bool playEffect(unsigned int handle, const std::string& file, bool loop, float pitch, float pan,
                    float gain) override;
    void stopEffect(unsigned int handle) override;
    void stopAllEffects() override;
    void pauseAll() override;
    void resumeAll() override;

private:
    Opener m_opener;
    std::thread m_thread;
    std::atomic<bool> m_bOpened{false};  // the thread is done
    std::mutex m_mutex;
    std::unique_ptr<AudioBackend> m_pResult;  // what the thread opened, until adopted
    bool m_bAdopted = false;
    std::unique_ptr<AudioBackend> m_pOpened;

    // Kept until the device is open.
    struct Preload {
        bool music;
        std::string file;
    };
    std::vector<Preload> m_preloads;
    std::string m_strMusic;  // empty: none
    bool m_bLoop = false;
    bool m_bMusicPaused = false;
    bool m_bAllPaused = false;
};

}  // namespace engine
