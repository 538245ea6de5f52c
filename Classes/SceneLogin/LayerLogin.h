#pragma once
#include "scene/Scene.h"

// The server-and-enter screen of the login scene. While it lives it refreshes the server list
// once a minute after the start-up configuration has finished.
class LayerLogin : public engine::Layer {
public:
    static LayerLogin* create();
    bool init() override;

    // The start-up configuration is done: preselects the newest server when none is chosen.
    void finishConfigNetworkData();
    // Clears the chosen server when it has left the server list.
    void updateLoginServerName();
    void playEnter();
    void playIdle();
    void update(float dt) override;

    bool isConfigNetworkFinished() const { return m_bConfigNetworkFinished; }
    // The process-wide time of the last server-list refresh back to 0, as at process start.
    static void resetLastRefreshTime();

private:
    bool m_bConfigNetworkFinished = false;
};
