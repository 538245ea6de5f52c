#pragma once
#include <cstdint>

#include "Network/NetMsg.h"

// One row of the event lottery's ranking: 52 bytes.
#pragma pack(push, 1)
struct LOTTERY_ACTIVITY_RANK {
    char reserved[12];
    int32_t nRank;
    int32_t nScore;
    char szName[32];
};
#pragma pack(pop)
static_assert(sizeof(LOTTERY_ACTIVITY_RANK) == 52, "LOTTERY_ACTIVITY_RANK is 52 bytes on the wire");

// 5206: ranking of the lottery activity (both directions).
class CMsgGameLotteryActivityTopList : public CNetMsg {
public:
    CMsgGameLotteryActivityTopList();
    ~CMsgGameLotteryActivityTopList() override;

    // The request of the ranking: action 1, everything else 0, body 12.
    bool CreateMsg();
    // Fills the open event lottery's ranking; dropped while that screen is closed.
    void Process() override;

#pragma pack(push, 1)
    struct MSG_Info {
        int16_t sAction;
        int16_t sResult;
        int32_t nSelfScore;
        int8_t cFirst;  // nonzero on the first part
        int8_t cReserved;
        int16_t sCount;
        LOTTERY_ACTIVITY_RANK stRank[(MAX_NETPACKSIZE - 12) / sizeof(LOTTERY_ACTIVITY_RANK)];
    };
#pragma pack(pop)

private:
    MSG_Info* m_pInfo;
};
