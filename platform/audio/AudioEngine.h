#pragma once
#include <memory>
#include <string>
#include <vector>

namespace engine {

// What plays the sound. The engine hands every call through; a back end never decides policy.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual void preloadMusic(const std::string& file) = 0;
    virtual bool playMusic(const std::string& file, bool loop) = 0;
    virtual void stopMusic() = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual bool isMusicPlaying() const = 0;

    virtual void preloadEffect(const std::string& file) = 0;
    // handle is chosen by the engine, never 0 and unique for the run.
    virtual bool playEffect(unsigned int handle, const std::string& file, bool loop, float pitch, float pan,
                            float gain) = 0;
    virtual void stopEffect(unsigned int handle) = 0;
    virtual void stopAllEffects() = 0;

    // Music and every effect.
    virtual void pauseAll() = 0;
    virtual void resumeAll() = 0;
};

// Plays nothing and keeps every call it was given, for tests and machines without a sound card.
class NullAudioBackend : public AudioBackend {
public:
    enum class Op {
        PreloadMusic,
        PlayMusic,
        StopMusic,
        PauseMusic,
        ResumeMusic,
        PreloadEffect,
        PlayEffect,
        StopEffect,
        StopAllEffects,
        PauseAll,
        ResumeAll,
    };
    struct Call {
        Op op;
        std::string file;
        unsigned int handle = 0;
        bool loop = false;
        float pitch = 1.0f, pan = 0.0f, gain = 1.0f;
    };

    void preloadMusic(const std::string& file) override;
    bool playMusic(const std::string& file, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override { return !m_strMusic.empty() && !m_bMusicPaused; }

    void preloadEffect(const std::string& file) override;
    bool playEffect(unsigned int handle, const std::string& file, bool loop, float pitch, float pan,
                    float gain) override;
    void stopEffect(unsigned int handle) override;
    void stopAllEffects() override;
    void pauseAll() override;
    void resumeAll() override;

    const std::vector<Call>& getCalls() const { return m_calls; }
    void clearCalls() { m_calls.clear(); }
    // What would be sounding now: the music file ("" when none) and the effect handles.
    const std::string& getMusic() const { return m_strMusic; }
    bool isMusicPaused() const { return m_bMusicPaused; }
    const std::vector<unsigned int>& getPlayingEffects() const { return m_playingEffects; }

private:
    void record(Op op, const std::string& file = "", unsigned int handle = 0);

    std::vector<Call> m_calls;
    std::string m_strMusic;
    bool m_bMusicPaused = false;
    std::vector<unsigned int> m_playingEffects;
};

// The engine's audio engine: background music by file and effects with a handle per play.
// Main thread only. Starts with a null back end; the desktop entry point installs a real one.
class AudioEngine {
public:
    static AudioEngine* getInstance();
    static void destroyInstance();

    // Null restores a fresh null back end.
    void setBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend* getBackend() const { return m_pBackend.get(); }
    // The null back end when it is the one installed, else null.
    NullAudioBackend* getNullBackend() const;

    void preloadBackgroundMusic(const std::string& file);
    void playBackgroundMusic(const std::string& file, bool loop = true);
    // Stops the music; it stays loaded for the next play.
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    bool isBackgroundMusicPlaying() const;

    void preloadEffect(const std::string& file);
    // Returns the play's handle, or 0 when it could not be started.
    unsigned int playEffect(const std::string& file, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                            float gain = 1.0f);
    void stopEffect(unsigned int handle);
    void stopAllEffects();

    void pauseAll();
    void resumeAll();

    // Switches and the click sound that the game keeps here; stored only, the game acts on them.
    void setEffectsOn(bool on) { m_bEffectsOn = on; }
    bool isEffectsOn() const { return m_bEffectsOn; }
    void setMusicOn(bool on) { m_bMusicOn = on; }
    bool isMusicOn() const { return m_bMusicOn; }
    void setClickSound(const std::string& file) { m_strClickSound = file; }
    const std::string& getClickSound() const { return m_strClickSound; }

private:
    AudioEngine();
    ~AudioEngine();

    std::unique_ptr<AudioBackend> m_pBackend;
    unsigned int m_uNextHandle = 1;
    bool m_bEffectsOn = false;
    bool m_bMusicOn = false;
    std::string m_strClickSound;
};

}  // namespace engine
