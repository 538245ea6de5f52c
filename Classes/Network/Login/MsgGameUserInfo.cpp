/*
 * Copies the received 5100 record into LogicDataMgr under numeric keys, then tells LoginMgr that
 * the player's base data is there.
 */
#include "Network/Login/MsgGameUserInfo.h"

#include "Mgr/LogicDataMgr.h"
#include "Mgr/LoginMgr.h"

// Six 32-bit fields, 12 reserved bytes, two 16-bit fields, the open time and the texts: 24 + 12 +
// 4 + 4 + 32 + 8 = 84.
static_assert(sizeof(CMsgGameUserInfo::MSG_Info) == 84, "5100 body size");

CMsgGameUserInfo::CMsgGameUserInfo() : m_pInfo(reinterpret_cast<MSG_Info*>(GetBufferData())) {
    m_head.usType = 5100;
    m_head.usSize = 84;
}

CMsgGameUserInfo::~CMsgGameUserInfo() = default;

void CMsgGameUserInfo::Process() {
    LogicDataMgr* pLogic = LogicDataMgr::getInstance();
    pLogic->SetMemoryDataAttr(101, m_pInfo->nUserID);
    pLogic->SetMemoryDataAttr(102, m_pInfo->nAccountID);
    pLogic->SetMemoryDataAttr(103, m_pInfo->nGmLevel);
    pLogic->SetMemoryDataAttr(104, m_pInfo->nData104);
    pLogic->SetMemoryDataAttr(106, m_pInfo->nData106);
    pLogic->SetMemoryDataAttr(107, m_pInfo->nLookface);
    pLogic->SetMemoryDataAttr(5, m_pInfo->sServerGroup);
    pLogic->SetMemoryDataAttr(6, m_pInfo->sData6);
    pLogic->SetMemoryDataAttr(7, m_pInfo->nServerOpenTime);
    pLogic->SetMemoryStringAttr(LOGIC_STRING_UserName, GetFixedText(m_pInfo->szName));
    pLogic->SetMemoryStringAttr(LOGIC_STRING_UserCode, GetFixedText(m_pInfo->szUserCode));
    // Has to stay last, because the load chain it starts should find the ids and names stored.
    LoginMgr::getInstance()->processUserInfo();
}
