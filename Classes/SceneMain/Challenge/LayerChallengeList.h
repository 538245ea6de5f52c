#pragma once
#include <cstdint>

#include "scene/Scene.h"

// The daily-challenge list main view, node "LayerChallengeList". This first form is what the main scene needs: it can be created, found
// by name and switched like any main view.
class LayerChallengeList : public engine::Layer {
public:
    static LayerChallengeList* create();
    bool init() override;
    // Shows the shared fight-group name in "TextFightGroupName".
    virtual void updateFightGroupName();
    // One row per daily opponent of the challenge state, with the win progress and fights left.
    virtual void updateListInfo() {}
    // The daily fights left.
    virtual void updateFightLeftCount() {}
    // Marks that opponent's row beaten; false for id 0 or an opponent without a row.
    virtual bool winFight(uint32_t idChallenger);
};
