#pragma once
#include <cstdint>
#include <string>

// The client's bridge to the channel SDK and the host activity.
class SdkSupport {
public:
    static SdkSupport* getInstance();
    static void destroyInstance();

    bool init();
    void relase();
    void regLogout();
    void hideToolBar();
    void analyticsSetAccount(int eAnalyticsAccountType);
    void cpyRedPackage(const std::string& text);
    // 1: resource base address; 2: notice base address; anything else "".
    std::string GetUrl(int eUrlType) const;
    // Whether a server of this mask may be logged into from the current channel.
    bool isCanLoginServer(int64_t i64ServerMask) const;

private:
    SdkSupport() = default;
};
