/*
 * Keeps whole numbers and texts by key in two maps, backed by one JSON file in the writable
 * folder. The file is read once, when the first getInstance() creates the object; after that,
 * getters answer from memory and a setter that changes something writes the whole file again. A
 * setter removes its key from the other map, so a key has one type at a time. A file that is too
 * large or does not parse is renamed before the store starts empty.
 */
#include "store/UserDefault.h"

#include <cJSON.h>
#include <sys/stat.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>

#include "base/Log.h"
#include "files/FileUtils.h"

namespace engine {
namespace {

// Guards only the creation and deletion of the instance. The values have their own lock, m_mutex.
std::mutex g_instanceMutex;
UserDefault* g_instance = nullptr;

}  // namespace

// Both members must be there, even if empty. Entries are added as they are read, so a false result
// can leave the maps partly filled; load() relies on keepAside() to clear them.
bool UserDefault::parse(const std::string& text, std::map<std::string, int>& integers,
                        std::map<std::string, std::string>& strings) {
    cJSON* root = cJSON_ParseWithLength(text.data(), text.size());
    bool ok = cJSON_IsObject(root);
    cJSON* ints = ok ? cJSON_GetObjectItemCaseSensitive(root, "integers") : nullptr;
    cJSON* texts = ok ? cJSON_GetObjectItemCaseSensitive(root, "strings") : nullptr;
    ok = ok && cJSON_IsObject(ints) && cJSON_IsObject(texts);
    for (cJSON* item = ok ? ints->child : nullptr; ok && item; item = item->next) {
        double v = item->valuedouble;
        // Takes whole numbers in the range of int: 3.0 passes, 3.5 and 2147483648 do not. The
        // range test must come before the cast, which is undefined for values that do not fit.
        ok = cJSON_IsNumber(item) && item->string && std::floor(v) == v &&
             v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
        if (ok) integers[item->string] = int(v);
    }
    for (cJSON* item = ok ? texts->child : nullptr; ok && item; item = item->next) {
        ok = cJSON_IsString(item) && item->string && item->valuestring;
        if (ok) strings[item->string] = item->valuestring;
    }
    cJSON_Delete(root);
    return ok;
}

UserDefault* UserDefault::getInstance() {
    std::lock_guard<std::mutex> lock(g_instanceMutex);
    if (!g_instance) {
        // Loading happens under the lock, so a second thread cannot get the instance before its
        // values are in.
        g_instance = new UserDefault(FileUtils::getInstance()->getWritablePath() + "UserDefault.json");
        g_instance->load();
    }
    return g_instance;
}

// Nothing is saved here because the setters write at once. Pointers from getInstance() must not be
// used afterwards; the next call creates a new object and reads the file again.
void UserDefault::destroyInstance() {
    std::lock_guard<std::mutex> lock(g_instanceMutex);
    delete g_instance;
    g_instance = nullptr;
}

UserDefault::UserDefault(const std::string& path) : m_path(path) {}

void UserDefault::load() {
    struct stat st;
    if (stat(m_path.c_str(), &st) != 0) return;  // first run: nothing stored yet
    // Written by older versions for every user to read.
    if ((st.st_mode & 077) != 0) chmod(m_path.c_str(), 0600);
    // The size is checked before reading, so an oversized file is never brought into memory. It is
    // tested for regular files only, where st_size is the length of the content.
    if (S_ISREG(st.st_mode) && uint64_t(st.st_size) > kMaxFileSize) {
        ENGINE_CHECK_LOG("CHECKF", uint64_t(st.st_size) <= kMaxFileSize);
        return keepAside("too large");
    }
    std::vector<unsigned char> data;
    // A failed read is not taken as damage: the store starts empty and the file keeps its name.
    if (!FileUtils::getInstance()->getData(m_path, data)) return;
    std::string text(data.begin(), data.end());
    if (parse(text, m_integers, m_strings)) return;
    ENGINE_CHECK_LOG("CHECKF", parse(text, m_integers, m_strings));
    keepAside("unreadable");
}

// The maps are cleared first, since a failed parse may have left some entries. On POSIX, rename
// replaces an existing target, so only the latest bad file is kept.
void UserDefault::keepAside(const char* why) {
    m_integers.clear();
    m_strings.clear();
    std::string aside = m_path + ".corrupt";
    if (std::rename(m_path.c_str(), aside.c_str()) == 0)
        log("%s(%u): \"store [%s] %s, kept aside as [%s]\"", __FILE__, (unsigned)__LINE__, m_path.c_str(), why,
            aside.c_str());
    else
        log("%s(%u): \"store [%s] %s and could not be moved aside\"", __FILE__, (unsigned)__LINE__, m_path.c_str(),
            why);
}

bool UserDefault::print(const std::map<std::string, int>& integers, const std::map<std::string, std::string>& strings,
                        std::string& text) {
    cJSON* root = cJSON_CreateObject();
    cJSON* ints = cJSON_AddObjectToObject(root, "integers");
    cJSON* texts = cJSON_AddObjectToObject(root, "strings");
    for (const auto& kv : integers) cJSON_AddNumberToObject(ints, kv.first.c_str(), kv.second);
    for (const auto& kv : strings) cJSON_AddStringToObject(texts, kv.first.c_str(), kv.second.c_str());
    // The printed text is a separate allocation, so the tree can be deleted before it is used. It
    // is null when memory runs out, and text is then left as it was.
    char* printed = cJSON_Print(root);
    cJSON_Delete(root);
    if (!printed) return false;
    text = printed;
    cJSON_free(printed);
    return true;
}

// Takes no lock itself: the setters call it holding m_mutex, and locking a std::mutex twice in one
// thread would hang or worse.
bool UserDefault::save() const {
    std::string text;
    if (!print(m_integers, m_strings, text)) {
        ENGINE_CHECK_LOG("CHECKF", print(m_integers, m_strings, text));
        return false;
    }
    return FileUtils::getInstance()->writeStringToFile(text, m_path, true);
}

// A key stored as a text is not converted; it counts as missing here and gives the default.
int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_integers.find(key);
    return it == m_integers.end() ? defaultValue : it->second;
}

