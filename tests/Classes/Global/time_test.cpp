/*
 * Tests the conversion of UTC seconds into packed numbers, calendar limits, single fields and
 * display texts in the local time zone. The current time comes from a manual clock, the zone from
 * the TZ variable and the wording from an installed text reader, so results do not depend on the
 * machine. These three are shared by the whole process: the fixture sets up the clock and the
 * reader, remembers the zone and restores the surroundings afterwards. A test should choose its
 * zone before it asks for local values.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <ctime>
#include <map>
#include <memory>
#include <string>

#include "Global/ConfigText.h"
#include "Global/TimeHelper.h"
#include "base/Clock.h"
#include "base/Log.h"

namespace {

// UTC seconds of a UTC calendar time.
unsigned utcOf(int year, int month, int day, int hour, int minute, int second) {
    // Starts zeroed so that the fields not set below hold no garbage. The structure counts years
    // from 1900 and months from 0, hence the two subtractions.
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    // Unlike mktime, timegm ignores the local zone, so expected values stay the same whatever TZ a
    // test sets.
    return static_cast<unsigned>(timegm(&t));
}

// Owns the clock, the time zone and the config texts for one test, and gives them back.
class TimeHelperTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::setEchoToStderr(false);
        const char* pszZone = getenv("TZ");
        m_bHadZone = pszZone != nullptr;
        // The text is copied because the pointer from getenv may become invalid once setenv
        // changes the variable.
        if (pszZone) m_strZone = pszZone;
        auto clock = std::make_unique<engine::ManualClock>();
        // The raw pointer is taken before the move hands ownership to Clock; it is valid only
        // until another clock is installed.
        m_pClock = clock.get();
        engine::Clock::install(std::move(clock));
        SetConfigTextReader([](int id) {
            static const std::map<int, std::string> texts = {
                {110, "%d days"}, {111, "%d hours"}, {112, "%d minutes"}, {200, "%d/%d %02d:%02d"}};
            auto it = texts.find(id);
            return it == texts.end() ? std::string("?") : it->second;
        });
    }
    void TearDown() override {
        SetConfigTextReader(nullptr);
        engine::Clock::install(nullptr);
        if (m_bHadZone)
            setenv("TZ", m_strZone.c_str(), 1);
        else
            unsetenv("TZ");
        // The C library keeps its own copy of the zone rules, so tzset must follow the change of
        // TZ for it to take effect.
        tzset();
        engine::Log::setEchoToStderr(true);
    }
    static void zone(const char* pszZone) {
        setenv("TZ", pszZone, 1);
        tzset();
    }
    // Widened before the multiplication, since present-day seconds times 1000 do not fit into 32
    // bits.
    void setNow(unsigned utc, int ms = 0) { m_pClock->setUtcMs(static_cast<int64_t>(utc) * 1000 + ms); }

    engine::ManualClock* m_pClock = nullptr;
    bool m_bHadZone = false;
    std::string m_strZone;
};

// 2026-03-07 09:05:04 in a zone 8 hours east of UTC.
const char kEast8[] = "CST-8";
const unsigned kSample = utcOf(2026, 3, 7, 1, 5, 4);

// Each packed form strings local fields together as decimal digits. Form 2 is 26 03 07 09 05,
// which exceeds a signed 32-bit integer and needs the unsigned type. Form 4 puts the years since
// 1900 in front: 126 * 10000 + 307 = 1260307. Leading zeros vanish, so 09:05:04 in form 5 reads
// 90504.
TEST_F(TimeHelperTest, PackedFormsOfTheLocalTime) {
    zone(kEast8);
    setNow(kSample, 250);
    struct Case {
        TIME_TYPE type;
        unsigned expected;
    };
    const Case cases[] = {
        {1, kSample},
        {2, 2603070905u},
        {3, 26030709u},
        {4, 1260307u},
        {5, 90504u},
        {6, 307090504u},
        {7, 20260307u},
        {8, 9u},
        {9, 905u},
        {10, utcOf(2026, 3, 6, 16, 0, 0)},    // local midnight
        {11, utcOf(2026, 3, 7, 15, 59, 59)},  // local 23:59:59
        {12, utcOf(2026, 2, 28, 16, 0, 0)},   // 1 March, 00:00 local
        {13, utcOf(2026, 3, 31, 15, 59, 59)}, // 31 March, 23:59:59 local
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TimeGet(c.type), c.expected) << "form " << c.type;
        EXPECT_EQ(UtcSecondConvert(kSample, c.type), c.expected) << "form " << c.type;
    }
    // Any other form is the low 32 bits of the current UTC milliseconds.
    unsigned nMsLow = static_cast<unsigned>((static_cast<uint64_t>(kSample) * 1000 + 250) & 0xFFFFFFFFu);
    for (TIME_TYPE other : {0, 14, -1, 99}) {
        EXPECT_EQ(TimeGet(other), nMsLow) << other;
        // The given second, 12345, plays no part here: an unknown form falls back to the current
        // clock.
        EXPECT_EQ(UtcSecondConvert(12345, other), nMsLow) << other;
    }
    EXPECT_EQ(GetUtcMillisecond(), static_cast<int64_t>(kSample) * 1000 + 250);
}

TEST_F(TimeHelperTest, TheDayBoundaryFollowsTheTimeZone) {
    // 17:30 UTC on 6 March is already 01:30 on 7 March eight hours east.
    const unsigned utc = utcOf(2026, 3, 6, 17, 30, 0);
    struct Case {
        const char* zone;
        unsigned date, hour, dayStart, dayEnd;
    };
    // POSIX zone texts count westward, so "CST-8" lies east of UTC and "EST5" lies west.
    const Case cases[] = {
        {"UTC0", 20260306u, 17u, utcOf(2026, 3, 6, 0, 0, 0), utcOf(2026, 3, 6, 23, 59, 59)},
        {kEast8, 20260307u, 1u, utcOf(2026, 3, 6, 16, 0, 0), utcOf(2026, 3, 7, 15, 59, 59)},
        {"EST5", 20260306u, 12u, utcOf(2026, 3, 6, 5, 0, 0), utcOf(2026, 3, 7, 4, 59, 59)},
    };
    for (const Case& c : cases) {
        zone(c.zone);
        EXPECT_EQ(UtcSecondConvert(utc, 7), c.date) << c.zone;
        EXPECT_EQ(UtcSecondConvert(utc, 8), c.hour) << c.zone;
        EXPECT_EQ(UtcSecondConvert(utc, 10), c.dayStart) << c.zone;
        EXPECT_EQ(UtcSecondConvert(utc, 11), c.dayEnd) << c.zone;
        // One second before local midnight is the day before.
        EXPECT_EQ(UtcSecondConvert(c.dayStart - 1, 7), c.date - 1) << c.zone;
    }
}

TEST_F(TimeHelperTest, DayStartOnADaylightSavingDayUsesTheZoneRule) {
    // 8 March 2026: clocks go forward at 02:00; midnight was still standard time (UTC-5).
    zone("EST5EDT,M3.2.0,M11.1.0");
    const unsigned noon = utcOf(2026, 3, 8, 16, 0, 0);  // 12:00 daylight time
    EXPECT_EQ(UtcSecondConvert(noon, 8), 12u);
    EXPECT_EQ(UtcSecondConvert(noon, 10), utcOf(2026, 3, 8, 5, 0, 0));
    // This local day has only 23 hours. Adding 86399 seconds to its start would give 04:59:59 UTC,
    // one hour too late, so the end has to come from the zone rule.
    EXPECT_EQ(UtcSecondConvert(noon, 11), utcOf(2026, 3, 9, 3, 59, 59));
}

// The Februaries cover the leap year rules, and two rows start on the first or at the very last
// second of a month, where the end must not slip into a neighbouring month.
TEST_F(TimeHelperTest, LastDayOfTheMonth) {
    zone("UTC0");
    struct Case {
        unsigned now, end;
    };
    const Case cases[] = {
        {utcOf(2024, 2, 10, 8, 0, 0), utcOf(2024, 2, 29, 23, 59, 59)},
        {utcOf(2023, 2, 10, 8, 0, 0), utcOf(2023, 2, 28, 23, 59, 59)},
        {utcOf(2000, 2, 10, 8, 0, 0), utcOf(2000, 2, 29, 23, 59, 59)},  // divisible by 400
        {utcOf(2100, 2, 10, 8, 0, 0), utcOf(2100, 2, 28, 23, 59, 59)},  // divisible by 100 only
        {utcOf(2026, 1, 15, 8, 0, 0), utcOf(2026, 1, 31, 23, 59, 59)},
        {utcOf(2026, 4, 30, 23, 59, 59), utcOf(2026, 4, 30, 23, 59, 59)},
        {utcOf(2026, 12, 1, 0, 0, 0), utcOf(2026, 12, 31, 23, 59, 59)},
    };
    for (const Case& c : cases) {
        setNow(c.now);
        EXPECT_EQ(TimeGet(13), c.end) << c.now;
        EXPECT_EQ(UtcSecondConvert(c.now, 13), c.end) << c.now;
    }
}

// The difference between the local and the UTC hour can be off by a day. At 20:00 UTC the eastern
// zone reads 4, and 4 - 20 = -16 folds to 8; at 02:00 UTC the western zone reads 21, and 21 - 2 =
// 19 folds to -5.
TEST_F(TimeHelperTest, TimeZoneIsFoldedIntoTwelveHoursEitherWay) {
    struct Case {
        const char* zone;
        unsigned now;
        int expected;
    };
    const Case cases[] = {
        {"UTC0", kSample, 0},
        {kEast8, utcOf(2026, 3, 7, 1, 0, 0), 8},
        {kEast8, utcOf(2026, 3, 7, 20, 0, 0), 8},  // local 04:00 the next day
        {"EST5", utcOf(2026, 3, 7, 2, 0, 0), -5},  // local 21:00 the day before
        {"EST5", utcOf(2026, 3, 7, 12, 0, 0), -5},
    };
    for (const Case& c : cases) {
        zone(c.zone);
        setNow(c.now);
        EXPECT_EQ(GetTimeZone(), c.expected) << c.zone << " " << c.now;
    }
}

TEST_F(TimeHelperTest, FieldsAndTextsOfAnInstant) {
    zone(kEast8);
    EXPECT_EQ(getTimeContent(kSample, 1), 4);
    EXPECT_EQ(getTimeContent(kSample, 2), 5);
    EXPECT_EQ(getTimeContent(kSample, 3), 9);
    EXPECT_EQ(getTimeContent(kSample, TIME_MONTH), 3);
    EXPECT_EQ(getTimeContent(kSample, TIME_MONTH_DAY), 7);
    // An unknown field type gives 0, and the text function below gives an empty string for it.
    EXPECT_EQ(getTimeContent(kSample, 4), 0);

    EXPECT_EQ(getTimeString(kSample, 1), std::to_string(kSample));
    EXPECT_EQ(getTimeString(kSample, 2), "05:04");
    EXPECT_EQ(getTimeString(kSample, 3), "09:05:04");
    EXPECT_EQ(getTimeString(kSample, TIME_DAYHOUR), "09:05");
    EXPECT_EQ(getTimeString(kSample, TIME_MONTH_DAY), "3/7 09:05");
    EXPECT_EQ(getTimeString(kSample, 4), "");
    EXPECT_EQ(getTimeString(utcOf(2026, 12, 31, 15, 59, 58), 3), "23:59:58");

    EXPECT_EQ(DateTime(kSample), "2026-03-07 09:05:04");
    setNow(kSample);
    // A time of 0 stands for the current time, not for the start of 1970.
    EXPECT_EQ(DateTime(0), "2026-03-07 09:05:04");
    EXPECT_EQ(getCurTime(), "2026-03-07 09:05:04");
}

// The day form splits 90061 into 86400 + 3600 + 60 + 1, and leaves out the day part when it is
// zero. In the other forms the leading field takes the whole rest, so 6000 seconds read 100:00.
TEST_F(TimeHelperTest, DurationTexts) {
    struct Case {
        unsigned seconds;
        TIME_TYPE type;
        const char* expected;
    };
    const Case cases[] = {
        {7, 1, "7"},
        {59, TIME_MINUTE, "00:59"},
        {6000, TIME_MINUTE, "100:00"},  // the leading field grows past two digits
        {3725, TIME_HOUR, "01:02:05"},
        {360000, TIME_HOUR, "100:00:00"},
        {90061, TIME_DAY, "1 days 01:01:01"},
        {86399, TIME_DAY, "23:59:59"},
        {3661, TIME_DAY, "01:01:01"},
        {0, TIME_DAY, "00:00:00"},
        {3725, 5, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(getLeftTimeString(c.seconds, c.type), c.expected) << c.seconds;
}

// Only the largest whole unit is shown, rounded down: 200000 / 86400 = 2.3 gives 2 days, and 3599
// seconds are still 59 minutes.
TEST_F(TimeHelperTest, IntervalTexts) {
    struct Case {
        unsigned from, to;
        const char* expected;
    };
    const Case cases[] = {
        {100, 90, "1 minutes"},  // a negative gap counts as 0, and minutes as at least 1
        {0, 59, "1 minutes"},
        {0, 3599, "59 minutes"},
        {0, 3600, "1 hours"},
        {0, 86399, "23 hours"},
        {0, 86400, "1 days"},
        {1000, 1000 + 200000, "2 days"},
    };
    for (const Case& c : cases) EXPECT_EQ(getIntervalTimeString(c.from, c.to), c.expected) << c.from << "->" << c.to;
}

TEST_F(TimeHelperTest, TextsWithoutATableShowTheMarker) {
    SetConfigTextReader(nullptr);
    // 90000 seconds are more than a day, so text 110 is requested; with no reader the marker names
    // that id.
    EXPECT_EQ(getIntervalTimeString(0, 90000), "ConfigText[110] NotConfig");
}

}  // namespace
