#pragma once
#include "Global/GameTypes.h"
#include "scene/Scene.h"

// The scene-wide touch guard: swallows touches while input is off or a pop-up pops in.
class LayerHeadOffPlayPopMode : public engine::Layer {
public:
    static LayerHeadOffPlayPopMode* create(SCENE_TYPE eSceneType);
    bool init() override;
};
