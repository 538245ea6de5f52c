#pragma once
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

// File services: the writable path, the search paths, whole-file reads and atomic writes,
// password zip members and in-place unpacking. Every method is safe to call from any thread.
//
// Lookup order for a relative name: the search paths in the order given, then the packaged
// roots (the read-only copy of what ships with the program). Absolute names are used as they
// are. Folder names are kept with a trailing '/'.
class FileUtils {
public:
    static FileUtils* getInstance();
    // Drops the instance; the next getInstance() starts with the defaults again.
    static void destroyInstance();

    // Creates the folder when missing. Default: the user's data folder + "corvelline/".
    bool setWritablePath(const std::string& path);
    std::string getWritablePath() const;

    // Absolute folders only; a relative entry is refused and logged.
    void setSearchPaths(const std::vector<std::string>& paths);
    void addSearchPath(const std::string& path, bool front = false);
    std::vector<std::string> getSearchPaths() const;

    // Read-only folders searched after every search path, in this order. Default: the build's
    // generated resources (when the build defines them), then the source Resources folder.
    void setPackagedRoots(const std::vector<std::string>& roots);
    std::vector<std::string> getPackagedRoots() const;

    // Full path of an existing regular file, or "" when it cannot be found.
    std::string fullPathForFilename(const std::string& filename) const;
    // The same for a relative name looked up in the packaged roots alone (never a search path,
    // so never the writable path): what the program ships with, whatever was downloaded.
    std::string fullPathForPackagedFile(const std::string& filename) const;
    bool isFileExist(const std::string& filename) const;

    // Whole file, found through the lookup. False when missing or unreadable.
    bool getData(const std::string& filename, std::vector<unsigned char>& out) const;
    // "" when missing (or empty).
    std::string getStringFromFile(const std::string& filename) const;

    // Replaces the file as a whole: the bytes go to a temporary file in the same folder, which
    // is flushed to disk and renamed over the target, so a crash leaves the old file or the new
    // one, never a part. A relative path is taken under the writable path; missing folders are
    // created. With ownerOnly the file is readable and writable by its owner alone (0600),
    // otherwise by its owner, readable by all (0644).
    bool writeDataToFile(const void* data, size_t size, const std::string& path, bool ownerOnly = false);
    bool writeDataToFile(const std::vector<unsigned char>& data, const std::string& path, bool ownerOnly = false) {
        return writeDataToFile(data.data(), data.size(), path, ownerOnly);
    }
    bool writeStringToFile(const std::string& text, const std::string& path, bool ownerOnly = false) {
        return writeDataToFile(text.data(), text.size(), path, ownerOnly);
    }

    // Moves a finished file over `to` (a relative path under the writable path; missing folders
    // are created) in one rename, so `to` is the old file or the new one, never a part.
    bool moveFileOver(const std::string& from, const std::string& to);
    // Makes the folders of a file's path, so it can be opened for writing.
    bool makeParentFolders(const std::string& filePath);

    // One member of a zip archive (traditional zip encryption when the member is encrypted),
    // found by its exact name. False when the archive, the member or the password is wrong, or
    // the data does not check out.
    bool getFileDataFromZip(const std::string& zipPath, const std::string& member,
                            const std::string& password, std::vector<unsigned char>& out) const;
    bool isExistFileFromZip(const std::string& zipPath, const std::string& member) const;

    // Unpacks an archive of the writable path (or an absolute path) into the writable path.
    // Every entry is checked first: a name that is empty, absolute, contains "..", a backslash
    // or a NUL, or leads outside the writable path, or sizes declared by the archive's directory
    // that add up to more than the deployment's unpack bound or its ratio times the archive's
    // own size (kDefaultMaxUnpackSize and kDefaultUnpackRatio until the deployment settings are
    // loaded), refuse the whole archive before anything is written.
    // Then the entries are inflated in order to temporary files, each stopped as soon as it
    // passes its declared size and refused unless it ends exactly there with a good CRC; only
    // when every entry is good are the targets replaced. The first failure stops and gives
    // false, and leaves the files of the writable path as they were.
    bool decompress(const std::string& zipName);

    // Removes what a run killed in the middle of a write left under the writable path: the
    // temporary files ("<name>.tmp-<pid>-<n>") of processes that no longer run. How many went.
    size_t removeStaleTempFiles();

    // 32 upper-case hex digits of the file's MD5, or "" when it cannot be read.
    std::string getFileMD5(const std::string& filename) const;

    // Largest zip member read into memory.
    static constexpr size_t kMaxMemberSize = 256u << 20;
    // What one archive may unpack to before the deployment settings say.
    static constexpr uint64_t kDefaultMaxUnpackSize = 512u << 20;
    static constexpr uint64_t kDefaultUnpackRatio = 100;

private:
    FileUtils();
    ~FileUtils();
    std::string resolve(const std::string& filename) const;
    std::string underWritable(const std::string& path) const;

    mutable std::mutex m_mutex;
    std::string m_writablePath;
    std::vector<std::string> m_searchPaths;
    std::vector<std::string> m_packagedRoots;
};

}  // namespace engine
