/*
 * Finds, reads, writes and unpacks the game's files. Relative names to read are looked up in the
 * search paths and then in the packaged roots, while relative names to write land under the
 * writable path. Writes and unpacked entries go through AtomicFile, which fills a temporary file
 * and renames it over the target, so a reader of the target does not meet a half-written file. Zip
 * members are read through ZipArchive and minizip, with encrypted ones deciphered here. A mutex
 * guards the path settings, which are copied out under it so that file lookups run without the
 * lock.
 */
#include "files/FileUtils.h"

#include <fcntl.h>
#include <minizip/unzip.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>

#include "base/Log.h"
#include "config/DeploySettings.h"
#include "files/Md5.h"
#include "files/ZipArchive.h"
#include "files/ZipCrypto.h"
#include "scene/ResourcePath.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

std::mutex g_instanceMutex;
FileUtils* g_instance = nullptr;
// Together with the process id this keeps temporary names apart, also between threads writing the
// same target.
std::atomic<unsigned> g_tempCounter{0};

// An empty string stays empty; turning it into "/" would make it name the root folder.
std::string withSlash(std::string dir) {
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return dir;
}

bool isAbsolute(const std::string& path) { return !path.empty() && path[0] == '/'; }

bool isRegularFile(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Only absolute values of the variables count; a relative one is passed over as if unset. With
// HOME as "/home/u" the result lies below "/home/u/.local/share/". Nothing is created here.
std::string defaultWritablePath() {
    const char* xdg = getenv("XDG_DATA_HOME");
    if (xdg && isAbsolute(xdg)) return withSlash(xdg) + "corvelline/";
    const char* home = getenv("HOME");
    if (home && isAbsolute(home)) return withSlash(home) + ".local/share/corvelline/";
    return "/tmp/corvelline/";
}

// Returns true with an empty buffer for an empty file, so the result, not the size, tells success.
// When the file cannot be opened, out keeps its old content; getData() clears it beforehand.
bool readWhole(const std::string& path, std::vector<unsigned char>& out) {
    FILE* fp = fopen(path.c_str(), "rb");
    if (!fp) return false;
    out.clear();
    unsigned char chunk[64 * 1024];
    size_t n;
    while ((n = fread(chunk, 1, sizeof(chunk), fp)) > 0) out.insert(out.end(), chunk, chunk + n);
    // fread returns 0 both at the end and on an error; ferror tells them apart, so a partly read
    // file is not passed on as whole.
    bool ok = !ferror(fp);
    fclose(fp);
    if (!ok) out.clear();
    return ok;
}

bool makeDirs(const std::string& dir) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    // Judged by the outcome, because create_directories also returns false when the folder was
    // there already.
    return fs::is_directory(dir, ec);
}

