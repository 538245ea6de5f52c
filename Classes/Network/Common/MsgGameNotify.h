#pragma once
#include <cstdint>

#include "Network/NetMsg.h"

// 5018: a scrolling notice from the server.
class CMsgGameNotify : public CNetMsg {
public:
    CMsgGameNotify();
    ~CMsgGameNotify() override;
    // Runs in the main bar's marquee; without a main scene it is dropped.
    void Process() override;

#pragma pack(push, 1)
    struct MSG_Info {
        char szText[508];
        int32_t nType;
    };
#pragma pack(pop)

private:
    MSG_Info* m_pInfo;
};
