#pragma once
#include "scene/Scene.h"

// The battle layer: the replay of one battle.
class LayerBattle : public engine::Layer {
public:
    static LayerBattle* create();
    bool init() override;
};
