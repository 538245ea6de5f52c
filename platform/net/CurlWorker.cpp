/*
 * Runs HTTP transfers in parallel on one background thread with a curl multi handle. add() queues
 * a job under a mutex and wakes the thread, whose loop takes over the queue, starts the jobs,
 * drives them and hands each outcome to its done callback. The progress and done callbacks
 * therefore run on the worker thread, and a slow one holds up the other transfers. The destructor
 * stops and joins the thread before it frees what is left.
 */
#include "net/CurlWorker.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstdio>

namespace engine {
namespace net_detail {

// Everything one transfer needs at a fixed address, since curl keeps pointers to the job, its
// error buffer and its header list. It is owned by the incoming queue first and by the worker's
// active list afterwards.
struct CurlWorker::Job {
    TransferSpec spec;
    ProgressFn progress;
    DoneFn done;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    char errorBuffer[CURL_ERROR_SIZE] = {0};
    std::vector<char> body;
    FILE* file = nullptr;
    uint64_t received = 0;
    bool tooLarge = false;
    curl_off_t lastReported = 0;

    ~Job() {
        // The easy handle goes before the header list, because the handle refers to the list.
        if (file) fclose(file);
        if (easy) curl_easy_cleanup(easy);
        curl_slist_free_all(headers);
    }

    // Closes the body's file; false when what was written did not all reach it.
    bool closeFile() {
        if (!file) return true;
        // fclose() writes out buffered data, so a full disk may show up only here. Clearing the
        // pointer keeps the destructor from closing it again.
        const bool ok = fclose(file) == 0;
        file = nullptr;
        return ok;
    }
};

void initCurlOnce() {
    // call_once makes workers created at the same time wait until the global setup is done.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

void applyCommonOptions(void* handle, const TransferSpec& spec, char* errorBuffer) {
    CURL* easy = static_cast<CURL*>(handle);
    curl_easy_setopt(easy, CURLOPT_URL, spec.url.c_str());
    // Keeps curl from using signals for timeouts, which do not work well with threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, std::max(0L, spec.connectTimeoutMs));
    // For curl 0 means no overall limit, so a negative value turns the limit off.
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, std::max(0L, spec.timeoutMs));
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorBuffer);
    if (spec.lowSpeedSec > 0) {
        // At least 1, because a limit of 0 would switch the low-speed check off.
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, std::max(1L, spec.lowSpeedBytes));
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, spec.lowSpeedSec);
    }
    // A body announced larger than allowed is refused before it starts.
    if (!spec.headOnly) curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(spec.maxBodySize));
    if (spec.headOnly) curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
    if (spec.post) {
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        // The size must be set before the copy below; otherwise curl would measure the data with
        // strlen and stop at a zero byte.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(spec.postData.size()));
        curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, spec.postData.empty() ? "" : spec.postData.data());
    }
}

void finishResult(TransferResult& result, int curlCode, long code, const char* errorBuffer, bool tooLarge,
                  size_t maxBodySize) {
    result.curlCode = curlCode;
    result.code = code;
    // Going over the limit in the write callback ends as a plain write error, so the flag takes
    // precedence and gives the clearer message.
    tooLarge = tooLarge || curlCode == CURLE_FILESIZE_EXCEEDED;
    result.tooLarge = tooLarge;
    // The HTTP status does not count here: a 404 that arrived whole is finished, yet carries an
    // error text.
    result.finished = curlCode == CURLE_OK && !tooLarge;
    if (tooLarge)
        result.error = "response larger than " + std::to_string(maxBodySize) + " bytes";
    else if (curlCode != CURLE_OK)
        result.error = errorBuffer && errorBuffer[0] ? errorBuffer : curl_easy_strerror(CURLcode(curlCode));
    else if (code < 200 || code > 299)
        result.error = "HTTP status " + std::to_string(code);
}

CurlWorker::CurlWorker() {
    initCurlOnce();
    m_multi = curl_multi_init();
    // Started last, since run() reads the multi handle.
    m_thread = std::thread([this] { run(); });
}

CurlWorker::~CurlWorker() {
    m_stop = true;
    // Interrupts the poll, so the join need not wait for its timeout.
    if (m_multi) curl_multi_wakeup(static_cast<CURLM*>(m_multi));
    m_thread.join();
    // The thread has ended, so the queue is read without the lock. These jobs are deleted without
    // a call to done.
    for (Job* job : m_incoming) delete job;
    if (m_multi) curl_multi_cleanup(static_cast<CURLM*>(m_multi));
}

void CurlWorker::add(const TransferSpec& spec, ProgressFn progress, DoneFn done) {
    Job* job = new Job;
    job->spec = spec;
    job->progress = std::move(progress);
    job->done = std::move(done);
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_incoming.push_back(job);
    }
    if (m_multi) curl_multi_wakeup(static_cast<CURLM*>(m_multi));
}

