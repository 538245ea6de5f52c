#pragma once
#include "Global/SceneNetworkProtocol.h"
#include "scene/Scene.h"

// The first scene: splash, login screens, server and role choice, loading.
class SceneLogin : public engine::Scene, public SceneNetworkProtocol {
public:
    static SceneLogin* create();
    ~SceneLogin() override;
    bool init() override;
    // Back to the server-and-enter screen after a failed or broken connect.
    void reInit();
    void OnConnectOK() override;
    void OnConnectBreak() override;
};
