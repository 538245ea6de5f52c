// The deployment settings reader on arbitrary text: it accepts a file only when every field is
// in shape, and then the values keep the shapes it promises.
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/Log.h"
#include "config/DeploySettings.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::setEchoToStderr(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
    engine::DeploySettings settings;
    if (!settings.parse(std::string(reinterpret_cast<const char*>(pData), nSize))) {
        if (settings.isLoaded() || settings.getLastError().empty()) __builtin_trap();
        return 0;
    }
    if (settings.getRc4SendKey().size() != 128 || settings.getRc4ReceiveKey().size() != 64 ||
        settings.getSaveDataKey().size() != 26 || settings.getCheckWordModulus() == 0 ||
        settings.getUnpackMaxBytes() == 0 || settings.getDownloadTimeoutSec() <= 0 ||
        settings.getDownloadLowSpeedSec() <= 0 || settings.getResourceHost().compare(0, 4, "http") != 0)
        __builtin_trap();
    return 0;
}
