#pragma once
// What the events screen's pages share: the date range of an activity and the per-second
// refresh stamp.
#include <cstdint>
#include <new>
#include <string>

#include "Global/CreateHelper.h"

namespace engine {
class Node;
}

// A page of an activity: new (no-throw), initWithActivityId, auto-release; null when the init
// fails.
template <class T>
T* createActivityPage(uint32_t idActivity) {
    T* pPage = new (std::nothrow) T();
    if (!pPage) return nullptr;
    return finishCreate(pPage, pPage->initWithActivityId(idActivity));
}
// The page's node name `strName` and the layout "<strName>.csb" added as its child; false
// (logged) without the layout.
bool loadPageLayout(engine::Node* pPage, const std::string& strName);

// Config text 186 with the month and day of the activity's opening and closing minutes (packed
// YYMMDDhhmm, read in 64 bits); "" (logged) when the text cannot be filled.
std::string activityDateRangeText(uint32_t idActivity);
// The month (1..12) and day of a packed YYMMDDhhmm minute.
int packedMonth(int64_t i64Packed);
int packedDay(int64_t i64Packed);
// True at most once per UTC second of the device clock, with `unStamp` then set to now; a clock
// that went back counts as a new second.
bool isOncePerSecond(unsigned& unStamp);
