/*
 * Asks for the ladder fight history and passes the answer on as one vector. CreateBaseMsg fills in
 * only the action, and Process accepts only the query action, handing the records to LadderMgr in
 * the order they arrived.
 */
#include "Network/Battle/MsgGameLadderHistory.h"

#include <vector>

#include "Network/Common/MsgListCount.h"

static_assert(offsetof(CMsgGameLadderHistory::MSG_Info, stInfo) == 8, "5303 records start at 8");
static_assert(sizeof(CMsgGameLadderHistory::MSG_Info) <= MAX_NETPACKSIZE, "5303 fits the buffer");

namespace {
constexpr unsigned short kRequestSize = 8;
}

CMsgGameLadderHistory::CMsgGameLadderHistory() : m_pInfo(reinterpret_cast<MSG_Info*>(GetBufferData())) {
    m_head.usType = 5303;
    m_head.usSize = kRequestSize;
}

CMsgGameLadderHistory::~CMsgGameLadderHistory() = default;

bool CMsgGameLadderHistory::CreateBaseMsg(MSG_LADDER_HISTORY_ACTION eAction) {
    Init();
    m_head.usType = 5303;
    m_head.usSize = kRequestSize;
    m_pInfo->sAction = static_cast<int16_t>(eAction);
    return true;
}

void CMsgGameLadderHistory::Process() {
    // Other actions leave before the count is even read, so their bodies are never taken for
    // history records.
    if (m_pInfo->sAction != MSG_LADDER_HISTORY_ACTION_Query) return;
    const unsigned nCount =
        GetListCount(*this, offsetof(MSG_Info, stInfo), sizeof(ST_LADDER_HISTORY_INFO), m_pInfo->sCount);
    const std::vector<ST_LADDER_HISTORY_INFO> vecInfo(m_pInfo->stInfo, m_pInfo->stInfo + nCount);
    // The call is made even with no records, so an empty history also reaches the manager.
    LadderMgr::getInstance()->queryFightLog(vecInfo);
}
