#pragma once
#include <string>

#include "Global/SceneNetworkProtocol.h"
#include "scene/Scene.h"

// The first scene: splash, login screens, server and role choice, loading.
class SceneLogin : public engine::Scene, public SceneNetworkProtocol {
public:
    static SceneLogin* create();
    ~SceneLogin() override;
    bool init() override;
    // The process-wide splash-shown flag back to false, as at process start.
    static void resetSplashShown();
    // Back to the server-and-enter screen after a failed or broken connect.
    void reInit();
    // Starts the login with this account: stores the account and the password (logic strings 0
    // and 1) for the connect.
    void callbackStartLogin(std::string account, std::string password);
    void OnConnectOK() override;
    void OnConnectBreak() override;
};
