#pragma once
#include "scene/Scene.h"

// The ladder main view, node "LayerLadderList". This first form is what the main scene needs: it can be created, found
// by name and switched like any main view.
class LayerLadderList : public engine::Layer {
public:
    static LayerLadderList* create();
    bool init() override;
    // Shows the shared fight-group name in "TextFightGroupName".
    virtual void updateFightGroupName();
};