// A rename is recorded in the folder, so the folder needs its own flush to survive a power cut.
// Best effort: a failure is not reported, as the file is already in place.
void syncFolder(const std::string& dir) {
    int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

// tempName() and tempWriter() must agree on this form: "a.json" written by process 812 as its
// fourth file becomes "a.json.tmp-812-3".
const char kTempMark[] = ".tmp-";

std::string tempName(const std::string& path) {
    return path + kTempMark + std::to_string(getpid()) + "-" + std::to_string(g_tempCounter++);
}

// The writer's process id of a temporary file's name, or 0 when the name is none.
pid_t tempWriter(const std::string& name) {
    // The last mark counts, since the target's own name may contain one. "a.json.tmp-812-3" gives
    // 812, while "a.json.tmp-812" and "a.json.tmp-812-3x" give 0 and are left alone by the
    // clean-up.
    const size_t at = name.rfind(kTempMark);
    if (at == std::string::npos) return 0;
    const char* p = name.c_str() + at + sizeof(kTempMark) - 1;
    char* end = nullptr;
    errno = 0;
    const long pid = std::strtol(p, &end, 10);
    if (errno != 0 || end == p || *end != '-' || pid <= 0 || pid > 0x7fffffffL) return 0;
    const char* counter = end + 1;
    if (!*counter) return 0;
    for (const char* c = counter; *c; ++c)
        if (*c < '0' || *c > '9') return 0;
    return static_cast<pid_t>(pid);
}

// Signal 0 delivers nothing and only tests whether the process exists; EPERM means it does but
// belongs to another user. A number since reused by another process counts as running, so the file
// is kept.
bool isRunning(pid_t pid) { return kill(pid, 0) == 0 || errno == EPERM; }

// A file written under a temporary name and renamed over its target on commit. Dropped
// (temporary file removed) when destroyed uncommitted.
class AtomicFile {
public:
    ~AtomicFile() {
        if (m_fd >= 0) close(m_fd);
        if (!m_temp.empty() && !m_committed) unlink(m_temp.c_str());
    }

    // The temporary file lies in the target's own folder, because rename cannot cross file
    // systems. Missing parent folders are made first.
    bool open(const std::string& path, mode_t mode = 0644) {
        m_path = path;
        fs::path parent = fs::path(path).parent_path();
        m_folder = parent.empty() ? "." : parent.string();
        if (!makeDirs(m_folder)) return false;
        m_temp = tempName(path);
        // O_EXCL refuses a name that already exists instead of writing into another writer's file.
        // The next line then drops the name, so the destructor does not remove a file this object
        // did not create.
        m_fd = ::open(m_temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (m_fd < 0) m_temp.clear();
        return m_fd >= 0;
    }

    bool write(const void* data, size_t size) {
        const char* p = static_cast<const char*>(data);
        while (size > 0) {
            ssize_t n = ::write(m_fd, p, size);
            // A signal can interrupt a write before any byte is taken, so it is tried again. A
            // short write advances p, and the loop goes on with the rest.
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return false;
            p += n;
            size -= size_t(n);
        }
        return true;
    }

    // Ends the writing and keeps the temporary file for a later commit.
    // durable: flushed to the disk first, so that a power cut cannot leave an empty file behind.
    bool seal(bool durable = true) {
        if (m_fd < 0) return !m_temp.empty();
        bool ok = !durable || fsync(m_fd) == 0;
        // close() stands first so that the descriptor is released even when fsync failed.
        ok = close(m_fd) == 0 && ok;
        m_fd = -1;
        m_durable = durable;
        return ok;
    }

    bool commit(bool durable = true) {
        // The argument counts only while the file is still open. A file sealed earlier keeps the
        // choice made in seal(), which m_durable carries to the folder flush below.
        if (m_fd >= 0 && !seal(durable)) return false;
        if (m_temp.empty() || rename(m_temp.c_str(), m_path.c_str()) != 0) return false;
        m_committed = true;
        // The path now names different content, so ZipArchive is told after the rename, not
        // before, when the old file was still there.
        ZipArchive::forget(m_path);
        if (m_durable) syncFolder(m_folder);
        return true;
    }

private:
    std::string m_path, m_temp, m_folder;
    int m_fd = -1;
    bool m_durable = true;
    bool m_committed = false;
};

// Name of the current zip entry; false when it does not fit or holds a NUL.
bool currentEntry(unzFile uf, std::string& name, unz_file_info64& info) {
    char buffer[4096];
    if (unzGetCurrentFileInfo64(uf, &info, buffer, sizeof(buffer), nullptr, 0, nullptr, 0) != UNZ_OK)
        return false;
    // A name must leave room for the ending NUL, so 4095 bytes is the longest accepted. A longer
    // one would arrive cut short and could name another file.
    if (info.size_filename >= sizeof(buffer)) return false;
    name.assign(buffer, info.size_filename);
    return name.find('\0') == std::string::npos;
}

// The current member, not encrypted, through minizip (which checks the CRC at the close).
bool readPlainMember(unzFile uf, const unz_file_info64& info, std::vector<unsigned char>& out) {
    // out must be empty on entry, as its size is compared with the declared one. Reading stops at
    // most one chunk past that size, so a member that inflates to more than it declares cannot
    // fill the memory.
    if (unzOpenCurrentFile(uf) != UNZ_OK) return false;
    unsigned char chunk[16 * 1024];
    int n = 0;
    while ((n = unzReadCurrentFile(uf, chunk, sizeof(chunk))) > 0 && out.size() <= info.uncompressed_size)
        out.insert(out.end(), chunk, chunk + n);
    int closed = unzCloseCurrentFile(uf);
    return n >= 0 && closed == UNZ_OK && out.size() == info.uncompressed_size;
}

bool inflateRaw(const uint8_t* data, size_t size, size_t expected, std::vector<unsigned char>& out) {
    z_stream z;
    memset(&z, 0, sizeof(z));
    // Negative window bits select raw deflate data, without the zlib header and checksum, which is
    // how zip stores it.
    if (inflateInit2(&z, -MAX_WBITS) != Z_OK) return false;
    out.resize(expected + 1);  // one byte more shows a member longer than it claims
    z.next_in = const_cast<Bytef*>(data);
    z.avail_in = uInt(size);
    z.next_out = out.data();
    z.avail_out = uInt(out.size());
    // One call has the whole input and room for the whole output, so anything but Z_STREAM_END
    // means broken, cut short or too long. A member exactly one byte too long still ends well
    // here; the caller's size comparison refuses it.
    int rc = inflate(&z, Z_FINISH);
    out.resize(z.total_out);
    inflateEnd(&z);
    return rc == Z_STREAM_END;
}

// The current member, encrypted: its raw bytes through minizip, deciphered and inflated here.
bool readEncryptedMember(unzFile uf, const unz_file_info64& info, const std::string& password,
                         std::vector<unsigned char>& out) {
    if (info.compression_method != 0 && info.compression_method != Z_DEFLATED) return false;
    // Checked before the reserve below, so a false size in the archive cannot ask for unbounded
    // memory, and the header byte read later is sure to exist.
    if (info.compressed_size < ZipCrypto::kHeaderSize || info.compressed_size > 2 * FileUtils::kMaxMemberSize)
        return false;
    int method = 0, level = 0;
    // The last argument asks for raw mode: minizip passes on the stored bytes without inflating
    // them, so the encryption header is still in front.
    if (unzOpenCurrentFile2(uf, &method, &level, 1) != UNZ_OK) return false;
    std::vector<uint8_t> raw;
    raw.reserve(size_t(info.compressed_size));
    uint8_t chunk[16 * 1024];
    int n = 0;
    while ((n = unzReadCurrentFile(uf, chunk, sizeof(chunk))) > 0 && raw.size() <= info.compressed_size)
        raw.insert(raw.end(), chunk, chunk + n);
    int closed = unzCloseCurrentFile(uf);
    if (n < 0 || closed != UNZ_OK || raw.size() != info.compressed_size) return false;

    ZipCrypto(password).decrypt(raw.data(), raw.size());
    // The header's last byte repeats the CRC's top byte (the time's, when sizes follow the data).
    uint8_t check = (info.flag & 8) ? uint8_t(info.dosDate >> 8) : uint8_t(info.crc >> 24);
    // One byte lets about 1 wrong password in 256 through, so the size and CRC are still compared
    // at the end.
    if (raw[ZipCrypto::kHeaderSize - 1] != check) return false;
    const uint8_t* payload = raw.data() + ZipCrypto::kHeaderSize;
    size_t payloadSize = raw.size() - ZipCrypto::kHeaderSize;
    if (info.compression_method == 0)
        out.assign(payload, payload + payloadSize);
    else if (!inflateRaw(payload, payloadSize, size_t(info.uncompressed_size), out))
        return false;
    return out.size() == info.uncompressed_size &&
           crc32(0L, out.data(), uInt(out.size())) == info.crc;
}

// Looks at the text of the name only; links on the disk are staysUnder()'s part. ".." is refused
// anywhere, so a plain name such as "a..b.png" is turned down as well.
bool isSafeEntryName(const std::string& name) {
    return !name.empty() && name[0] != '/' && name.find("..") == std::string::npos &&
           name.find('\\') == std::string::npos && name.find('\0') == std::string::npos;
}

// True when the folder, with every link resolved, is the base folder or lies under it.
bool staysUnder(const std::string& canonicalBase, const std::string& folder) {
    std::error_code ec;
    fs::path real = fs::weakly_canonical(folder, ec);
    if (ec) return false;
    std::string r = withSlash(real.string());
    return r.compare(0, canonicalBase.size(), canonicalBase) == 0;
}

// Streams the current (unencrypted) entry into a sealed temporary file, which the caller commits.
// It must inflate to exactly the size the archive's directory declares: reading stops one block
// past it. Not flushed one by one: an unpack cut short is not confirmed (its digest is not
// stored), so it is done again at the next start.
bool unpackEntry(unzFile uf, uint64_t declaredSize, AtomicFile& file, const std::string& target) {
    if (unzOpenCurrentFile(uf) != UNZ_OK) return false;
    bool ok = file.open(target);
    char chunk[1024];
    int n = 0;
    uint64_t written = 0;
    while (ok && (n = unzReadCurrentFile(uf, chunk, sizeof(chunk))) > 0) {
        // Counted before the write, so the block that goes past the declared size never reaches
        // the disk.
        written += uint64_t(n);
        ok = written <= declaredSize && file.write(chunk, size_t(n));
    }
    if (n < 0 || written != declaredSize) ok = false;
    // Closing checks the CRC of a fully read entry.
    if (unzCloseCurrentFile(uf) != UNZ_OK) ok = false;
    return ok && file.seal(false);
}

// What an archive of `archiveBytes` may unpack to: the deployment's bound and its ratio to the
// archive's size (the defaults before the settings are loaded), whichever is smaller.
uint64_t unpackLimit(uint64_t archiveBytes) {
    const DeploySettings* settings = DeploySettings::getInstance();
    const uint64_t most = settings->isLoaded() ? settings->getUnpackMaxBytes() : FileUtils::kDefaultMaxUnpackSize;
    const uint64_t ratio = settings->isLoaded() ? settings->getUnpackRatio() : FileUtils::kDefaultUnpackRatio;
    // Dividing avoids an overflow in archiveBytes * ratio. With 512 MiB and a ratio of 100, a 1
    // MiB archive may unpack to 100 MiB, and one of 10 MiB to 512 MiB, not 1000. The ratio must
    // not be 0.
    if (archiveBytes > most / ratio) return most;
    return std::min(most, archiveBytes * ratio);
}

}  // namespace

FileUtils* FileUtils::getInstance() {
    std::lock_guard<std::mutex> lock(g_instanceMutex);
    if (!g_instance) g_instance = new FileUtils();
    return g_instance;
}

void FileUtils::destroyInstance() {
    std::lock_guard<std::mutex> lock(g_instanceMutex);
    delete g_instance;
    g_instance = nullptr;
}

// Runs inside getInstance() with g_instanceMutex held, so calling getInstance() here directly
// would lock it twice; the lambda puts that call off until a name is looked up.
FileUtils::FileUtils() : m_writablePath(defaultWritablePath()) {
#ifdef CORVELLINE_BUILD_RESOURCES_DIR
    m_packagedRoots.push_back(withSlash(CORVELLINE_BUILD_RESOURCES_DIR));
#endif
#ifdef CORVELLINE_RESOURCES_DIR
    m_packagedRoots.push_back(withSlash(CORVELLINE_RESOURCES_DIR));
#endif
    setResourceResolver([](const std::string& name) { return FileUtils::getInstance()->fullPathForFilename(name); });
}

// Takes the resolver out again, as it would otherwise call getInstance() and bring a new object to
// life after the deletion.
FileUtils::~FileUtils() { setResourceResolver(nullptr); }

bool FileUtils::setWritablePath(const std::string& path) {
    if (!isAbsolute(path)) {
        ENGINE_CHECK_LOG("CHECKF", isAbsolute(path));
        return false;
    }
    // The folder is made before the path is stored, so a refused path leaves the earlier one in
    // use.
    if (!makeDirs(path)) {
        ENGINE_CHECK_LOG("CHECKF", makeDirs(path));
        return false;
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    m_writablePath = withSlash(path);
    return true;
}

std::string FileUtils::getWritablePath() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_writablePath;
}

// Replaces the whole list and skips relative entries, so an empty or wholly relative list clears
// it. The order is kept, since earlier folders win in resolve().
void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    std::vector<std::string> kept;
    for (const std::string& p : paths) {
        if (!isAbsolute(p)) {
            ENGINE_CHECK_LOG("CHECKC", isAbsolute(p));
            continue;
        }
        kept.push_back(withSlash(p));
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    m_searchPaths.swap(kept);
}

// A folder put in front overrides files of the same name in all later ones. Duplicates are not
// filtered out.
void FileUtils::addSearchPath(const std::string& path, bool front) {
    if (!isAbsolute(path)) {
        ENGINE_CHECK_LOG("CHECK", isAbsolute(path));
        return;
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    if (front)
        m_searchPaths.insert(m_searchPaths.begin(), withSlash(path));
    else
        m_searchPaths.push_back(withSlash(path));
}

std::vector<std::string> FileUtils::getSearchPaths() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_searchPaths;
}

void FileUtils::setPackagedRoots(const std::vector<std::string>& roots) {
    std::vector<std::string> kept;
    for (const std::string& r : roots) {
        if (!isAbsolute(r)) {
            ENGINE_CHECK_LOG("CHECKC", isAbsolute(r));
            continue;
        }
        kept.push_back(withSlash(r));
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    m_packagedRoots.swap(kept);
}

std::vector<std::string> FileUtils::getPackagedRoots() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_packagedRoots;
}

// Gives the first match, or "" when there is none. With search path "/d/up/" and packaged root
// "/app/res/", "a.png" is tried as "/d/up/a.png" before "/app/res/a.png", so a file in a search
// path hides the packaged one. Folders do not count as matches.
std::string FileUtils::resolve(const std::string& filename) const {
    if (filename.empty()) return "";
    if (isAbsolute(filename)) return isRegularFile(filename) ? filename : "";
    std::vector<std::string> folders;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        folders = m_searchPaths;
        folders.insert(folders.end(), m_packagedRoots.begin(), m_packagedRoots.end());
    }
    for (const std::string& folder : folders) {
        std::string candidate = folder + filename;
        if (isRegularFile(candidate)) return candidate;
    }
    return "";
}

