#pragma once
#include <cstdint>

#include "Mgr/BlessMgr.h"
#include "Network/NetMsg.h"

enum EMSGBLESSACTION {
    EMBA_QUERY_BLESS_INFO = 1,  // the blessing state and the prize of each kind
    EMBA_BLESS = 2,             // bless with the chosen kind
};

// 5019: the daily blessing (both directions).
class CMsgGameBless : public CNetMsg {
public:
    CMsgGameBless();
    ~CMsgGameBless() override;

    // A request of 20 bytes: the action and the kind at 12, everything else 0.
    bool CreateMsg(EMSGBLESSACTION eAction, BLESS_TYPE eType);
    void Process() override;

#pragma pack(push, 1)
    struct MSG_Info {
        int16_t sAction;  // EMSGBLESSACTION
        int16_t sResult;
        int32_t nMaxLev;
        int32_t nBlessDay;
        int32_t nType;  // BLESS_TYPE
        int32_t nCount;
        ST_BLESS_PRIZE stPrize[(MAX_NETPACKSIZE - 20) / sizeof(ST_BLESS_PRIZE)];
    };
#pragma pack(pop)

private:
    MSG_Info* m_pInfo;
};
