/*
 * Runs a small HTTP server on the loopback address: one thread accepts connections and gives each
 * its own thread, which reads a request head, lets answer() choose the reply and sends it, bent by
 * the path's fault if it has one. Files, faults, services and the request log sit in containers
 * guarded by m_mutex, so they can change while the server runs. Socket work and delays happen
 * outside that lock. The waiting loops look at m_bStop in short steps, which is what lets stop()
 * join the acceptor and, through it, the connection threads.
 */
#include "resserver/ResServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "files/Md5.h"

namespace resserver {

namespace {

constexpr size_t kMaxRequestHead = 16 * 1024;
// The longest a polling loop waits before it looks at m_bStop again. It is also the unit of the
// idle count in serve(): 5000 / 20 = 250 empty polls in a row drop a silent peer.
constexpr int kPollMs = 20;
// A peer that sends nothing for this long is dropped.
constexpr int kIdleLimitMs = 5000;
// More connections at once than this are closed unanswered.
constexpr size_t kMaxConnections = 64;

const char kManifest[] = "md5.txt";
const char kVerify[] = "Verify";
const char kLongNotice[] = "notify_long.txt";
const char kLongNoticeDigest[] = "notify_long_md5.txt";

// The folder part of a path ("res" for "res/md5.txt", "" for "md5.txt").
std::string folderOf(const std::string& strPath) {
    size_t nSlash = strPath.rfind('/');
    return nSlash == std::string::npos ? std::string() : strPath.substr(0, nSlash);
}

std::string baseNameOf(const std::string& strPath) {
    size_t nSlash = strPath.rfind('/');
    return nSlash == std::string::npos ? strPath : strPath.substr(nSlash + 1);
}

std::string joinPath(const std::string& strDir, const std::string& strName) {
    return strDir.empty() ? strName : strDir + "/" + strName;
}

// A path below the prefix that names a file of the folder and nothing outside it.
bool isSafePath(const std::string& strPath) {
    if (strPath.empty() || strPath[0] == '/' || strPath.back() == '/') return false;
    // ".." is refused anywhere in the text, not just as a whole path part, so a name such as
    // "a..b.txt" is refused too.
    if (strPath.find("..") != std::string::npos || strPath.find("//") != std::string::npos) return false;
    for (unsigned char c : strPath)
        if (c < 0x20 || c == 0x7f || c == '\\') return false;
    return true;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "%41" and "+" decoded; a broken escape is kept as it stands.
std::string decodeQueryPart(const std::string& strPart) {
    std::string out;
    for (size_t i = 0; i < strPart.size(); ++i) {
        const char c = strPart[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%' && i + 2 < strPart.size() && hexValue(strPart[i + 1]) >= 0 && hexValue(strPart[i + 2]) >= 0) {
            // "%41" gives 4 * 16 + 1 = 65, the letter 'A'. The two digits are skipped here and the
            // '%' by the loop's own step.
            out += static_cast<char>(hexValue(strPart[i + 1]) * 16 + hexValue(strPart[i + 2]));
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

std::map<std::string, std::string> parseQuery(const std::string& strQuery) {
    std::map<std::string, std::string> mapQuery;
    size_t nStart = 0;
    // With <= an empty query still makes one pass, whose empty pair is skipped. The loop ends
    // because nStart moves past the last '&' or the end: for "a=1" it goes from 0 to 4.
    while (nStart <= strQuery.size()) {
        size_t nEnd = strQuery.find('&', nStart);
        if (nEnd == std::string::npos) nEnd = strQuery.size();
        const std::string strPair = strQuery.substr(nStart, nEnd - nStart);
        // A pair without '=' becomes a name with an empty value, since substr(0, npos) takes the
        // whole pair. Splitting comes before decoding, so an escaped '&' or '=' stays part of its
        // name or value.
        const size_t nEq = strPair.find('=');
        if (!strPair.empty())
            mapQuery[decodeQueryPart(strPair.substr(0, nEq))] =
                nEq == std::string::npos ? std::string() : decodeQueryPart(strPair.substr(nEq + 1));
        nStart = nEnd + 1;
    }
    return mapQuery;
}

bool sendAll(int fd, const char* pData, size_t nSize) {
    size_t nSent = 0;
    while (nSent < nSize) {
        // send may take just part of the data, hence the loop. MSG_NOSIGNAL makes a closed peer
        // show up as an error here instead of a SIGPIPE, which by default would end the process.
        ssize_t n = send(fd, pData + nSent, nSize - nSent, MSG_NOSIGNAL);
        if (n <= 0) return false;
        nSent += static_cast<size_t>(n);
    }
    return true;
}

const char* reasonOf(int nStatus) {
    switch (nStatus) {
        case 200: return "OK";
        case 400: return "Bad Request";
        case 404: return "Not Found";
        case 405: return "Method Not Allowed";
        default: return "Error";
    }
}

}  // namespace

Fault parseFault(const std::string& strName) {
    if (strName == "404") return Fault::kNotFound;
    if (strName == "cut") return Fault::kCut;
    if (strName == "empty") return Fault::kEmpty;
    if (strName == "slow") return Fault::kSlow;
    if (strName == "endless") return Fault::kEndless;
    if (strName == "trickle") return Fault::kTrickle;
    return Fault::kNone;
}

ResServer::ResServer() = default;

// Destroying a std::thread that is still joinable ends the program, so the acceptor has to be
// joined first.
ResServer::~ResServer() { stop(); }

std::string ResServer::host() const { return "http://127.0.0.1:" + std::to_string(m_nPort); }

void ResServer::setPrefix(const std::string& strPrefix) {
    // "res" becomes "/res/" and an empty prefix becomes "/". answer() cuts the prefix off by its
    // length, so the closing slash must be part of it for the rest to be a relative path.
    std::string s = strPrefix;
    if (s.empty() || s[0] != '/') s.insert(s.begin(), '/');
    if (s.back() != '/') s.push_back('/');
    std::lock_guard<std::mutex> lock(m_mutex);
    m_strPrefix = s;
}

bool ResServer::start(uint16_t nPort) {
    // A listening descriptor of 0 or more means the server is already running.
    if (m_nListen >= 0) return false;
    int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    int nOne = 1;
    // Lets a restart bind the same port while connections of the previous run are still in
    // TIME_WAIT.
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &nOne, sizeof(nOne));
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(nPort);
    socklen_t nLen = sizeof(addr);
    // getsockname writes the real port back into addr, which is how a request for port 0 learns
    // what the system chose.
    if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0 || listen(fd, 32) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &nLen) != 0) {
        close(fd);
        return false;
    }
    m_nListen = fd;
    m_nPort = ntohs(addr.sin_port);
    // Must be cleared before the thread starts: after an earlier stop() the flag is still set, and
    // acceptLoop would return at once.
    m_bStop = false;
    m_acceptor = std::thread([this] { acceptLoop(); });
    return true;
}

void ResServer::stop() {
    if (m_nListen < 0) return;
    // The order matters: raise the flag, join, then close. The acceptor polls m_nListen until it
    // is joined, and a descriptor closed earlier could be reused by another thread for something
    // else. A second call finds -1 and returns.
    m_bStop = true;
    if (m_acceptor.joinable()) m_acceptor.join();
    close(m_nListen);
    m_nListen = -1;
}

void ResServer::setFile(const std::string& strPath, const std::string& strBytes) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_mapFile[strPath] = strBytes;
}

void ResServer::removeFile(const std::string& strPath) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_mapFile.erase(strPath);
}

