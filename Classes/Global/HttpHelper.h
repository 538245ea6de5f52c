#pragma once
// The content-length query over HTTP.
#include <cstdint>
#include <string>

class HttpHelper {
public:
    // Time-outs of the query: it blocks the caller, so it gives up well before a screen would
    // look hung for long.
    static constexpr long kConnectTimeoutMs = 5000;
    static constexpr long kTimeoutMs = 10000;

    // Asks for the headers only and answers the reported length of the body, or -1 when the
    // request fails or no length is reported (logged). Blocks the caller.
    static int64_t getHttpFileLength(const std::string& strUrl);
};
