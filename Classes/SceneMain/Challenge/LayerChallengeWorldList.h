#pragma once
#include "scene/Scene.h"

// The world challenge main view, node "LayerChallengeWorldList". This first form is what the main scene needs: it can be created, found
// by name and switched like any main view.
class LayerChallengeWorldList : public engine::Layer {
public:
    static LayerChallengeWorldList* create();
    bool init() override;
    // Shows the shared fight-group name in "TextFightGroupName".
    virtual void updateFightGroupName();
    // One row per world-list opponent, scrolled to the bottom, and the player's own rank.
    virtual void updateListInfo() {}
};
