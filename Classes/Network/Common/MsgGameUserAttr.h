#pragma once
#include <cstdint>

#include "Network/NetMsg.h"

// 5101: user attributes (server to client).
class CMsgGameUserAttr : public CNetMsg {
public:
    CMsgGameUserAttr();
    ~CMsgGameUserAttr() override;
    // Stores every attribute record, in order.
    void Process() override;

#pragma pack(push, 1)
    // One attribute: 12 bytes.
    struct USER_ATTR_INFO {
        int32_t nAttr;  // USER_ATTR
        int64_t i64Value;
    };
    struct MSG_Info {
        int32_t nCount;
        USER_ATTR_INFO stAttr[(MAX_NETPACKSIZE - 4) / sizeof(USER_ATTR_INFO)];
    };
#pragma pack(pop)

protected:
    MSG_Info* m_pInfo;
};