// Joins text only: ".." in the path is not resolved and nothing is checked on the disk.
std::string FileUtils::underWritable(const std::string& path) const {
    if (isAbsolute(path)) return path;
    return getWritablePath() + path;
}

std::string FileUtils::fullPathForFilename(const std::string& filename) const { return resolve(filename); }

// Passes over the search paths, so it finds the packaged file even when another copy hides it from
// resolve(). Absolute names are refused, as they are not looked up in any root.
std::string FileUtils::fullPathForPackagedFile(const std::string& filename) const {
    if (filename.empty() || isAbsolute(filename)) return "";
    std::vector<std::string> roots;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        roots = m_packagedRoots;
    }
    for (const std::string& root : roots) {
        std::string candidate = root + filename;
        if (isRegularFile(candidate)) return candidate;
    }
    return "";
}

bool FileUtils::isFileExist(const std::string& filename) const { return !resolve(filename).empty(); }

bool FileUtils::getData(const std::string& filename, std::vector<unsigned char>& out) const {
    out.clear();
    std::string path = resolve(filename);
    if (path.empty()) return false;
    if (!readWhole(path, out)) {
        ENGINE_CHECK_LOG("CHECKF", readWhole(path, out));
        return false;
    }
    return true;
}

// A missing, unreadable or empty file all give ""; use getData() where the difference matters.
std::string FileUtils::getStringFromFile(const std::string& filename) const {
    std::vector<unsigned char> data;
    if (!getData(filename, data)) return "";
    return std::string(data.begin(), data.end());
}

