#pragma once
#include "scene/Scene.h"

// The splash of the first login scene of the process, shown while the start-up configuration
// runs; playLogo() fades it out and hands over to the login background.
class LayerLoginLogo : public engine::Layer {
public:
    static LayerLoginLogo* create();
    bool init() override;
    void playLogo();
};
