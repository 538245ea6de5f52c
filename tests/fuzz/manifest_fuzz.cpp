// The resource manifest reader on arbitrary text: every file it lists has a name that stays
// under the writable path and a size from 0 to 2^31 - 1.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>

#include "ConstTable/ConfigNetworkMgr.h"
#include "base/Log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::setEchoToStderr(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
    std::deque<DOWNLOAD_RES_INFO> deqListed;
    ConfigNetworkMgr::parseManifest(std::string(reinterpret_cast<const char*>(pData), nSize), deqListed);
    for (const DOWNLOAD_RES_INFO& info : deqListed) {
        if (!ConfigNetworkMgr::isSafeResFileName(info.fileName) || info.size < 0 || info.retry != 0) __builtin_trap();
        if (info.fileName.find('\r') != std::string::npos || info.fileName.find('\n') != std::string::npos)
            __builtin_trap();
    }
    return 0;
}
