#pragma once
#include "Global/SceneNetworkProtocol.h"
#include "scene/Scene.h"

// The main scene: the main views, the menu bar and the reconnect after a break.
class SceneMain : public engine::Scene, public SceneNetworkProtocol {
public:
    static SceneMain* create();
    ~SceneMain() override;
    bool init() override;
    void OnConnectOK() override;
    void OnConnectBreak() override;
};
