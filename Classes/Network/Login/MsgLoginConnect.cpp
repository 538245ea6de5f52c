#include "Network/Login/MsgLoginConnect.h"

static_assert(sizeof(CMsgLoginConnect::MSG_Info) == 192, "1001 body size");

CMsgLoginConnect::CMsgLoginConnect() : m_pInfo(reinterpret_cast<MSG_Info*>(GetBufferData())) {
    m_head.usType = 1001;
    m_head.usSize = 192;
}

CMsgLoginConnect::~CMsgLoginConnect() = default;
