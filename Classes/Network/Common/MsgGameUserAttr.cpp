/*
 * Reads a received 5101 body, a 4-byte count followed by packed 12-byte records, and hands the
 * records that fit to UserAttrMgr one by one.
 */
#include "Network/Common/MsgGameUserAttr.h"

#include "Mgr/UserAttrMgr.h"
#include "Network/Common/MsgListCount.h"

static_assert(sizeof(CMsgGameUserAttr::USER_ATTR_INFO) == 12, "5101 record size");
static_assert(sizeof(CMsgGameUserAttr::MSG_Info) <= MAX_NETPACKSIZE, "5101 fits the buffer");

CMsgGameUserAttr::CMsgGameUserAttr() : m_pInfo(reinterpret_cast<MSG_Info*>(GetBufferData())) {
    m_head.usType = 5101;
    // Four bytes cover the count alone, with no attribute record behind it.
    m_head.usSize = 4;
}

CMsgGameUserAttr::~CMsgGameUserAttr() = default;

void CMsgGameUserAttr::Process() {
    const unsigned nCount =
        GetListCount(*this, offsetof(MSG_Info, stAttr), sizeof(USER_ATTR_INFO), m_pInfo->nCount);
    UserAttrMgr* pAttrMgr = UserAttrMgr::getInstance();
    for (unsigned i = 0; i < nCount; ++i) pAttrMgr->updateAttr(m_pInfo->stAttr[i].nAttr, m_pInfo->stAttr[i].i64Value);
}