// Null data is accepted with size 0 and gives an empty file. The target is replaced only by the
// commit, so a failure before the rename leaves the earlier content.
bool FileUtils::writeDataToFile(const void* data, size_t size, const std::string& path, bool ownerOnly) {
    if (path.empty() || path.back() == '/' || (size > 0 && !data)) {
        ENGINE_CHECK_LOG("CHECKF", !path.empty() && path.back() != '/' && (size == 0 || data));
        return false;
    }
    std::string target = underWritable(path);
    AtomicFile file;
    // Set when the temporary file is created, so owner-only data is at no moment readable by
    // others. The rename brings this mode along, whatever mode the replaced file had.
    const mode_t mode = ownerOnly ? 0600 : 0644;
    if (!file.open(target, mode) || !file.write(data, size) || !file.commit()) {
        ENGINE_CHECK_LOG("CHECKF", file.open(target, mode) && file.write(data, size) && file.commit());
        log("%s(%u): \"write failed [%s]: %s\"", __FILE__, (unsigned)__LINE__, target.c_str(), strerror(errno));
        return false;
    }
    return true;
}

bool FileUtils::getFileDataFromZip(const std::string& zipPath, const std::string& member,
                                   const std::string& password, std::vector<unsigned char>& out) const {
    out.clear();
    if (member.empty()) {
        ENGINE_CHECK_LOG("CHECKF", !member.empty());
        return false;
    }
    // An archive held for a batch of reads is not looked up on the disk again.
    std::shared_ptr<ZipArchive> archive = isAbsolute(zipPath) ? ZipArchive::held(zipPath) : nullptr;
    const std::string path = archive ? zipPath : resolve(zipPath);
    if (!archive) archive = ZipArchive::open(path);
    if (!archive) {
        ENGINE_CHECK_LOG("CHECKF", ZipArchive::open(path));
        log("%s(%u): \"no zip archive [%s]\"", __FILE__, (unsigned)__LINE__, zipPath.c_str());
        return false;
    }
    bool refused = false;  // logged already
    // The callback runs with the member selected. Its refusals log their own reason and set
    // refused, so the general message about a wrong password is not added to them.
    const ZipArchive::Read read = archive->withMember(member, [&](unzFile uf, const unz_file_info64& info) {
        const bool encrypted = (info.flag & 1) != 0;
        if (encrypted && password.empty()) {
            ENGINE_CHECK_LOG("CHECKF", !password.empty());
            refused = true;
            return false;
        }
        // Tested before either reader runs, because both size their output by this declared value.
        if (info.uncompressed_size > kMaxMemberSize) {
            ENGINE_CHECK_LOG("CHECKF", info.uncompressed_size <= kMaxMemberSize);
            refused = true;
            return false;
        }
        return encrypted ? readEncryptedMember(uf, info, password, out) : readPlainMember(uf, info, out);
    });
    if (read == ZipArchive::Read::NoMember) {
        ENGINE_CHECK_LOG("CHECKF", archive->hasMember(member));
        log("%s(%u): \"no member [%s] in [%s]\"", __FILE__, (unsigned)__LINE__, member.c_str(), path.c_str());
    } else if (read == ZipArchive::Read::Failed && !refused) {
        // A wrong password shows in the header's check byte, or as a broken stream or CRC.
        ENGINE_CHECK_LOG("CHECKF", readEncryptedMember(uf, info, password, out) || readPlainMember(uf, info, out));
        log("%s(%u): \"member [%s] of [%s] does not check out (wrong password?)\"", __FILE__, (unsigned)__LINE__,
            member.c_str(), path.c_str());
    }
    if (read != ZipArchive::Read::Done) {
        // A failed check can leave deciphered or partial bytes in out; clearing them keeps callers
        // from using them, and shrinking asks for the memory back.
        out.clear();
        out.shrink_to_fit();
        return false;
    }
    return true;
}

