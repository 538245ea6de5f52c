/*
 * Three 32-bit keys, stirred by the password, yield one keystream byte at a time, which is XORed
 * with the data. Both directions feed the plain byte back into the keys, so one object serves one
 * stream, in order from its first byte.
 */
#include "files/ZipCrypto.h"

#include <zlib.h>

namespace engine {
namespace {

// zlib's CRC table, fetched once (not behind a guard on every byte).
const z_crc_t* const g_crcTable = get_crc_table();

inline uint32_t crcStep(uint32_t crc, uint8_t byte) { return (crc >> 8) ^ uint32_t(g_crcTable[(crc ^ byte) & 0xff]); }

}  // namespace

ZipCrypto::ZipCrypto(const std::string& password) : m_keys{0x12345678u, 0x23456789u, 0x34567890u} {
    for (char c : password) update(uint8_t(c));
}

uint8_t ZipCrypto::keystream() const {
    uint32_t t = (m_keys[2] | 2u) & 0xffffu;
    return uint8_t((t * (t ^ 1u)) >> 8);
}

void ZipCrypto::update(uint8_t plain) {
    m_keys[0] = crcStep(m_keys[0], plain);
    m_keys[1] = (m_keys[1] + (m_keys[0] & 0xffu)) * 134775813u + 1u;
    m_keys[2] = crcStep(m_keys[2], uint8_t(m_keys[1] >> 24));
}

void ZipCrypto::decrypt(uint8_t* data, size_t size) {
    for (size_t i = 0; i < size; ++i) {
        data[i] = uint8_t(data[i] ^ keystream());
        update(data[i]);
    }
}

void ZipCrypto::encrypt(uint8_t* data, size_t size) {
    for (size_t i = 0; i < size; ++i) {
        // Drawn before update moves the keys on; update in turn needs the plain byte before the
        // next line overwrites it.
        uint8_t k = keystream();
        update(data[i]);
        data[i] = uint8_t(data[i] ^ k);
    }
}

}  // namespace engine
