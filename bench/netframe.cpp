// Building and enciphering client frames of 16, 256 and 1007 body bytes, beside bare RC4 over
// the same bytes (the frame's enciphered part), in one run. The last lines give the ratios.
#include <benchmark/benchmark.h>

#include "RatioReporter.h"

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "Global/Rc4.h"
#include "Network/NetFrame.h"
#include "Network/NetMsg.h"
#include "base/Log.h"

namespace {

// Keep in step with the Arg lists below: main builds the benchmark names from these sizes, and a
// size without a matching run prints no ratio.
const int kSizes[] = {16, 256, 1007};

// Fixed keys make runs comparable. The send key repeats A to Z over 128 characters, and the
// receive key is its first 64.
netframe::CipherKeys benchKeys() {
    netframe::CipherKeys keys;
    keys.strSendKey = std::string(128, 'k');
    for (size_t i = 0; i < keys.strSendKey.size(); ++i) keys.strSendKey[i] = static_cast<char>('A' + i % 26);
    keys.strReceiveKey = keys.strSendKey.substr(0, 64);
    keys.u64Multiplier = 6364136223846793005ull;
    keys.u64Modulus = 4294967291ull;
    return keys;
}

void BM_BuildFrame(benchmark::State& state) {
    const netframe::CipherKeys keys = benchKeys();
    std::vector<char> body(static_cast<size_t>(state.range(0)), 'b');
    CNetMsg msg;
    msg.Create(body.data(), static_cast<unsigned short>(body.size()), 5201);
    uint8_t frame[netframe::kClientFrameMax];
    // Raised before each build, so the first frame carries 1 and no two neighbouring frames are
    // the same.
    uint32_t nSequence = 0;
    for (auto _ : state) {
        size_t n = netframe::BuildClientFrame(msg, ++nSequence, keys, frame, sizeof(frame));
        // Keeps the compiler from dropping the call: the size counts as used and the writes to the
        // frame buffer as seen.
        benchmark::DoNotOptimize(n);
        benchmark::ClobberMemory();
    }
    // Counts 12 bytes beyond the body, so 28 for a body of 16. BM_BareRc4 counts the same total,
    // although it enciphers 2 bytes fewer, so the two rates share one basis.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * (state.range(0) + 12));
}

void BM_BareRc4(benchmark::State& state) {
    const netframe::CipherKeys keys = benchKeys();
    // Type, body, sequence and check word: what a frame enciphers.
    std::vector<uint8_t> data(static_cast<size_t>(state.range(0)) + 10, 'b');
    for (auto _ : state) {
        // Works in place, so each pass enciphers the output of the last; the work of RC4 depends
        // on the length, not on the content.
        rc4::RC4(data.data(), data.size(), keys.strSendKey);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * (state.range(0) + 12));
}

BENCHMARK(BM_BuildFrame)->Arg(16)->Arg(256)->Arg(1007);
BENCHMARK(BM_BareRc4)->Arg(16)->Arg(256)->Arg(1007);

}  // namespace

int main(int argc, char** argv) {
    engine::Log::setEchoToStderr(false);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    for (int nSize : kSizes) {
        auto build = reporter.m_mapTime.find("BM_BuildFrame/" + std::to_string(nSize));
        auto bare = reporter.m_mapTime.find("BM_BareRc4/" + std::to_string(nSize));
        // A filter on the command line can leave out either benchmark; that size is then skipped,
        // as is a zero time that would be divided by.
        if (build == reporter.m_mapTime.end() || bare == reporter.m_mapTime.end() || bare->second <= 0) continue;
        // Both times are in the same unit, so it cancels out: 3000 over 2000 prints 1.50.
        printf("frame of %d bytes / bare RC4: %.2f%s\n", nSize, build->second / bare->second,
               nSize == 1007 ? " (target at most 1.5)" : "");
    }
    return 0;
}
