#pragma once
#include <cstdint>

#include "Network/NetMsg.h"

// 5106: the premium currency, the first-purchase marks and the month card (server to client).
class CMsgGameVasInfo : public CNetMsg {
public:
    CMsgGameVasInfo();
    ~CMsgGameVasInfo() override;
    // Stores the premium amount as money 998 (no growth, no expiry) and the premium-shop state.
    void Process() override;

#pragma pack(push, 1)
    struct MSG_Info {
        int64_t i64Vas;
        int32_t nFirstPayMask;
        int32_t idMonthCard;
        int16_t sMonthCardTodayCanGet;  // nonzero: today's reward can be claimed
        int16_t sMonthCardLeftCount;    // days left
        uint8_t reserved[12];
    };
#pragma pack(pop)

protected:
    MSG_Info* m_pInfo;
};
