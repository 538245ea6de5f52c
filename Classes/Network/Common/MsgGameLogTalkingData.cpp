/*
 * Passes payment and currency events from the server on to the analytics calls of SdkSupport. The
 * kind in the first 4 bytes decides which member of the union is read, so a payment and a money
 * record use the same bytes differently. Nothing is stored here.
 */
#include "Network/Common/MsgGameLogTalkingData.h"

#include "Sdk/SdkSupport.h"

// Offsets count from the start of the body: kind 4, order 256 and amount 4 make 264; kind 4, money
// type 4 and amount 8 make 16.
static_assert(offsetof(CMsgGameLogTalkingData::MSG_Info, stPay.szCurrency) == 264, "5017 currency text at 264");
static_assert(offsetof(CMsgGameLogTalkingData::MSG_Info, stMoney.szReason) == 16, "5017 reason text at 16");
static_assert(sizeof(CMsgGameLogTalkingData::MSG_Info) == MAX_NETPACKSIZE, "5017 texts end with the buffer");

CMsgGameLogTalkingData::CMsgGameLogTalkingData() : m_pInfo(reinterpret_cast<MSG_Info*>(GetBufferData())) {
    m_head.usType = 5017;
    // Just the kind; no event data is counted in a newly built message.
    m_head.usSize = 4;
}

CMsgGameLogTalkingData::~CMsgGameLogTalkingData() = default;

void CMsgGameLogTalkingData::Process() {
    SdkSupport* pSdk = SdkSupport::getInstance();
    // Every text is read within its field: an unterminated one stops at the field's end.
    switch (m_pInfo->nKind) {
        case LOG_TALKING_KIND_PAY_SUCCESS:
            pSdk->analyticsPaySuccess(GetFixedText(m_pInfo->stPay.szOrder), m_pInfo->stPay.nAmount,
                                      GetFixedText(m_pInfo->stPay.szCurrency));
            break;
        case LOG_TALKING_KIND_AWARD_MONEY:
            pSdk->analyticsAwardMoney(m_pInfo->stMoney.unMoneyType, m_pInfo->stMoney.i64Amount,
                                      GetFixedText(m_pInfo->stMoney.szReason));
            break;
        case LOG_TALKING_KIND_SPEND_MONEY:
            pSdk->analyticsSpendMoney(m_pInfo->stMoney.unMoneyType, m_pInfo->stMoney.i64Amount,
                                      GetFixedText(m_pInfo->stMoney.szReason));
            break;
        default:
            break;
    }
}
