#include "Network/Login/MsgGameUserInfo.h"

static_assert(sizeof(CMsgGameUserInfo::MSG_Info) == 84, "5100 body size");

CMsgGameUserInfo::CMsgGameUserInfo() : m_pInfo(reinterpret_cast<MSG_Info*>(GetBufferData())) {
    m_head.usType = 5100;
    m_head.usSize = 84;
}

CMsgGameUserInfo::~CMsgGameUserInfo() = default;
