/*
 * Copies the fields of a 5106 body into the money manager, which keeps them after the message
 * object is gone.
 */
#include "Network/Money/MsgGameVasInfo.h"

#include "Mgr/MoneyMgr.h"

static_assert(sizeof(CMsgGameVasInfo::MSG_Info) == 32, "5106 body size");

CMsgGameVasInfo::CMsgGameVasInfo() : m_pInfo(reinterpret_cast<MSG_Info*>(GetBufferData())) {
    m_head.usType = 5106;
    m_head.usSize = sizeof(MSG_Info);
}

CMsgGameVasInfo::~CMsgGameVasInfo() = default;

void CMsgGameVasInfo::Process() {
    MoneyMgr* pMoneyMgr = MoneyMgr::getInstance();
    // The three zeros are base time, gain per second and expiry, in the order CMsgGameUserMoney
    // passes them.
    pMoneyMgr->updateMoneyData(USER_MONEY_TYPE_VAS, m_pInfo->i64Vas, 0, 0, 0);
    pMoneyMgr->setVasFirstMask(m_pInfo->nFirstPayMask);
    pMoneyMgr->setMonthCardID(m_pInfo->idMonthCard);
    pMoneyMgr->setMonthCardTodayCanGet(m_pInfo->sMonthCardTodayCanGet != 0);
    pMoneyMgr->setMonthCardLeftCount(m_pInfo->sMonthCardLeftCount);
}
