#pragma once
// What the events screen's pages share: the date range of an activity and the per-second
// refresh stamp.
#include <cstdint>
#include <string>

// Config text 186 with the month and day of the activity's opening and closing minutes (packed
// YYMMDDhhmm, read in 64 bits); "" (logged) when the text cannot be filled.
std::string activityDateRangeText(uint32_t idActivity);
// The month (1..12) and day of a packed YYMMDDhhmm minute.
int packedMonth(int64_t i64Packed);
int packedDay(int64_t i64Packed);
// True at most once per UTC second of the device clock, with `unStamp` then set to now; a clock
// that went back counts as a new second.
bool isOncePerSecond(unsigned& unStamp);
