#include "net/Downloader.h"

#include "app/Director.h"
#include "app/Scheduler.h"
#include "base/Log.h"
#include "net/CurlWorker.h"

namespace engine {
namespace {

void onMainThread(std::function<void()> task) {
    Director::getInstance()->getScheduler()->runOnMainThread(std::move(task));
}

}  // namespace

Downloader::Downloader()
    : m_alive(std::make_shared<std::atomic<bool>>(true)), m_worker(new net_detail::CurlWorker()) {}

Downloader::~Downloader() {
    *m_alive = false;
    m_worker.reset();
}

void Downloader::createDownloadDataTask(const std::string& url, const std::string& identifier, int64_t maxBytes) {
    net_detail::TransferSpec spec;
    spec.url = url;
    spec.connectTimeoutMs = m_connectTimeoutMs;
    spec.timeoutMs = m_timeoutMs;
    spec.lowSpeedBytes = m_lowSpeedBytes;
    spec.lowSpeedSec = m_lowSpeedSec;
    spec.maxBodySize = maxBytes > 0 && uint64_t(maxBytes) < kMaxDownloadSize ? size_t(maxBytes) : kMaxDownloadSize;

    const DownloadTask task{identifier, url};
    std::shared_ptr<std::atomic<bool>> alive = m_alive;

    // The worker reports totals; the delta since the previous report is worked out here.
    auto progress = [this, task, alive, last = int64_t(0)](int64_t received, int64_t expected) mutable {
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
        if (ok) data->assign(result.body.begin(), result.body.end());
        int code = result.tooLarge ? kErrorTooLarge : !result.finished ? kErrorNetwork : kErrorHttpStatus;
        int internal = code == kErrorHttpStatus ? int(result.code) : result.curlCode;
        std::string error = result.error;
        onMainThread([this, task, alive, data, ok, code, internal, error] {
            if (!*alive) return;
            if (ok) {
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
