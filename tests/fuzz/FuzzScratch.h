#pragma once
// A scratch folder of one fuzz run, made once under $TMPDIR (or /tmp) and removed at exit, for
// the targets whose readers take files rather than bytes.
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace fuzz_support {

inline const std::string& scratchDir() {
    // Kept for the whole run (never destroyed), so that the clean-up at exit still has it.
    static const std::string* s_pDir = [] {
        const char* pszTemp = getenv("TMPDIR");
        std::string strPattern = std::string(pszTemp && *pszTemp == '/' ? pszTemp : "/tmp") + "/corvelline-fuzz-XXXXXX";
        const char* pszDir = mkdtemp(&strPattern[0]);
        if (!pszDir) abort();
        auto* pDir = new std::string(std::string(pszDir) + "/");
        atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(scratchDir(), ec);
        });
        return pDir;
    }();
    return *s_pDir;
}

inline bool writeFile(const std::string& strPath, const void* pData, size_t nSize) {
    FILE* fp = fopen(strPath.c_str(), "wb");
    if (!fp) return false;
    const bool bOk = fwrite(pData, 1, nSize, fp) == nSize;
    return fclose(fp) == 0 && bOk;
}

}  // namespace fuzz_support
