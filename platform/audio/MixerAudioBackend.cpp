/*
 * Plays music and effects through the process-wide SDL mixer. open() brings up SDL audio and then
 * the mixer, and the destructor takes them down again, with g_open barring a second instance in
 * between. Sounds are loaded on first use or preload, cached under the requested name and freed
 * only in the destructor. Each effect play takes a mixer channel, and channelHandle records which
 * caller's handle that channel was last given, so later calls can find it.
 */
#include "audio/MixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <algorithm>
#include <map>
#include <vector>

#include "base/Log.h"
#include "scene/ResourcePath.h"

namespace engine {
namespace {
constexpr int kChannels = 32;
// True from a successful open() until the end of the destructor, since a second instance would
// share the same channels and music.
bool g_open = false;

// ALSA's library prints its own lines to the console when it finds no sound card (several for
// one failed open); ours says it once. Its error handler is set to one that drops them, in the
// same library SDL's ALSA driver loads.
void dropAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

void quietAlsa() {
    static bool s_done = false;
    if (s_done) return;
    // Set before the attempt, so a missing library is not searched for again on a later open().
    s_done = true;
    void* library = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!library) return;  // no ALSA: nothing to quieten
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    // The symbol is looked up at run time, so the program needs no link to ALSA; if it is absent
    // the handler is left as it was.
    auto set = reinterpret_cast<SetHandler>(dlsym(library, "snd_lib_error_set_handler"));
    if (set) set(&dropAlsaMessage);
    // Kept loaded: the handler must stay in place for SDL's own use of the library.
}
}  // namespace

struct MixerAudioBackend::Impl {
    std::map<std::string, Mix_Chunk*> chunks;
    std::map<std::string, Mix_Music*> music;
    // The handle of the play each channel was last given (0: none).
    std::vector<unsigned int> channelHandle;

    // Returns the cached chunk or loads it, and null on failure. Failures are not cached, so each
    // new request for a missing file searches and logs again. The map owns the chunk; callers must
    // not free it.
    Mix_Chunk* chunk(const std::string& file) {
        auto it = chunks.find(file);
        if (it != chunks.end()) return it->second;
        std::string path = resolveResourcePath(file);
        if (path.empty()) {
            engine::log("audio: effect [%s] not found", file.c_str());
            return nullptr;
        }
        Mix_Chunk* c = Mix_LoadWAV(path.c_str());
        if (!c) {
            engine::log("audio: effect [%s] cannot be loaded: %s", file.c_str(), Mix_GetError());
            return nullptr;
        }
        chunks[file] = c;
        return c;
    }

    // Works like chunk(), with a cache of its own because the mixer has separate types for music
    // and effects.
    Mix_Music* song(const std::string& file) {
        auto it = music.find(file);
        if (it != music.end()) return it->second;
        std::string path = resolveResourcePath(file);
        if (path.empty()) {
            engine::log("audio: music [%s] not found", file.c_str());
            return nullptr;
        }
        Mix_Music* m = Mix_LoadMUS(path.c_str());
        if (!m) {
            engine::log("audio: music [%s] cannot be loaded: %s", file.c_str(), Mix_GetError());
            return nullptr;
        }
        music[file] = m;
        return m;
    }

    // An entry outlives its sound: it stays until the channel is reused or stopped, so a match
    // does not prove that anything is still playing.
    int channelOf(unsigned int handle) const {
        for (size_t i = 0; i < channelHandle.size(); ++i)
            if (channelHandle[i] == handle) return static_cast<int>(i);
        return -1;
    }
};

MixerAudioBackend::MixerAudioBackend() : m_pImpl(new Impl()) {}

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::open() {
    if (g_open) {
        // The macro only prints the expression as text; the test itself is the if above.
        ENGINE_CHECK_LOG("CHECK", !g_open);
        return nullptr;
    }
    // Must run before SDL starts audio, because looking for a device is what makes ALSA print.
    quietAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        engine::log("audio: no audio device (%s), sound is off", SDL_GetError());
        return nullptr;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        engine::log("audio: no audio device (%s), sound is off", Mix_GetError());
        // Undoes the successful SDL_InitSubSystem, so a failed open leaves no audio subsystem
        // running.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
    int channels = Mix_AllocateChannels(kChannels);
    g_open = true;
    std::unique_ptr<MixerAudioBackend> backend(new MixerAudioBackend());
    // Sized by what the mixer really allocated, which may be fewer than kChannels; playEffect
    // checks channels against this size.
    backend->m_pImpl->channelHandle.assign(static_cast<size_t>(std::max(channels, 0)), 0);
    return backend;
}

