#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace engine {

// MD5 digest, fed in pieces.
class Md5 {
public:
    Md5();
    void update(const void* data, size_t size);
    // Ends the digest; the object must not be fed afterwards.
    void finish(uint8_t digest[16]);
    // finish() as 32 upper-case hex digits.
    std::string finishHex();

private:
    void block(const uint8_t* p);
    uint32_t m_state[4];
    uint64_t m_length = 0;  // bytes fed so far
    uint8_t m_buffer[64];
    size_t m_buffered = 0;
};

// 32 upper-case hex digits of the MD5 of the bytes.
std::string md5Hex(const void* data, size_t size);
inline std::string md5Hex(const std::string& text) { return md5Hex(text.data(), text.size()); }

}  // namespace engine
