#pragma once
// Internal to platform/net: one worker thread running libcurl transfers side by side.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {
namespace net_detail {

// What one transfer asks for. Everything here is copied into the worker.
struct TransferSpec {
    std::string url;
    bool post = false;
    bool headOnly = false;
    std::vector<char> postData;
    std::vector<std::string> headers;
    long connectTimeoutMs = 10000;
    long timeoutMs = 30000;  // 0 = none
    // Abort when fewer than lowSpeedBytes arrive per second, on average, over lowSpeedSec
    // seconds; 0 seconds = never.
    long lowSpeedBytes = 1;
    long lowSpeedSec = 0;
    // The body may hold this many bytes; one more (or a larger announced length) aborts.
    size_t maxBodySize = 64u << 20;
    // When set, the body goes into this file as it arrives (created or emptied first) and is
    // not kept in memory; the file is removed again when the transfer fails.
    std::string bodyFile;
};

struct TransferResult {
    bool finished = false;  // the transfer itself completed (any status)
    long code = 0;          // HTTP status, 0 when none was received
    std::vector<char> body;
    std::string error;        // "" on success
    int curlCode = 0;         // CURLcode of the transfer
    bool tooLarge = false;    // the body passed maxBodySize
    int64_t contentLength = -1;
    uint64_t bodyBytes = 0;   // what the body held, in memory or in its file
};

// Called on the worker thread.
using ProgressFn = std::function<void(int64_t received, int64_t expected)>;
using DoneFn = std::function<void(TransferResult& result)>;

// Applies the common options (protocols, TLS checks, time-outs) to a fresh easy handle.
void applyCommonOptions(void* easy, const TransferSpec& spec, char* errorBuffer);
// Makes libcurl ready once per process.
void initCurlOnce();
// Fills the error text and success rules shared by every caller.
void finishResult(TransferResult& result, int curlCode, long code, const char* errorBuffer, bool tooLarge,
                  size_t maxBodySize);

class CurlWorker {
public:
    CurlWorker();
    // Stops the thread; transfers still running are dropped without their callbacks.
    ~CurlWorker();
    CurlWorker(const CurlWorker&) = delete;
    CurlWorker& operator=(const CurlWorker&) = delete;

    // Any thread. `done` always runs exactly once unless the worker is destroyed first.
    void add(const TransferSpec& spec, ProgressFn progress, DoneFn done);

private:
    struct Job;
    void run();

    void* m_multi = nullptr;
    std::mutex m_mutex;
    std::vector<Job*> m_incoming;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

}  // namespace net_detail
}  // namespace engine
