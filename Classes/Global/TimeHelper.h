#pragma once
// Clock readings in the packed decimal forms that the server and the tables use, and texts for
// times and durations. Every reading comes from the engine clock; calendar fields are those of
// the local time zone unless a form says UTC.
#include <cstdint>
#include <string>

// Forms of a clock reading (each an unsigned 32-bit number), selected by number:
//   1 UTC seconds since 1970        2 YYMMDDHHMM      3 YYMMDDHH       4 (year - 1900)·10^4 + MMDD
//   5 HHMMSS                        6 MMDDHHMMSS      7 YYYYMMDD       8 hour 0..23
//   9 HHMM                          10 start of the day, 11 end of the day (23:59:59),
//   12 first of the month 00:00:00, 13 last of the month 23:59:59, all four as UTC seconds
//   any other (0 is used): the current UTC milliseconds cut to the low 32 bits.
// getTimeContent and getTimeString also know 14 (month) and 15 (day of the month), and
// getLeftTimeString 1 to 4 with its own meanings; the names below are theirs.
typedef int TIME_TYPE;
enum {
    TIME_MINUTE = 2,
    TIME_HOUR = 3,
    TIME_DAY = 4,
    TIME_DAYHOUR = 8,
    TIME_MONTH = 14,
    TIME_MONTH_DAY = 15,
};

// UTC milliseconds of the engine clock.
int64_t GetUtcMillisecond();
// For a refresh at most once every `i64PeriodMs` of the monotonic clock: true, and `i64LastMs`
// becomes now, when that much has passed since `i64LastMs` or the clock has gone back (a new run
// of the clock); false otherwise.
bool passInterval(int64_t& i64LastMs, int64_t i64PeriodMs);
// Now, in the form `eType`.
unsigned TimeGet(TIME_TYPE eType);
// The instant `utc` (UTC seconds) in the form `eType`; 1 gives `utc` back.
unsigned UtcSecondConvert(unsigned utc, TIME_TYPE eType);
// Local hour minus UTC hour of now, folded into -12..12.
int GetTimeZone();

// One local field of `utc`: 1 second, 2 minute, 3 hour, 14 month 1..12, 15 day of the month;
// others 0.
int getTimeContent(unsigned utc, TIME_TYPE eType);
// `utc` as a text: 1 the number; 2 MM:SS; 3 HH:MM:SS; 8 HH:MM; 15 config text 200 with month,
// day, hour and minute; others "".
std::string getTimeString(unsigned utc, TIME_TYPE eType);
// A duration: 1 the seconds; 2 total minutes:SS; 3 total hours:MM:SS; 4 config text 110 with the
// days, a blank and HH:MM:SS when at least one day, else HH:MM:SS; others "".
std::string getLeftTimeString(unsigned seconds, TIME_TYPE eType);
// How long from `from` to `to` (never below 0): whole days (config text 110), whole hours (111)
// or whole minutes, at least 1 (112).
std::string getIntervalTimeString(unsigned from, unsigned to);

// "YYYY-MM-DD HH:MM:SS" of the local time of `utc` (0 = now).
std::string DateTime(int64_t utc);
// "Y-MM-DD HH:MM:SS" of now.
std::string getCurTime();
