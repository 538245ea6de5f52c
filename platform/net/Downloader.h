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
};

// Downloads into memory, each task named by an identifier. Progress, success and error run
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
    using ErrorCallback = std::function<void(const DownloadTask& task, int errorCode, int errorCodeInternal,
                                             const std::string& errorStr)>;

    Downloader();
    ~Downloader();
    Downloader(const Downloader&) = delete;
    Downloader& operator=(const Downloader&) = delete;

    ProgressCallback onTaskProgress;
    DataSuccessCallback onDataTaskSuccess;
    ErrorCallback onTaskError;

    void createDownloadDataTask(const std::string& url, const std::string& identifier);

    // For tasks created afterwards. Defaults: connect 10 s, no total limit, abort after 30 s
    // without data.
    void setConnectTimeoutMs(long ms) { m_connectTimeoutMs = ms; }
    void setTimeoutMs(long ms) { m_timeoutMs = ms; }
    void setStallTimeoutSec(long seconds) { m_stallTimeoutSec = seconds; }

    static constexpr size_t kMaxDownloadSize = 512u << 20;

private:
    long m_connectTimeoutMs = 10000;
    long m_timeoutMs = 0;
    long m_stallTimeoutSec = 30;
    std::shared_ptr<std::atomic<bool>> m_alive;
    std::unique_ptr<net_detail::CurlWorker> m_worker;
};

}  // namespace engine
