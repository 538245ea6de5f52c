/*
 * Small helpers for bounded copying, splitting, searching and checking strings, with bit counting,
 * hex and salted MD5 digests. They work on bytes, not characters; only SafeCopyUtf8 looks at
 * character boundaries. They are independent of each other except that SafeCopyUtf8 builds on
 * SafeCopy and the password rounds build on calcMD5.
 */
#include "Global/TextHelper.h"

#include <regex.h>

#include <cstring>

#include "Global/Check.h"
#include "config/DeploySettings.h"
#include "files/Md5.h"

using namespace engine;

// size counts the terminator. True means that the whole text fitted: "hello" needs a size of 6,
// while a size of 4 leaves "hel" and returns false. With a null src, dst becomes empty.
bool SafeCopy(char* dst, const char* src, int size) {
    if (!dst || size < 1) return false;
    dst[0] = '\0';
    if (!src) return false;
    size_t nRoom = static_cast<size_t>(size);
    size_t nLen = ::strnlen(src, nRoom);
    // strnlen stops at nRoom, so a smaller result means the terminator was found within the room
    // and is copied along.
    if (nLen < nRoom) {
        std::memcpy(dst, src, nLen + 1);
        return true;
    }
    std::memcpy(dst, src, nRoom - 1);
    dst[nRoom - 1] = '\0';
    return false;
}

bool SafeCopyUtf8(char* dst, const char* src, int size) {
    if (SafeCopy(dst, src, size)) return true;
    if (!dst || size < 1) return false;
    const size_t nLen = ::strlen(dst);
    if (nLen == 0) return false;
    // The start of the last character kept, and how many bytes its lead byte announces.
    size_t nStart = nLen - 1;
    while (nStart > 0 && (static_cast<unsigned char>(dst[nStart]) & 0xC0) == 0x80) --nStart;
    const unsigned char cLead = static_cast<unsigned char>(dst[nStart]);
    size_t nNeed = 1;
    if (cLead >= 0xF0) nNeed = 4;
    else if (cLead >= 0xE0) nNeed = 3;
    else if (cLead >= 0xC0) nNeed = 2;
    // Drops a last character whose bytes were cut off. "abc" plus a 3-byte character with size 6
    // keeps 5 bytes; that character starts at 3 and needs 3, which is more than 5, so "abc"
    // remains. The result is still false, as text was lost.
    if (nStart + nNeed > nLen) dst[nStart] = '\0';
    return false;
}

// Pieces are appended to whatever out already holds. Empty ones are kept: "a,,b" gives "a", "" and
// "b", and an empty text gives one empty piece.
void SpiltString(const std::string& text, const std::string& delimiter, std::vector<std::string>& out, int limit) {
    if (delimiter.empty()) return;
    long long nAdded = 0;
    size_t nPos = 0;
    // The equal case matters: after a delimiter at the very end, one more round adds the empty
    // last piece.
    while (nPos <= text.size()) {
        size_t nFound = text.find(delimiter, nPos);
        out.push_back(text.substr(nPos, nFound == std::string::npos ? std::string::npos : nFound - nPos));
        if (++nAdded > limit) {
            LOG_MSG("DEAD_LOCK_BREAK");
            return;
        }
        if (nFound == std::string::npos) return;
        nPos = nFound + delimiter.size();
    }
}

int ReplaceStdString(std::string& s, const char* pszOld, const char* pszNew, bool all) {
    CHECKF(pszOld && ::strlen(pszOld) > 0);
    if (!pszNew) {
        // (the length test of the logged line is always true: only the null counts)
        GAME_CHECK_LINE("CHECKF", "pszNew && ::strlen(pszNew) >= 0");
        return 0;
    }
    if (s.empty()) return 0;
    size_t nOldLen = std::strlen(pszOld);
    size_t nNewLen = std::strlen(pszNew);
    int nCount = 0;
    size_t nPos = s.find(pszOld);
    while (nPos != std::string::npos) {
        s.replace(nPos, nOldLen, pszNew, nNewLen);
        ++nCount;
        if (!all) break;
        // Goes on after the inserted text, so a replacement containing the old text cannot be
        // matched again: "a" to "aa" in "aa" gives "aaaa" and returns 2.
        nPos = s.find(pszOld, nPos + nNewLen);
    }
    return nCount;
}

bool FindRegularSubString(const std::string& text, const std::string& pattern) {
    if (pattern.empty()) return false;
    regex_t stRegex;
    // The pattern is a POSIX extended expression and may match anywhere in the text unless it is
    // anchored. It is compiled anew on each call.
    if (::regcomp(&stRegex, pattern.c_str(), REG_EXTENDED | REG_NOSUB) != 0) {
        LOG_MSG("FindRegularSubString bad pattern [%s]", pattern.c_str());
        return false;
    }
    bool bFound = ::regexec(&stRegex, text.c_str(), 0, nullptr, 0) == 0;
    ::regfree(&stRegex);
    return bFound;
}

bool FindPiecesInOrder(const std::string& text, const std::vector<std::string>& pieces) {
    if (pieces.empty()) return false;
    size_t nPos = 0;
    for (const std::string& strPiece : pieces) {
        size_t nFound = text.find(strPiece, nPos);
        if (nFound == std::string::npos) return false;
        // Matches may not overlap: "ab" then "ba" is not found in "aba", because the search goes
        // on from offset 2.
        nPos = nFound + strPiece.size();
    }
    return true;
}

// The limit of 31 is in bytes: ten 3-byte characters fit, eleven do not.
bool CheckName(const std::string& name, int n) { return n > 0 && !name.empty() && name.size() <= 31; }

bool StrSqlCheck(const char* text) {
    if (!text) return false;
    static const char kRefused[] = "!\"#%',/;<=>?@[\\]";
    // Read as unsigned, so the bytes of UTF-8 characters are 128 or more and pass; as signed
    // values they would fall below 32.
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
        if (*p < 32) return false;
        if (std::strchr(kRefused, *p)) return false;
    }
    return true;
}

int Bit_count(int64_t mask, int n) {
    // Shifting a 64-bit value by 64 or more is undefined. A zero or negative n gives 0; a mask of
    // 11 (binary 1011) with n = 3 gives 2.
    if (n > 64) n = 64;
    int nCount = 0;
    uint64_t uMask = static_cast<uint64_t>(mask);
    for (int i = 0; i < n; ++i)
        if (uMask >> i & 1u) ++nCount;
    return nCount;
}

std::string byte2Hex(unsigned char b) {
    static const char kDigits[] = "0123456789ABCDEF";
    return std::string{kDigits[b >> 4], kDigits[b & 0x0F]};
}

std::string calcMD5(const std::string& s) { return md5Hex(s); }

namespace {
// MD5(text + salt of the round), or "" without the deployment salts.
std::string passwordRound(const std::string& strText, size_t nRound) {
    const std::string& strSalt = DeploySettings::getInstance()->getDigestSalts()[nRound];
    // Without a salt there is no digest at all, not an unsalted one, so callers must be ready for
    // an empty result.
    IF_NOT(!strSalt.empty()) return std::string();
    return calcMD5(strText + strSalt);
}
}  // namespace

// The three rounds differ only in the salt they use; each hashes just the string it is given, so
// any chaining is done by the caller.
std::string calcPasswordRound1(const std::string& pw) { return passwordRound(pw, 0); }
std::string calcPasswordRound2(const std::string& pw) { return passwordRound(pw, 1); }
std::string calcPasswordRoundFinal(const std::string& pw) { return passwordRound(pw, 2); }
