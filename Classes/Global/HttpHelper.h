#pragma once
// Small helpers of the client's web requests: the content-length query, and the common
// handling of a web reply.
#include <cstdint>
#include <string>

namespace engine {
class HttpResponse;
}

class HttpHelper {
public:
    // Time-outs of the query: it blocks the caller, so it gives up well before a screen would
    // look hung for long.
    static constexpr long kConnectTimeoutMs = 5000;
    static constexpr long kTimeoutMs = 10000;

    // Asks for the headers only and answers the reported length of the body, or -1 when the
    // request fails or no length is reported (logged). Blocks the caller.
    static int64_t getHttpFileLength(const std::string& strUrl);

    // The body of a reply as text ("" when it has none).
    static std::string responseText(engine::HttpResponse* pResponse);
    // What a failed reply says, without its body: "response failed" and its error text.
    static void logFailedResponse(engine::HttpResponse* pResponse);
};
