#pragma once
#include <string>

#include "Global/SceneNetworkProtocol.h"
#include "scene/Scene.h"

// The first scene of the process and the one the client comes back to after a logout, a failed
// connect or a break that may not be reconnected. Its screens are child layers found again by
// their node names: the splash (first scene only) or the background, the server-and-enter
// screen, the login-method chooser, the account form, the server list, the role screens and the
// loading screen. It keeps no state of its own.
class SceneLogin : public engine::Scene, public SceneNetworkProtocol {
public:
    static SceneLogin* create();
    ~SceneLogin() override;
    bool init() override;
    // The process-wide splash-shown flag back to false, as at process start.
    static void resetSplashShown();

    // Back to the server-and-enter screen after a failed or broken connect; the chosen server
    // stays.
    void reInit();
    // Each adds its screen unless a child of that name is there already.
    void popLayerCtrl();
    void popLayerServerList();
    void popLayerLoginAccountInputCps();
    // Role creation when the account has no role here: the server screen goes.
    void popLayerCreateNew();
    // Role choice among two or three roles: the server screen and any old choice go.
    void popLayerChoosePlayer();
    // The loading screen of the login sequence, in place of the server, role and creation screens.
    void popLayerLoad();

    // Every login method ends here: the account (logic strings 0 and 1) is stored, the chosen
    // server goes to the front of the recent servers, and the link to it is asked for; once it
    // is up the account message goes out. Without the role list 20 s after the start, the login
    // is handled as a failed connect.
    void callbackStartLogin(std::string account, std::string password);

    // Nothing: the account message is sent by the connect's own success callback.
    void OnConnectOK() override;
    // The busy indicator goes and the server-and-enter screen comes back.
    void OnConnectBreak() override;
};
