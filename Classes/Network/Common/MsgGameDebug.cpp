/*
 * Carries one text either way: CreateString copies it into the fixed field and sends the whole
 * 512-byte body however short the text is, and Process shows the received field as a hint.
 */
#include "Network/Common/MsgGameDebug.h"

#include "Common/AddHint.h"
#include "Global/Check.h"
#include "Global/TextHelper.h"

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
    // A longer command line is cut; it still goes.
    SafeCopy(m_pInfo->szText, pszString, sizeof(m_pInfo->szText));
    return true;
}

void CMsgGameDebug::Process() { AddHint(GetFixedText(m_pInfo->szText), nullptr, false); }
