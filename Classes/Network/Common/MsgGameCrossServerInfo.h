/*
 * Lays a packed 36-byte record over the packet buffer: two 16-bit fields and 32 bytes that Process
 * does not read.
 */
#pragma once
#include <cstdint>

#include "Network/NetMsg.h"

// 5011: cross-server information; accepted and not used.
class CMsgGameCrossServerInfo : public CNetMsg {
public:
    CMsgGameCrossServerInfo();
    ~CMsgGameCrossServerInfo() override;
    void Process() override;

#pragma pack(push, 1)
    struct MSG_Info {
        int16_t sAction;
        int16_t sResult;
        char reserved[32];
    };
#pragma pack(pop)

private:
    MSG_Info* m_pInfo;
};
