#include "Network/Login/MsgReqLogin.h"

static_assert(sizeof(CMsgReqLogin::MSG_Info) == 24, "101 body size");

CMsgReqLogin::CMsgReqLogin() : m_pInfo(reinterpret_cast<MSG_Info*>(GetBufferData())) {
    m_head.usType = 101;
    m_head.usSize = 24;
}

CMsgReqLogin::~CMsgReqLogin() = default;
