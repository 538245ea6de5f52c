#pragma once
#include <cstdint>
#include <string>

#include "Network/NetMsg.h"

// 5104: the device code of a GM account (client to server only, not registered).
class CMsgGameUserMac : public CNetMsg {
public:
    CMsgGameUserMac();
    ~CMsgGameUserMac() override;

    // The device code, cut to 63 bytes; true.
    bool CreateGmMac(const std::string& strCode);

#pragma pack(push, 1)
    struct MSG_Info {
        char szMac[64];
    };
#pragma pack(pop)

protected:
    MSG_Info* m_pInfo;
};
