#pragma once

// Connection events that the root object hands to each registered scene.
class SceneNetworkProtocol {
public:
    virtual ~SceneNetworkProtocol() = default;
    virtual void OnConnectOK() = 0;
    virtual void OnConnectBreak() = 0;
};
