#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

namespace net_detail {
class CurlWorker;
}

struct DownloadTask {
    std::string identifier;
    std::string requestURL;
    std::string storagePath;  // "" for a task into memory
};

// Downloads into memory or into a file, each task named by an identifier. Progress, success and error run
// on the main thread (through the director's scheduler). Create and destroy it on the main
// thread: once it is gone, no callback of its tasks runs, even one already queued.
class Downloader {
public:
    enum ErrorCode {
        kErrorNetwork = 1,     // internal code: the libcurl code
        kErrorHttpStatus = 2,  // internal code: the HTTP status
        kErrorTooLarge = 3,    // internal code: the libcurl code
    };

    // bytesReceived: since the last report; totalBytesExpected: -1 when not reported.
    using ProgressCallback = std::function<void(const DownloadTask& task, int64_t bytesReceived,
                                                int64_t totalBytesReceived, int64_t totalBytesExpected)>;
    using DataSuccessCallback = std::function<void(const DownloadTask& task, std::vector<unsigned char>& data)>;
    using FileSuccessCallback = std::function<void(const DownloadTask& task, uint64_t bytes)>;
    using ErrorCallback = std::function<void(const DownloadTask& task, int errorCode, int errorCodeInternal,
                                             const std::string& errorStr)>;

    Downloader();
    ~Downloader();
    Downloader(const Downloader&) = delete;
    Downloader& operator=(const Downloader&) = delete;

    ProgressCallback onTaskProgress;
    DataSuccessCallback onDataTaskSuccess;
    FileSuccessCallback onFileTaskSuccess;
    ErrorCallback onTaskError;

    // maxBytes: the task fails (kErrorTooLarge) as soon as its body passes that many bytes, or
    // at once when the server announces more; 0 or less takes the deployment's bound of a body
    // nobody listed ("limits.downloadMaxBytes", kDefaultUnlistedSize before the settings are
    // loaded), and nothing passes kMaxDownloadSize. A failed task hands its error callback no
    // data, and what had arrived is dropped.
    void createDownloadDataTask(const std::string& url, const std::string& identifier, int64_t maxBytes = 0);
    // The same, with the body written to `storagePath` as it arrives instead of held in memory.
    // The file is created or emptied when the task starts and removed when it fails; the caller
    // gives a path of its own (a temporary name), so that a failed download never costs the
    // good file it was to replace.
    void createDownloadFileTask(const std::string& url, const std::string& storagePath,
                                const std::string& identifier, int64_t maxBytes = 0);

    // For tasks created afterwards. Defaults: connect 10 s, the whole task 30 min, and an abort
    // when fewer than 64 bytes a second arrive over 30 s (kErrorNetwork with the libcurl code of
    // a time-out).
    void setConnectTimeoutMs(long ms) { m_connectTimeoutMs = ms; }
    void setTimeoutMs(long ms) { m_timeoutMs = ms; }
    // Fewer than bytesPerSecond on average over `seconds` ends the task; 0 seconds: never.
    void setLowSpeedLimit(long bytesPerSecond, long seconds) {
        m_lowSpeedBytes = bytesPerSecond;
        m_lowSpeedSec = seconds;
    }

    static constexpr size_t kMaxDownloadSize = 512u << 20;
    static constexpr size_t kDefaultUnlistedSize = 64u << 20;

private:
    void addTask(const std::string& url, const std::string& storagePath, const std::string& identifier,
                 int64_t maxBytes);

    long m_connectTimeoutMs = 10000;
    long m_timeoutMs = 30 * 60 * 1000;
    long m_lowSpeedBytes = 64;
    long m_lowSpeedSec = 30;
    std::shared_ptr<std::atomic<bool>> m_alive;
    std::unique_ptr<net_detail::CurlWorker> m_worker;
};

}  // namespace engine