// Playback is halted before the sounds it reads are freed, and they are freed before the mixer
// closes. The maps hold raw pointers, so without these loops nothing would release them.
MixerAudioBackend::~MixerAudioBackend() {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& kv : m_pImpl->chunks) Mix_FreeChunk(kv.second);
    for (auto& kv : m_pImpl->music) Mix_FreeMusic(kv.second);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    g_open = false;
}

void MixerAudioBackend::preloadMusic(const std::string& file) { m_pImpl->song(file); }

bool MixerAudioBackend::playMusic(const std::string& file, bool loop) {
    Mix_Music* m = m_pImpl->song(file);
    if (!m) return false;
    // For music the count is the number of times to play, so 1 is once; for Mix_PlayChannel it is
    // the number of repeats, so there 0 is once. In both, -1 loops without end.
    if (Mix_PlayMusic(m, loop ? -1 : 1) != 0) {
        engine::log("audio: music [%s] cannot be played: %s", file.c_str(), Mix_GetError());
        return false;
    }
    return true;
}

void MixerAudioBackend::stopMusic() { Mix_HaltMusic(); }

void MixerAudioBackend::pauseMusic() { Mix_PauseMusic(); }

void MixerAudioBackend::resumeMusic() { Mix_ResumeMusic(); }

// The mixer counts paused music as playing, hence the second test.
bool MixerAudioBackend::isMusicPlaying() const { return Mix_PlayingMusic() && !Mix_PausedMusic(); }

void MixerAudioBackend::preloadEffect(const std::string& file) { m_pImpl->chunk(file); }

bool MixerAudioBackend::playEffect(unsigned int handle, const std::string& file, bool loop, float pitch, float pan,
                                   float gain) {
    Mix_Chunk* c = m_pImpl->chunk(file);
    if (!c) return false;
    // Channel -1 asks for a free channel; the result is -1 when none is left.
    int ch = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    if (ch < 0 || static_cast<size_t>(ch) >= m_pImpl->channelHandle.size()) {
        engine::log("audio: effect [%s] cannot be played: %s", file.c_str(), Mix_GetError());
        if (ch >= 0) Mix_HaltChannel(ch);
        return false;
    }
    m_pImpl->channelHandle[static_cast<size_t>(ch)] = handle;
    // A channel keeps its volume from one play to the next, so it is set every time. Gain is held
    // to 0..1: with a maximum of 128, 0.5 gives 64.
    Mix_Volume(ch, static_cast<int>(std::min(std::max(gain, 0.0f), 1.0f) * MIX_MAX_VOLUME));
    // Panning only lowers the opposite side: pan 0.5 gives left 127 and right 255, pan -1 gives
    // left 255 and right 0, and 0 leaves both at 255.
    float p = std::min(std::max(pan, -1.0f), 1.0f);
    Uint8 left = static_cast<Uint8>(p > 0 ? 255 * (1 - p) : 255);
    Uint8 right = static_cast<Uint8>(p < 0 ? 255 * (1 + p) : 255);
    Mix_SetPanning(ch, left, right);
    return true;
}

void MixerAudioBackend::stopEffect(unsigned int handle) {
    int ch = m_pImpl->channelOf(handle);
    if (ch < 0) return;
    // A channel reused by a newer play carries that play's handle, so an old handle never stops it.
    Mix_HaltChannel(ch);
    // Forgetting the handle makes a second stop with it find no channel.
    m_pImpl->channelHandle[static_cast<size_t>(ch)] = 0;
}

void MixerAudioBackend::stopAllEffects() {
    Mix_HaltChannel(-1);
    std::fill(m_pImpl->channelHandle.begin(), m_pImpl->channelHandle.end(), 0);
}

void MixerAudioBackend::pauseAll() {
    // The -1 covers the effect channels only; music is paused separately.
    Mix_Pause(-1);
    Mix_PauseMusic();
}

void MixerAudioBackend::resumeAll() {
    Mix_Resume(-1);
    Mix_ResumeMusic();
}

bool MixerAudioBackend::isEffectPlaying(unsigned int handle) const {
    int ch = m_pImpl->channelOf(handle);
    // The handle may belong to a sound that has ended, so the mixer is asked too. A paused effect
    // still counts as playing.
    return ch >= 0 && Mix_Playing(ch);
}

}  // namespace engine
