#pragma once
#include <cstdint>

#include "Network/NetMsg.h"

// Actions of 5001: the heartbeat, the end of login and the steps of the load chain (each named
// after the reply handler of LoginMgr that it leads to). Any int converts.
typedef int MSG_LOGIN_QUERY_ACTION;
enum {
    MSG_LOGIN_QUERY_ACTION_heartbeat = 1,
    MSG_LOGIN_QUERY_ACTION_login_finish = 2,
    MSG_LOGIN_QUERY_ACTION_user_money = 101,
    MSG_LOGIN_QUERY_ACTION_user_mask_info = 102,
    MSG_LOGIN_QUERY_ACTION_user_package = 103,
    MSG_LOGIN_QUERY_ACTION_user_friend = 104,
    MSG_LOGIN_QUERY_ACTION_user_tmp_data = 105,
    MSG_LOGIN_QUERY_ACTION_task = 106,
    MSG_LOGIN_QUERY_ACTION_user_mail = 107,
    MSG_LOGIN_QUERY_ACTION_user_sign = 108,
    MSG_LOGIN_QUERY_ACTION_user_self_syndicate = 109,
    MSG_LOGIN_QUERY_ACTION_user_run_activites = 110,
    MSG_LOGIN_QUERY_ACTION_user_instance_list = 111,
    MSG_LOGIN_QUERY_ACTION_user_heart = 112,
    MSG_LOGIN_QUERY_ACTION_user_server_group = 113,
    MSG_LOGIN_QUERY_ACTION_user_holy = 114,
    MSG_LOGIN_QUERY_ACTION_user_achivement = 115,
    MSG_LOGIN_QUERY_ACTION_user_gift = 116,
    MSG_LOGIN_QUERY_ACTION_user_tickling = 117,
    MSG_LOGIN_QUERY_ACTION_user_barrage = 118,
};
// The client always sends result 0.
typedef int MSG_LOGIN_QUERY_RESULT;
enum {
    MSG_LOGIN_QUERY_RESULT_SUCC = 0,
};

// 5001: login query chain and heartbeat (both directions).
class CMsgGameLoginQuery : public CNetMsg {
public:
    CMsgGameLoginQuery();
    ~CMsgGameLoginQuery() override;

    // True.
    bool CreateLoginQuery(MSG_LOGIN_QUERY_ACTION eAction, MSG_LOGIN_QUERY_RESULT eResult, int nParam1, int nParam2);
    // A reply: the heartbeat's server clock, or the next step of the load chain.
    void Process() override;

#pragma pack(push, 1)
    struct MSG_Info {
        int16_t sAction;
        int16_t sResult;
        int32_t nParam1;
        int32_t nParam2;
    };
#pragma pack(pop)

protected:
    MSG_Info* m_pInfo;
};
