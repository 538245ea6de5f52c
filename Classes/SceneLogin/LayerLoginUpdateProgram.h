#pragma once
#include "scene/Scene.h"

// Shown instead of the login when the program is older than the channel accepts.
class LayerLoginUpdateProgram : public engine::Layer {
public:
    static LayerLoginUpdateProgram* create();
    bool init() override;
};
