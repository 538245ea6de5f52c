/*
 * Converts between message objects and the enciphered frames of the link. Sending lays out the
 * plain frame first and enciphers it in place; receiving reads the head, checks the total, then
 * reads and deciphers the rest. In both directions the cipher starts at offset 2, because the
 * receiver needs the plain total to know how much to read.
 */
#include "Network/NetFrame.h"

#include <cstring>

#include "Global/Check.h"
#include "Global/Rc4.h"

namespace netframe {
namespace {

void putU16(uint8_t* p, uint16_t v) {
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}

void putU32(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

uint16_t getU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

}  // namespace

// With type 1001, sequence 1, multiplier 3 and modulus 1000: 1002 * 3 + 1 = 3007, which gives 7. A
// modulus of 0 skips the division.
uint32_t CheckWord(unsigned nType, unsigned nSequence, uint64_t u64Multiplier, uint64_t u64Modulus) {
    uint64_t u64Value = static_cast<uint32_t>(nType + nSequence);
    u64Value = u64Value * u64Multiplier + 1;
    if (u64Modulus != 0) u64Value %= u64Modulus;
    return static_cast<uint32_t>(u64Value);
}

size_t BuildClientFrame(const CNetMsg& msg, uint32_t nSequence, const CipherKeys& keys, uint8_t* pOut,
                        size_t nOutSize) {
    CHECKF(pOut);
    const size_t nBody = msg.GetSize();
    const size_t nTotal = nBody + kClientFrameExtra;
    CHECKF(nBody <= MAX_NETPACKSIZE && nTotal <= nOutSize);
    putU16(pOut, static_cast<uint16_t>(nTotal));
    putU16(pOut + 2, msg.GetType());
    memcpy(pOut + 4, msg.GetBufferData(), nBody);
    // For a 24-byte body the total is 36, with the sequence at offset 28 and the check word at 32.
    putU32(pOut + 4 + nBody, nSequence);
    putU32(pOut + 8 + nBody, CheckWord(msg.GetType(), nSequence, keys.u64Multiplier, keys.u64Modulus));
    if (!rc4::RC4(pOut + 2, nTotal - 2, keys.strSendKey)) return 0;
    return nTotal;
}

ReadResult ReadServerFrame(const ReadExact& read, const std::string& strReceiveKey, CNetMsg*& pMsg) {
    pMsg = nullptr;
    uint8_t frame[kServerTotalMax];
    if (!read(reinterpret_cast<char*>(frame), kServerHeadSize)) return ReadResult::Failed;
    const unsigned nTotal = getU16(frame);
    // This test keeps the second read inside the buffer and nBody between 1 and 1024.
    if (nTotal < kServerTotalMin || nTotal > kServerTotalMax) {
        LOG_MSG("MsgSize Error! MsgType[%d] MsgSize[%d]", getU16(frame + 2), nTotal);
        return ReadResult::Failed;
    }
    const unsigned nBody = nTotal - kServerHeadSize;
    if (!read(reinterpret_cast<char*>(frame + kServerHeadSize), static_cast<int>(nBody))) return ReadResult::Failed;
    if (!rc4::RC4(frame + 2, nTotal - 2, strReceiveKey)) return ReadResult::Failed;
    pMsg = CNetMsg::CreateMsg(static_cast<int>(nBody), getU16(frame + 2),
                              reinterpret_cast<const char*>(frame + kServerHeadSize));
    // The whole frame has been consumed even without an object, so the next read starts at a frame
    // boundary.
    return pMsg ? ReadResult::Message : ReadResult::Dropped;
}

}  // namespace netframe
