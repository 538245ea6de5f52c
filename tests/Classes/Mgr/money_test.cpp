#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "Classes/Mgr/PlayerStateWorld.h"
#include "Mgr/MoneyMgr.h"

namespace {

constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
constexpr int64_t kNoCap = 10000000000000000LL;

class MoneyTest : public testing_support::PlayerStateWorld {
protected:
    static MoneyMgr* money() { return MoneyMgr::getInstance(); }
    // A record whose growth started `nSecondsAgo` on the server clock.
    static void grow(int eType, int64_t i64Amount, uint32_t unGain, int64_t nSecondsAgo, uint32_t unExpiry = 0) {
        money()->updateMoneyData(eType, i64Amount, static_cast<uint32_t>(serverNow() - nSecondsAgo), unGain, unExpiry);
    }
};

TEST_F(MoneyTest, GrowsWithTheServerClockFromItsBaseTime) {
    grow(USER_MONEY_TYPE_AUTO_MONEY, 1000, 5, 10);
    EXPECT_EQ(money()->getMoney(USER_MONEY_TYPE_AUTO_MONEY), 1050);
    passSeconds(20);
    EXPECT_EQ(money()->getMoney(USER_MONEY_TYPE_AUTO_MONEY), 1150);

    // A base time still ahead gives the stored amount.
    grow(119, 70, 9, -30);
    EXPECT_EQ(money()->getMoney(119), 70);
    passSeconds(31);
    EXPECT_EQ(money()->getMoney(119), 79);

    // A new record replaces the old one whole.
    grow(USER_MONEY_TYPE_AUTO_MONEY, 5, 0, 1000);
    EXPECT_EQ(money()->getMoney(USER_MONEY_TYPE_AUTO_MONEY), 5);

    // The server clock, not the client's own: a later heartbeat moves the value with it.
    grow(USER_MONEY_TYPE_AUTO_MONEY, 0, 1, 0);
    setServerNow(serverNow() + 3600);
    EXPECT_EQ(money()->getMoney(USER_MONEY_TYPE_AUTO_MONEY), 3600);
}

TEST_F(MoneyTest, OreStopsAtTheCapOfItsStorageLevel) {
    // Storage level 0: cap (0 + 40) x 120 = 4800.
    grow(503, 1000, 1, 100);
    EXPECT_EQ(money()->getMax(503), 4800);
    EXPECT_EQ(money()->getMoney(503), 1100);
    EXPECT_TRUE(money()->isEnough(503, 9, false));  // whole ores: 1100 / 120 = 9
    EXPECT_FALSE(money()->isEnough(503, 10, false));

    grow(503, 4790, 1, 20);
    EXPECT_EQ(money()->getMoney(503), 4800);
    passSeconds(1000);
    EXPECT_EQ(money()->getMoney(503), 4800);

    // Above the cap already: kept as it is and not grown.
    grow(503, 5000, 7, 100);
    EXPECT_EQ(money()->getMoney(503), 5000);

    // A higher storage level raises the cap at once.
    grow(503, 4790, 1, 100);
    money()->updateMoneyData(133, 2, 0, 0, 0);
    EXPECT_EQ(money()->getMax(503), 5040);
    EXPECT_EQ(money()->getMoney(503), 4890);
}

TEST_F(MoneyTest, FloorsMaximaAndExpiry) {
    EXPECT_FALSE(money()->isGotMoney(138));
    EXPECT_EQ(money()->getMoney(138), 500);  // no record: the floor
    money()->updateMoneyData(138, 200, 0, 0, 0);
    EXPECT_TRUE(money()->isGotMoney(138));
    EXPECT_EQ(money()->getMoney(138), 500);
    EXPECT_EQ(money()->getMax(138), 3000);
    EXPECT_EQ(money()->getMax(140), 10000);  // config data 24
    EXPECT_EQ(money()->getMax(501), kNoCap);
    EXPECT_EQ(money()->getMoney(502), 0);

    // An expiry reads as the value through its own second and 0 after it, below the floor too.
    const uint32_t unExpiry = serverNow() + 5;
    money()->updateMoneyData(138, 900, 0, 0, unExpiry);
    grow(152, 40, 0, 0, unExpiry);
    passSeconds(5);
    EXPECT_EQ(money()->getMoney(138), 900);
    EXPECT_EQ(money()->getMoney(152), 40);
    passSeconds(1);
    EXPECT_EQ(money()->getMoney(138), 0);
    EXPECT_EQ(money()->getMoney(152), 0);
    EXPECT_TRUE(money()->isGotMoney(152));

    money()->clearMoneyData();
    EXPECT_FALSE(money()->isGotMoney(152));
    EXPECT_EQ(money()->getMoney(138), 500);
}

TEST_F(MoneyTest, GrowthPastTheTopOfTheRangeSaturates) {
    // About 2^32 x 1.9 x 10^9 seconds of gain: well past 2^63.
    money()->updateMoneyData(134, kMax - 10, 0, 0xFFFFFFFFu, 0);
    EXPECT_EQ(money()->getMoney(134), kMax);
    money()->updateMoneyData(134, -5, serverNow() - 2, 3, 0);
    EXPECT_EQ(money()->getMoney(134), 1);
    // A gain beyond 2^63 on a negative amount still comes out exact: (2^32 - 1) x (2^32 - 16)
    // seconds of gain = 2^64 - 17 x 2^32 + 16, on -2^63.
    setServerNow(0xFFFFFFF0u);
    money()->updateMoneyData(134, kMin, 0, 0xFFFFFFFFu, 0);
    EXPECT_EQ(money()->getMoney(134), kMax - 17 * (int64_t(1) << 32) + 17);
    setServerNow(kServerStart);

    // A capped type saturates and then takes its cap.
    money()->updateMoneyData(501, 1, 0, 0xFFFFFFFFu, 0);
    EXPECT_EQ(money()->getMoney(501), kNoCap);

    // A storage level so high that the ore cap would not fit.
    money()->updateMoneyData(133, kMax - 1, 0, 0, 0);
    EXPECT_EQ(money()->getMax(503), kMax);
    grow(503, 100, 1, 10);
    EXPECT_EQ(money()->getMoney(503), 110);
}

TEST_F(MoneyTest, ShortFormat) {
    struct Case {
        int64_t v;
        std::string text;
    };
    const std::vector<Case> cases = {
        {0, "0"},
        {999, "999"},
        {-5000, "-5000"},
        {1000, "1K"},
        {1005, "1K"},
        {1050, "1.05K"},
        {99999, "99.99K"},
        {100000, "100K"},
        {123456, "123K"},
        {999999, "999K"},
        {1000000, "1M"},
        {1500000, "1.50M"},
        {99990000, "99.99M"},
        {100000000, "100M"},
        {1000000000, "1G"},
        {1230000000, "1.23G"},
        {100000000000LL, "100G"},
        {999999999999LL, "999G"},
        {1234500000000LL, "1.23T"},
        {1000000000000LL, "1T"},
        {123450000000000LL, "123T"},
        {kMax, "9223372T"},
        {kMin, std::to_string(kMin)},
    };
    for (const Case& c : cases) EXPECT_EQ(MoneyMgr::getBigForamt(c.v), c.text) << c.v;
}

TEST_F(MoneyTest, GroupedFormat) {
    struct Case {
        int64_t v;
        std::string text;
    };
    const std::vector<Case> cases = {
        {0, "0"},
        {999, "999"},
        {1000, "1,000"},
        {1005, "1,005"},
        {1234567, "1,234,567"},
        {100000000, "100,000,000"},
        {1000000001, "1,000,000,001"},
        {999999999999LL, "999,999,999,999"},
        {1000000000000LL, "1,000,000,000,000"},
        {kMax, "9223372,036,854,775,807"},  // the leading group holds all above 10^12
        {-1234567, "-1234567"},
        {kMin, std::to_string(kMin)},
    };
    for (const Case& c : cases) EXPECT_EQ(MoneyMgr::getDivisionForamt(c.v), c.text) << c.v;

    money()->updateMoneyData(501, 1234567, 0, 0, 0);
    EXPECT_EQ(money()->getMoneyDivisionForamt(501), "1,234,567");
    EXPECT_EQ(money()->getMoneyBigFormat(501), "1.23M");
}

TEST_F(MoneyTest, ShortageShowsTheCurrencyTextOnlyWhenAsked) {
    runMainScene();
    money()->updateMoneyData(501, 99, 0, 0, 0);
    EXPECT_TRUE(money()->isEnough(501, 99, true));
    EXPECT_FALSE(money()->isEnough(501, 100, false));
    EXPECT_TRUE(hints().empty());
    EXPECT_FALSE(money()->isEnough(501, 100, true));
    EXPECT_EQ(hints(), std::vector<std::string>{"Not enough gold."});
    // A currency without a table row is refused without a hint.
    EXPECT_FALSE(money()->isEnough(777, 1, true));
    EXPECT_EQ(hints().size(), 1u);
}

TEST_F(MoneyTest, PremiumShopState) {
    money()->setVasFirstMask(static_cast<int>(0x80000004u));
    EXPECT_TRUE(money()->checkVasFirstMask(2));
    EXPECT_FALSE(money()->checkVasFirstMask(3));
    EXPECT_TRUE(money()->checkVasFirstMask(31));
    EXPECT_TRUE(money()->checkVasFirstMask(40));  // capped at bit 31
    money()->setVasFirstMask(4);
    EXPECT_FALSE(money()->checkVasFirstMask(40));

    EXPECT_FALSE(money()->isMonthcard());
    money()->setMonthCardID(3);
    EXPECT_FALSE(money()->isMonthcard());  // no day left
    money()->setMonthCardLeftCount(1);
    EXPECT_TRUE(money()->isMonthcard());
    money()->setMonthCardID(-1);
    EXPECT_FALSE(money()->isMonthcard());

    // Emptying the money keeps the shop state.
    money()->setMonthCardID(3);
    money()->setMonthCardTodayCanGet(true);
    money()->clearMoneyData();
    EXPECT_TRUE(money()->isMonthcard());
    EXPECT_TRUE(money()->getMonthCardTodayCanGet());
    EXPECT_EQ(money()->getVasFirstMask(), 4);
}

}  // namespace
