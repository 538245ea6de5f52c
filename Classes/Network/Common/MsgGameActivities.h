#pragma once
#include <cstdint>

#include "Mgr/ActivitiesMgr.h"
#include "Network/NetMsg.h"

enum MSG_ACTIVITY_ACTION {
    MSG_ACTIVITY_ACTION_LIST = 1,    // the running activities
    MSG_ACTIVITY_ACTION_UPDATE = 2,  // one activity changed
    MSG_ACTIVITY_ACTION_DELETE = 3,  // activities ended
    MSG_ACTIVITY_ACTION_AWARD = 4,   // claim an award row of an activity / it was granted
};

// 5013: activities and their awards (both directions).
class CMsgGameActivities : public CNetMsg {
public:
    CMsgGameActivities();
    ~CMsgGameActivities() override;

    // A request of 36 bytes: the action, result 0, the activity id at 4 and the award id at 8.
    bool CreateOperationMsg(MSG_ACTIVITY_ACTION eAction, int idActivity, int idAward);
    void Process() override;

#pragma pack(push, 1)
    struct OPERATION {
        int32_t idActivity;
        int32_t idAward;
    };
    struct LIST {
        int32_t nCount;
        ACTIVITY_INFO stInfo[(MAX_NETPACKSIZE - 8) / sizeof(ACTIVITY_INFO)];
    };
    struct MSG_Info {
        int16_t sAction;  // MSG_ACTIVITY_ACTION
        int16_t sResult;  // 0 success
        union {
            OPERATION stOperation;
            LIST stList;
        };
    };
#pragma pack(pop)

private:
    MSG_Info* m_pInfo;
};
