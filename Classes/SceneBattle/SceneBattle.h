#pragma once
#include "Global/SceneNetworkProtocol.h"
#include "scene/Scene.h"

// The battle playback scene, pushed over the main scene while a battle is replayed.
class SceneBattle : public engine::Scene, public SceneNetworkProtocol {
public:
    static SceneBattle* create();
    ~SceneBattle() override;
    bool init() override;
    void update(float dt) override;
    void OnConnectOK() override;
    // Pops the battle scene, back to the scene below it.
    void OnConnectBreak() override;
    // Restarts the shown battle with a new battle layer.
    void playBack();
};