bool ResServer::addLocalFile(const std::string& strPath, const std::string& strLocalFile) {
    std::error_code ec;
    const uintmax_t nSize = std::filesystem::file_size(strLocalFile, ec);
    if (ec || nSize > kMaxFileSize || !isSafePath(strPath)) return false;
    std::ifstream in(strLocalFile, std::ios::binary);
    if (!in) return false;
    std::string strBytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A size that differs from the one measured above means the file changed or was not read
    // whole, so it is not stored.
    if (in.bad() || strBytes.size() != nSize) return false;
    setFile(strPath, strBytes);
    return true;
}

bool ResServer::loadFolder(const std::string& strDir) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path root(strDir);
    if (!fs::is_directory(root, ec)) return false;
    fs::recursive_directory_iterator it(root, ec), end;
    if (ec) return false;
    for (; it != end; it.increment(ec)) {
        if (ec) return false;
        if (!it->is_regular_file(ec)) continue;
        // generic_string gives forward slashes, the form in which request paths are compared with
        // the map's keys.
        const std::string strRel = fs::relative(it->path(), root, ec).generic_string();
        if (ec || !addLocalFile(strRel, it->path().string())) return false;
    }
    return true;
}

void ResServer::setFault(const std::string& strPath, Fault eFault, int nSlowMs) {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Absence from the map means no fault, so kNone erases the entry. A negative delay is stored
    // as 0, which serve() turns into 1000 ms for a trickle.
    if (eFault == Fault::kNone)
        m_mapFault.erase(strPath);
    else
        m_mapFault[strPath] = FaultInfo{eFault, nSlowMs < 0 ? 0 : nSlowMs};
}

