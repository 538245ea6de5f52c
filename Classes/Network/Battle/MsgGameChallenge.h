#pragma once
#include <cstdint>

#include "Mgr/ChallengeMgr.h"
#include "Network/NetMsg.h"

// What a challenge request asks for; the answer carries the same action.
enum EMSGCHALLENGEACTION {
    EMCHALLENGEA_QUERY_LIST = 1,             // the daily list
    EMCHALLENGEA_FIGHT = 2,                  // fight a daily opponent (param: the opponent's id)
    EMCHALLENGEA_QUERY_WORLD_RANK_LIST = 3,  // the world ranking
    EMCHALLENGEA_QUERY_WORLD_LIST = 4,       // the world list
    EMCHALLENGEA_FIGHT_WORLD = 5,            // fight a world opponent (param: the opponent's world rank)
};

enum EMSGCHALLENGERESULT {
    EMCHALLENGER_SUC = 0,
};

// 5113: daily and world challenges (both directions; requests are 24 bytes).
class CMsgGameChallenge : public CNetMsg {
public:
    CMsgGameChallenge();
    ~CMsgGameChallenge() override;

    bool CreateMsg(short sAction, short sResult, int nParam = 0);
    void Process() override;

#pragma pack(push, 1)
    struct MSG_Info {
        int16_t sAction;
        int16_t sResult;
        int32_t nParam;
        int32_t nData1;  // daily: refresh time; world: own rank; world fight: fight time
        int32_t nData2;  // daily: fights left; world: last fight time
        int32_t nData3;  // daily: wins
        int32_t nCount;
        CHALLENGER_INFO stInfo[(MAX_NETPACKSIZE - 24) / sizeof(CHALLENGER_INFO)];
    };
#pragma pack(pop)

protected:
    MSG_Info* m_pInfo;
};
