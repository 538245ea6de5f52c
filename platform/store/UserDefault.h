#pragma once
#include <map>
#include <mutex>
#include <string>

namespace engine {

// Integers and texts by key, with a default when the key holds nothing (or the other kind).
// Kept in one file of the writable path ("UserDefault.json"), readable by its owner alone and
// rewritten atomically whenever a value changes. A file that cannot be read back, or that is
// larger than kMaxFileSize, is moved aside to "UserDefault.json.corrupt", logged, and the store
// starts empty. Safe to call from any thread.
class UserDefault {
public:
    // Reads the file of the writable path on first use (and keeps that path).
    static UserDefault* getInstance();
    // Drops the instance; the next getInstance() reads the file again.
    static void destroyInstance();

    int getIntegerForKey(const std::string& key, int defaultValue = 0) const;
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "") const;
    // False for an empty key, a key or text holding a NUL, or when the file could not be
    // written (the value is kept in memory all the same).
    bool setIntegerForKey(const std::string& key, int value);
    bool setStringForKey(const std::string& key, const std::string& value);

    const std::string& getFilePath() const { return m_path; }

    // No file of ours grows this large: one that has is not read.
    static constexpr size_t kMaxFileSize = 4u << 20;
    // Reads the file's text ({"integers": {key: n}, "strings": {key: "text"}}); false on any
    // other shape (what was read before the fault may have been added).
    static bool parse(const std::string& text, std::map<std::string, int>& integers,
                      std::map<std::string, std::string>& strings);
    // The file's text of these values; false when it cannot be made.
    static bool print(const std::map<std::string, int>& integers, const std::map<std::string, std::string>& strings,
                      std::string& text);

private:
    explicit UserDefault(const std::string& path);
    void load();
    void keepAside(const char* why);
    bool save() const;

    const std::string m_path;
    mutable std::mutex m_mutex;
    std::map<std::string, int> m_integers;
    std::map<std::string, std::string> m_strings;
};

}  // namespace engine
