#pragma once
#include "scene/Scene.h"

// The challenge hub main view, node "LayerChallengeView". This first form is what the main scene needs: it can be created, found
// by name and switched like any main view.
class LayerChallengeView : public engine::Layer {
public:
    static LayerChallengeView* create();
    bool init() override;
};
