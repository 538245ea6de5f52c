/*
 * Receives announced rewards, copies the records into a vector and hands them to InstanceMgr for a
 * timed exploration or to ItemMgr otherwise.
 */
#include "Network/Common/MsgGameAwardHint.h"

#include <vector>

#include "Mgr/InstanceMgr.h"
#include "Network/Common/MsgListCount.h"

static_assert(offsetof(CMsgGameAwardHint::MSG_Info, stAward) == 16, "5116 records start at 16");
static_assert(sizeof(CMsgGameAwardHint::MSG_Info) <= MAX_NETPACKSIZE, "5116 fits the buffer");

CMsgGameAwardHint::CMsgGameAwardHint() : m_pInfo(reinterpret_cast<MSG_Info*>(GetBufferData())) {
    m_head.usType = 5116;
    // Size of the four int32 fields before the records: 4 * 4 = 16.
    m_head.usSize = 16;
}

CMsgGameAwardHint::~CMsgGameAwardHint() = default;

void CMsgGameAwardHint::Process() {
    const unsigned nCount = GetListCount(*this, offsetof(MSG_Info, stAward), sizeof(ST_AWARD_INFO), m_pInfo->nCount);
    std::vector<ST_AWARD_INFO> vecAward(m_pInfo->stAward, m_pInfo->stAward + nCount);
    if (m_pInfo->nKind == AWARD_HINT_KIND_SEARCHING) {
        // idInstance and nParam are not passed on for this kind.
        InstanceMgr::getInstance()->updateSearchingResult(vecAward);
        return;
    }
    ItemMgr::getInstance()->updateAwardInfo(vecAward, m_pInfo->idInstance, m_pInfo->nParam);
}
