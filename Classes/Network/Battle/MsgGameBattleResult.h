#pragma once
#include <cstdint>

#include "Mgr/BattleDataMgr.h"
#include "Network/NetMsg.h"

enum MSG_BATTLE_RESULT_ACTION {
    MSG_BATTLE_RESULT_ACTION_ROUND = 1,  // rounds
    MSG_BATTLE_RESULT_ACTION_END = 2,    // the closing round: its actor won
};

// 5112: the rounds of the open battle, then its closing round (server to client).
class CMsgGameBattleResult : public CNetMsg {
public:
    CMsgGameBattleResult();
    ~CMsgGameBattleResult() override;
    // Only for the battle type 5111 opened.
    void Process() override;

#pragma pack(push, 1)
    struct MSG_Info {
        int16_t sAction;
        int16_t sBattleType;
        int32_t nCount;
        BATTLE_ROUND_INFO stRound[(MAX_NETPACKSIZE - 8) / sizeof(BATTLE_ROUND_INFO)];
    };
#pragma pack(pop)

private:
    MSG_Info* m_pInfo;
};