void ResServer::clearFaults() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_mapFault.clear();
}

void ResServer::setManifestStyle(const ManifestStyle& style) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_style = style;
}

void ResServer::setWrongDigest(const std::string& strPath, bool bWrong) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (bWrong)
        m_setWrongDigest.insert(strPath);
    else
        m_setWrongDigest.erase(strPath);
}

// Takes the lock for outside callers. lookup() runs with m_mutex already held and calls
// makeManifestLocked directly, because locking a std::mutex twice on one thread is undefined and
// usually hangs.
std::string ResServer::makeManifest(const std::string& strDir) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return makeManifestLocked(strDir);
}

std::string ResServer::makeManifestLocked(const std::string& strDir) const {
    const std::string strEol = m_style.bCrlf ? "\r\n" : "\n";
    // The added slash keeps "res2/a.bin" out of the manifest of "res". An empty folder name gives
    // an empty prefix, which matches every stored file.
    const std::string strDirPrefix = strDir.empty() ? std::string() : strDir + "/";
    std::string strText = m_style.bBom ? "\xEF\xBB\xBF" : "";
    auto digestOf = [this](const std::string& strBytes) {
        std::string strDigest = engine::md5Hex(strBytes);
        if (m_style.bLowerCase)
            for (char& c : strDigest) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return strDigest;
    };
    // The map is sorted by path, and this gives the manifest its name order. Files in subfolders
    // are listed too: "res/sub/a.bin" appears under "res" as "sub/a.bin".
    for (const auto& kv : m_mapFile) {
        if (kv.first.compare(0, strDirPrefix.size(), strDirPrefix) != 0) continue;
        const std::string strName = kv.first.substr(strDirPrefix.size());
        // Compares the name relative to strDir, so just the folder's own manifest and flag are
        // left out; "sub/md5.txt" is listed like other files.
        if (strName.empty() || strName == kManifest || strName == kVerify) continue;
        const bool bWrong = m_setWrongDigest.count(kv.first) > 0;
        // The wrong digest is that of the contents plus one extra byte: well formed, but not
        // matching. The size stays the real one, so a client's size check still passes and the
        // digest check alone fails.
        strText += digestOf(bWrong ? kv.second + "~" : kv.second) + " " + strName + " " +
                   std::to_string(kv.second.size()) + strEol;
    }
    if (m_style.bFourFieldLine) strText += digestOf("") + " four_fields.bin 0 extra" + strEol;
    return strText;
}

// Stored files come first, so a real "md5.txt" replaces the generated one. A manifest can be made
// for any folder, and for one without files it is an empty text (plus what the style adds) rather
// than a 404. A notice digest needs its notice to exist.
bool ResServer::lookup(const std::string& strPath, std::string& strBody) const {
    auto it = m_mapFile.find(strPath);
    if (it != m_mapFile.end()) {
        strBody = it->second;
        return true;
    }
    const std::string strDir = folderOf(strPath);
    const std::string strName = baseNameOf(strPath);
    if (strName == kManifest) {
        strBody = makeManifestLocked(strDir);
        return true;
    }
    if (strName == kLongNoticeDigest) {
        auto itNotice = m_mapFile.find(joinPath(strDir, kLongNotice));
        if (itNotice == m_mapFile.end()) return false;
        strBody = engine::md5Hex(itNotice->second);
        return true;
    }
    return false;
}

void ResServer::setService(const std::string& strPath, Service fnService) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_mapService[strPath] = std::move(fnService);
}

