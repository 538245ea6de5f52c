/*
 * Turns UTC seconds into packed decimal numbers, day and month boundaries and display texts, using
 * local calendar fields. Readings of now come from the engine clock's UTC milliseconds, while
 * passInterval measures on the monotonic clock. The boundary forms split the instant with
 * localTime, edit the fields and go back through toUtc. The functions switch on the same TIME_TYPE
 * numbers but give them different meanings, so a value made for one must not be handed to another
 * unchecked.
 */
#include "Global/TimeHelper.h"

#include <cstdio>
#include <ctime>

#include "Global/ConfigText.h"
#include "base/Clock.h"

using namespace engine;

namespace {

// Ids passed to FormatConfigText. The first three go with one number, the last with month, day,
// hour and minute in that order, so the texts have to fit those arguments.
enum {
    TEXT_ID_DAYS = 110,
    TEXT_ID_HOURS = 111,
    TEXT_ID_MINUTES = 112,
    TEXT_ID_MONTH_DAY_TIME = 200,
};

// localtime_r fills a struct owned by the caller, so results do not share the static buffer that
// plain localtime uses.
std::tm localTime(int64_t utc) {
    std::time_t t = static_cast<std::time_t>(utc);
    std::tm stTime{};
    localtime_r(&t, &stTime);
    return stTime;
}

int64_t nowSeconds() { return Clock::get()->utcMs() / 1000; }

// By this rule 2024 and 2000 are leap years and 1900 is not.
bool isLeapYear(int nYear) { return (nYear % 4 == 0 && nYear % 100 != 0) || nYear % 400 == 0; }

int lastDayOfMonth(int nYear, int nMonth) {
    static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (nMonth == 2 && isLeapYear(nYear)) return 29;
    // nMonth counts from 1, so January reads index 0.
    return kDays[(nMonth - 1) % 12];
}

// Back to UTC seconds through the local time zone; the zone's daylight rule decides itself.
unsigned toUtc(std::tm stTime) {
    // The fields may have been moved across a daylight change; keeping the old flag would then
    // shift the result by the daylight offset.
    stTime.tm_isdst = -1;
    std::time_t t = std::mktime(&stTime);
    // mktime reports failure as -1, which is passed on as 0.
    return t == static_cast<std::time_t>(-1) ? 0u : static_cast<unsigned>(t);
}

// The low 32 bits of the current UTC milliseconds.
unsigned nowMsLow() { return static_cast<unsigned>(static_cast<uint64_t>(GetUtcMillisecond()) & 0xFFFFFFFFu); }

// A field of a time text: two digits up to 99, more when it is larger.
std::string twoDigits(unsigned nValue) {
    return nValue > 9 ? std::to_string(nValue) : "0" + std::to_string(nValue);
}

}  // namespace

int64_t GetUtcMillisecond() { return Clock::get()->utcMs(); }

bool passInterval(int64_t& i64LastMs, int64_t i64PeriodMs) {
    const int64_t i64Now = Clock::get()->monotonicMs();
    // With a period of 1000 and a last time of 5000, 5400 is refused and leaves i64LastMs alone. A
    // first call at 6300 passes and moves it to 6300, so the next comes at 7300 at the earliest:
    // late calls are not caught up.
    if (i64Now >= i64LastMs && i64Now - i64LastMs < i64PeriodMs) return false;
    i64LastMs = i64Now;
    return true;
}

unsigned TimeGet(TIME_TYPE eType) {
    // The fallback wraps to 0 every 2^32 ms, about 49.7 days, so two such values cannot simply be
    // ordered.
    if (eType < 1 || eType > 13) return nowMsLow();
    return UtcSecondConvert(static_cast<unsigned>(nowSeconds()), eType);
}

unsigned UtcSecondConvert(unsigned utc, TIME_TYPE eType) {
    if (eType == 1) return utc;
    if (eType < 2 || eType > 13) return nowMsLow();
    std::tm t = localTime(utc);
    uint64_t nYear = static_cast<uint64_t>(t.tm_year + 1900);
    uint64_t nMonth = static_cast<uint64_t>(t.tm_mon + 1);
    uint64_t nDay = static_cast<uint64_t>(t.tm_mday);
    uint64_t nHour = static_cast<uint64_t>(t.tm_hour);
    uint64_t nMinute = static_cast<uint64_t>(t.tm_min);
    uint64_t nSecond = static_cast<uint64_t>(t.tm_sec);
    // Packed in 64 bits and cut to 32 at the end. In form 2, 2024-05-06 07:08 gives 2405060708,
    // which fits an unsigned but not a signed 32-bit variable.
    uint64_t nValue = 0;
    switch (eType) {
        case 2: nValue = (nYear % 100) * 100000000 + nMonth * 1000000 + nDay * 10000 + nHour * 100 + nMinute; break;
        case 3: nValue = (nYear % 100) * 1000000 + nMonth * 10000 + nDay * 100 + nHour; break;
        // tm_year already counts from 1900, so 2024-05-06 becomes 1240506.
        case 4: nValue = static_cast<uint64_t>(t.tm_year) * 10000 + nMonth * 100 + nDay; break;
        // Leading zeros vanish in a number: 00:05:09 gives 509.
        case 5: nValue = nHour * 10000 + nMinute * 100 + nSecond; break;
        case 6: nValue = nMonth * 100000000 + nDay * 1000000 + nHour * 10000 + nMinute * 100 + nSecond; break;
        case 7: nValue = nYear * 10000 + nMonth * 100 + nDay; break;
        case 8: nValue = nHour; break;
        case 9: nValue = nHour * 100 + nMinute; break;
        case 10:
            t.tm_hour = t.tm_min = t.tm_sec = 0;
            return toUtc(t);
        // The end is built from calendar fields, not by adding 86399 to the start, so it stays
        // right on a day with a daylight change, which is shorter or longer.
        case 11:
            t.tm_hour = 23;
            t.tm_min = t.tm_sec = 59;
            return toUtc(t);
        case 12:
            t.tm_mday = 1;
            t.tm_hour = t.tm_min = t.tm_sec = 0;
            return toUtc(t);
        case 13:
            // The month's length comes from the date's own year, so February 2024 ends on the
            // 29th.
            t.tm_mday = lastDayOfMonth(t.tm_year + 1900, t.tm_mon + 1);
            t.tm_hour = 23;
            t.tm_min = t.tm_sec = 59;
            return toUtc(t);
    }
    return static_cast<unsigned>(nValue);
}

