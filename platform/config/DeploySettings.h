#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace engine {

// Values that differ between deployments: cipher keys, check-word constants, archive
// passwords, digest salts, the saved-settings key and the service addresses. One JSON file
// (Resources/deploy.json) read by the client, the build tools and the tests alike.
//
// load() checks every field (presence, kind, length, characters) and refuses the whole file
// on the first bad one, logging which; the values loaded before stay as they were.
class DeploySettings {
public:
    // The process-wide settings the client loads at start.
    static DeploySettings* getInstance();
    static void destroyInstance();

    bool load(const std::string& path);
    bool parse(const std::string& json);
    bool isLoaded() const { return m_loaded; }
    // What the last failed load or parse found wrong ("" after a success).
    const std::string& getLastError() const { return m_error; }

    const std::string& getRc4SendKey() const { return m_rc4SendKey; }        // 128 letters and digits
    const std::string& getRc4ReceiveKey() const { return m_rc4ReceiveKey; }  // 64 letters and digits
    uint64_t getCheckWordMultiplier() const { return m_checkWordMultiplier; }
    uint64_t getCheckWordModulus() const { return m_checkWordModulus; }  // never 0
    const std::string& getConfigArchivePassword() const { return m_configPassword; }  // 192
    const std::string& getServerArchivePassword() const { return m_serverPassword; }  // 32
    // The three salts of the password digest, in round order; the last also signs pay orders.
    const std::array<std::string, 3>& getDigestSalts() const { return m_digestSalts; }  // 64 each
    const std::string& getSaveDataKey() const { return m_saveDataKey; }  // 26: letters, digits, . _ -
    // Web addresses (scheme, host, optional port; no trailing '/').
    const std::string& getResourceHost() const { return m_resourceHost; }
    const std::string& getNoticeHost() const { return m_noticeHost; }
    const std::string& getCheckLoginHost() const { return m_checkLoginHost; }
    const std::string& getBindingHost() const { return m_bindingHost; }
    // The whole registration address.
    const std::string& getRegistrationUrl() const { return m_registrationUrl; }
    // The game's web page, a whole address ("" when the deployment has none).
    const std::string& getWebPageUrl() const { return m_webPageUrl; }
    // The GM console's code word: 12 letters, or "" when the deployment has none.
    const std::string& getGmCodeWord() const { return m_gmCodeWord; }

    // Bounds of the resource downloads: the whole of one download, in seconds, and the low
    // speed that ends one (fewer bytes a second, on average, over that many seconds).
    long getDownloadTimeoutSec() const { return m_downloadTimeoutSec; }
    long getDownloadLowSpeedBytes() const { return m_downloadLowSpeedBytes; }
    long getDownloadLowSpeedSec() const { return m_downloadLowSpeedSec; }
    // What one archive may unpack to, in bytes, all its entries together, and at most that many
    // times the archive's own size.
    uint64_t getUnpackMaxBytes() const { return m_unpackMaxBytes; }
    uint64_t getUnpackRatio() const { return m_unpackRatio; }
    // What a download whose size nobody listed may grow to.
    uint64_t getDownloadMaxBytes() const { return m_downloadMaxBytes; }
    // How many rows a list that the server fills keeps at most, where the game sets no bound.
    long getListMaxRows() const { return m_listMaxRows; }

private:
    bool m_loaded = false;
    std::string m_error;
    std::string m_rc4SendKey, m_rc4ReceiveKey;
    uint64_t m_checkWordMultiplier = 0, m_checkWordModulus = 1;
    std::string m_configPassword, m_serverPassword;
    std::array<std::string, 3> m_digestSalts;
    std::string m_saveDataKey;
    std::string m_resourceHost, m_noticeHost, m_checkLoginHost, m_bindingHost, m_registrationUrl, m_webPageUrl;
    std::string m_gmCodeWord;
    long m_downloadTimeoutSec = 1800, m_downloadLowSpeedBytes = 64, m_downloadLowSpeedSec = 30;
    uint64_t m_unpackMaxBytes = 512u << 20;
    uint64_t m_unpackRatio = 100;
    uint64_t m_downloadMaxBytes = 64u << 20;
    long m_listMaxRows = 1000;
};

}  // namespace engine
