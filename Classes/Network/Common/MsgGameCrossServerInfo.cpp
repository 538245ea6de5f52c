/*
 * Accepts actions 1 and 2 of message 5011 without acting on them or reading the rest of the
 * record; another action is logged with its number.
 */
#include "Network/Common/MsgGameCrossServerInfo.h"

#include "Global/Check.h"

CMsgGameCrossServerInfo::CMsgGameCrossServerInfo() : m_pInfo(reinterpret_cast<MSG_Info*>(GetBufferData())) {
    m_head.usType = 5011;
    m_head.usSize = sizeof(MSG_Info);
}

CMsgGameCrossServerInfo::~CMsgGameCrossServerInfo() = default;

void CMsgGameCrossServerInfo::Process() {
    if (m_pInfo->sAction == 1 || m_pInfo->sAction == 2) return;
    LOG_MSG("CMsgGameBlackList::Process Unknow action[%d]", m_pInfo->sAction);
}