// Returns a copy made under the lock, so a later change by another thread cannot affect it.
std::string UserDefault::getStringForKey(const std::string& key, const std::string& defaultValue) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_strings.find(key);
    return it == m_strings.end() ? defaultValue : it->second;
}

bool UserDefault::setIntegerForKey(const std::string& key, int value) {
    // Keys are written as C strings, so "a" followed by a NUL and "b" would be stored as "a" and
    // could clash with a real key of that name.
    if (key.empty() || key.find('\0') != std::string::npos) {
        ENGINE_CHECK_LOG("CHECKF", !key.empty() && key.find('\0') == std::string::npos);
        return false;
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_integers.find(key);
    // An unchanged value needs no write, which keeps repeated calls cheap.
    if (it != m_integers.end() && it->second == value) return true;
    m_integers[key] = value;
    // Without this the file could hold the key under both types, and the old text would still be
    // found after a restart.
    m_strings.erase(key);
    return save();
}

bool UserDefault::setStringForKey(const std::string& key, const std::string& value) {
    // The file keeps texts up to a NUL, so one inside could not come back as it went in.
    if (key.empty() || key.find('\0') != std::string::npos || value.find('\0') != std::string::npos) {
        ENGINE_CHECK_LOG("CHECKF", !key.empty() && key.find('\0') == std::string::npos &&
                                       value.find('\0') == std::string::npos);
        return false;
    }
    // Held until save() returns, so writes of the file follow the order of the changes. If saving
    // fails, the result is false but the new value stays in memory.
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_strings.find(key);
    if (it != m_strings.end() && it->second == value) return true;
    m_strings[key] = value;
    m_integers.erase(key);
    return save();
}

}  // namespace engine