int GetTimeZone() {
    std::time_t t = static_cast<std::time_t>(nowSeconds());
    std::tm stLocal{}, stUtc{};
    localtime_r(&t, &stLocal);
    gmtime_r(&t, &stUtc);
    // The two hours can lie on different dates: local 02 against UTC 18 of the day before gives
    // -16, which folds to 8.
    int nZone = stLocal.tm_hour - stUtc.tm_hour;
    if (nZone < -12) nZone += 24;
    if (nZone > 12) nZone -= 24;
    return nZone;
}

int getTimeContent(unsigned utc, TIME_TYPE eType) {
    std::tm t = localTime(utc);
    switch (eType) {
        case 1: return t.tm_sec;
        case 2: return t.tm_min;
        case 3: return t.tm_hour;
        case TIME_MONTH: return t.tm_mon + 1;
        case TIME_MONTH_DAY: return t.tm_mday;
    }
    return 0;
}

std::string getTimeString(unsigned utc, TIME_TYPE eType) {
    std::tm t = localTime(utc);
    unsigned nHour = static_cast<unsigned>(t.tm_hour);
    unsigned nMinute = static_cast<unsigned>(t.tm_min);
    unsigned nSecond = static_cast<unsigned>(t.tm_sec);
    switch (eType) {
        case 1: return std::to_string(static_cast<int>(utc));
        case 2: return twoDigits(nMinute) + ":" + twoDigits(nSecond);
        case 3: return twoDigits(nHour) + ":" + twoDigits(nMinute) + ":" + twoDigits(nSecond);
        case TIME_DAYHOUR: return twoDigits(nHour) + ":" + twoDigits(nMinute);
        case TIME_MONTH_DAY:
            // These are plain numbers without twoDigits; any padding is up to the config text.
            return FormatConfigText(TEXT_ID_MONTH_DAY_TIME, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min);
    }
    return std::string();
}

std::string getLeftTimeString(unsigned seconds, TIME_TYPE eType) {
    unsigned nSecond = seconds % 60;
    switch (eType) {
        case 1: return std::to_string(static_cast<int>(seconds));
        // Minutes are not reduced to an hour: 3725 seconds give "62:05" here and "01:02:05" in the
        // hour form.
        case TIME_MINUTE: return twoDigits(seconds / 60) + ":" + twoDigits(nSecond);
        case TIME_HOUR:
            return twoDigits(seconds / 3600) + ":" + twoDigits(seconds / 60 % 60) + ":" + twoDigits(nSecond);
        case TIME_DAY: {
            // 90061 seconds split into 1 day and "01:01:01"; the hours are taken modulo 24 because
            // the days are shown apart.
            unsigned nDays = seconds / 86400;
            std::string strDays = FormatConfigText(TEXT_ID_DAYS, nDays);
            std::string strClock =
                twoDigits(seconds / 3600 % 24) + ":" + twoDigits(seconds / 60 % 60) + ":" + twoDigits(nSecond);
            return nDays > 0 ? strDays + " " + strClock : strClock;
        }
    }
    return std::string();
}

std::string getIntervalTimeString(unsigned from, unsigned to) {
    // The unsigned difference read as signed turns negative when `to` is earlier: from 100 to 40
    // gives -60 and then 0. This holds while the two are less than 2^31 seconds apart.
    int nDiff = static_cast<int>(to - from);
    if (nDiff < 0) nDiff = 0;
    // Units are rounded down: 90000 seconds show 1 day, 7300 show 2 hours, and 59 or 0 show 1
    // minute.
    if (nDiff >= 86400) return FormatConfigText(TEXT_ID_DAYS, nDiff / 86400);
    if (nDiff < 3600) return FormatConfigText(TEXT_ID_MINUTES, nDiff / 60 > 0 ? nDiff / 60 : 1);
    return FormatConfigText(TEXT_ID_HOURS, nDiff / 3600);
}

namespace {
// "Y-MM-DD HH:MM:SS" of the local time of `utc`, the year padded to four digits when asked.
std::string formatDate(bool bPadYear, int64_t utc) {
    std::tm t = localTime(utc);
    char szText[64];
    if (bPadYear)
        std::snprintf(szText, sizeof(szText), "%04d-%02d-%02d %02d:%02d:%02d", t.tm_year + 1900, t.tm_mon + 1,
                      t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
    else
        std::snprintf(szText, sizeof(szText), "%d-%02d-%02d %02d:%02d:%02d", t.tm_year + 1900, t.tm_mon + 1,
                      t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
    return szText;
}
}  // namespace

// As 0 stands for now, the instant 1970-01-01 00:00:00 UTC itself cannot be formatted through this
// function.
std::string DateTime(int64_t utc) { return formatDate(true, utc ? utc : nowSeconds()); }

std::string getCurTime() { return formatDate(false, nowSeconds()); }
