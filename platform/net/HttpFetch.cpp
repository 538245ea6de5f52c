/*
 * Fetches one URL into a string on the calling thread, collecting the body through a write
 * callback that enforces the size limit, then takes the success rules and error text from
 * finishResult.
 */
#include "net/HttpFetch.h"

#include <curl/curl.h>

#include "net/CurlWorker.h"

namespace engine {

FetchResult fetchBlocking(const std::string& url, long timeoutMs, size_t maxBodyBytes) {
    net_detail::initCurlOnce();
    FetchResult out;
    CURL* easy = curl_easy_init();
    if (!easy) {
        out.error = "no transfer handle";
        return out;
    }
    net_detail::TransferSpec spec;
    spec.url = url;
    spec.timeoutMs = timeoutMs;
    // Connecting may use up the whole time allowed.
    spec.connectTimeoutMs = timeoutMs;
    spec.maxBodySize = maxBodyBytes;
    char errorBuffer[CURL_ERROR_SIZE] = {0};
    net_detail::applyCommonOptions(easy, spec, errorBuffer);
    // A local is enough here because the transfer ends before this function does.
    struct Sink {
        std::string* body;
        size_t max;
        bool tooLarge;
    } sink{&out.body, maxBodyBytes, false};
    // The plus sign makes the lambda a plain function pointer, which the variadic setopt needs.
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, +[](char* d, size_t s, size_t n, void* u) -> size_t {
        Sink* k = static_cast<Sink*>(u);
        // With a limit of 65536 and 60000 bytes held, a piece of 8000 is refused whole. Returning
        // 0 makes libcurl abort.
        if (k->body->size() + s * n > k->max) {
            k->tooLarge = true;
            return 0;
        }
        k->body->append(d, s * n);
        return s * n;
    });
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &sink);
    const CURLcode rc = curl_easy_perform(easy);
    long code = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &code);
    curl_easy_cleanup(easy);
    net_detail::TransferResult result;
    net_detail::finishResult(result, rc, code, errorBuffer, sink.tooLarge, maxBodyBytes);
    out.finished = result.finished;
    out.status = code;
    out.error = result.error;
    // A partial body is dropped, while that of a finished 404 stays.
    if (!out.finished) out.body.clear();
    return out;
}

}  // namespace engine
