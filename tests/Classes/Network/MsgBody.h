#pragma once
// Message bodies packed field by field, as the server writes them, and applied as received.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Network/NetMsg.h"

namespace msg_body {

// Little-endian fields, packed one after another.
class Body {
public:
    Body& i8(int8_t v) { return put(static_cast<uint8_t>(v), 1); }
    Body& i16(int16_t v) { return put(static_cast<uint16_t>(v), 2); }
    Body& i32(int32_t v) { return put(static_cast<uint32_t>(v), 4); }
    Body& u32(uint32_t v) { return put(v, 4); }
    Body& i64(int64_t v) { return put(static_cast<uint64_t>(v), 8); }
    // A fixed-size text field: the text, cut to the field and zero-padded (no terminator when
    // the text fills the field).
    Body& text(const std::string& s, size_t nField) {
        for (size_t i = 0; i < nField; ++i) m_bytes.push_back(i < s.size() ? static_cast<uint8_t>(s[i]) : 0);
        return *this;
    }
    Body& zeros(size_t n) { return text("", n); }
    // Drops the last n bytes.
    Body& cut(size_t n) {
        m_bytes.resize(m_bytes.size() - n);
        return *this;
    }
    size_t size() const { return m_bytes.size(); }
    const std::vector<uint8_t>& bytes() const { return m_bytes; }

private:
    Body& put(uint64_t v, int nBytes) {
        for (int i = 0; i < nBytes; ++i) m_bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
        return *this;
    }
    std::vector<uint8_t> m_bytes;
};

// The received message of a type and body, as the network thread would make it, applied.
inline void apply(uint16_t usType, const Body& body) {
    static const char kEmpty[1] = {0};
    const std::vector<uint8_t>& bytes = body.bytes();
    const char* pBody = bytes.empty() ? kEmpty : reinterpret_cast<const char*>(bytes.data());
    std::unique_ptr<CNetMsg> pMsg(CNetMsg::CreateMsg(static_cast<int>(bytes.size()), usType, pBody));
    ASSERT_TRUE(pMsg) << usType;
    pMsg->Process();
}

}  // namespace msg_body
