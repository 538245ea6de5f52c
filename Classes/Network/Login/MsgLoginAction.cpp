/*
 * Builds the 1002 message by which the client picks the role to play.
 */
#include "Network/Login/MsgLoginAction.h"

#include <cstring>

#include "Global/Check.h"

static_assert(sizeof(CMsgLoginAction::MSG_Info) == 12, "1002 body size");

CMsgLoginAction::CMsgLoginAction() : m_pInfo(reinterpret_cast<MSG_Info*>(GetBufferData())) {
    m_head.usType = 1002;
    m_head.usSize = 12;
}

CMsgLoginAction::~CMsgLoginAction() = default;

bool CMsgLoginAction::CreateChooseUser(unsigned idUser) {
    // Id 0 is refused before the body is touched.
    CHECKF(idUser);
    // Also clears the reserved bytes, which nothing below sets.
    memset(m_pInfo, 0, sizeof(MSG_Info));
    m_pInfo->sAction = MSG_LOGIN_ACTION_CHOOSE_USER;
    m_pInfo->sResult = 0;
    m_pInfo->nUserID = idUser;
    m_head.usType = 1002;
    m_head.usSize = sizeof(MSG_Info);
    return true;
}

void CMsgLoginAction::Process() {}