bool FileUtils::makeParentFolders(const std::string& filePath) {
    const std::string folder = fs::path(underWritable(filePath)).parent_path().string();
    if (folder.empty() || makeDirs(folder)) return true;
    ENGINE_CHECK_LOG("CHECKF", makeDirs(folder));
    return false;
}

// Only the target is placed under the writable path; from is used as given. Both must be on one
// file system, since a rename does not copy.
bool FileUtils::moveFileOver(const std::string& from, const std::string& to) {
    const std::string target = underWritable(to);
    std::error_code ec;
    if (!makeParentFolders(target)) return false;
    fs::rename(from, target, ec);
    if (!ec) return true;
    ENGINE_CHECK_LOG("CHECKF", fs::rename(from, target));
    log("%s(%u): \"cannot move [%s] over [%s]: %s\"", __FILE__, (unsigned)__LINE__, from.c_str(), target.c_str(),
        ec.message().c_str());
    return false;
}

bool FileUtils::isExistFileFromZip(const std::string& zipPath, const std::string& member) const {
    if (member.empty()) return false;
    std::shared_ptr<ZipArchive> archive = ZipArchive::open(resolve(zipPath));
    return archive && archive->hasMember(member);
}

// Works in two passes: the first checks names and sizes without writing, the second unpacks into
// temporary files, and the renames follow. Encrypted entries are refused, as no password is taken.
bool FileUtils::decompress(const std::string& zipName) {
    if (zipName.empty()) {
        ENGINE_CHECK_LOG("CHECKF", !zipName.empty());
        return false;
    }
    std::string archive = underWritable(zipName);
    std::string root = getWritablePath();
    std::error_code ec;
    std::string canonicalRoot = withSlash(fs::weakly_canonical(root, ec).string());
    unzFile uf = (ec || !makeDirs(root)) ? nullptr : unzOpen64(archive.c_str());
    if (!uf) {
        ENGINE_CHECK_LOG("CHECKF", unzOpen64(archive.c_str()));
        log("%s(%u): \"no zip archive [%s]\"", __FILE__, (unsigned)__LINE__, archive.c_str());
        return false;
    }

    // Every name, and what the entries declare they inflate to, is checked before anything is
    // written.
    const uint64_t limit = unpackLimit(uint64_t(fs::file_size(archive, ec)));
    uint64_t declaredTotal = 0;
    std::vector<std::string> names;
    std::vector<uint64_t> sizes;
    std::string name;
    unz_file_info64 info;
    int rc = unzGoToFirstFile(uf);
    for (; rc == UNZ_OK; rc = unzGoToNextFile(uf)) {
        if (!currentEntry(uf, name, info) || !isSafeEntryName(name)) {
            ENGINE_CHECK_LOG("CHECKF", isSafeEntryName(name));
            log("%s(%u): \"refused entry [%s] in [%s]\"", __FILE__, (unsigned)__LINE__, name.c_str(),
                archive.c_str());
            unzClose(uf);
            return false;
        }
        // Each size is cut to limit + 1 so that the sum cannot wrap round. With a limit of 100, an
        // entry declaring 2^64 - 1 counts as 101 and is refused at once.
        declaredTotal += std::min<uint64_t>(info.uncompressed_size, limit + 1);
        if (declaredTotal > limit) {
            ENGINE_CHECK_LOG("CHECKF", declaredTotal <= limit);
            log("%s(%u): \"refused [%s]: it unpacks to more than %llu bytes\"", __FILE__, (unsigned)__LINE__,
                archive.c_str(), (unsigned long long)limit);
            unzClose(uf);
            return false;
        }
        names.push_back(name);
        sizes.push_back(info.uncompressed_size);
    }
    // The loop also ends on a damaged directory; only the end-of-list code proves that every entry
    // was checked.
    if (rc != UNZ_END_OF_LIST_OF_FILE) {
        ENGINE_CHECK_LOG("CHECKF", rc == UNZ_END_OF_LIST_OF_FILE);
        unzClose(uf);
        return false;
    }

    // Each entry goes to a temporary file beside its target; the targets are replaced only once
    // every entry has inflated to what it declares, so a refused archive leaves the files as
    // they were.
    std::vector<std::unique_ptr<AtomicFile>> staged;
    bool ok = true;
    rc = unzGoToFirstFile(uf);
    // Walks the archive in the same order as the first pass, so names[i] and sizes[i] belong to
    // the current entry. The sizes already checked against the limit are the ones enforced here.
    for (size_t i = 0; ok && i < names.size() && rc == UNZ_OK; ++i, rc = unzGoToNextFile(uf)) {
        const std::string target = root + names[i];
        const bool isFolder = names[i].back() == '/';
        const std::string folder = isFolder ? target : fs::path(target).parent_path().string();
        // Checked before the folder is made: a link inside the writable path must not lead
        // the new folders elsewhere.
        if (!staysUnder(canonicalRoot, folder) || !makeDirs(folder)) {
            ENGINE_CHECK_LOG("CHECKF", staysUnder(canonicalRoot, folder) && makeDirs(folder));
            log("%s(%u): \"refused entry [%s] in [%s]\"", __FILE__, (unsigned)__LINE__, names[i].c_str(),
                archive.c_str());
            ok = false;
            continue;
        }
        if (isFolder) continue;
        staged.emplace_back(new AtomicFile());
        if (!currentEntry(uf, name, info) || (info.flag & 1) != 0 || !unpackEntry(uf, sizes[i], *staged.back(), target)) {
            ENGINE_CHECK_LOG("CHECKF", unpackEntry(uf, sizes[i], *staged.back(), target));
            log("%s(%u): \"cannot unpack [%s] of [%s]\"", __FILE__, (unsigned)__LINE__, names[i].c_str(),
                archive.c_str());
            ok = false;
        }
    }
    unzClose(uf);
    // The files are already sealed, so this only renames them. After a failure the destructors in
    // staged remove the temporary files that were not renamed.
    for (size_t i = 0; ok && i < staged.size(); ++i) {
        if (!staged[i]->commit(false)) {
            ENGINE_CHECK_LOG("CHECKF", staged[i]->commit(false));
            ok = false;
        }
    }
    return ok;
}

