#pragma once
#include <functional>
#include <string>

namespace engine {

// The host application around the game: the calls the game makes into it, and the game's native
// entry that the host calls. Each call goes to the installed back end (SdkBackend).
class HostActivity {
public:
    // False, with out left unchanged, when the host gives no device code.
    static bool getDeviceCode(std::string& out);
    // Hands a downloaded program package to the host for installation.
    static void openFile(const std::string& path);
    // Copies the red-packet text to the clipboard.
    static void cpyRedPackage(const std::string& text);

    // The game's native entry for the host's channel code. The host calls callbackChannel once,
    // on a thread of its own choosing; the handler runs on that thread.
    using ChannelHandler = std::function<void(const std::string& code)>;
    static void setChannelHandler(ChannelHandler handler);
    static void callbackChannel(const std::string& code);
};

}  // namespace engine
