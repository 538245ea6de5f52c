#pragma once
#include <memory>
#include <string>

namespace engine {

// Every call the game makes into the channel SDK and the host.
enum class SdkCall {
    SetLoginCallback,
    SetPayResultCallback,
    SetExitCallback,
    Login,
    Logout,
    Pay,
    Exit,
    OnDestroy,
    SetData,
    SetRoleData,
    GetDeviceCode,
    OpenFile,
    CpyRedPackage,
};
const char* sdkCallName(SdkCall call);

// How the SDK answers a call that has an answer (login, logout, pay, exit):
//   login   Success: onLoginSuccess   Failure: onLoginFailed
//   logout  Success: onLogout
//   pay     Success: onSuccess        Failure: onFailed
//   exit    Success: onSDKExit(true)  Failure: onSDKExit(false)  NoExiter: onNoExiterProvide
// Any other pairing, and NoAnswer, calls nothing.
enum class SdkOutcome { Success, Failure, NoAnswer, NoExiter };
enum class SdkThread { Caller, Own };

struct SdkAnswer {
    SdkOutcome outcome = SdkOutcome::NoAnswer;
    // Frame time before the answer (the main thread's scheduler counts it); 0 answers at once.
    int delayMs = 0;
    // Caller: on the thread that made the call (the main thread once delayed). Own: a new thread.
    SdkThread thread = SdkThread::Caller;
};

// The login record an SDK answers with.
struct SdkUser {
    std::string appId, sdkId, uin, sess;
};

// What stands behind SFGameNativeInterface and HostActivity. One is installed per process.
class SdkBackend {
public:
    virtual ~SdkBackend() = default;

    // A callback object was set (null clears it); the objects themselves are kept by
    // SFGameNativeInterface.
    virtual void onCallbackSet(SdkCall which, bool set) {}

    virtual void login(const std::string& param) = 0;
    virtual void logout(const std::string& param) = 0;
    virtual void exit() = 0;
    virtual void onDestroy() = 0;
    virtual void pay(int fen, const std::string& name, int count, const std::string& remain,
                     const std::string& callbackUrl) = 0;
    virtual void setData(const std::string& key, const std::string& json) = 0;
    virtual void setRoleData(const std::string& roleId, const std::string& roleName, const std::string& roleLevel,
                             const std::string& zoneId, const std::string& zoneName) = 0;

    virtual bool getDeviceCode(std::string& out) = 0;
    virtual void openFile(const std::string& path) = 0;
    virtual void cpyRedPackage(const std::string& text) = 0;

    // The host's start: a host that has a channel code hands it to HostActivity::callbackChannel.
    // The desktop entry point calls it once the game has set its channel handler.
    virtual void launch() {}

    // The installed back end; the desktop default (with default settings) until one is installed.
    static SdkBackend* get();
    // Null goes back to the desktop default. The old back end is destroyed here.
    static void install(std::unique_ptr<SdkBackend> backend);

protected:
    // Calls the game's registered callback for this outcome of a call, on this thread. user is
    // used by a login success, order by the pay answers.
    static void deliver(SdkCall call, SdkOutcome outcome, const SdkUser& user, const std::string& order);
};

}  // namespace engine
