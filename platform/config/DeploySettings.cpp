/*
 * Reads the deployment settings from a JSON file into a DeploySettings object, all or nothing.
 * load() reads the text and hands it to parse(), which fills a fresh object field by field through
 * FieldReader and copies it over the current one once the checks have passed. FieldReader keeps
 * the first error and turns later reads into no-ops, so parse() can list its fields with few tests
 * in between. A mutex guards the creation and deletion of the shared instance, not access to its
 * fields.
 */
#include "config/DeploySettings.h"

#include <cJSON.h>

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <vector>

#include "base/Log.h"

namespace engine {
namespace {

// Held while g_instance is created or deleted. Callers get a bare pointer, so nobody may still be
// using it when destroyInstance() runs.
std::mutex g_instanceMutex;
DeploySettings* g_instance = nullptr;

// Walks "section.name" from the root object; null when any step is missing.
const cJSON* find(const cJSON* root, const std::string& path) {
    const cJSON* node = root;
    size_t start = 0;
    while (node && start <= path.size()) {
        size_t dot = path.find('.', start);
        std::string step = path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        // For "hosts.resource" the first round looks up "hosts", the second "resource" from index
        // 6. Stepping into anything but an object gives null, which ends the loop.
        node = cJSON_IsObject(node) ? cJSON_GetObjectItemCaseSensitive(node, step.c_str()) : nullptr;
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    return node;
}

class FieldReader {
public:
    explicit FieldReader(const cJSON* root) : m_root(root) {}
    const std::string& error() const { return m_error; }
    bool failed() const { return !m_error.empty(); }

    // A text of exactly `length` letters and digits (plus ". _ -" when punctuation is allowed).
    void key(const std::string& path, size_t length, bool punctuation, std::string& out) {
        keyAt(find(m_root, path), path, length, punctuation, out);
    }

    // Takes a node already found, which lets parse() check list items that a dotted path cannot
    // reach. out is written only when the whole text passes.
    void keyAt(const cJSON* node, const std::string& path, size_t length, bool punctuation, std::string& out) {
        if (failed()) return;
        if (!cJSON_IsString(node)) return fail(path, "missing or not a text");
        std::string text = node->valuestring;
        bool clean = text.size() == length;
        for (char c : text) {
            // isalnum is undefined for negative values other than EOF, hence the cast for bytes
            // above 127.
            bool allowed = isalnum((unsigned char)c) || (punctuation && (c == '.' || c == '_' || c == '-'));
            clean = clean && allowed;
        }
        if (!clean) {
            return fail(path, "must be " + std::to_string(length) + " letters and digits" +
                                  (punctuation ? " (or . _ -)" : "") + ", found " + std::to_string(text.size()) +
                                  " characters");
        }
        out = text;
    }

    // A whole number from 0 to 2^64 - 1: a decimal text, or a JSON number below 2^53 (larger
    // ones could not be told from their neighbours).
    void number(const std::string& path, uint64_t& out) {
        if (failed()) return;
        const cJSON* node = find(m_root, path);
        if (cJSON_IsNumber(node)) {
            double v = node->valuedouble;
            // A double holds whole numbers exactly up to 2^53, but 2^53 + 1 already rounds to
            // 2^53, so that value itself is refused too.
            if (v < 0 || v >= 9007199254740992.0 || std::floor(v) != v)
                return fail(path, "must be a whole number from 0 to 2^53 (write larger ones as decimal text)");
            out = uint64_t(v);
            return;
        }
        if (!cJSON_IsString(node)) return fail(path, "missing or not a number");
        std::string text = node->valuestring;
        // The largest value, 18446744073709551615, has 20 digits. Testing for digits first matters
        // because strtoull would also accept blanks and a sign; a 20-digit text beyond the range
        // shows as ERANGE.
        bool digits = !text.empty() && text.size() <= 20;
        for (char c : text) digits = digits && isdigit((unsigned char)c);
        // strtoull leaves errno alone on success, so an older ERANGE would otherwise be taken for
        // its own.
        errno = 0;
        unsigned long long v = digits ? strtoull(text.c_str(), nullptr, 10) : 0;
        if (!digits || errno == ERANGE) return fail(path, "must be decimal digits of a 64-bit unsigned number");
        out = v;
    }

    // A whole number within [min, max].
    void bounded(const std::string& path, uint64_t min, uint64_t max, uint64_t& out) {
        uint64_t v = 0;
        number(path, v);
        if (failed()) return;
        if (v < min || v > max)
            return fail(path, "must be from " + std::to_string(min) + " to " + std::to_string(max));
        out = v;
    }
    void bounded(const std::string& path, long min, long max, long& out) {
        uint64_t v = 0;
        // The casts keep the bounds in order only while neither is negative, which holds for the
        // bounds parse() passes.
        bounded(path, uint64_t(min), uint64_t(max), v);
        if (!failed()) out = long(v);
    }

    // "http://" or "https://" and a host; no blanks or control characters.
    void url(const std::string& path, bool wholeAddress, std::string& out) {
        if (failed()) return;
        const cJSON* node = find(m_root, path);
        if (!cJSON_IsString(node)) return fail(path, "missing or not a text");
        std::string text = node->valuestring;
        // scheme becomes the index of the host's first character, 7 or 8, or 0 when neither prefix
        // matches. The next line also refuses a text that ends right after the scheme.
        size_t scheme = text.compare(0, 7, "http://") == 0 ? 7 : text.compare(0, 8, "https://") == 0 ? 8 : 0;
        bool clean = scheme > 0 && text.size() > scheme && text[scheme] != '/';
        for (char c : text) clean = clean && (unsigned char)c > ' ' && c != 0x7f;
        if (!clean) return fail(path, "must be an http:// or https:// address without blanks");
        if (!wholeAddress && text.back() == '/') return fail(path, "must not end with '/'");
        out = text;
    }

    void fail(const std::string& path, const std::string& what) {
        // The path and colon keep the message from being empty, which failed() relies on.
        if (!failed()) m_error = path + ": " + what;
    }

private:
    const cJSON* m_root;
    std::string m_error;
};

}  // namespace

DeploySettings* DeploySettings::getInstance() {
    std::lock_guard<std::mutex> lock(g_instanceMutex);
    if (!g_instance) g_instance = new DeploySettings();
    return g_instance;
}

void DeploySettings::destroyInstance() {
    std::lock_guard<std::mutex> lock(g_instanceMutex);
    delete g_instance;
    g_instance = nullptr;
}

bool DeploySettings::load(const std::string& path) {
    FILE* fp = fopen(path.c_str(), "rb");
    if (!fp) {
        m_error = "cannot open " + path;
        ENGINE_CHECK_LOG("CHECKF", fopen(path.c_str(), "rb"));
        log("%s(%u): \"deploy settings: %s\"", __FILE__, (unsigned)__LINE__, m_error.c_str());
        return false;
    }
    // Reading stops once the text holds 1 MiB, which bounds the memory a wrong file can take.
    std::string text;
    char chunk[4096];
    size_t n;
    while ((n = fread(chunk, 1, sizeof(chunk), fp)) > 0 && text.size() < (1u << 20)) text.append(chunk, n);
    fclose(fp);
    if (!parse(text)) {
        // parse() does not know the file's name, so it is put in front of its message here.
        m_error = path + ": " + m_error;
        log("%s(%u): \"deploy settings file [%s] refused\"", __FILE__, (unsigned)__LINE__, path.c_str());
        return false;
    }
    return true;
}

bool DeploySettings::parse(const std::string& json) {
    // Gives null for text that is not JSON. find() accepts a null root, and the object check below
    // records the error before any field is read.
    cJSON* root = cJSON_ParseWithLength(json.data(), json.size());
    DeploySettings next;
    FieldReader read(root);
    if (!cJSON_IsObject(root)) read.fail("(file)", "not a JSON object");
    read.key("rc4.sendKey", 128, false, next.m_rc4SendKey);
    read.key("rc4.receiveKey", 64, false, next.m_rc4ReceiveKey);
    read.number("checkWord.multiplier", next.m_checkWordMultiplier);
    read.number("checkWord.modulus", next.m_checkWordModulus);
    // number() accepts 0, but a remainder by 0 is undefined, so the modulus needs this extra test.
    // The multiplier may be 0.
    if (!read.failed() && next.m_checkWordModulus == 0) read.fail("checkWord.modulus", "must not be 0");
    read.key("archives.configPassword", 192, false, next.m_configPassword);
    read.key("archives.serverPassword", 32, false, next.m_serverPassword);
    const cJSON* salts = find(root, "digestSalts");
    if (!read.failed() && (!cJSON_IsArray(salts) || cJSON_GetArraySize(salts) != 3))
        read.fail("digestSalts", "must be a list of three texts");
    for (int i = 0; i < 3 && !read.failed(); ++i) {
        // Messages name the item by its index, as in "digestSalts[1]". The loop ends at the first
        // refused salt.
        read.keyAt(cJSON_GetArrayItem(salts, i), "digestSalts[" + std::to_string(i) + "]", 64, false,
                   next.m_digestSalts[i]);
    }
    read.key("saveDataKey", 26, true, next.m_saveDataKey);
    read.url("hosts.resource", false, next.m_resourceHost);
    read.url("hosts.notice", false, next.m_noticeHost);
    read.url("hosts.checkLogin", false, next.m_checkLoginHost);
    read.url("hosts.binding", false, next.m_bindingHost);
    read.url("hosts.registration", true, next.m_registrationUrl);
    // Optional: without it the settings' web button opens nothing.
    if (!read.failed() && find(root, "hosts.webPage")) read.url("hosts.webPage", true, next.m_webPageUrl);
    // Optional: without it the GM console has no code word.
    if (!read.failed() && find(root, "gmCodeWord")) read.key("gmCodeWord", 12, false, next.m_gmCodeWord);
    read.bounded("limits.downloadTimeoutSeconds", 1L, 86400L, next.m_downloadTimeoutSec);
    read.bounded("limits.downloadLowSpeedBytesPerSecond", 1L, 1L << 30, next.m_downloadLowSpeedBytes);
    read.bounded("limits.downloadLowSpeedSeconds", 1L, 3600L, next.m_downloadLowSpeedSec);
    read.bounded("limits.unpackMaxBytes", uint64_t(1), uint64_t(1) << 40, next.m_unpackMaxBytes);
    // The lower bound of 1 matters: FileUtils divides by this ratio when it works out the unpack
    // limit.
    read.bounded("limits.unpackRatio", uint64_t(1), uint64_t(1) << 20, next.m_unpackRatio);
    read.bounded("limits.downloadMaxBytes", uint64_t(1), uint64_t(512) << 20, next.m_downloadMaxBytes);
    read.bounded("limits.listMaxRows", 1L, 1L << 20, next.m_listMaxRows);
    // read and salts point into this tree, so it is released only after the last field. The values
    // and the error text are copies and outlive it.
    cJSON_Delete(root);

    // A refusal changes m_error alone; m_loaded and the earlier values stay. On success the copied
    // object still has m_loaded false, so the flag must be set after the assignment, not before.
    if (read.failed()) {
        m_error = read.error();
        ENGINE_CHECK_LOG("CHECKF", !read.failed());
        log("%s(%u): \"deploy settings: %s\"", __FILE__, (unsigned)__LINE__, m_error.c_str());
        return false;
    }
    *this = next;
    m_loaded = true;
    m_error.clear();
    return true;
}

}  // namespace engine
