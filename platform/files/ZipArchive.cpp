/*
 * Opens zip archives through minizip, indexes their member names and shares the opened archives
 * between callers. open() looks first among the archives held by the calling thread, then compares
 * the file's stat values with a process-wide list of recently used ones, and loads the file when
 * neither fits. An archive small enough to keep is read whole into memory and served to minizip by
 * Stream; a larger one is read from disk. withMember() finds a member in the index and runs the
 * caller's function on the shared handle under the archive's lock.
 */
#include "files/ZipArchive.h"

#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <list>

#include "files/FileUtils.h"

namespace engine {
namespace {

std::atomic<unsigned> g_loads{0};

}  // namespace

// minizip's view of the bytes in memory: a read position over them.
struct ZipArchive::Stream {
    // Borrowed from the archive that opened the stream, so those bytes must stay in place until
    // the handle is closed.
    const std::vector<unsigned char>* data = nullptr;
    ZPOS64_T pos = 0;

    static voidpf open(voidpf opaque, const void*, int mode) {
        if ((mode & ZLIB_FILEFUNC_MODE_READWRITEFILTER) != ZLIB_FILEFUNC_MODE_READ) return nullptr;
        Stream* s = new Stream();
        s->data = static_cast<const std::vector<unsigned char>*>(opaque);
        return s;
    }
    static uLong read(voidpf, voidpf stream, void* buf, uLong size) {
        Stream* s = static_cast<Stream*>(stream);
        // Reads stop at the end: with 100 bytes and pos 90, a request for 20 copies 10, and the
        // next one returns 0.
        const ZPOS64_T left = s->pos < s->data->size() ? s->data->size() - s->pos : 0;
        const uLong n = static_cast<uLong>(std::min<ZPOS64_T>(left, size));
        if (n) std::memcpy(buf, s->data->data() + s->pos, n);
        s->pos += n;
        return n;
    }
    static uLong write(voidpf, voidpf, const void*, uLong) { return 0; }
    static ZPOS64_T tell(voidpf, voidpf stream) { return static_cast<Stream*>(stream)->pos; }
    static long seek(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
        Stream* s = static_cast<Stream*>(stream);
        ZPOS64_T base = 0;
        switch (origin) {
            case ZLIB_FILEFUNC_SEEK_SET:
                base = 0;
                break;
            case ZLIB_FILEFUNC_SEEK_CUR:
                base = s->pos;
                break;
            case ZLIB_FILEFUNC_SEEK_END:
                base = s->data->size();
                break;
            default:
                return -1;
        }
        // Offsets past the end are refused, as a file would refuse to read there.
        if (offset > s->data->size() || base > s->data->size() - offset) return -1;
        // The check above subtracts so that a huge offset cannot wrap the sum. With 100 bytes and
        // pos 90, moving on by 20 fails (90 > 80) and leaves pos alone; landing exactly on the end
        // is allowed.
        s->pos = base + offset;
        return 0;
    }
    static int close(voidpf, voidpf stream) {
        delete static_cast<Stream*>(stream);
        return 0;
    }
    static int error(voidpf, voidpf) { return 0; }
};

// The kept archives, most recently used first.
struct ZipArchiveCache {
    std::mutex mutex;
    std::list<std::pair<std::string, std::shared_ptr<ZipArchive>>> kept;
};

namespace {
ZipArchiveCache& cache() {
    static ZipArchiveCache* s_cache = new ZipArchiveCache();  // lives as long as the process
    return *s_cache;
}
}  // namespace

ZipArchive::~ZipArchive() {
    // Closed in the body, while m_data still exists, because an in-memory handle works over those
    // bytes. The handle is null after a failed load.
    if (m_uf) unzClose(m_uf);
}

unsigned ZipArchive::getLoads() { return g_loads.load(); }

bool ZipArchive::load(const std::string& path, bool inMemory) {
    // Counted before the attempt, so failed loads count too.
    ++g_loads;
    if (inMemory) {
        if (!FileUtils::getInstance()->getData(path, m_data)) return false;
        zlib_filefunc64_def funcs;
        std::memset(&funcs, 0, sizeof(funcs));
        funcs.zopen64_file = &Stream::open;
        funcs.zread_file = &Stream::read;
        funcs.zwrite_file = &Stream::write;
        funcs.ztell64_file = &Stream::tell;
        funcs.zseek64_file = &Stream::seek;
        funcs.zclose_file = &Stream::close;
        funcs.zerror_file = &Stream::error;
        funcs.opaque = &m_data;
        m_uf = unzOpen2_64(path.c_str(), &funcs);
    } else {
        m_uf = unzOpen64(path.c_str());
    }
    if (!m_uf) return false;
    // One walk of the directory; a name that does not fit or holds a NUL is left out, and of
    // two members by one name the first is found, as a walk would find it.
    char name[4096];
    unz_file_info64 info;
    int rc = unzGoToFirstFile(m_uf);
    for (; rc == UNZ_OK; rc = unzGoToNextFile(m_uf)) {
        if (unzGetCurrentFileInfo64(m_uf, &info, name, sizeof(name), nullptr, 0, nullptr, 0) != UNZ_OK) continue;
        if (info.size_filename >= sizeof(name)) continue;
        // Built from the stored length, not up to the first NUL, so the check below can see a NUL
        // inside the name.
        std::string entry(name, info.size_filename);
        if (entry.find('\0') != std::string::npos) continue;
        unz64_file_pos pos;
        if (unzGetFilePos64(m_uf, &pos) == UNZ_OK) m_index.emplace(std::move(entry), pos);
    }
    return true;
}

namespace {
// Archives pinned by the Holds of one thread; being thread-local, they need no lock.
struct HeldArchives {
    int depth = 0;
    std::vector<std::pair<std::string, std::shared_ptr<ZipArchive>>> archives;
};
thread_local HeldArchives t_held;
}  // namespace

ZipArchive::Hold::Hold() { ++t_held.depth; }

ZipArchive::Hold::~Hold() {
    // Nested Holds share one set: going from depth 2 to 1 keeps the archives, from 1 to 0 releases
    // them. A Hold must end on the thread that began it.
    if (--t_held.depth == 0) t_held.archives.clear();
}

std::shared_ptr<ZipArchive> ZipArchive::held(const std::string& path) {
    if (t_held.depth == 0) return nullptr;
    for (const auto& entry : t_held.archives)
        if (entry.first == path) return entry.second;
    return nullptr;
}

std::shared_ptr<ZipArchive> ZipArchive::open(const std::string& path) {
    // A held archive is returned without a new stat, so a change on disk goes unnoticed until the
    // outermost Hold ends or the path is forgotten.
    if (std::shared_ptr<ZipArchive> archive = held(path)) return archive;
    std::shared_ptr<ZipArchive> archive = openChecked(path);
    if (archive && t_held.depth > 0) t_held.archives.emplace_back(path, archive);
    return archive;
}

std::shared_ptr<ZipArchive> ZipArchive::openChecked(const std::string& path) {
    struct stat st;
    if (path.empty() || stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return nullptr;
    const long long mtimeNs = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
    const long long size = static_cast<long long>(st.st_size);
    const unsigned long long inode = static_cast<unsigned long long>(st.st_ino);
    ZipArchiveCache& c = cache();
    {
        // Guards the list alone and is released before load(), so a slow read does not block the
        // other users of the cache.
        std::lock_guard<std::mutex> lock(c.mutex);
        for (auto it = c.kept.begin(); it != c.kept.end(); ++it) {
            if (it->first != path) continue;
            const std::shared_ptr<ZipArchive>& a = it->second;
            // All three must match: a file renamed over this path may agree in size and time but
            // differ in inode.
            if (a->m_size == size && a->m_mtimeNs == mtimeNs && a->m_inode == inode) {
                c.kept.splice(c.kept.begin(), c.kept, it);
                return c.kept.front().second;
            }
            // Changed on disk: read again below.
            c.kept.erase(it);
            break;
        }
    }
    // Decides both where the bytes live and whether the archive is cached; a size of exactly
    // kMaxKeptSize still counts as small.
    const bool keep = static_cast<unsigned long long>(size) <= kMaxKeptSize;
    std::shared_ptr<ZipArchive> archive(new ZipArchive());
    if (!archive->load(path, keep)) return nullptr;
    // These values were taken before the load, so a file changed meanwhile will not match at the
    // next check and is read again.
    archive->m_size = size;
    archive->m_mtimeNs = mtimeNs;
    archive->m_inode = inode;
    if (keep) {
        std::lock_guard<std::mutex> lock(c.mutex);
        // New entries go to the front and the excess leaves from the back, the least recently
        // used. Callers still holding a dropped archive keep it alive through their shared_ptr.
        c.kept.emplace_front(path, archive);
        while (c.kept.size() > kMaxKept) c.kept.pop_back();
    }
    return archive;
}

void ZipArchive::forgetAll() {
    // Reaches the calling thread's held archives; those held by other threads stay until their own
    // Holds end.
    t_held.archives.clear();
    ZipArchiveCache& c = cache();
    std::lock_guard<std::mutex> lock(c.mutex);
    c.kept.clear();
}

void ZipArchive::forget(const std::string& path) {
    t_held.archives.erase(std::remove_if(t_held.archives.begin(), t_held.archives.end(),
                                         [&path](const std::pair<std::string, std::shared_ptr<ZipArchive>>& e) {
                                             return e.first == path;
                                         }),
                          t_held.archives.end());
    ZipArchiveCache& c = cache();
    std::lock_guard<std::mutex> lock(c.mutex);
    // Removes every match, since two threads that missed together may each have added an entry for
    // the path.
    c.kept.remove_if([&path](const std::pair<std::string, std::shared_ptr<ZipArchive>>& e) { return e.first == path; });
}

ZipArchive::Read ZipArchive::withMember(const std::string& member,
                                        const std::function<bool(unzFile, const unz_file_info64&)>& read) {
    auto it = m_index.find(member);
    if (it == m_index.end()) return Read::NoMember;
    // The handle has a single current member, so the lock lasts through the callback. The callback
    // must therefore not call withMember() on the same archive.
    std::lock_guard<std::mutex> lock(m_mutex);
    unz64_file_pos pos = it->second;
    unz_file_info64 info;
    if (unzGoToFilePos64(m_uf, &pos) != UNZ_OK ||
        unzGetCurrentFileInfo64(m_uf, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
        return Read::Failed;
    // The callback gets the handle placed on the member but not yet opened for reading; its false
    // is reported as Failed, distinct from NoMember.
    return read(m_uf, info) ? Read::Done : Read::Failed;
}

}  // namespace engine
