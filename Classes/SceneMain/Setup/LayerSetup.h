#pragma once
#include <string>

#include "Global/LayerTouchPriorityBase.h"

// The settings pop-up (node "LayerSetup", layout "LayerSetup.csb"): the music and sound switches,
// the game's web page, the service contacts of the channel, logout, customer feedback, the
// credits and, for an own-account login, the phone binding. It slides in from the left over a
// dark backdrop and closes through "ImageViewClose" or a tap outside "LayoutTouch". The binding
// service's status answer and the feedback manager find it by its node name.
class LayerSetup : public LayerTouchPriorityBase {
public:
    LayerSetup() = default;
    static LayerSetup* create();
    bool init() override;

    // The switch pictures: "res/Common/CheckOn.png" while on, "res/Common/CheckOff.png" while off.
    bool checkMusicButton();
    bool checkSoundEffectButton();
    // Stores the phone-binding state (non-zero: a phone is bound) and shows the bind button with
    // config text 213 when bound, else 212.
    void setBindStatus(int nStatus);
    int getBindStatus() const { return m_nStatus; }
    std::string getBindButtonText() const;
    // "ImageViewTicklingMark" shows while the feedback manager has an unseen answer.
    void checkTicklingTips();
    bool getTicklingTips() const { return m_bTicklingTips; }

private:
    void clickTickling();
    void clickBind();

    int m_nStatus = 0;
    bool m_bTicklingTips = false;
};
