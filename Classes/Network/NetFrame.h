#pragma once
// The frames of the game link.
//
// Client to server: uint16 total (body + 12, plain), then enciphered under the send key:
// uint16 type, the body, uint32 send sequence, uint32 check word.
// Server to client: uint16 total (body + 4, plain), then enciphered under the receive key:
// uint16 type, the body.
// Numbers are little-endian. Each frame runs its own RC4 key schedule.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "Network/NetMsg.h"

namespace netframe {

constexpr unsigned kClientFrameExtra = 12;  // total, type, sequence, check word
constexpr unsigned kClientFrameMax = MAX_NETPACKSIZE + kClientFrameExtra;
constexpr unsigned kServerHeadSize = 4;  // total and type
constexpr unsigned kServerTotalMin = kServerHeadSize + 1;
constexpr unsigned kServerTotalMax = kServerHeadSize + MAX_NETPACKSIZE;

// What one link enciphers with.
struct CipherKeys {
    std::string strSendKey;
    std::string strReceiveKey;
    uint64_t u64Multiplier = 0;
    uint64_t u64Modulus = 1;
};

// The check word: (type + sequence) as uint32, widened, times the multiplier plus one in 64-bit
// arithmetic, modulo the modulus; its low 32 bits.
uint32_t CheckWord(unsigned nType, unsigned nSequence, uint64_t u64Multiplier, uint64_t u64Modulus);

// Writes the enciphered frame of a message with that sequence number into pOut (room for
// nOutSize bytes). The frame's length, or 0 when it does not fit or cannot be enciphered.
size_t BuildClientFrame(const CNetMsg& msg, uint32_t nSequence, const CipherKeys& keys, uint8_t* pOut,
                        size_t nOutSize);

// Fills exactly nLen bytes or fails.
using ReadExact = std::function<bool(char* pBuf, int nLen)>;

enum class ReadResult {
    Message,  // pMsg holds the new message object (the caller owns it)
    Dropped,  // a whole frame without a message object: the link stays up
    Failed,   // a short read or a total outside 5..1028: the link is lost
};

// Reads and deciphers one server frame and turns it into a message object.
ReadResult ReadServerFrame(const ReadExact& read, const std::string& strReceiveKey, CNetMsg*& pMsg);

}  // namespace netframe
