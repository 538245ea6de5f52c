#pragma once
#include <cstdint>

#include "Mgr/PokerHeartMgr.h"
#include "Network/NetMsg.h"

enum MSG_POKER_HEART_ACTION {
    MSG_POKER_HEART_ACTION_all = 1,     // every card's tower
    MSG_POKER_HEART_ACTION_update = 2,  // towers that changed
    MSG_POKER_HEART_ACTION_fight = 3,   // fight a floor / its outcome
};

enum MSG_POKER_HEART_RESULT {
    MSG_POKER_HEART_RESULT_succ = 0,
    MSG_POKER_HEART_RESULT_lose = 2,
    MSG_POKER_HEART_RESULT_limit = 3,
};

// 5205: the heart tower (both directions).
class CMsgGamePokerHeart : public CNetMsg {
public:
    CMsgGamePokerHeart();
    ~CMsgGamePokerHeart() override;

    // Action 3, body 52: fight a floor (1..3) of the card's tower.
    bool CreateHeartFightMsg(int64_t idPoker, int nFloor);
    // Lists (1, 2) store every record in the tower state; a fight reply (3) reports a won
    // floor or shows why it was not won.
    void Process() override;

#pragma pack(push, 1)
    struct FIGHT_INFO {
        int64_t idPoker;
        int32_t nFloor;
    };
    struct LIST_INFO {
        int32_t nCount;
        ST_HEART_INFO stHeart[(MAX_NETPACKSIZE - 8) / sizeof(ST_HEART_INFO)];
    };
    struct MSG_Info {
        int16_t sAction;  // MSG_POKER_HEART_ACTION
        int16_t sResult;  // MSG_POKER_HEART_RESULT
        union {
            FIGHT_INFO stFight;
            LIST_INFO stList;
        };
    };
#pragma pack(pop)

protected:
    MSG_Info* m_pInfo;
};
