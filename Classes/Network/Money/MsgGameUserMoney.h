#pragma once
#include <cstdint>

#include "Network/NetMsg.h"

// One money type as the server reports it: 24 bytes.
#pragma pack(push, 1)
struct MSG_USER_MONEY {
    int32_t nMoneyType;  // USER_MONEY_TYPE
    int64_t i64Amount;
    uint32_t unBaseTime;  // UTC seconds, start of the growth
    uint32_t unGainPerSecond;
    uint32_t unExpiry;  // UTC seconds; 0 = none
};
#pragma pack(pop)

// 5102: the player's currencies and counters (server to client only).
class CMsgGameUserMoney : public CNetMsg {
public:
    CMsgGameUserMoney();
    ~CMsgGameUserMoney() override;
    // Actions 1 and 2 store their records, in order; any other action changes nothing.
    void Process() override;

#pragma pack(push, 1)
    struct MSG_Info {
        int16_t sAction;
        int16_t sCount;
        MSG_USER_MONEY stMoney[(MAX_NETPACKSIZE - 4) / sizeof(MSG_USER_MONEY)];
    };
#pragma pack(pop)

protected:
    MSG_Info* m_pInfo;
};
