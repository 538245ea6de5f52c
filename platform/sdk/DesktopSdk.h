#pragma once
#include <mutex>
#include <string>

#include "sdk/SdkAnswerRunner.h"
#include "sdk/SdkBackend.h"

namespace engine {

struct DesktopSdkSettings {
    // Folder that keeps the per-install device code; "" keeps it for this run only.
    std::string writablePath;
    // What the host hands to callbackChannel at launch; "" hands nothing.
    std::string channelCode;
    // The account a login answers with.
    SdkUser user{"desktop_app", "desktop_sdk", "desktop", "desktop-session"};
};

// The channel SDK and host on a desktop, behaving like a test channel. Answers come on a thread
// of its own, as a phone's SDK does: login succeeds with the configured account, pay hands the
// order to the game's payment address (as a channel's payment notice does) and reports the
// outcome the game's payment address gives, exit asks the game for its own quit dialog, logout answers nothing.
class DesktopSdk : public SdkBackend {
public:
    explicit DesktopSdk(const DesktopSdkSettings& settings);
    ~DesktopSdk() override;

    void login(const std::string& param) override;
    void logout(const std::string& param) override;
    void exit() override;
    void onDestroy() override;
    void pay(int fen, const std::string& name, int count, const std::string& remain,
             const std::string& callbackUrl) override;
    void setData(const std::string& key, const std::string& json) override;
    void setRoleData(const std::string& roleId, const std::string& roleName, const std::string& roleLevel,
                     const std::string& zoneId, const std::string& zoneName) override;

    // A stable id of this install: read from the writable path, made and saved on first use.
    bool getDeviceCode(std::string& out) override;
    // A desktop installs no program package: the path is only logged.
    void openFile(const std::string& path) override;
    // The window's clipboard when the video system is up, else one kept in memory.
    void cpyRedPackage(const std::string& text) override;
    void launch() override;

    std::string getClipboardText() const;
    // Waits until every answer given so far has run.
    void waitForAnswers() { m_runner.join(); }

    static const char* deviceCodeFileName() { return "device_code.txt"; }

private:
    std::string loadOrMakeDeviceCode();

    DesktopSdkSettings m_settings;
    mutable std::mutex m_mutex;
    std::string m_strDeviceCode;
    std::string m_strClipboard;
    SdkAnswerRunner m_runner;
};

}  // namespace engine
