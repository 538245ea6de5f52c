#pragma once
#include "scene/Scene.h"

// The home view behind the home tab: the leader's area "LayoutSpine" and the texts
// "TextNowFightScore", "TextNowFightName", "TextNowFightPercent" and "TextName" come from its
// layout. This first form is what the main scene needs: node "LayerHomeView", the full-screen
// layout "LayerHomeView.csb", found by name and switched like any main view.
class LayerHomeView : public engine::Layer {
public:
    // Null when the layout is missing.
    static LayerHomeView* create();
    bool init() override;
};
