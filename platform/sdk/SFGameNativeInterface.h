#pragma once

namespace engine {

// The channel SDK's login record. Texts may be null (they count as empty); they live only for the
// duration of the callback call.
struct SFNativeOnlineUser {
    const char* appId = nullptr;   // the product's id at the channel
    const char* sdkId = nullptr;   // the channel SDK's own id
    const char* uin = nullptr;     // the player's user id
    const char* sess = nullptr;    // the login token
};

// Callbacks the game registers with the SDK. The SDK may call them on a thread of its own: they
// must copy what they need and hand the work to the main thread (Scheduler::runOnMainThread).
class SFNativeOnlineLoginCallback {
public:
    virtual ~SFNativeOnlineLoginCallback() = default;
    virtual void onLogout(const char* message) = 0;
    virtual void onLoginSuccess(SFNativeOnlineUser* user, const char* extra) = 0;
    virtual void onLoginFailed(const char* code, const char* message) = 0;
};

class SFNativeOnlinePayResultCallback {
public:
    virtual ~SFNativeOnlinePayResultCallback() = default;
    virtual void onFailed(const char* message) = 0;
    virtual void onSuccess(const char* order) = 0;
    virtual void onOderNo(const char* order) = 0;
};

class SFNativeOnlineExitCallback {
public:
    virtual ~SFNativeOnlineExitCallback() = default;
    // The channel has no exit dialog of its own: the game shows its quit dialog.
    virtual void onNoExiterProvide() = 0;
    // The player answered the SDK's exit dialog: true quits.
    virtual void onSDKExit(bool quit) = 0;
};

// The calls the game makes into the channel SDK. Each goes to the installed back end
// (SdkBackend); a null text is passed on as empty. The callback objects are not owned.
class SFGameNativeInterface {
public:
    static void setLoginCallback(SFNativeOnlineLoginCallback* callback);
    static void setPayResultCallback(SFNativeOnlinePayResultCallback* callback);
    static void setExitCallback(SFNativeOnlineExitCallback* callback);
    // Thread-safe; back ends read these to answer.
    static SFNativeOnlineLoginCallback* getLoginCallback();
    static SFNativeOnlinePayResultCallback* getPayResultCallback();
    static SFNativeOnlineExitCallback* getExitCallback();

    static void login(const char* param);
    static void logout(const char* param);
    static void exit();
    static void onDestroy();
    static void pay(int fen, const char* name, int count, const char* remain, const char* callbackUrl);
    static void setData(const char* key, const char* json);
    static void setRoleData(const char* roleId, const char* roleName, const char* roleLevel, const char* zoneId,
                            const char* zoneName);
};

}  // namespace engine
