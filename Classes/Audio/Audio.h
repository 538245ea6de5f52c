#pragma once
#include "base/Ref.h"

// Keys of the sound table "audio.csv". An id above 999 is a sound effect, any other one is
// background music. Any int converts: the battle plays further effect ids from its own data.
enum AUDIO_ID : int {
    AUDIO_ID_NONE = 0,
    AUDIO_ID_BACKGROUND = 1,         // background music
    AUDIO_ID_CLICK = 1001,           // button click, also the press sound of image views
    AUDIO_ID_POP_CLOSE = 1003,       // pop-up closed on the main scene
    AUDIO_ID_MONEY = 1010,           // money gained
    AUDIO_ID_STRENGTHEN_OK = 1011,   // strengthening succeeded
    AUDIO_ID_STRENGTHEN_FAIL = 1012, // strengthening failed
    AUDIO_ID_AWARD = 1013,           // award obtained
    AUDIO_ID_CARD_SHOW = 1014,       // card revealed
    AUDIO_ID_BATTLE_WIN = 1015,
    AUDIO_ID_BATTLE_LOSE = 1016,
    AUDIO_ID_LOGIN_LOADING = 1017,
    AUDIO_ID_PRESS = 1018,           // card or goods pressed
    AUDIO_ID_SELECT = 1019,          // item selected
};

// The client's single door to sound: plays the rows of the sound table by id, preloads the rows
// marked for it and keeps the two player switches (effects on, music on), saved as settings and
// mirrored into the engine's audio engine. Both switches are off until preload() has run, so
// nothing sounds before the start-up configuration is done. Main thread only.
class Audio : public engine::Ref {
public:
    static Audio* getInstance();
    static void destroyInstance();

    ~Audio() override = default;
    virtual bool getOpen() const { return m_bOpen; }
    virtual bool getOpenMusic() const { return m_bOpenMusic; }

    // Plays a row: an effect (with `bLoop`) while effects are on, returning its handle; music
    // (always looping) while music is on. 0 for music, a switch that is off or a missing row.
    unsigned int play(AUDIO_ID eID, bool bLoop);
    // Stops one effect started by play().
    void stopEffect(unsigned int uHandle);
    // Pause / resume the background music (effects are not paused).
    void pause();
    void resume();
    // Preloads the marked rows, sets the click sound and reads both switches from the settings.
    void preload();
    // Effects switch: off stops every playing effect. Saved as close_sound.
    void setStatus(bool bOpen);
    // Music switch: on starts the background music, off stops it. Saved as close_music.
    void setStatusMusic(bool bOpen);
    // Stops the music; it stays loaded.
    void stopBackgroundMusic();

private:
    Audio() = default;

    bool m_bOpen = false;
    bool m_bOpenMusic = false;
};
