#pragma once
#include <cstdint>

#include "Mgr/AchivementMgr.h"
#include "Network/NetMsg.h"

enum MSG_ACHIVEMENT_ACTION {
    MSG_ACHIVEMENT_ACTION_LIST = 1,     // the taken awards, in parts
    MSG_ACHIVEMENT_ACTION_PROCESS = 2,  // the progress of a kind changed
    MSG_ACHIVEMENT_ACTION_AWARD = 3,    // claim an achievement's award / it was granted
};

// 5117: achievements (both directions).
class CMsgGameAchivement : public CNetMsg {
public:
    CMsgGameAchivement();
    ~CMsgGameAchivement() override;

    // A request of 16 bytes: the action, result 0 and the achievement id at 4.
    bool CreateOperationMsg(short sAction, int idAchivement);
    void Process() override;

#pragma pack(push, 1)
    struct LIST_HEAD {
        int16_t sLast;  // above 0 on the last part of the list
        int16_t sCount;
    };
    struct MSG_Info {
        int16_t sAction;  // MSG_ACHIVEMENT_ACTION
        int16_t sResult;  // 0 success
        union {
            int32_t nParam;  // requests, progress and award answers: the achievement id or kind
            LIST_HEAD stList;
        };
        ST_USER_ACHIVEMENT stInfo[(MAX_NETPACKSIZE - 8) / sizeof(ST_USER_ACHIVEMENT)];
    };
#pragma pack(pop)

private:
    MSG_Info* m_pInfo;
};
