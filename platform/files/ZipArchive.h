#pragma once
#include <minizip/unzip.h>

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// A zip archive read into memory once and indexed by member name from one walk of its
// directory; minizip reads it there through memory callbacks. Archives are kept by path and
// read again when the file on disk changes (size, time or inode). Safe from any thread: the
// members of one archive are read one at a time.
class ZipArchive {
public:
    // Archives larger than this are read from the disk on every use, not kept.
    static constexpr size_t kMaxKeptSize = 64u << 20;
    // Most archives kept; the one used least recently goes first.
    static constexpr size_t kMaxKept = 8;

    // The archive at `path` (absolute), from memory when it has not changed; null when the
    // file cannot be read or is no zip archive.
    static std::shared_ptr<ZipArchive> open(const std::string& path);
    // Forgets every kept archive, or the one at `path` (called when this process writes it, so
    // that a change within the file system's time step is not missed).
    static void forgetAll();
    static void forget(const std::string& path);

    // While one lives, an archive opened on this thread is looked at on the disk once: opening
    // the same path again on the thread takes it as it was (a batch of reads, as the tables'
    // load, stats each archive once, not once a member). Holds nest.
    class Hold {
    public:
        Hold();
        ~Hold();
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;
    };
    // The archive at `path` opened under the hold in force on this thread; null without one.
    static std::shared_ptr<ZipArchive> held(const std::string& path);

    enum class Read { Done, NoMember, Failed };
    // Makes the member current and calls `read` with it; NoMember when there is none by that
    // exact name, Failed when `read` says so.
    Read withMember(const std::string& member,
                    const std::function<bool(unzFile, const unz_file_info64&)>& read);
    bool hasMember(const std::string& member) const { return m_index.count(member) > 0; }
    size_t getMemberCount() const { return m_index.size(); }

    ~ZipArchive();
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    // How many times an archive was read from the disk (tests watch it).
    static unsigned getLoads();

private:
    // open() without the hold: checked on the disk every time.
    static std::shared_ptr<ZipArchive> openChecked(const std::string& path);
    ZipArchive() = default;
    bool load(const std::string& path, bool inMemory);

    struct Stream;
    std::vector<unsigned char> m_data;
    unzFile m_uf = nullptr;
    std::unordered_map<std::string, unz64_file_pos> m_index;
    std::mutex m_mutex;
    // What the file on disk was when it was read.
    long long m_size = -1, m_mtimeNs = -1;
    unsigned long long m_inode = 0;

    friend struct ZipArchiveCache;
};

}  // namespace engine
