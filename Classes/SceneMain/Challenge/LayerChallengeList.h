#pragma once
#include "scene/Scene.h"

// The daily-challenge list main view, node "LayerChallengeList". This first form is what the main scene needs: it can be created, found
// by name and switched like any main view.
class LayerChallengeList : public engine::Layer {
public:
    static LayerChallengeList* create();
    bool init() override;
    // Shows the shared fight-group name in "TextFightGroupName".
    virtual void updateFightGroupName();
};
