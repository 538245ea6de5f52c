#pragma once
// The local resource server: a test peer (and a stand-in for a local run) that serves a folder
// of files over HTTP on 127.0.0.1, with a port of its own choosing.
//
// The client asks for "<prefix>res/<name>" (the manifest "md5.txt", the review flag "Verify",
// the server list "server.zip" and every file the manifest lists) and "<prefix>notify/<name>"
// (the short and the long notice). Paths below the prefix are names in the served folder.
//
// Two files are made from the folder when it does not hold them itself:
//   - "<dir>/md5.txt": one line "DIGEST NAME SIZE" per file under <dir> (the manifest itself and
//     "Verify" left out), names relative to <dir>, in name order, digests as 32 upper-case hex
//     digits of MD5;
//   - "<dir>/notify_long_md5.txt": the digest of "<dir>/notify_long.txt".
//
// Faults are switched per path (the generated files included): 404, a cut connection (the whole
// length announced, half the body sent), an empty body, a slow answer, an endless body (no length
// announced, the file's bytes sent over and over until the client gives up) and a trickle (the
// body one byte at a time, one every given number of milliseconds). The manifest can be made
// with a wrong digest for some files, lower-case digests, CRLF line ends, a byte-order mark and
// an extra line of four fields.
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace resserver {

enum class Fault {
    kNone,
    kNotFound,  // 404
    kCut,       // Content-Length of the whole body, half of it sent, connection closed
    kEmpty,     // 200 with an empty body
    kSlow,      // the normal answer after a delay
    kEndless,   // no Content-Length, the body repeated until the client closes
    kTrickle,   // the normal head, then one byte of the body per interval (1000 ms by default)
};

// Parses "404", "cut", "empty", "slow", "endless", "trickle" (kNone for anything else).
Fault parseFault(const std::string& strName);

struct ManifestStyle {
    bool bLowerCase = false;      // digests in lower-case hex
    bool bCrlf = false;           // lines end with "\r\n"
    bool bBom = false;            // a UTF-8 byte-order mark first
    bool bFourFieldLine = false;  // one more line, of four fields, at the end
};

class ResServer {
public:
    // The path prefix the client's base addresses carry.
    static constexpr const char* kDefaultPrefix = "/mossgrange/";
    // Largest file read by loadFolder.
    static constexpr size_t kMaxFileSize = 256u << 20;

    ResServer();
    ~ResServer();
    ResServer(const ResServer&) = delete;
    ResServer& operator=(const ResServer&) = delete;

    // Listens on 127.0.0.1:nPort (0: the system chooses). False when it cannot listen or runs.
    bool start(uint16_t nPort = 0);
    // Stops listening and waits for every connection to end. Also run by the destructor.
    void stop();
    uint16_t port() const { return m_nPort; }
    // "http://127.0.0.1:PORT", the form of the deployment settings' hosts.
    std::string host() const;

    // Set before start(). Begins and ends with '/'.
    void setPrefix(const std::string& strPrefix);
    const std::string& prefix() const { return m_strPrefix; }

    // Files by path in the served folder ("res/config.zip"). Any thread, any time.
    void setFile(const std::string& strPath, const std::string& strBytes);
    void removeFile(const std::string& strPath);
    // Adds every regular file under a folder (paths relative to it). False when the folder
    // cannot be read or a file is too large; the files read before stay.
    bool loadFolder(const std::string& strDir);
    // Adds one local file under a path. False when it cannot be read.
    bool addLocalFile(const std::string& strPath, const std::string& strLocalFile);

    // A path answered by a function of the request's query ("a=1&b=2", decoded into names and
    // values) instead of a file: a small web service. Its answer is 200 with the text returned.
    using Service = std::function<std::string(const std::map<std::string, std::string>& mapQuery)>;
    void setService(const std::string& strPath, Service fnService);
    // Once a GET of strPath has been answered, the file strTarget holds strBytes (a service
    // whose state a request changes: a bind makes the status query answer "1").
    void setAfterRequest(const std::string& strPath, const std::string& strTarget, const std::string& strBytes);

    void setFault(const std::string& strPath, Fault eFault, int nSlowMs = 0);
    void clearFaults();
    void setManifestStyle(const ManifestStyle& style);
    // The generated manifest lists a digest that this file does not have.
    void setWrongDigest(const std::string& strPath, bool bWrong = true);

    // The text served for "<dir>/md5.txt" when the folder holds no such file.
    std::string makeManifest(const std::string& strDir) const;

    // Paths below the prefix that were asked for, in order of arrival.
    std::vector<std::string> requests() const;
    size_t countRequests(const std::string& strPath) const;
    void clearRequests();

private:
    struct Answer {
        int nStatus = 404;
        std::string strBody;
        Fault eFault = Fault::kNone;
        int nSlowMs = 0;
    };
    struct FaultInfo {
        Fault eFault = Fault::kNone;
        int nSlowMs = 0;
    };

    void acceptLoop();
    void serve(int fd);
    // The faults that keep sending: the body again and again, or byte by byte.
    void sendEndless(int fd, const std::string& strBody);
    void sendTrickle(int fd, const std::string& strBody, int nIntervalMs);
    Answer answer(const std::string& strMethod, const std::string& strTarget);
    bool lookup(const std::string& strPath, std::string& strBody) const;  // m_mutex held
    std::string makeManifestLocked(const std::string& strDir) const;
    // Sleeps up to nMs, less when the server stops. False when it stops.
    bool waitMs(int nMs);

    mutable std::mutex m_mutex;
    std::map<std::string, std::string> m_mapFile;
    std::map<std::string, FaultInfo> m_mapFault;
    std::map<std::string, Service> m_mapService;
    std::map<std::string, std::pair<std::string, std::string>> m_mapAfter;
    std::set<std::string> m_setWrongDigest;
    ManifestStyle m_style;
    std::vector<std::string> m_vecRequest;
    std::string m_strPrefix = kDefaultPrefix;

    int m_nListen = -1;
    uint16_t m_nPort = 0;
    std::atomic<bool> m_bStop{false};
    std::thread m_acceptor;  // owns the connection threads and joins them
};

}  // namespace resserver
