#pragma once
// The traditional zip encryption (the zip format's original stream cipher), used on top of
// minizip's raw member access: the system minizip is built without it.
#include <cstddef>
#include <cstdint>
#include <string>

namespace engine {

class ZipCrypto {
public:
    // Each member has a 12-byte header before its (compressed) data.
    static constexpr size_t kHeaderSize = 12;

    explicit ZipCrypto(const std::string& password);
    void decrypt(uint8_t* data, size_t size);
    void encrypt(uint8_t* data, size_t size);

private:
    uint8_t keystream() const;
    void update(uint8_t plain);
    uint32_t m_keys[3];
};

}  // namespace engine
