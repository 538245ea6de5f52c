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

private:
    // Set once the scene was built whole: only a scene that was shown reports the fight complete
    // when it goes (one whose set-up failed is reported by the battle state).
    bool m_bSetUp = false;
};
