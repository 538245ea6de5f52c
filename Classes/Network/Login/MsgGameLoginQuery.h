#pragma once
#include <cstdint>

#include "Network/NetMsg.h"

// 5001: login query chain and heartbeat (both directions).
class CMsgGameLoginQuery : public CNetMsg {
public:
    CMsgGameLoginQuery();
    ~CMsgGameLoginQuery() override;

#pragma pack(push, 1)
    struct MSG_Info {
        int16_t sAction;
        int16_t sResult;
        int32_t nParam1;
        int32_t nParam2;
    };
#pragma pack(pop)

protected:
    MSG_Info* m_pInfo;
};
