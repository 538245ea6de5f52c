#pragma once
#include <cstdint>
#include <vector>

#include "Network/NetMsg.h"

// The actions of 5003.
enum MSG_SMALL_ACTION {
    MSG_SMALL_ACTION_RunServerLua = 1,
    MSG_SMALL_ACTION_GET_MONTH_CARD = 2,
    MSG_SMALL_ACTION_UseSmeltItem = 3,
    MSG_SMALL_ACTION_StartGuide = 4,  // server to client: parameter 1 is the guide
    MSG_SMALL_ACTION_ChallengeWorldAddCount = 5,
    MSG_SMALL_ACTION_Battle_Complete = 6,
    MSG_SMALL_ACTION_BattleReplay = 7,
    MSG_SMALL_ACTION_MonthCardExp = 8,
    MSG_SMALL_ACTION_MonthCardGold = 9,
    MSG_SMALL_ACTION_lottery_money = 11,
    MSG_SMALL_ACTION_lottery_friend = 12,
    MSG_SMALL_ACTION_lottery_vas = 13,
    MSG_SMALL_ACTION_lottery_vas10 = 14,
    MSG_SMALL_ACTION_lottery_bless_color5 = 15,
    MSG_SMALL_ACTION_lottery_bless_color6 = 16,
    MSG_SMALL_ACTION_Lookface = 20,         // server to client: the player's look
    MSG_SMALL_ACTION_FightPercent = 21,     // server to client: the fight group's percentage
    MSG_SMALL_ACTION_VipAward = 22,
    MSG_SMALL_ACTION_VipSign = 23,
};

// The result of a reply: 1 means failure.
enum MSG_SMALL_RESULT {
    MSG_SMALL_RESULT_SUCC = 0,
    MSG_SMALL_RESULT_FAIL = 1,
};

// 5003: single requests that need no message of their own, and small server notices.
class CMsgGameSmallAction : public CNetMsg {
public:
    typedef int32_t MSG_NUM_4BIT;

    CMsgGameSmallAction();
    ~CMsgGameSmallAction() override;

    // A request of that action: value 0, no parameters.
    bool createSmallAction(int nAction, int nResult = 0);
    // One more parameter; refused once the body would pass what a client message may carry.
    bool appendParam(int nParam);
    // Asks the server to run one of its scripts (action 1) with five arguments.
    bool createRunServerLua(unsigned idScript, int nParam1, int nParam2, int nParam3, int nParam4, int nParam5);
    // Asks for a stored battle (action 7).
    bool createBattleReplay(int64_t i64ReplayId);
    // A VIP request of that action for a VIP level.
    bool createVip(int nAction, int nLevel);
    // Empties `vecOut` and fills it with the parameters; their number, 0 for a count no body holds.
    int getParamVector(std::vector<int>& vecOut) const;
    void Process() override;

#pragma pack(push, 1)
    // The fixed part and the first parameter slot; further parameters follow on the wire.
    struct MSG_Info {
        int16_t sAction;
        int16_t sResult;
        int64_t i64Value;
        int32_t nParamNumber;
        MSG_NUM_4BIT nParam[1];
    };
#pragma pack(pop)

private:
    MSG_Info* m_pInfo;
};
