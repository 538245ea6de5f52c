/*
 * Sends HTTP requests through one worker thread and answers on the main thread, with a blocking
 * length query beside it that uses a libcurl handle of its own. A request is copied into a shared
 * response, the worker's closure fills that response, and a task queued on the scheduler then runs
 * the callback. The response is complete before it is queued, so the two threads need no lock for
 * it. A shared flag, lowered when the client is destroyed, silences tasks still in the queue.
 */
#include "net/HttpClient.h"

#include <curl/curl.h>

#include "app/Director.h"
#include "app/Scheduler.h"
#include "base/Log.h"
#include "net/CurlWorker.h"

namespace engine {
namespace {

// Guards the pointer while it is made, read or cleared, not what callers do with the client
// afterwards.
std::mutex g_instanceMutex;
HttpClient* g_instance = nullptr;

}  // namespace

HttpClient* HttpClient::getInstance() {
    std::lock_guard<std::mutex> lock(g_instanceMutex);
    if (!g_instance) g_instance = new HttpClient();
    return g_instance;
}

// The client is deleted with the lock held, so a getInstance call on another thread waits and then
// makes a new one.
void HttpClient::destroyInstance() {
    std::lock_guard<std::mutex> lock(g_instanceMutex);
    delete g_instance;
    g_instance = nullptr;
}

HttpClient::HttpClient() : m_alive(std::make_shared<std::atomic<bool>>(true)), m_worker(new net_detail::CurlWorker()) {}

HttpClient::~HttpClient() {
    *m_alive = false;
    // Lowering the flag before this keeps answers queued during the shutdown from reaching a
    // client that is gone.
    m_worker.reset();
}

void HttpClient::send(const HttpRequest& request) {
    net_detail::TransferSpec spec;
    spec.url = request.getUrl();
    spec.post = request.getRequestType() == HttpRequest::Type::POST;
    spec.postData = request.getRequestData();
    spec.headers = request.getHeaders();
    // Zero or less takes the client's value as it is now; a later change does not reach a request
    // already sent.
    spec.connectTimeoutMs = request.getConnectTimeoutMs() > 0 ? request.getConnectTimeoutMs() : m_connectTimeoutMs.load();
    spec.timeoutMs = request.getTimeoutMs() > 0 ? request.getTimeoutMs() : m_timeoutMs.load();

    auto response = std::make_shared<HttpResponse>();
    // The response owns this copy, callback included, so the caller may drop its request at once.
    response->m_request = request;
    std::shared_ptr<std::atomic<bool>> alive = m_alive;
    m_worker->add(spec, nullptr, [this, response, alive](net_detail::TransferResult& result) {
        response->m_code = result.code;
        // Takes the body over without copying it. This happens for any status, so the text of an
        // error page is available too.
        response->m_data.swap(result.body);
        response->m_error = result.error;
        response->m_succeed = result.finished && result.code >= 200 && result.code <= 299;
        Director::getInstance()->getScheduler()->runOnMainThread([this, response, alive] {
            if (!*alive) return;
            // The reference points into the response, which the captured shared pointer keeps
            // alive during the call.
            const HttpCallback& callback = response->getHttpRequest()->getResponseCallback();
            if (callback) callback(this, response.get());
        });
    });
}

void HttpClient::queryHttpFileLength(const std::string& url, std::function<void(int64_t)> callback,
                                     long connectTimeoutMs, long timeoutMs) {
    net_detail::TransferSpec spec;
    spec.url = url;
    spec.headOnly = true;
    spec.connectTimeoutMs = connectTimeoutMs;
    spec.timeoutMs = timeoutMs;
    std::shared_ptr<std::atomic<bool>> alive = m_alive;
    m_worker->add(spec, nullptr, [url, callback, alive](net_detail::TransferResult& result) {
        const bool ok = result.finished && result.code >= 200 && result.code <= 299;
        // A 404 page may announce a length of its own, say 512 bytes; the status test turns that
        // into -1.
        const int64_t length = ok && result.contentLength >= 0 ? result.contentLength : -1;
        if (!ok)
            log("%s(%u): \"content length of [%s]: %s\"", __FILE__, (unsigned)__LINE__, url.c_str(),
                result.error.c_str());
        Director::getInstance()->getScheduler()->runOnMainThread([callback, alive, length] {
            if (*alive && callback) callback(length);
        });
    });
}

int64_t HttpClient::getHttpFileLength(const std::string& url, long connectTimeoutMs, long timeoutMs) {
    net_detail::initCurlOnce();
    CURL* easy = curl_easy_init();
    if (!easy) {
        ENGINE_CHECK_LOG("CHECKF", curl_easy_init());
        return -1;
    }
    net_detail::TransferSpec spec;
    spec.url = url;
    spec.headOnly = true;
    spec.connectTimeoutMs = connectTimeoutMs;
    spec.timeoutMs = timeoutMs;
    // libcurl writes into this buffer during the transfer, so it has to outlive the handle. It
    // starts empty, which lets the log below fall back to the general text for the code.
    char errorBuffer[CURL_ERROR_SIZE] = {0};
    net_detail::applyCommonOptions(easy, spec, errorBuffer);
    CURLcode rc = curl_easy_perform(easy);
    long code = 0;
    curl_off_t length = -1;
    if (rc == CURLE_OK) curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &code);
    // After a failed transfer nothing is asked and the transfer's own code is carried on. An
    // unknown length is no error to libcurl: it reports -1.
    CURLcode info = rc == CURLE_OK ? curl_easy_getinfo(easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) : rc;
    // Released before the checks, so no return below has to think of the handle.
    curl_easy_cleanup(easy);
    if (rc != CURLE_OK || info != CURLE_OK || code < 200 || code > 299) {
        ENGINE_CHECK_LOG("CHECKF", rc == CURLE_OK && info == CURLE_OK && code >= 200 && code <= 299);
        log("%s(%u): \"content length of [%s]: %s\"", __FILE__, (unsigned)__LINE__, url.c_str(),
            rc != CURLE_OK ? (errorBuffer[0] ? errorBuffer : curl_easy_strerror(rc))
                           : ("HTTP status " + std::to_string(code)).c_str());
        return -1;
    }
    return length < 0 ? -1 : int64_t(length);
}

}  // namespace engine
