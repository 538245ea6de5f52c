/*
 * Connects the game to the one installed SDK back end, in both directions. Calls from the game
 * have their C strings turned into std::string and go to SdkBackend::get(). Answers come back
 * through deliver, which picks the registered callback by call and outcome and runs it on whatever
 * thread the back end uses. The callbacks and the channel handler are globals under
 * g_callbackMutex, held only while they are stored or copied and not while game code runs.
 */
#include "sdk/SFGameNativeInterface.h"

#include <mutex>
#include <string>
#include <utility>

#include "sdk/DesktopSdk.h"
#include "sdk/HostActivity.h"
#include "sdk/SdkBackend.h"

namespace engine {
namespace {
// Guards the three callbacks and the handler below, but not the back end slot, so an install must
// not overlap with other calls.
std::mutex g_callbackMutex;
// These pointers are borrowed and are not deleted here. Null means that nobody listens, and
// deliver then drops the answer.
SFNativeOnlineLoginCallback* g_loginCallback = nullptr;
SFNativeOnlinePayResultCallback* g_payCallback = nullptr;
SFNativeOnlineExitCallback* g_exitCallback = nullptr;
HostActivity::ChannelHandler g_channelHandler;

std::unique_ptr<SdkBackend>& backendSlot() {
    // A local static is built on first use, so the slot is ready even for code that runs while
    // other globals are being initialised.
    static std::unique_ptr<SdkBackend> backend;
    return backend;
}

// Building a std::string from a null pointer is undefined, so null becomes an empty string before
// it reaches a back end.
std::string text(const char* s) { return s ? std::string(s) : std::string(); }
}  // namespace

const char* sdkCallName(SdkCall call) {
    switch (call) {
        case SdkCall::SetLoginCallback: return "setLoginCallback";
        case SdkCall::SetPayResultCallback: return "setPayResultCallback";
        case SdkCall::SetExitCallback: return "setExitCallback";
        case SdkCall::Login: return "login";
        case SdkCall::Logout: return "logout";
        case SdkCall::Pay: return "pay";
        case SdkCall::Exit: return "exit";
        case SdkCall::OnDestroy: return "onDestroy";
        case SdkCall::SetData: return "setData";
        case SdkCall::SetRoleData: return "setRoleData";
        case SdkCall::GetDeviceCode: return "getDeviceCode";
        case SdkCall::OpenFile: return "openFile";
        case SdkCall::CpyRedPackage: return "cpyRedPackage";
    }
    // Reached only by a value outside the cases above. With no default in the switch, a compiler
    // can warn when a new SdkCall lacks its name.
    return "?";
}

// --- back end slot ------------------------------------------------------------------------------

SdkBackend* SdkBackend::get() {
    std::unique_ptr<SdkBackend>& slot = backendSlot();
    // The desktop back end is the fallback when none was installed, and also after a null was
    // installed, so get does not return null.
    if (!slot) slot.reset(new DesktopSdk(DesktopSdkSettings()));
    return slot.get();
}

void SdkBackend::install(std::unique_ptr<SdkBackend> backend) {
    // The old one goes first, so that its answer threads end before the new one starts.
    backendSlot().reset();
    backendSlot() = std::move(backend);
}

// Looks up the callback when the answer arrives, not when the call was made, so one registered in
// between still gets it. Pairs of call and outcome without a branch, such as Login with NoExiter,
// are dropped silently.
void SdkBackend::deliver(SdkCall call, SdkOutcome outcome, const SdkUser& user, const std::string& order) {
    switch (call) {
        case SdkCall::Login:
            if (SFNativeOnlineLoginCallback* cb = SFGameNativeInterface::getLoginCallback()) {
                if (outcome == SdkOutcome::Success) {
                    // The record only points into user's strings, so its pointers hold for the
                    // length of the callback; a receiver that keeps the data must copy the text.
                    SFNativeOnlineUser u;
                    u.appId = user.appId.c_str();
                    u.sdkId = user.sdkId.c_str();
                    u.uin = user.uin.c_str();
                    u.sess = user.sess.c_str();
                    cb->onLoginSuccess(&u, "");
                } else if (outcome == SdkOutcome::Failure) {
                    cb->onLoginFailed("1", "login failed");
                }
            }
            break;
        case SdkCall::Logout:
            // Logout has no callback of its own and shares the login one. Only a success is
            // reported.
            if (SFNativeOnlineLoginCallback* cb = SFGameNativeInterface::getLoginCallback())
                if (outcome == SdkOutcome::Success) cb->onLogout("logout");
            break;
        case SdkCall::Pay:
            if (SFNativeOnlinePayResultCallback* cb = SFGameNativeInterface::getPayResultCallback()) {
                // The order travels only with a success; a failure carries a fixed text, so the
                // callback cannot tell from it which order failed.
                if (outcome == SdkOutcome::Success) cb->onSuccess(order.c_str());
                else if (outcome == SdkOutcome::Failure) cb->onFailed("pay failed");
            }
            break;
        case SdkCall::Exit:
            if (SFNativeOnlineExitCallback* cb = SFGameNativeInterface::getExitCallback()) {
                // Success and Failure become the true and false of onSDKExit, while NoExiter
                // leaves the quit dialog to the game.
                if (outcome == SdkOutcome::Success) cb->onSDKExit(true);
                else if (outcome == SdkOutcome::Failure) cb->onSDKExit(false);
                else if (outcome == SdkOutcome::NoExiter) cb->onNoExiterProvide();
            }
            break;
        // The remaining calls have no answer to deliver.
        default:
            break;
    }
}

// --- channel SDK --------------------------------------------------------------------------------

void SFGameNativeInterface::setLoginCallback(SFNativeOnlineLoginCallback* callback) {
    {
        // Answer threads read the pointer through the getter, hence the lock. It ends before the
        // back end is told, because a back end that answered from onCallbackSet would lock the
        // same mutex again; by then the new pointer is already in place.
        std::lock_guard<std::mutex> lock(g_callbackMutex);
        g_loginCallback = callback;
    }
    SdkBackend::get()->onCallbackSet(SdkCall::SetLoginCallback, callback != nullptr);
}

void SFGameNativeInterface::setPayResultCallback(SFNativeOnlinePayResultCallback* callback) {
    {
        std::lock_guard<std::mutex> lock(g_callbackMutex);
        g_payCallback = callback;
    }
    SdkBackend::get()->onCallbackSet(SdkCall::SetPayResultCallback, callback != nullptr);
}

void SFGameNativeInterface::setExitCallback(SFNativeOnlineExitCallback* callback) {
    {
        std::lock_guard<std::mutex> lock(g_callbackMutex);
        g_exitCallback = callback;
    }
    SdkBackend::get()->onCallbackSet(SdkCall::SetExitCallback, callback != nullptr);
}

SFNativeOnlineLoginCallback* SFGameNativeInterface::getLoginCallback() {
    // The lock covers the copy, not the later use of the pointer. Setting null therefore does not
    // wait for a callback that is running, and the owner must keep the object alive until pending
    // answers are done.
    std::lock_guard<std::mutex> lock(g_callbackMutex);
    return g_loginCallback;
}

SFNativeOnlinePayResultCallback* SFGameNativeInterface::getPayResultCallback() {
    std::lock_guard<std::mutex> lock(g_callbackMutex);
    return g_payCallback;
}

SFNativeOnlineExitCallback* SFGameNativeInterface::getExitCallback() {
    std::lock_guard<std::mutex> lock(g_callbackMutex);
    return g_exitCallback;
}

void SFGameNativeInterface::login(const char* param) { SdkBackend::get()->login(text(param)); }

void SFGameNativeInterface::logout(const char* param) { SdkBackend::get()->logout(text(param)); }

void SFGameNativeInterface::exit() { SdkBackend::get()->exit(); }

void SFGameNativeInterface::onDestroy() { SdkBackend::get()->onDestroy(); }

void SFGameNativeInterface::pay(int fen, const char* name, int count, const char* remain, const char* callbackUrl) {
    // text() copies the game's buffers, so they may go once the call returns. Those copies last
    // only for the call itself; a back end that answers later must keep its own, as DesktopSdk
    // does by capturing them.
    SdkBackend::get()->pay(fen, text(name), count, text(remain), text(callbackUrl));
}

void SFGameNativeInterface::setData(const char* key, const char* json) {
    SdkBackend::get()->setData(text(key), text(json));
}

void SFGameNativeInterface::setRoleData(const char* roleId, const char* roleName, const char* roleLevel,
                                        const char* zoneId, const char* zoneName) {
    SdkBackend::get()->setRoleData(text(roleId), text(roleName), text(roleLevel), text(zoneId), text(zoneName));
}

// --- host ---------------------------------------------------------------------------------------

bool HostActivity::getDeviceCode(std::string& out) { return SdkBackend::get()->getDeviceCode(out); }

void HostActivity::openFile(const std::string& path) { SdkBackend::get()->openFile(path); }

void HostActivity::cpyRedPackage(const std::string& text) { SdkBackend::get()->cpyRedPackage(text); }

void HostActivity::setChannelHandler(ChannelHandler handler) {
    std::lock_guard<std::mutex> lock(g_callbackMutex);
    // An empty handler switches delivery off.
    g_channelHandler = std::move(handler);
}

void HostActivity::callbackChannel(const std::string& code) {
    ChannelHandler handler;
    {
        std::lock_guard<std::mutex> lock(g_callbackMutex);
        // Works on a copy so that a handler being replaced meanwhile stays whole, and so that it
        // may itself call setChannelHandler without a deadlock.
        handler = g_channelHandler;
    }
    // A code that arrives before a handler is set is dropped and not kept for later, so the
    // handler must be registered before the host's launch.
    if (handler) handler(code);
}

}  // namespace engine
