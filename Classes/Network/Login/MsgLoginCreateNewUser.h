#pragma once
#include <cstdint>

#include "Network/NetMsg.h"

// 1004: role creation (both directions).
class CMsgLoginCreateNewUser : public CNetMsg {
public:
    CMsgLoginCreateNewUser();
    ~CMsgLoginCreateNewUser() override;

    // A new role with this invitation code (may be empty), name, look and job; false (logged)
    // for a null text.
    bool createCreateNewPlayer(const char* pszPollCode, const char* pszName, int nLookface, int nJob);
    // The reply: on success the new role is stored and chosen; otherwise a hint says why not.
    void Process() override;

#pragma pack(push, 1)
    struct MSG_Info {
        char szPollCode[64];  // invitation code, may be empty
        char szName[32];
        int32_t nData;      // reply: LOGIC_DATA 106
        int32_t nLookface;  // chosen look (reply: LOGIC_DATA 107)
        int32_t nJob;
        int32_t nResult;  // 0 success
        uint32_t nUserID;  // reply: id of the new role
    };
#pragma pack(pop)

protected:
    MSG_Info* m_pInfo;
};
