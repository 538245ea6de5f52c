/*
 * Carries the 5001 exchange in a fixed 12-byte body of action, result and two parameters.
 * CreateLoginQuery fills a message to send, and Process turns a received action into one call on
 * LoginMgr. The heartbeat passes both parameters on; the load steps, 101 to 118, pass nothing and
 * merely tell LoginMgr which step was answered. The received result is not looked at.
 */
#include "Network/Login/MsgGameLoginQuery.h"

#include "Global/Check.h"
#include "Mgr/LoginMgr.h"

static_assert(sizeof(CMsgGameLoginQuery::MSG_Info) == 12, "5001 body size");

CMsgGameLoginQuery::CMsgGameLoginQuery() : m_pInfo(reinterpret_cast<MSG_Info*>(GetBufferData())) {
    m_head.usType = 5001;
    m_head.usSize = 12;
}

CMsgGameLoginQuery::~CMsgGameLoginQuery() = default;

// Sets all four fields along with type and size, so the same object can be filled again without
// keeping anything from the previous query. Action and result are narrowed to 16 bits, so they
// must stay within the int16_t range: 65537 would go out as 1.
bool CMsgGameLoginQuery::CreateLoginQuery(MSG_LOGIN_QUERY_ACTION eAction, MSG_LOGIN_QUERY_RESULT eResult,
                                          int nParam1, int nParam2) {
    m_pInfo->sAction = static_cast<int16_t>(eAction);
    m_pInfo->sResult = static_cast<int16_t>(eResult);
    m_pInfo->nParam1 = nParam1;
    m_pInfo->nParam2 = nParam2;
    m_head.usType = 5001;
    m_head.usSize = sizeof(MSG_Info);
    return true;
}

void CMsgGameLoginQuery::Process() {
    LoginMgr* pLogin = LoginMgr::getInstance();
    // Each case has to match the number the enum gives that step; a new step needs both an enum
    // value and a case here, or its answer ends in the default branch and LoginMgr is not called.
    switch (m_pInfo->sAction) {
        case MSG_LOGIN_QUERY_ACTION_heartbeat:
            // The first parameter is reinterpreted as unsigned, so a value with the top bit set
            // stays positive: -1 in the body arrives as 4294967295. The second keeps its sign.
            pLogin->updateHeartbeat(static_cast<uint32_t>(m_pInfo->nParam1), m_pInfo->nParam2);
            break;
        case MSG_LOGIN_QUERY_ACTION_user_money:
            pLogin->processUserMoney();
            break;
        case MSG_LOGIN_QUERY_ACTION_user_mask_info:
            pLogin->processUserMaskInfo();
            break;
        case MSG_LOGIN_QUERY_ACTION_user_package:
            pLogin->processUserPackage();
            break;
        case MSG_LOGIN_QUERY_ACTION_user_friend:
            pLogin->processUserFriend();
            break;
        case MSG_LOGIN_QUERY_ACTION_user_tmp_data:
            pLogin->processUserTmpData();
            break;
        case MSG_LOGIN_QUERY_ACTION_task:
            pLogin->processTask();
            break;
        case MSG_LOGIN_QUERY_ACTION_user_mail:
            pLogin->processUserMail();
            break;
        case MSG_LOGIN_QUERY_ACTION_user_sign:
            pLogin->processUserSign();
            break;
        case MSG_LOGIN_QUERY_ACTION_user_self_syndicate:
            pLogin->processUserSelfSyndicate();
            break;
        case MSG_LOGIN_QUERY_ACTION_user_run_activites:
            pLogin->processUserRunActivites();
            break;
        case MSG_LOGIN_QUERY_ACTION_user_instance_list:
            pLogin->processUserInstanceList();
            break;
        case MSG_LOGIN_QUERY_ACTION_user_heart:
            pLogin->processUserHeart();
            break;
        case MSG_LOGIN_QUERY_ACTION_user_server_group:
            pLogin->processUserServerGroup();
            break;
        case MSG_LOGIN_QUERY_ACTION_user_holy:
            pLogin->processUserHoly();
            break;
        case MSG_LOGIN_QUERY_ACTION_user_achivement:
            pLogin->processUserAchivement();
            break;
        case MSG_LOGIN_QUERY_ACTION_user_gift:
            pLogin->processUserGift();
            break;
        case MSG_LOGIN_QUERY_ACTION_user_tickling:
            pLogin->processUserTickling();
            break;
        case MSG_LOGIN_QUERY_ACTION_user_barrage:
            pLogin->processUserBarrage();
            break;
        default:
            // Action 2, login_finish, has no case and is logged here too.
            LOG_MSG("CMsgGameLoginQuery::Process unkonw action[%d]", m_pInfo->sAction);
            break;
    }
}