void CurlWorker::run() {
    CURLM* multi = static_cast<CURLM*>(m_multi);
    std::vector<Job*> active;
    while (!m_stop && multi) {
        std::vector<Job*> fresh;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            // Swapping keeps the lock short and leaves it free while callbacks run, so a done
            // callback may call add().
            fresh.swap(m_incoming);
        }
        for (Job* job : fresh) {
            job->easy = curl_easy_init();
            if (job->easy && !job->spec.bodyFile.empty()) job->file = fopen(job->spec.bodyFile.c_str(), "wb");
            if (!job->easy || (!job->spec.bodyFile.empty() && !job->file)) {
                TransferResult result;
                finishResult(result, job->easy ? CURLE_WRITE_ERROR : CURLE_FAILED_INIT, 0, nullptr, false, 0);
                job->done(result);
                delete job;
                continue;
            }
            applyCommonOptions(job->easy, job->spec, job->errorBuffer);
            for (const std::string& h : job->spec.headers) job->headers = curl_slist_append(job->headers, h.c_str());
            if (job->headers) curl_easy_setopt(job->easy, CURLOPT_HTTPHEADER, job->headers);
            // The plus turns the lambda into a plain function pointer, which the variadic
            // curl_easy_setopt() needs.
            curl_easy_setopt(job->easy, CURLOPT_WRITEFUNCTION, +[](char* d, size_t s, size_t n, void* u) -> size_t {
                Job* j = static_cast<Job*>(u);
                // With a limit of 100 and 90 bytes received, a chunk of 10 still fits, while one
                // of 16 is refused whole.
                if (j->received + s * n > j->spec.maxBodySize) {
                    j->tooLarge = true;
                    return 0;  // aborts the transfer
                }
                j->received += s * n;
                if (j->file) return fwrite(d, 1, s * n, j->file);  // a short write aborts
                j->body.insert(j->body.end(), d, d + s * n);
                return s * n;
            });
            curl_easy_setopt(job->easy, CURLOPT_WRITEDATA, job);
            if (job->progress) {
                curl_easy_setopt(job->easy, CURLOPT_NOPROGRESS, 0L);
                curl_easy_setopt(job->easy, CURLOPT_XFERINFODATA, job);
                curl_easy_setopt(job->easy, CURLOPT_XFERINFOFUNCTION,
                                 +[](void* u, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) -> int {
                                     Job* j = static_cast<Job*>(u);
                                     // curl calls this repeatedly even without new data, so only
                                     // growth is passed on. An unknown total arrives as 0 and is
                                     // reported as -1.
                                     if (now > j->lastReported) {
                                         j->lastReported = now;
                                         j->progress(now, total > 0 ? total : -1);
                                     }
                                     return 0;
                                 });
            }
            // Lets the completion code below get back from the easy handle to its job.
            curl_easy_setopt(job->easy, CURLOPT_PRIVATE, job);
            curl_multi_add_handle(multi, job->easy);
            active.push_back(job);
        }

        int running = 0;
        curl_multi_perform(multi, &running);
        CURLMsg* msg;
        int left = 0;
        while ((msg = curl_multi_info_read(multi, &left))) {
            if (msg->msg != CURLMSG_DONE) continue;
            CURL* easy = msg->easy_handle;
            CURLcode rc = msg->data.result;
            Job* job = nullptr;
            curl_easy_getinfo(easy, CURLINFO_PRIVATE, reinterpret_cast<char**>(&job));
            long code = 0;
            curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &code);
            curl_off_t length = -1;
            curl_easy_getinfo(easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
            // Removing the handle invalidates msg, which is why its fields were copied out before.
            curl_multi_remove_handle(multi, easy);

            TransferResult result;
            result.contentLength = length;
            result.bodyBytes = job->received;
            // Only a success is changed to a write error, so an earlier failure keeps its own
            // cause.
            if (!job->closeFile() && rc == CURLE_OK) rc = CURLE_WRITE_ERROR;
            finishResult(result, rc, code, job->errorBuffer, job->tooLarge, job->spec.maxBodySize);
            // The file stays only after a complete 2xx answer, so an error page never remains
            // under its name.
            if (!job->spec.bodyFile.empty() && !(result.finished && code >= 200 && code <= 299))
                std::remove(job->spec.bodyFile.c_str());
            // A failed transfer hands on no body: what came is dropped here, never copied.
            if (result.finished)
                result.body.swap(job->body);
            else
                std::vector<char>().swap(job->body);
            job->done(result);
            active.erase(std::find(active.begin(), active.end(), job));
            delete job;
        }
        // Sleeps until there is socket activity, a wakeup from add() or the destructor, or 200 ms
        // have passed.
        curl_multi_poll(multi, nullptr, 0, 200, nullptr);
    }
    // Transfers cut off by the stop are discarded without a call to done.
    for (Job* job : active) {
        curl_multi_remove_handle(multi, job->easy);
        // A body cut short by the stop is not the file.
        job->closeFile();
        if (!job->spec.bodyFile.empty()) std::remove(job->spec.bodyFile.c_str());
        delete job;
    }
}

}  // namespace net_detail
}  // namespace engine