// Goes by the process id in each name: files of this process or of one still running may be in use
// and stay. Other files under the writable path are not touched.
size_t FileUtils::removeStaleTempFiles() {
    const std::string root = getWritablePath();
    std::error_code ec;
    std::vector<fs::path> stale;
    for (fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, ec), end;
         !ec && it != end; it.increment(ec)) {
        // is_regular_file follows links, so links need their own test.
        if (!it->is_regular_file(ec) || it->is_symlink(ec)) continue;
        const pid_t writer = tempWriter(it->path().filename().string());
        // Collected first and removed after the walk, so the folders do not change under the
        // iterator.
        if (writer != 0 && writer != getpid() && !isRunning(writer)) stale.push_back(it->path());
    }
    size_t removed = 0;
    for (const fs::path& path : stale)
        if (fs::remove(path, ec)) ++removed;
    if (removed > 0) log("%s(%u): \"removed %zu temporary files of an earlier run\"", __FILE__, (unsigned)__LINE__, removed);
    return removed;
}

// Hashes in blocks of 64 KiB, so the file's size does not matter for memory. A missing file or a
// read error gives "", which no real digest equals.
std::string FileUtils::getFileMD5(const std::string& filename) const {
    std::string path = resolve(filename);
    FILE* fp = path.empty() ? nullptr : fopen(path.c_str(), "rb");
    if (!fp) return "";
    Md5 md5;
    unsigned char chunk[64 * 1024];
    size_t n;
    while ((n = fread(chunk, 1, sizeof(chunk), fp)) > 0) md5.update(chunk, n);
    bool ok = !ferror(fp);
    fclose(fp);
    return ok ? md5.finishHex() : "";
}

}  // namespace engine
