#pragma once
// Small helpers of the client's web requests: the content-length query, and the common
// handling of a web reply.
#include <cstdint>
#include <functional>
#include <string>

namespace engine {
class HttpResponse;
}

class HttpHelper {
public:
    // Time-outs of the query: the blocking form holds up its caller, so it gives up well before
    // a screen would look hung for long.
    static constexpr long kConnectTimeoutMs = 5000;
    static constexpr long kTimeoutMs = 10000;

    // Asks for the headers only and answers the reported length of the body, or -1 when the
    // request fails or no length is reported (logged). Blocks the caller.
    static int64_t getHttpFileLength(const std::string& strUrl);
    // The same query off the calling thread (on the HTTP client's worker): `fnDone` gets the
    // length, or -1 (logged as above), on the main thread.
    static void queryHttpFileLength(const std::string& strUrl, std::function<void(int64_t nLength)> fnDone);

    // The body of a reply as text ("" when it has none).
    static std::string responseText(engine::HttpResponse* pResponse);
    // What a failed reply says, without its body: "response failed" and its error text.
    static void logFailedResponse(engine::HttpResponse* pResponse);
};
