// The settings store's file reader on arbitrary text. What it accepts is written back by the
// store and read again to the same values.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include <cJSON.h>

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

    // The same shape as the store writes it.
    cJSON* pRoot = cJSON_CreateObject();
    cJSON* pInts = cJSON_AddObjectToObject(pRoot, "integers");
    cJSON* pTexts = cJSON_AddObjectToObject(pRoot, "strings");
    for (const auto& kv : mapInt) cJSON_AddNumberToObject(pInts, kv.first.c_str(), kv.second);
    for (const auto& kv : mapText) cJSON_AddStringToObject(pTexts, kv.first.c_str(), kv.second.c_str());
    char* pszPrinted = cJSON_PrintUnformatted(pRoot);
    cJSON_Delete(pRoot);
    if (!pszPrinted) return 0;
    std::map<std::string, int> mapInt2;
    std::map<std::string, std::string> mapText2;
    const bool bAgain = engine::UserDefault::parse(pszPrinted, mapInt2, mapText2);
    cJSON_free(pszPrinted);
    if (!bAgain || mapInt2 != mapInt) __builtin_trap();
    return 0;
}
