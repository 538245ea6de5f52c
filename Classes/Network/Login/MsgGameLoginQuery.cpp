#include "Network/Login/MsgGameLoginQuery.h"

static_assert(sizeof(CMsgGameLoginQuery::MSG_Info) == 12, "5001 body size");

CMsgGameLoginQuery::CMsgGameLoginQuery() : m_pInfo(reinterpret_cast<MSG_Info*>(GetBufferData())) {
    m_head.usType = 5001;
    m_head.usSize = 12;
}

CMsgGameLoginQuery::~CMsgGameLoginQuery() = default;
