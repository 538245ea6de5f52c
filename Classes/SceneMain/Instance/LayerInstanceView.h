#pragma once
#include "scene/Scene.h"

// The dungeon main view, node "LayerInstanceView". This first form is what the main scene needs: it can be created, found
// by name and switched like any main view.
class LayerInstanceView : public engine::Layer {
public:
    static LayerInstanceView* create();
    bool init() override;
};
