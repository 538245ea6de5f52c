/*
 * Static wrappers over the engine's file utilities, plus the removal of a byte-order mark; no
 * state is kept here.
 */
#include "Global/FileHelper.h"

#include "files/FileUtils.h"

using namespace engine;

namespace {
const unsigned char kBom[3] = {0xEF, 0xBB, 0xBF};
}

bool FileHelper::getFileDataFromZip(const std::string& strZipPath, const std::string& strMember,
                                    const std::string& strPassword, std::vector<unsigned char>& out) {
    // The file utilities log why a read fails.
    if (!FileUtils::getInstance()->getFileDataFromZip(strZipPath, strMember, strPassword, out)) {
        // Drops whatever a failed read left in the buffer, so callers get no partial data.
        out.clear();
        return false;
    }
    return true;
}

bool FileHelper::isExistFileFromZip(const std::string& strZipPath, const std::string& strMember) {
    if (strZipPath.empty() || strMember.empty()) return false;
    return FileUtils::getInstance()->isExistFileFromZip(strZipPath, strMember);
}

bool FileHelper::decompress(const std::string& strName) {
    return FileUtils::getInstance()->decompress(strName);
}

std::string FileHelper::getRemoveBomStringData(const unsigned char* pData, size_t nLength) {
    if (!pData) return "";
    const char* p = reinterpret_cast<const char*>(pData);
    // The length is tested first, so the three bytes are read only when they exist. EF BB BF 41 42
    // gives "AB", while a text of the mark alone is returned whole.
    if (nLength > 3 && pData[0] == kBom[0] && pData[1] == kBom[1] && pData[2] == kBom[2])
        return std::string(p + 3, nLength - 3);
    return std::string(p, nLength);
}
