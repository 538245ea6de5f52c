#pragma once
#include <cstdint>

#include "Mgr/ChallengeMgr.h"
#include "Network/NetMsg.h"

enum EMSGCHALLENGELOGACTION {
    EMCLA_LOG_LIST = 1,        // server: the log (flag 1 starts it afresh)
    EMCLA_LOG_NEW = 2,         // server: one new entry
    EMCLA_VIEW_WORLD_LOG = 3,  // the player has seen the world log
};

// 5118: the world challenge log (both directions).
class CMsgGameChallengeLog : public CNetMsg {
public:
    CMsgGameChallengeLog();
    ~CMsgGameChallengeLog() override;

    // Body 8: the action alone.
    bool CreateMsg(short sAction);
    void Process() override;

#pragma pack(push, 1)
    struct MSG_Info {
        int16_t sAction;
        int16_t sFlag;  // 1: the list starts afresh
        int16_t sData;
        int16_t sCount;
        CHALLENGE_LOG_INFO stInfo[(MAX_NETPACKSIZE - 8) / sizeof(CHALLENGE_LOG_INFO)];
    };
#pragma pack(pop)

protected:
    MSG_Info* m_pInfo;
};