// Decides status, body and fault for one request without touching the socket. Answer starts out as
// 404, so the early returns that set no status mean "not found".
ResServer::Answer ResServer::answer(const std::string& strMethod, const std::string& strTarget) {
    Answer a;
    if (strMethod != "GET" && strMethod != "HEAD") {
        a.nStatus = 405;
        return a;
    }
    std::string strPath = strTarget.substr(0, strTarget.find('?'));
    // A unique_lock, because the service branch has to release it before the function ends.
    std::unique_lock<std::mutex> lock(m_mutex);
    if (strPath.compare(0, m_strPrefix.size(), m_strPrefix) != 0) return a;
    strPath.erase(0, m_strPrefix.size());
    // Logged before the path is checked or looked up, so requests that end in 404 are counted too.
    // The query is already cut off, and paths outside the prefix are not logged.
    m_vecRequest.push_back(strPath);
    if (!isSafePath(strPath)) return a;
    auto itService = m_mapService.find(strPath);
    if (itService != m_mapService.end()) {
        // Run without the lock: a service may ask other servers before it answers.
        const Service fnService = itService->second;
        // The function was copied above, so a setService() call on another thread can replace the
        // entry while the copy runs. The iterator must not be used after this point. Services
        // return before the faults are looked up, so a fault set on a service's path has no
        // effect.
        lock.unlock();
        const size_t nQuery = strTarget.find('?');
        a.strBody = fnService(parseQuery(nQuery == std::string::npos ? std::string() : strTarget.substr(nQuery + 1)));
        a.nStatus = 200;
        return a;
    }

    auto itFault = m_mapFault.find(strPath);
    if (itFault != m_mapFault.end()) {
        a.eFault = itFault->second.eFault;
        a.nSlowMs = itFault->second.nSlowMs;
    }
    // The fault stays in the answer even when the file is missing, so a slow path delays its 404
    // as well.
    if (a.eFault == Fault::kNotFound || !lookup(strPath, a.strBody)) {
        a.strBody.clear();
        return a;
    }
    a.nStatus = 200;
    if (a.eFault == Fault::kEmpty) a.strBody.clear();
    // The body was copied above, so this answer still carries the old contents and the next
    // request sees the new ones. Both steps happen under one lock, so no other request can come
    // between them.
    auto itAfter = m_mapAfter.find(strPath);
    if (itAfter != m_mapAfter.end()) m_mapFile[itAfter->second.first] = itAfter->second.second;
    return a;
}

void ResServer::setAfterRequest(const std::string& strPath, const std::string& strTarget,
                                const std::string& strBytes) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_mapAfter[strPath] = std::make_pair(strTarget, strBytes);
}

