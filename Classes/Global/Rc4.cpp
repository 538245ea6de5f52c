/*
 * Enciphers byte buffers with RC4 and turns them into hex text and back. GetKey() builds the state
 * from the key, the in-place RC4() consumes it, and the copying form, Encrypt() and Decrypt() all
 * go through that one. Because the keystream is XORed in, the same call with the same key both
 * enciphers and deciphers. Encrypt() goes from bytes through RC4 to hex, and Decrypt() takes the
 * reverse path.
 */
#include "Global/Rc4.h"

#include <algorithm>

#include "Global/Check.h"

namespace rc4 {

bool GetKey(const uint8_t* pKey, size_t nKeyLen, uint8_t* pState) {
    CHECKF(pKey && nKeyLen > 0 && pState);
    for (size_t i = 0; i < kStateSize; ++i) pState[i] = static_cast<uint8_t>(i);
    uint8_t j = 0;
    for (size_t i = 0; i < kStateSize; ++i) {
        // The cast wraps j modulo 256, which keeps it a valid index; a key shorter than the state
        // repeats.
        j = static_cast<uint8_t>(j + pState[i] + pKey[i % nKeyLen]);
        std::swap(pState[i], pState[j]);
    }
    return true;
}

bool RC4(uint8_t* pData, size_t nLen, const uint8_t* pKey, size_t nKeyLen) {
    CHECKF(pData || nLen == 0);
    uint8_t state[kStateSize];
    if (!GetKey(pKey, nKeyLen, state)) return false;
    uint8_t i = 0, j = 0;
    for (size_t n = 0; n < nLen; ++n) {
        i = static_cast<uint8_t>(i + 1);
        j = static_cast<uint8_t>(j + state[i]);
        std::swap(state[i], state[j]);
        pData[n] ^= state[static_cast<uint8_t>(state[i] + state[j])];
    }
    return true;
}

bool RC4(const uint8_t* pIn, size_t nLen, const uint8_t* pKey, size_t nKeyLen, uint8_t* pOut, size_t nOutSize,
         size_t& nOutLen) {
    // Null pointers fail here even for length 0, unlike in the in-place form.
    CHECKF(pIn && pOut);
    CHECKF(nOutSize >= nLen);
    std::copy(pIn, pIn + nLen, pOut);
    if (!RC4(pOut, nLen, pKey, nKeyLen)) return false;
    // Set only on success; after a failure the caller's value stands.
    nOutLen = nLen;
    return true;
}

std::string ByteToHex(const uint8_t* pData, size_t nLen) {
    static const char kDigits[] = "0123456789ABCDEF";
    std::string strHex;
    if (!pData) return strHex;
    strHex.reserve(nLen * 2);
    for (size_t i = 0; i < nLen; ++i) {
        // High digit first: 0x3F gives '3', then 'F'.
        strHex += kDigits[pData[i] >> 4];
        strHex += kDigits[pData[i] & 0x0F];
    }
    return strHex;
}

namespace {
// The value of one upper-case hex digit, or -1.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

bool HexToByte(const std::string& strHex, std::vector<uint8_t>& out) {
    out.clear();
    if (strHex.empty() || strHex.size() % 2 != 0) return false;
    out.reserve(strHex.size() / 2);
    for (size_t i = 0; i + 1 < strHex.size(); i += 2) {
        int nHigh = hexValue(strHex[i]);
        int nLow = hexValue(strHex[i + 1]);
        // A bad pair ends the loop but not the call's success: "41G0" yields the one byte 0x41 and
        // true.
        if (nHigh < 0 || nLow < 0) break;
        out.push_back(static_cast<uint8_t>(nHigh * 16 + nLow));
    }
    return true;
}

std::string Encrypt(const std::string& strText, const std::string& strKey) {
    IF_NOT(!strKey.empty()) return std::string();
    std::vector<uint8_t> data(strText.begin(), strText.end());
    // An empty text passes: RC4() accepts length 0 whatever the pointer, and the hex is then empty
    // as well.
    if (!RC4(data.data(), data.size(), strKey)) return std::string();
    return ByteToHex(data.data(), data.size());
}

std::string Decrypt(const std::string& strHex, const std::string& strKey) {
    IF_NOT(!strKey.empty()) return std::string();
    std::vector<uint8_t> data;
    if (!HexToByte(strHex, data)) return std::string();
    if (!RC4(data.data(), data.size(), strKey)) return std::string();
    auto itZero = std::find(data.begin(), data.end(), 0);
    return std::string(data.begin(), itZero);
}

}  // namespace rc4
