#pragma once
#include <memory>
#include <string>

#include "audio/AudioEngine.h"

namespace engine {

// Sound through SDL2_mixer. Files are found through the resource lookup and kept loaded.
// Only one can be open at a time (the mixer is process-wide).
class MixerAudioBackend : public AudioBackend {
public:
    // Opens the default audio device. Null, with one log line, when no device opens; the caller
    // then keeps the null back end: AudioEngine::getInstance()->setBackend(MixerAudioBackend::open()).
    static std::unique_ptr<MixerAudioBackend> open();
    ~MixerAudioBackend() override;

    void preloadMusic(const std::string& file) override;
    bool playMusic(const std::string& file, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override;

    void preloadEffect(const std::string& file) override;
    // The mixer has no pitch control: pitch is accepted and ignored.
    bool playEffect(unsigned int handle, const std::string& file, bool loop, float pitch, float pan,
                    float gain) override;
    void stopEffect(unsigned int handle) override;
    void stopAllEffects() override;
    void pauseAll() override;
    void resumeAll() override;

    // Whether the play with this handle is still sounding.
    bool isEffectPlaying(unsigned int handle) const;

private:
    struct Impl;
    MixerAudioBackend();
    std::unique_ptr<Impl> m_pImpl;
};

}  // namespace engine