bool ResServer::waitMs(int nMs) {
    // The steady clock does not move when the system time is set. A wait of 0 returns true at once
    // unless the server is stopping.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(nMs);
    while (!m_bStop) {
        if (std::chrono::steady_clock::now() >= deadline) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

// Handles one request and returns on any failure without closing fd; the thread made in acceptLoop
// closes it on every path. Just the head is read, as GET and HEAD need no body.
void ResServer::serve(int fd) {
    std::string strHead;
    int nIdleMs = 0;
    size_t nEnd;
    while ((nEnd = strHead.find("\r\n\r\n")) == std::string::npos) {
        // The size is checked before each read, so the head can pass the 16 KiB limit by up to one
        // 4096-byte chunk before the connection is dropped.
        if (m_bStop || strHead.size() > kMaxRequestHead || nIdleMs >= kIdleLimitMs) return;
        pollfd p{fd, POLLIN, 0};
        int nReady = poll(&p, 1, kPollMs);
        if (nReady < 0) return;
        if (nReady == 0) {
            nIdleMs += kPollMs;
            continue;
        }
        char chunk[4096];
        ssize_t n = recv(fd, chunk, sizeof(chunk), 0);
        if (n <= 0) return;
        strHead.append(chunk, static_cast<size_t>(n));
        // Received bytes restart the idle count, so the limit applies to silence and not to the
        // length of the whole request.
        nIdleMs = 0;
    }

    // "METHOD TARGET VERSION"
    const std::string strLine = strHead.substr(0, strHead.find("\r\n"));
    // For "GET /p/res/a HTTP/1.1" the spaces are at 3 and 12, so the target is the 12 - 3 - 1 = 8
    // characters between them.
    const size_t nSp1 = strLine.find(' ');
    const size_t nSp2 = nSp1 == std::string::npos ? std::string::npos : strLine.find(' ', nSp1 + 1);
    Answer a;
    std::string strMethod;
    if (nSp2 == std::string::npos) {
        a.nStatus = 400;
    } else {
        strMethod = strLine.substr(0, nSp1);
        a = answer(strMethod, strLine.substr(nSp1 + 1, nSp2 - nSp1 - 1));
    }

    // A delay broken off by stop() sends nothing, and the connection just closes.
    if (a.eFault == Fault::kSlow && !waitMs(a.nSlowMs)) return;
    const bool bEndless = a.eFault == Fault::kEndless && a.nStatus == 200;
    // Content-Length is taken from the full body before a cut shortens it and is the same for
    // HEAD. Without a length the client can tell the end of the body just by the connection
    // closing, which is what makes an endless body possible.
    std::string strReply = "HTTP/1.1 " + std::to_string(a.nStatus) + " " + reasonOf(a.nStatus) +
                           "\r\nContent-Type: application/octet-stream\r\n" +
                           (bEndless ? std::string() : "Content-Length: " + std::to_string(a.strBody.size()) + "\r\n") +
                           "Connection: close\r\n\r\n";
    // These two faults send the body over time, so the head goes out first on its own. HEAD
    // requests and error answers take the ordinary way below.
    if (strMethod != "HEAD" && a.nStatus == 200 && (bEndless || a.eFault == Fault::kTrickle)) {
        if (!sendAll(fd, strReply.data(), strReply.size())) return;
        if (bEndless)
            sendEndless(fd, a.strBody);
        else
            sendTrickle(fd, a.strBody, a.nSlowMs > 0 ? a.nSlowMs : 1000);
        return;
    }
    if (strMethod != "HEAD") {
        // A body of 7 bytes is announced as 7 and sent as 3; the client sees the connection close
        // before the rest arrives.
        if (a.eFault == Fault::kCut)
            strReply.append(a.strBody, 0, a.strBody.size() / 2);
        else
            strReply += a.strBody;
    }
    sendAll(fd, strReply.data(), strReply.size());
}

void ResServer::sendEndless(int fd, const std::string& strBody) {
    // An empty body needs filler, or the loop that builds the chunk would append nothing and run
    // forever. Small files are repeated up to at least 64 KiB so that each send carries a useful
    // amount.
    const std::string strBlock = strBody.empty() ? std::string(4096, 'x') : strBody;
    std::string strChunk;
    while (strChunk.size() < 64 * 1024) strChunk += strBlock;
    // Until the client closes (the send fails) or the server stops.
    while (!m_bStop) {
        pollfd p{fd, POLLOUT, 0};
        int nReady = poll(&p, 1, kPollMs);
        if (nReady < 0) return;
        if (nReady == 0) continue;
        if ((p.revents & (POLLERR | POLLHUP)) != 0) return;
        // MSG_DONTWAIT keeps a client that stops reading from blocking this thread, which would
        // then miss m_bStop and hold up stop(). A full buffer or an interrupted call is simply
        // tried again.
        ssize_t n = send(fd, strChunk.data(), strChunk.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) return;
    }
}

void ResServer::sendTrickle(int fd, const std::string& strBody, int nIntervalMs) {
    for (size_t i = 0; i < strBody.size(); ++i) {
        // The wait comes before each byte, the first included: 10 bytes at 1000 ms take about 10
        // seconds.
        if (!waitMs(nIntervalMs) || !sendAll(fd, strBody.data() + i, 1)) return;
    }
}

void ResServer::acceptLoop() {
    struct Connection {
        std::thread thread;
        // Shared between the connection's thread and its list entry. It lives on the heap because
        // entries move inside the vector while the thread still needs a fixed address to write to.
        std::shared_ptr<std::atomic<bool>> done;
    };
    std::vector<Connection> vecLive;
    auto reap = [&vecLive](bool bAll) {
        for (size_t i = 0; i < vecLive.size();) {
            // Without bAll just finished threads are joined, so the accept loop is not held up by
            // a slow client. After an erase the next entry sits at the same index, so i stays put.
            if (bAll || *vecLive[i].done) {
                vecLive[i].thread.join();
                vecLive.erase(vecLive.begin() + static_cast<long>(i));
            } else {
                ++i;
            }
        }
    };
    while (!m_bStop) {
        reap(false);
        pollfd p{m_nListen, POLLIN, 0};
        // accept4 is called once a connection is reported, so the thread spends its idle time
        // here, where it wakes every 20 ms to see m_bStop and reap.
        if (poll(&p, 1, kPollMs) <= 0) continue;
        int fd = accept4(m_nListen, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        if (vecLive.size() >= kMaxConnections) {
            close(fd);
            continue;
        }
        auto done = std::make_shared<std::atomic<bool>>(false);
        // The flag is set last, after the descriptor is closed, so joining a finished entry takes
        // hardly any time and its socket is already released. fd and done are captured by value
        // because both locals end with this pass of the loop.
        vecLive.push_back(Connection{std::thread([this, fd, done] {
                                         serve(fd);
                                         shutdown(fd, SHUT_RDWR);
                                         close(fd);
                                         *done = true;
                                     }),
                                     done});
    }
    // The threads use this server's members, so they must all end before stop() returns. Their own
    // loops leave on m_bStop, but a running service is waited for until it returns.
    reap(true);
}

// Returns a copy, so the caller can go through it while new requests are being logged.
std::vector<std::string> ResServer::requests() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_vecRequest;
}

// Matches the whole path as logged: without prefix or query, and with HEAD requests counted like
// GET.
size_t ResServer::countRequests(const std::string& strPath) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    size_t n = 0;
    for (const std::string& s : m_vecRequest)
        if (s == strPath) ++n;
    return n;
}

void ResServer::clearRequests() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_vecRequest.clear();
}

}  // namespace resserver
