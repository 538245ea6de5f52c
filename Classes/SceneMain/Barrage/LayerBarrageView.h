#pragma once
#include "scene/Scene.h"

struct ST_BARRAGE_INFO;

// The flying-message overlay of the main scene, node "LayerBarrageView". This first form is what the main scene needs: it can be created, found
// by name and switched like any main view.
class LayerBarrageView : public engine::Layer {
public:
    static LayerBarrageView* create();
    bool init() override;
    virtual void addBarrage(ST_BARRAGE_INFO& info);
};
