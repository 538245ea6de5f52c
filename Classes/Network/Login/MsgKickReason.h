#pragma once
#include <cstdint>

#include "Network/NetMsg.h"

// 1005: why the server ends the link (server to client; types 1005 and 5002).
class CMsgKickReason : public CNetMsg {
public:
    CMsgKickReason();
    ~CMsgKickReason() override;

    // Keeps the reason and its text for the break handling, which shows the text once the link
    // is down and decides from the reason whether to reconnect.
    void Process() override;

#pragma pack(push, 1)
    struct MSG_Info {
        int32_t nReason;
        int32_t nParam;
    };
#pragma pack(pop)

protected:
    MSG_Info* m_pInfo;
};
