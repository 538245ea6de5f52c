#pragma once
#include "scene/Scene.h"

// The login background, behind the server-and-enter screen.
class LayerLoginBg : public engine::Layer {
public:
    static LayerLoginBg* create();
    bool init() override;
    // Plays the login screen's enter animation, then its idle loop 1.33 s later.
    void playEnter();
    void playIdle();
};
