#include "Network/Login/MsgKickReason.h"

static_assert(sizeof(CMsgKickReason::MSG_Info) == 8, "1005 body size");

CMsgKickReason::CMsgKickReason() : m_pInfo(reinterpret_cast<MSG_Info*>(GetBufferData())) {
    m_head.usType = 1005;
    m_head.usSize = 8;
}

CMsgKickReason::~CMsgKickReason() = default;
