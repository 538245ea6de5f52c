/*
 * Draws pseudo-random integers from one generator state shared by all callers, so each draw,
 * including the two or three that RandGetZT() makes, moves the sequence on for everyone.
 */
#include "Global/RandHelper.h"

#include <cmath>
#include <cstdint>

#include "Global/TimeHelper.h"

namespace {
int64_t g_i64RandState = 0;
bool g_bRandSeeded = false;
constexpr double kTwoPow32 = 4294967296.0;
constexpr int kRandMax = 2147483647;
constexpr double kPi = 3.14159265358979323846;
}  // namespace

int RandGet(int n, bool bReseed) {
    if (!g_bRandSeeded || bReseed) {
        g_i64RandState = TimeGet(0);
        g_bRandSeeded = true;
    }
    if (g_i64RandState < 0) g_i64RandState = -g_i64RandState;
    g_i64RandState = (g_i64RandState * 134775813 + 1) % 4294967296LL;
    return static_cast<int>(static_cast<double>(n) * static_cast<double>(g_i64RandState) / kTwoPow32);
}

int RandGetZT(int n, double dMean, double dSpread, bool bReseed) {
    if (n < 0) return 0;
    if (dMean < 0.1) dMean = 0.1;
    if (dSpread < 0.1) dSpread = 0.1;
    int a = RandGet(kRandMax, bReseed);
    int b = RandGet(kRandMax, false);
    // Box-Muller transform; the + 1 keeps the logarithm's argument above 0.
    double z = std::sqrt(-2.0 * std::log((a + 1.0) / kRandMax)) * std::cos((b + 1.0) / kRandMax * 2.0 * kPi);
    double v = dMean + z;
    double dTop = dMean + dSpread;
    if (v >= 0 && v <= dTop) {
        // With n 8, mean 2 and spread 2, v = 3 gives 3 / 4 * 8 = 6; v = dTop would give n itself
        // and falls through to the uniform draw.
        int r = static_cast<int>(v / dTop * n);
        if (r >= 0 && r < n) return r;
    }
    return RandGet(n, false);
}
