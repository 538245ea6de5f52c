#include "Network/Login/MsgGameUserMac.h"

static_assert(sizeof(CMsgGameUserMac::MSG_Info) == 64, "5104 body size");

CMsgGameUserMac::CMsgGameUserMac() : m_pInfo(reinterpret_cast<MSG_Info*>(GetBufferData())) {
    m_head.usType = 5104;
    m_head.usSize = 64;
}

CMsgGameUserMac::~CMsgGameUserMac() = default;
