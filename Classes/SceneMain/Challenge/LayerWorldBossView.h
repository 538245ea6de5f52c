#pragma once
#include "scene/Scene.h"

// The world-boss main view, node "LayerWorldBossView". This first form is what the main scene needs: it can be created, found
// by name and switched like any main view.
class LayerWorldBossView : public engine::Layer {
public:
    static LayerWorldBossView* create();
    bool init() override;
    // Shows the shared fight-group name in "TextFightGroupName".
    virtual void updateFightGroupName();
    // The boss record with its life bar, the player's damage rank and total, the fights left.
    virtual void updateBossInfo() {}
    virtual void updateDamageRankInfo() {}
    virtual void updateLeftFightCount() {}
};
