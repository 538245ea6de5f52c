#pragma once
#include <cstdint>

#include "Mgr/SignMgr.h"
#include "Network/NetMsg.h"

enum EMSGSIGNACTION {
    EMSA_QUERY_SIGN_INFO = 1,  // the prize list of today
    EMSA_SIGN = 2,             // sign the current slot
};

enum EMSGSIGNRESULT {
    EMSR_SUC = 0,
};

// 5014: daily sign-in (both directions).
class CMsgGameSign : public CNetMsg {
public:
    CMsgGameSign();
    ~CMsgGameSign() override;

    // A request of 12 bytes: the action, the result, the parameter at 4 and 0 at 8.
    bool CreateMsg(short sAction, short sResult, int nParam);
    void Process() override;

#pragma pack(push, 1)
    struct MSG_Info {
        int16_t sAction;  // EMSGSIGNACTION
        int16_t sResult;
        int32_t nParam;  // the list: the server day number
        int32_t nCount;  // the list: how many records follow
        ST_SIGN_AWARD_INFO stInfo[(MAX_NETPACKSIZE - 12) / sizeof(ST_SIGN_AWARD_INFO)];
    };
#pragma pack(pop)

private:
    MSG_Info* m_pInfo;
};
