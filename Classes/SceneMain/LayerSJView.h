#pragma once
#include "scene/Scene.h"

struct ST_BARRAGE_INFO;

// The message wall, node "LayerSJView". This first form only takes the calls the managers make.
class LayerSJView : public engine::Layer {
public:
    static LayerSJView* create();
    bool init() override;

    // Shows the barrage switch from logic data 13 and the flying barrages accordingly.
    virtual void updateBarrageOnOff();
    virtual void addBarrage(ST_BARRAGE_INFO& info);
};
