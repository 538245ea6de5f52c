#include "Network/Login/MsgLoginCreateNewUser.h"

static_assert(sizeof(CMsgLoginCreateNewUser::MSG_Info) == 116, "1004 body size");

CMsgLoginCreateNewUser::CMsgLoginCreateNewUser() : m_pInfo(reinterpret_cast<MSG_Info*>(GetBufferData())) {
    m_head.usType = 1004;
    m_head.usSize = 116;
}

CMsgLoginCreateNewUser::~CMsgLoginCreateNewUser() = default;
