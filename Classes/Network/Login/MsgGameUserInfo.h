#pragma once
#include <cstdint>

#include "Network/NetMsg.h"

// 5100: the player's base record (server to client).
class CMsgGameUserInfo : public CNetMsg {
public:
    CMsgGameUserInfo();
    ~CMsgGameUserInfo() override;

    // Stores the record in the logic data, then starts the load chain.
    void Process() override;

#pragma pack(push, 1)
    struct MSG_Info {
        int32_t nUserID;
        int32_t nAccountID;
        int32_t nGmLevel;  // 0 none, 1 GM, 2 high GM
        int32_t nData104;
        int32_t nData106;
        int32_t nLookface;
        uint8_t reserved[12];
        int16_t sServerGroup;
        int16_t sData6;
        int32_t nServerOpenTime;  // UTC seconds
        char szName[32];
        char szUserCode[8];
    };
#pragma pack(pop)

protected:
    MSG_Info* m_pInfo;
};
