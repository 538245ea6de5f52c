// The game link's frame reader and message factory on arbitrary bytes: a stream of server
// frames read one after another until one fails, then CreateMsg with a size, a type and a body
// taken from the input. Nothing may crash or read past a buffer.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "Network/NetFrame.h"
#include "Network/NetMsg.h"
#include "base/Log.h"

namespace {

// Any key does: the fuzzer sees only what it deciphers to. The seed corpus was enciphered with it.
const char kKey[] = "fuzz-receive-key";
constexpr int kFramesPerInput = 64;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool bQuiet = (engine::Log::setEchoToStderr(false), true);
    (void)bQuiet;

    size_t nPos = 0;
    netframe::ReadExact read = [&](char* pBuf, int nLen) {
        if (nLen < 0 || size - nPos < static_cast<size_t>(nLen)) return false;
        if (nLen > 0) memcpy(pBuf, data + nPos, static_cast<size_t>(nLen));
        nPos += static_cast<size_t>(nLen);
        return true;
    };
    for (int i = 0; i < kFramesPerInput; ++i) {
        CNetMsg* pMsg = nullptr;
        if (netframe::ReadServerFrame(read, kKey, pMsg) == netframe::ReadResult::Failed) break;
        std::unique_ptr<CNetMsg> pOwned(pMsg);
        if (pOwned && (pOwned->GetSize() > MAX_NETPACKSIZE || pOwned->GetType() == 0)) __builtin_trap();
    }

    // The factory with the size as said: the body holds exactly the buffer a frame can carry.
    if (size >= 6) {
        int nSize = 0;
        memcpy(&nSize, data, sizeof(nSize));
        const unsigned short usType = static_cast<unsigned short>(data[4] | (data[5] << 8));
        std::unique_ptr<char[]> pBody(new char[MAX_NETPACKSIZE]);
        const size_t nCopy = size - 6 < MAX_NETPACKSIZE ? size - 6 : MAX_NETPACKSIZE;
        memset(pBody.get(), 0, MAX_NETPACKSIZE);
        memcpy(pBody.get(), data + 6, nCopy);
        std::unique_ptr<CNetMsg> pMsg(CNetMsg::CreateMsg(nSize, usType, pBody.get()));
        if (pMsg && static_cast<unsigned>(nSize) > MAX_NETPACKSIZE) __builtin_trap();
        if (pMsg) pMsg->GetFitCount(static_cast<unsigned>(nSize) & 0xFF, data[0], 0xFFFFFFFFu);
    }
    return 0;
}
