#pragma once
// The client's single bridge to what lies outside it: the distribution channel's SDK (login,
// logout, payment, role data, exit), the host activity (device code, program package, red-packet
// text), the channel table's switches for the current channel, the addresses of the web services
// and the three small web exchanges of the login.
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>

namespace engine {
class HttpClient;
class HttpResponse;
}  // namespace engine

// The role-data record of message 5124, 92 bytes on the wire.
#pragma pack(push, 1)
struct ST_USER_LEVEL {
    int32_t nEvent;         // 1 entered the server, 2 role created, 3 level up; others are not reported
    uint32_t idUser;        // role id
    int32_t nLevel;         // role level
    int32_t idZone;         // server id (server_list key)
    int32_t nVipLevel;      // VIP level
    int32_t nCreateTime;    // role creation, UTC seconds
    int32_t nLevelTime;     // last level change, UTC seconds
    uint8_t reserved[64];
};
#pragma pack(pop)
static_assert(sizeof(ST_USER_LEVEL) == 92, "ST_USER_LEVEL is 92 bytes on the wire");

// Who the analytics account hook is told about (0 at the end of a login, 1 at a logout).
typedef int ANALYTICS_ACCOUNT_TYPE;

class SdkSupport {
public:
    // The channel whose row every switch reads until the host delivers a known code.
    static constexpr const char* kDefaultChannel = "b7d2e5c09a4f1386";

    static SdkSupport* getInstance();
    static void destroyInstance();

    // Registers the login, exit and pay callbacks with the SDK and the channel entry with the
    // host; empties the SDK user id and the last role record. True.
    bool init();
    // Nothing (called by Root::release).
    void relase();

    // --- host ---
    // The host's channel code: "{", "}" and "-" removed, stored under the lock. Any thread.
    void callbackChannel(const std::string& strCode);
    // The host's device code into `out` (unchanged when the host has none); true.
    bool getDeviceCode(std::string& out);
    void openFile(const std::string& strPath);
    void cpyRedPackage(const std::string& text);
    // Asks the host for the device code and drops it (end of start-up).
    void printDebugInfo();

    // --- channel values ---
    // The channel code the host delivered ("" until it has).
    std::string getRealChannel() const;
    // The channel in use: the host's code when the channel table has it, else the default.
    std::string getChannel() const;
    std::string getPlatform() const { return "unkonw"; }
    std::string getOs() const { return "android"; }
    // The lowest program version the channel accepts (channel table, column 3).
    int getMinSvn() const;
    std::string getQQInfo() const;
    bool isShowWeixin() const;
    bool isShowWeb() const;
    // The channel's service line, else "role name(user code)".
    std::string getKefuTel() const;
    // Whether a server of this mask may be logged into from the current channel.
    bool isCanLoginServer(int64_t i64ServerMask) const;
    bool isHaveLoginCps() const;
    bool isShowLoginSDK() const;
    bool isShowLoginVisitor() const;
    // Label of the channel-SDK login button; "Login" when the channel has none.
    std::string getLoginTextSdk() const;
    // Account-name prefixes: the channel's own followed by "_", else "cps_", "sdk_", "vs_".
    std::string getHeadCps() const;
    std::string getHeadSdk() const;
    std::string getHeadVisitor() const;
    // Config value 23 set and the remote review flag not set.
    bool isOpenMonthcard() const;
    bool isOfficialChannel() const { return false; }
    bool isDirectLogin() const { return false; }
    int getLoginCtrlModifyY() const { return 0; }
    // 1: resource base address; 2: notice base address (each ends with '/'); anything else "".
    std::string GetUrl(int eUrlType) const;

    // --- actions ---
    // Opens the channel SDK's own login; the outcome arrives through the login callbacks.
    bool reqLogin();
    // Guest login with the host's device code; false (logged) without a device code or address.
    bool reqLoginVs();
    // Asks the check-login service about a channel-SDK login; false (logged) without an address.
    bool reqCheckLogin(const std::string& strApp, const std::string& strSdk, const std::string& strUin,
                       const std::string& strSess);
    // Own-account registration; the reply goes to `onReply` under `pszHttpTag`.
    bool reqRegeditCpsAccount(const std::string& rAccountName, const std::string& rAccountPwd,
                              const std::function<void(engine::HttpClient*, engine::HttpResponse*)>& onReply,
                              const char* pszHttpTag);
    // Starts the payment of pay item 1..8.
    void reqPay(int nPayConfigID);
    // Role data to the SDK, by the record's event.
    void analyticsLevelUpdate(const ST_USER_LEVEL& stRecord);
    void regLogout();
    // Hands the exit to the SDK, which answers through the exit callbacks; true.
    bool exitGame();
    // Tells the channel SDK the game goes, then ends the engine's main loop.
    void endGame();

    // Percent-encoding: letters, digits and "-._~" stay, every other byte becomes %XX.
    static std::string urlencode(const std::string& s);
    // "{xxxxxxxx-xxxxxxxx}" gives the 16 characters without the braces and the hyphen; any other
    // text comes back unchanged.
    static std::string getRightCode(std::string s);

    // Replies of the web exchanges (main thread). Each answers the login it was sent for:
    // `strUin` and `strDeviceCode` are that request's own values.
    void recvHttpSdkCheckLogin(engine::HttpClient* client, engine::HttpResponse* response,
                               const std::string& strUin);
    void recvHttpLoginVs(engine::HttpClient* client, engine::HttpResponse* response,
                         const std::string& strDeviceCode);

    // The user id of the last channel-SDK login sent for checking.
    const std::string& getSdkUserId() const { return m_strSdkUserId; }
    const ST_USER_LEVEL& getLastRoleRecord() const { return m_stLastRole; }

    // --- hooks that do nothing ---
    void share() {}
    void showToolBar() {}
    void hideToolBar() {}
    // The leader card's level changed (nothing to tell the channel).
    void onBossLevChange() {}
    void analyticsSetAccount(ANALYTICS_ACCOUNT_TYPE) {}
    void analyticsPaySuccess(const std::string&, int, const std::string&) {}
    void analyticsAwardMoney(unsigned, int64_t, const std::string&) {}
    void analyticsSpendMoney(unsigned, int64_t, const std::string&) {}
    void analyticsStartLevel(int, int) {}
    void analyticsFinishLevel(int, int) {}

private:
    SdkSupport() = default;
    ~SdkSupport() = default;

    // A text column of the current channel's row ("" without one).
    std::string channelText(int nColumn) const;
    int64_t channelValue(int nColumn) const;
    // server_list short name of a server id ("" without that row).
    static std::string zoneName(int idZone);

    std::string m_strSdkUserId;
    ST_USER_LEVEL m_stLastRole{};
    // Written by the host's thread, read by the main thread.
    mutable std::mutex m_mutexChannel;
    std::string m_strChannel;
};
