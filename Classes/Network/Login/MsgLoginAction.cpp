#include "Network/Login/MsgLoginAction.h"

static_assert(sizeof(CMsgLoginAction::MSG_Info) == 12, "1002 body size");

CMsgLoginAction::CMsgLoginAction() : m_pInfo(reinterpret_cast<MSG_Info*>(GetBufferData())) {
    m_head.usType = 1002;
    m_head.usSize = 12;
}

CMsgLoginAction::~CMsgLoginAction() = default;
