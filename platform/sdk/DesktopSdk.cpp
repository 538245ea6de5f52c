/*
 * Plays the channel SDK and the host on a desktop. Login, exit and pay hand a lambda to m_runner,
 * which later passes the outcome to SdkBackend::deliver; the other calls are logged or handled on
 * the spot. The lambdas capture copies and not the object, so they share no members with the
 * calling thread. The device code and the fallback clipboard text are shared under m_mutex.
 */
#include "sdk/DesktopSdk.h"

#include <SDL.h>
#include <sys/stat.h>

#include <cctype>
#include <cstdio>
#include <random>

#include "base/Log.h"
#include "files/FileUtils.h"
#include "net/HttpFetch.h"
#include "sdk/HostActivity.h"

namespace engine {
namespace {
constexpr size_t kDeviceCodeLength = 32;

// Accepts exactly 32 lower-case hex digits, the form makeDeviceCode writes; upper-case digits make
// a stored code invalid.
bool isDeviceCode(const std::string& s) {
    if (s.size() != kDeviceCodeLength) return false;
    for (char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

std::string makeDeviceCode() {
    static const char kHex[] = "0123456789abcdef";
    std::random_device rd;
    std::string code;
    while (code.size() < kDeviceCodeLength) {
        // One draw gives eight digits of 4 bits, lowest first, so four draws fill the code. Bits
        // 0x2f, for example, add "f2" and then six zeros.
        unsigned int bits = rd();
        for (int i = 0; i < 8 && code.size() < kDeviceCodeLength; ++i, bits >>= 4) code += kHex[bits & 0xf];
    }
    return code;
}

std::string joinPath(const std::string& dir, const std::string& name) {
    if (dir.empty() || dir.back() == '/') return dir + name;
    return dir + "/" + name;
}

// Reads at most a little more than a device code, enough to tell a good file from a bad one.
std::string readSmallFile(const std::string& path) {
    std::string out;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return out;
    // 40 bytes hold the code and a few line ends, which are stripped below because the saved file
    // ends in one. A longer text keeps more than 32 characters and so fails isDeviceCode.
    char buf[kDeviceCodeLength + 8];
    size_t n = std::fread(buf, 1, sizeof(buf), f);
    std::fclose(f);
    out.assign(buf, n);
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    return out;
}

}  // namespace

DesktopSdk::DesktopSdk(const DesktopSdkSettings& settings) : m_settings(settings) {}

// Waits for pending answers, so a pay still talking to its address holds up the destructor.
DesktopSdk::~DesktopSdk() { m_runner.join(); }

void DesktopSdk::login(const std::string& param) {
    engine::log("sdk: login [%s] as [%s]", param.c_str(), m_settings.user.uin.c_str());
    // A copy, so that the answer thread does not read m_settings.
    SdkUser user = m_settings.user;
    m_runner.run(SdkThread::Own, 0, [user] { deliver(SdkCall::Login, SdkOutcome::Success, user, ""); });
}

void DesktopSdk::logout(const std::string& param) { engine::log("sdk: logout [%s]", param.c_str()); }

void DesktopSdk::exit() {
    m_runner.run(SdkThread::Own, 0, [] { deliver(SdkCall::Exit, SdkOutcome::NoExiter, SdkUser(), ""); });
}

void DesktopSdk::onDestroy() { engine::log("sdk: onDestroy"); }

void DesktopSdk::pay(int fen, const std::string& name, int count, const std::string& remain,
                     const std::string& callbackUrl) {
    engine::log("sdk: pay fen[%d] name[%s] count[%d]", fen, name.c_str(), count);
    // The order goes to the game's payment address, as a channel's payment notice would; the
    // payment has gone through once that address took it. The signed order stays out of the log.
    m_runner.run(SdkThread::Own, 0, [fen, remain, callbackUrl] {
        // The query starts with its own "?", so callbackUrl must come without one.
        std::string strQuery = "?fen=" + std::to_string(fen) + "&order=";
        // Percent-encodes the order so that its signs cannot split the query: "a+b=" becomes
        // "a%2Bb%3D". The unsigned type matters: a negative char would be out of range for isalnum
        // and would print more than two hex digits.
        for (unsigned char c : remain) {
            char szHex[4];
            if (isalnum(c) || c == '-' || c == '_' || c == '.') {
                strQuery += static_cast<char>(c);
            } else {
                snprintf(szHex, sizeof(szHex), "%%%02X", c);
                strQuery += szHex;
            }
        }
        // Blocks only the answer thread; the caller of pay has long gone on.
        const FetchResult result = fetchBlocking(callbackUrl + strQuery);
        // The body only has to begin with "success": "success 1" counts as taken, while "ok",
        // "succ" and an empty body do not. compare copes with a body shorter than seven
        // characters.
        const bool bTaken = result.finished && result.body.compare(0, 7, "success") == 0;
        if (!bTaken)
            engine::log("sdk: pay not taken: %s",
                        result.error.empty() ? "the payment address refused the order" : result.error.c_str());
        // The order goes back as the game gave it, not in its encoded form, so the game can match
        // it.
        deliver(SdkCall::Pay, bTaken ? SdkOutcome::Success : SdkOutcome::Failure, SdkUser(), remain);
    });
}

void DesktopSdk::setData(const std::string& key, const std::string& json) {
    engine::log("sdk: setData [%s]", key.c_str());
}

void DesktopSdk::setRoleData(const std::string& roleId, const std::string& roleName, const std::string& roleLevel,
                             const std::string& zoneId, const std::string& zoneName) {
    engine::log("sdk: setRoleData role[%s] level[%s] zone[%s]", roleId.c_str(), roleLevel.c_str(), zoneId.c_str());
}

// Prefers the stored code and makes a new one only when there is none or it is invalid. Runs with
// m_mutex held by getDeviceCode, so it must not lock it again.
std::string DesktopSdk::loadOrMakeDeviceCode() {
    if (m_settings.writablePath.empty()) {
        engine::log("sdk: no writable path, the device code lasts for this run only");
        return makeDeviceCode();
    }
    std::string path = joinPath(m_settings.writablePath, deviceCodeFileName());
    std::string stored = readSmallFile(path);
    // The code names this device to the services: for its owner's eyes only, also when an older
    // version left it readable by all.
    struct stat st;
    // 077 picks the group and other bits: a file of mode 0644 gives 044 and is narrowed to 0600.
    if (stat(path.c_str(), &st) == 0 && (st.st_mode & 077) != 0) chmod(path.c_str(), 0600);
    if (isDeviceCode(stored)) return stored;
    // A missing or empty file is the normal first run and is passed over quietly; only wrong
    // content is logged before it is overwritten.
    if (!stored.empty()) engine::log("sdk: device code file [%s] is not valid, making a new one", path.c_str());
    std::string code = makeDeviceCode();
    if (!FileUtils::getInstance()->writeStringToFile(code + "\n", path, true))
        engine::log("sdk: device code cannot be saved to [%s], it lasts for this run only", path.c_str());
    return code;
}

bool DesktopSdk::getDeviceCode(std::string& out) {
    // The lock stays held through the file work, so two threads asking at once cannot make two
    // different codes.
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_strDeviceCode.empty()) m_strDeviceCode = loadOrMakeDeviceCode();
    out = m_strDeviceCode;
    return true;
}

void DesktopSdk::openFile(const std::string& path) {
    engine::log("host: openFile [%s]: a desktop installs no package", path.c_str());
}

void DesktopSdk::cpyRedPackage(const std::string& text) {
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        // A refusal falls through to the copy in memory, so the text is not lost.
        if (SDL_SetClipboardText(text.c_str()) == 0) return;
        engine::log("host: clipboard refused the text: %s", SDL_GetError());
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    m_strClipboard = text;
}

std::string DesktopSdk::getClipboardText() const {
    // The copy in memory also serves when the video system is up but its clipboard holds no text.
    if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_HasClipboardText()) {
        char* t = SDL_GetClipboardText();
        std::string out = t ? t : "";
        // SDL hands over a buffer that the caller must free, after the text has been copied.
        SDL_free(t);
        return out;
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_strClipboard;
}

void DesktopSdk::launch() {
    // The handler runs on the thread that calls launch, before launch returns.
    if (!m_settings.channelCode.empty()) HostActivity::callbackChannel(m_settings.channelCode);
}

}  // namespace engine
