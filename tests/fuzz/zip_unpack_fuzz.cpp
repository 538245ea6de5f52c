// Zip reading and in-place unpacking on arbitrary bytes. The archive lies in the scratch folder
// beside the writable folder; its members are read (with and without a password) and it is
// unpacked into the writable folder. Nothing may be written anywhere else in the scratch folder.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "FuzzScratch.h"
#include "base/Log.h"
#include "files/FileUtils.h"

namespace fs = std::filesystem;

namespace {

const std::string& archivePath() {
    static const std::string s_strPath = fuzz_support::scratchDir() + "in.zip";
    return s_strPath;
}
const std::string& writableDir() {
    static const std::string s_strPath = fuzz_support::scratchDir() + "w/";
    return s_strPath;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::setEchoToStderr(false);
    engine::FileUtils::getInstance()->setWritablePath(writableDir());
    engine::FileUtils::getInstance()->setPackagedRoots({});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
    if (!fuzz_support::writeFile(archivePath(), pData, nSize)) return 0;
    engine::FileUtils* pFiles = engine::FileUtils::getInstance();
    std::vector<unsigned char> vecOut;
    for (const char* pszMember : {"a.txt", "ui/LayerLogin.csb", "config.csv"}) {
        pFiles->isExistFileFromZip(archivePath(), pszMember);
        pFiles->getFileDataFromZip(archivePath(), pszMember, "", vecOut);
        pFiles->getFileDataFromZip(archivePath(), pszMember, "fuzz-password", vecOut);
    }
    pFiles->decompress(archivePath());

    // Only the archive and the writable folder's own tree: the unpack left nothing elsewhere.
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator(fuzz_support::scratchDir(), ec)) {
        const std::string strPath = entry.path().string();
        if (strPath != archivePath() && strPath + "/" != writableDir()) __builtin_trap();
        if (entry.is_symlink()) __builtin_trap();
    }
    for (const fs::directory_entry& entry : fs::directory_iterator(writableDir(), ec))
        fs::remove_all(entry.path(), ec);
    return 0;
}
