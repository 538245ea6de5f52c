#pragma once
// One blocking GET on the calling thread, for what runs off the main thread and needs its
// answer there and then (the desktop channel's payment order, the local services' notices).
#include <string>

namespace engine {

struct FetchResult {
    bool finished = false;  // an answer came (any status)
    long status = 0;
    std::string body;
    std::string error;  // "" when finished with a 2xx status
};

// At most `maxBodyBytes` of body (more fails the fetch); `timeoutMs` for the whole of it.
FetchResult fetchBlocking(const std::string& url, long timeoutMs = 10000, size_t maxBodyBytes = 64u << 10);

}  // namespace engine
