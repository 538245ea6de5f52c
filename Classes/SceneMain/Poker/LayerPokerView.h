#pragma once
#include "scene/Scene.h"

// The card hub behind the card tab: its menu "LayoutMenu" and lottery panel "LayoutLottery" come
// from its layout. This first form is what the main scene needs: node "LayerPokerView", the full-
// screen layout "LayerPokerView.csb", found by name and switched like any main view.
class LayerPokerView : public engine::Layer {
public:
    // Null when the layout is missing.
    static LayerPokerView* create();
    bool init() override;

private:
    void bindGrowthEntries();
};
