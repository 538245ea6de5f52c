#pragma once
// A game world for the event managers (activities, sign-in, blessing, achievements, shop): the
// card world's tables and helpers, with the server's wall clock set to a chosen local time and
// money, items and masks set directly.
#include <cstdint>
#include <ctime>
#include <string>

#include "Classes/Mgr/PokerWorld.h"
#include "Global/TimeHelper.h"
#include "Mgr/ItemMgr.h"
#include "Mgr/LogicDataMgr.h"
#include "Mgr/MoneyMgr.h"
#include "base/Clock.h"

namespace testing_support {

// UTC seconds of a local time (the device's zone).
inline uint32_t localSecondsOf(int nYear, int nMonth, int nDay, int nHour, int nMinute, int nSecond) {
    std::tm stTime{};
    stTime.tm_year = nYear - 1900;
    stTime.tm_mon = nMonth - 1;
    stTime.tm_mday = nDay;
    stTime.tm_hour = nHour;
    stTime.tm_min = nMinute;
    stTime.tm_sec = nSecond;
    stTime.tm_isdst = -1;
    return static_cast<uint32_t>(std::mktime(&stTime));
}

class EventsWorld : public PokerWorld {
protected:
    // UTC seconds of a local time (the device's zone).
    static uint32_t localSeconds(int nYear, int nMonth, int nDay, int nHour, int nMinute, int nSecond) {
        return localSecondsOf(nYear, nMonth, nDay, nHour, nMinute, nSecond);
    }
    // The server's wall clock reads that local time now: the server's zone is the device's.
    static void setServerWallClock(uint32_t unLocalSeconds) {
        LogicDataMgr::getInstance()->SetMemoryDataAttr(8, GetTimeZone());
        setServerNow(unLocalSeconds);
    }
    // The device clock reads that UTC second; the server clock keeps reading what it read.
    void setDeviceNow(uint32_t unUtc) {
        const uint32_t unServer = serverNow();
        clock().setUtcMs(static_cast<int64_t>(unUtc) * 1000);
        setServerNow(unServer);
    }

    static void setMoney(int nType, int64_t i64Amount) {
        MoneyMgr::getInstance()->updateMoneyData(nType, i64Amount, serverNow(), 0, 0);
    }
    static void addItems(uint32_t idType, int nCount, int64_t i64FirstId) {
        for (int i = 0; i < nCount; ++i) {
            ITEM_INFO info{};
            info.i64ID = i64FirstId + i;
            info.idItemType = idType;
            ItemMgr::getInstance()->addItem(info);  // true only with the bag screen open
        }
    }
};

}  // namespace testing_support
