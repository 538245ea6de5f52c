#pragma once
#include "scene/Scene.h"

// The challenge hub main view, node "LayerChallengeView". This first form is what the main scene needs: it can be created, found
// by name and switched like any main view.
class LayerChallengeView : public engine::Layer {
public:
    static LayerChallengeView* create();
    bool init() override;
    // The world rank (or the not-ranked text), the world boss's name and the ladder entry.
    virtual void updateWorldRank() {}
    virtual void updateWorldBossInfo() {}
    virtual void updateLadderInfo() {}
};
