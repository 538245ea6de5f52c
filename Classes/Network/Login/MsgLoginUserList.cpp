#include "Network/Login/MsgLoginUserList.h"

static_assert(sizeof(CMsgLoginUserList::MSG_Info) <= MAX_NETPACKSIZE, "1003 fits the buffer");

CMsgLoginUserList::CMsgLoginUserList() : m_pInfo(reinterpret_cast<MSG_Info*>(GetBufferData())) {
    m_head.usType = 1003;
    m_head.usSize = 8;
}

CMsgLoginUserList::~CMsgLoginUserList() = default;
