/*
 * Passes each money record of a 5102 body to the money manager in wire order, so when a type
 * appears twice its later record is applied last.
 */
#include "Network/Money/MsgGameUserMoney.h"

#include "Mgr/MoneyMgr.h"
#include "Network/Common/MsgListCount.h"

static_assert(sizeof(MSG_USER_MONEY) == 24, "MSG_USER_MONEY is 24 bytes on the wire");
static_assert(sizeof(CMsgGameUserMoney::MSG_Info) <= MAX_NETPACKSIZE, "5102 fits the buffer");

CMsgGameUserMoney::CMsgGameUserMoney() : m_pInfo(reinterpret_cast<MSG_Info*>(GetBufferData())) {
    m_head.usType = 5102;
    m_head.usSize = 4;
}

CMsgGameUserMoney::~CMsgGameUserMoney() = default;

void CMsgGameUserMoney::Process() {
    if (m_pInfo->sAction != 1 && m_pInfo->sAction != 2) return;
    // The array holds at most 42 records: (1024 - 4) / 24, rounded down. A count of 0 skips the
    // loop.
    const unsigned nCount =
        GetListCount(*this, offsetof(MSG_Info, stMoney), sizeof(MSG_USER_MONEY), m_pInfo->sCount);
    MoneyMgr* pMoneyMgr = MoneyMgr::getInstance();
    for (unsigned i = 0; i < nCount; ++i) {
        const MSG_USER_MONEY& st = m_pInfo->stMoney[i];
        pMoneyMgr->updateMoneyData(st.nMoneyType, st.i64Amount, st.unBaseTime, st.unGainPerSecond, st.unExpiry);
    }
}
