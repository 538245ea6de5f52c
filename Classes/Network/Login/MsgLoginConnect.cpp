/*
 * Builds the 1001 message, account name and password in two fixed text fields.
 */
#include "Network/Login/MsgLoginConnect.h"

#include <cstring>

#include "Global/TextHelper.h"

static_assert(sizeof(CMsgLoginConnect::MSG_Info) == 192, "1001 body size");

CMsgLoginConnect::CMsgLoginConnect() : m_pInfo(reinterpret_cast<MSG_Info*>(GetBufferData())) {
    m_head.usType = 1001;
    m_head.usSize = 192;
}

CMsgLoginConnect::~CMsgLoginConnect() = default;

bool CMsgLoginConnect::CreateAccountConnect(const char* pszAccount, const char* pszPassword) {
    // The full 192 bytes are sent however short the texts are, so what an earlier call left in the
    // fields must be cleared first.
    memset(m_pInfo, 0, sizeof(MSG_Info));
    // A text longer than its field is cut, not refused.
    SafeCopy(m_pInfo->szAccount, pszAccount, sizeof(m_pInfo->szAccount));
    SafeCopy(m_pInfo->szPassword, pszPassword, sizeof(m_pInfo->szPassword));
    m_head.usType = 1001;
    m_head.usSize = sizeof(MSG_Info);
    return true;
}
