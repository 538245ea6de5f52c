#pragma once
#include <cstdint>

#include "Mgr/LadderMgr.h"
#include "Network/NetMsg.h"

enum MSG_LADDER_ACTION {
    MSG_LADDER_ACTION_QueryInfo = 1,
    MSG_LADDER_ACTION_QueryEnemyList = 2,
    MSG_LADDER_ACTION_QueryToplist = 3,  // value: a ladder group
    MSG_LADDER_ACTION_Fight = 4,         // value: the opponent's user id
    MSG_LADDER_ACTION_ChangeGroup = 5,   // server: the player's group changed
    MSG_LADDER_ACTION_EnemyShow = 6,     // value: the opponent's user id
};

enum MSG_LADDER_RESULT {
    MSG_LADDER_RESULT_SUC = 0,
    MSG_LADDER_RESULT_NO_ENEMY = 2,
    MSG_LADDER_RESULT_NO_SEASON = 3,
};

// 5302: the cross-server ladder (both directions, 44-byte head).
class CMsgGameLadder : public CNetMsg {
public:
    CMsgGameLadder();
    ~CMsgGameLadder() override;

    bool CreateMsg(MSG_LADDER_ACTION eAction, int nValue = 0);
    // Actions outside 1..6 are ignored.
    void Process() override;

#pragma pack(push, 1)
    struct MSG_Info {
        int16_t sAction;
        int16_t sResult;
        int32_t nStatus;  // LADDER_STATUS
        int32_t nStartUtc;
        int32_t nEndUtc;
        int32_t nLadderGroup;  // also the group of a toplist request and of a group change
        int32_t nLadderScore;
        int32_t nFightScore;
        int32_t nUnlookHistory;
        uint32_t idTarget;  // fight and reveal requests
        uint8_t reserved[4];
        int32_t nCount;
        ST_LADDER_FIGHTER_INFO stInfo[(MAX_NETPACKSIZE - 44) / sizeof(ST_LADDER_FIGHTER_INFO)];
    };
#pragma pack(pop)

protected:
    // queryInfo with the answer's season values.
    void passSeasonValues() const;
    MSG_Info* m_pInfo;
};
