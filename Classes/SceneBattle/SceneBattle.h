#pragma once
#include <cstdint>

#include "Global/SceneNetworkProtocol.h"
#include "scene/Scene.h"

// The battle playback scene, pushed over the running scene once a whole battle has arrived. Its
// round pump takes the next round from the battle state at most every 200 ms, and only once the
// previous one has ended; leaving the scene reports the fight complete.
class SceneBattle : public engine::Scene, public SceneNetworkProtocol {
public:
    static SceneBattle* create();
    ~SceneBattle() override;
    void onEnterTransitionDidFinish() override;
    void update(float dt) override;
    bool init() override;
    void OnConnectOK() override;
    // Pops the battle scene, back to the scene below it.
    void OnConnectBreak() override;

    // No round left, or the player skipped: state 5 and the end screen.
    void endPlay();
    // Restarts the shown battle with a new battle layer.
    void playBack();
    // Pops the scene once; false when it is already leaving.
    bool leave();

    // When the pump last stepped (UTC ms), for every battle of the process.
    static int64_t s_i64LastPumpMs;
    static constexpr int64_t kPumpMs = 200;

private:
    // Set once the scene was built whole: only a scene that was shown reports the fight complete
    // when it goes (one whose set-up failed is reported by the battle state).
    bool m_bSetUp = false;
    bool m_bLeaving = false;
};
