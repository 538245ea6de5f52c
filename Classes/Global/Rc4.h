#pragma once
// RC4, as used for the saved settings (upper-case hex text) and for the game link's frames.
// Every call runs its own key schedule, so each buffer's keystream starts from the beginning.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace rc4 {

constexpr size_t kStateSize = 256;

// The key schedule into a 256-byte state. False for a null or empty key or a null state.
bool GetKey(const uint8_t* pKey, size_t nKeyLen, uint8_t* pState);

// Key schedule, then the keystream XORed over the buffer in place. False for a null buffer
// (unless the length is 0) or a null or empty key.
bool RC4(uint8_t* pData, size_t nLen, const uint8_t* pKey, size_t nKeyLen);
inline bool RC4(uint8_t* pData, size_t nLen, const std::string& strKey) {
    return RC4(pData, nLen, reinterpret_cast<const uint8_t*>(strKey.data()), strKey.size());
}

// The copying form: `nLen` bytes of pIn go enciphered to pOut, which has room for nOutSize
// bytes; nOutLen is set to nLen. False for null pointers, an empty key or too little room.
bool RC4(const uint8_t* pIn, size_t nLen, const uint8_t* pKey, size_t nKeyLen, uint8_t* pOut, size_t nOutSize,
         size_t& nOutLen);

// Two upper-case hex digits (0-9, A-F) per byte.
std::string ByteToHex(const uint8_t* pData, size_t nLen);

// Pairs of upper-case hex digits to bytes, stopping at the first pair that is not. False (and
// `out` empty) for an empty text or one of odd length.
bool HexToByte(const std::string& strHex, std::vector<uint8_t>& out);

// RC4 of the text's bytes as upper-case hex; "" for an empty key.
std::string Encrypt(const std::string& strText, const std::string& strKey);
// Hex to bytes, RC4, and the result read as text up to its first zero byte. "" for an empty
// key or a text of odd length.
std::string Decrypt(const std::string& strHex, const std::string& strKey);

}  // namespace rc4
