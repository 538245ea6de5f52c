#include <gtest/gtest.h>

#include <memory>

#include "Global/RandHelper.h"
#include "base/Clock.h"

namespace {

class RandHelperTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto clock = std::make_unique<engine::ManualClock>();
        m_pClock = clock.get();
        engine::Clock::install(std::move(clock));
    }
    void TearDown() override { engine::Clock::install(nullptr); }
    // The seed is the low 32 bits of the UTC milliseconds.
    void seedWith(uint32_t nLow) {
        m_pClock->setUtcMs((int64_t(1) << 40) + nLow);
        RandGet(1, true);
    }
    engine::ManualClock* m_pClock = nullptr;
};

TEST_F(RandHelperTest, LinearCongruentialSequenceFromTheClock) {
    // Seed 0: the states are 1, 134775814, ... and a draw is n * state / 2^32.
    m_pClock->setUtcMs(int64_t(1) << 40);
    EXPECT_EQ(RandGet(1000, true), 0);
    EXPECT_EQ(RandGet(1000, false), 31);  // 1000 * 134775814 / 2^32 = 31.38
    // Reseeding from the same clock gives the same sequence again.
    m_pClock->setUtcMs(int64_t(1) << 40);
    EXPECT_EQ(RandGet(1000, true), 0);
    EXPECT_EQ(RandGet(1000, false), 31);
}

TEST_F(RandHelperTest, DrawsStayInRange) {
    seedWith(123456789u);
    for (int n : {1, 2, 3, 10, 1000, 2147483647}) {
        for (int i = 0; i < 500; ++i) {
            int r = RandGet(n, false);
            ASSERT_GE(r, 0) << n;
            ASSERT_LT(r, n) << n;
        }
    }
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(RandGet(1, i % 2 == 0), 0);
        EXPECT_EQ(RandGet(0, false), 0);
    }
    // The state stays in 0..2^32 - 1 whatever the seed, so a draw never leaves the range.
    for (uint32_t nSeed : {0u, 1u, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu}) {
        seedWith(nSeed);
        for (int i = 0; i < 100; ++i) ASSERT_LT(RandGet(7, false), 7) << nSeed;
    }
}

TEST_F(RandHelperTest, NormalDrawStaysInRangeAndLeansToTheMean) {
    EXPECT_EQ(RandGetZT(-5, 1.0, 1.0, false), 0);
    EXPECT_EQ(RandGetZT(0, 1.0, 1.0, false), 0);
    seedWith(42u);
    // Around 2 of 0..10 mapped onto 0..100: the draws gather near 20; a uniform draw would
    // average 49.5.
    long long nSum = 0;
    const int kDraws = 4000;
    for (int i = 0; i < kDraws; ++i) {
        int r = RandGetZT(100, 2.0, 8.0, false);
        ASSERT_GE(r, 0);
        ASSERT_LT(r, 100);
        nSum += r;
    }
    double dAverage = static_cast<double>(nSum) / kDraws;
    EXPECT_GT(dAverage, 15.0);
    EXPECT_LT(dAverage, 30.0);
    // Means and spreads below 0.1 count as 0.1; the draw still stays in range.
    for (int i = 0; i < 200; ++i) {
        int r = RandGetZT(10, -3.0, 0.0, false);
        ASSERT_GE(r, 0);
        ASSERT_LT(r, 10);
    }
}

}  // namespace
