// The settings store's file reader on arbitrary text. What it accepts is written back by the
// store and read again to the same values.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include "base/Log.h"
#include "store/UserDefault.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::setEchoToStderr(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
    std::map<std::string, int> mapInt;
    std::map<std::string, std::string> mapText;
    const std::string strText(reinterpret_cast<const char*>(pData), nSize);
    if (!engine::UserDefault::parse(strText, mapInt, mapText)) return 0;

    // As the store writes it, and back.
    std::string strPrinted;
    if (!engine::UserDefault::print(mapInt, mapText, strPrinted)) return 0;
    std::map<std::string, int> mapInt2;
    std::map<std::string, std::string> mapText2;
    if (!engine::UserDefault::parse(strPrinted, mapInt2, mapText2) || mapInt2 != mapInt || mapText2 != mapText)
        __builtin_trap();
    return 0;
}
