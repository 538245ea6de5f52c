#pragma once
#include <cstdint>

#include "Mgr/MaskDataMgr.h"
#include "Network/NetMsg.h"

// 5105: user masks: flags and counters with an expiry (server to client).
class CMsgGameMask : public CNetMsg {
public:
    CMsgGameMask();
    ~CMsgGameMask() override;
    // Stores every mask record, in order.
    void Process() override;

#pragma pack(push, 1)
    struct MSG_Info {
        int32_t nCount;
        USERMMASKSTRUCT stMask[(MAX_NETPACKSIZE - 4) / sizeof(USERMMASKSTRUCT)];
    };
#pragma pack(pop)

protected:
    MSG_Info* m_pInfo;
};
