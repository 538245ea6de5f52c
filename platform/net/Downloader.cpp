/*
 * Turns each download request into a transfer on a worker thread and brings its reports back to
 * the main thread. addTask copies the current settings into the transfer and gives the worker two
 * closures, one for progress and one for the end. Both run on the worker thread and do no more
 * there than prepare values and queue a main-thread task, which is where the public callbacks are
 * read and called. The closures share a flag with the object, so a queued task can tell that its
 * owner is gone before it touches any member.
 */
#include "net/Downloader.h"

#include <algorithm>

#include "app/Director.h"
#include "app/Scheduler.h"
#include "base/Log.h"
#include "config/DeploySettings.h"
#include "net/CurlWorker.h"

namespace engine {
namespace {

void onMainThread(std::function<void()> task) {
    Director::getInstance()->getScheduler()->runOnMainThread(std::move(task));
}

// What a body may hold: its listed size, else the deployment's bound of an unlisted one.
size_t bodyBound(int64_t maxBytes) {
    // A negative maxBytes turns into a huge number here, but the test below replaces it, as it
    // does 0. A listed size of 1 GiB comes out as the 512 MiB of kMaxDownloadSize.
    uint64_t bound = uint64_t(maxBytes);
    if (maxBytes <= 0) {
        const DeploySettings* settings = DeploySettings::getInstance();
        bound = settings->isLoaded() ? settings->getDownloadMaxBytes() : Downloader::kDefaultUnlistedSize;
    }
    return size_t(std::min<uint64_t>(bound, Downloader::kMaxDownloadSize));
}

}  // namespace

Downloader::Downloader()
    : m_alive(std::make_shared<std::atomic<bool>>(true)), m_worker(new net_detail::CurlWorker()) {}

Downloader::~Downloader() {
    *m_alive = false;
    // The flag is already down at this point, so a report queued while the worker is stopping does
    // nothing when its turn comes.
    m_worker.reset();
}

void Downloader::createDownloadDataTask(const std::string& url, const std::string& identifier, int64_t maxBytes) {
    addTask(url, "", identifier, maxBytes);
}

void Downloader::createDownloadFileTask(const std::string& url, const std::string& storagePath,
                                        const std::string& identifier, int64_t maxBytes) {
    // An empty path is what marks a task into memory further on, so it can't pass as a file task.
    // The call ends here without running the error callback.
    if (storagePath.empty()) {
        ENGINE_CHECK_LOG("CHECK", !storagePath.empty());
        return;
    }
    addTask(url, storagePath, identifier, maxBytes);
}

void Downloader::addTask(const std::string& url, const std::string& storagePath, const std::string& identifier,
                         int64_t maxBytes) {
    net_detail::TransferSpec spec;
    spec.url = url;
    spec.connectTimeoutMs = m_connectTimeoutMs;
    spec.timeoutMs = m_timeoutMs;
    spec.lowSpeedBytes = m_lowSpeedBytes;
    spec.lowSpeedSec = m_lowSpeedSec;
    spec.maxBodySize = bodyBound(maxBytes);
    spec.bodyFile = storagePath;

    const DownloadTask task{identifier, url, storagePath};
    std::shared_ptr<std::atomic<bool>> alive = m_alive;

    // The worker reports totals; the delta since the previous report is worked out here.
    auto progress = [this, task, alive, last = int64_t(0)](int64_t received, int64_t expected) mutable {
        // `last` lives in this task's closure. Totals of 1000 and then 1500 are handed on as
        // deltas of 1000 and 500.
        int64_t delta = received - last;
        last = received;
        onMainThread([this, task, alive, delta, received, expected] {
            if (!*alive || !onTaskProgress) return;
            ProgressCallback callback = onTaskProgress;  // the owner may go inside the call
            callback(task, delta, received, expected);
        });
    };

    auto done = [this, task, alive](net_detail::TransferResult& result) {
        bool ok = result.finished && result.code >= 200 && result.code <= 299;
        // Only a good body is handed on; a failed one goes with the result.
        auto data = std::make_shared<std::vector<unsigned char>>();
        if (ok && task.storagePath.empty()) data->assign(result.body.begin(), result.body.end());
        const uint64_t bytes = result.bodyBytes;
        // tooLarge is tested first, so an oversized body is named as such even though its transfer
        // did not finish. A 404 gives kErrorHttpStatus with 404 as internal code. For a good
        // result the value is computed but not used.
        int code = result.tooLarge ? kErrorTooLarge : !result.finished ? kErrorNetwork : kErrorHttpStatus;
        int internal = code == kErrorHttpStatus ? int(result.code) : result.curlCode;
        std::string error = result.error;
        onMainThread([this, task, alive, data, ok, code, internal, error, bytes] {
            if (!*alive) return;
            if (ok && !task.storagePath.empty()) {
                // Each callback is copied before the call, so the function being run stays alive
                // if it replaces the member or destroys the downloader.
                FileSuccessCallback callback = onFileTaskSuccess;
                if (callback) callback(task, bytes);
            } else if (ok) {
                DataSuccessCallback callback = onDataTaskSuccess;
                if (callback) callback(task, *data);
            } else {
                log("%s(%u): \"download [%s] failed: %s\"", __FILE__, (unsigned)__LINE__, task.identifier.c_str(),
                    error.c_str());
                ErrorCallback callback = onTaskError;
                if (callback) callback(task, code, internal, error);
            }
        });
    };

    m_worker->add(spec, progress, done);
}

}  // namespace engine
