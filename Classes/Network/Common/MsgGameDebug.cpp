#include "Network/Common/MsgGameDebug.h"

#include <cstring>

#include "Global/Check.h"

CMsgGameDebug::CMsgGameDebug() : m_pInfo(reinterpret_cast<MSG_Info*>(GetBufferData())) {
    m_head.usType = 5006;
    m_head.usSize = sizeof(MSG_Info);
}

CMsgGameDebug::~CMsgGameDebug() = default;

bool CMsgGameDebug::CreateString(const char* pszString) {
    CHECKF(pszString);
    Init();
    m_head.usType = 5006;
    m_head.usSize = sizeof(MSG_Info);
    strncpy(m_pInfo->szText, pszString, sizeof(m_pInfo->szText) - 1);
    m_pInfo->szText[sizeof(m_pInfo->szText) - 1] = '\0';
    return true;
}
