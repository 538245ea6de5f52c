#include "Network/Comment/MsgGameBbs.h"

static_assert(offsetof(CMsgGameBbs::MSG_Info, stInfo) == 8, "5300 records start at 8");

CMsgGameBbs::CMsgGameBbs() : m_pInfo(reinterpret_cast<MSG_Info*>(GetBufferData())) {
    m_head.usType = 5300;
    m_head.usSize = 8;
}

CMsgGameBbs::~CMsgGameBbs() = default;

bool CMsgGameBbs::CreateBbsBase(short sAction) {
    Init();
    m_head.usType = 5300;
    m_head.usSize = 8;
    m_pInfo->stHead = MSG_LIST_HEAD{sAction, 0, 0, 0};
    return true;
}

bool CMsgGameBbs::AppendBbsInfo(const BBS_INFO& stInfo) {
    return AppendCountedRecord(offsetof(MSG_LIST_HEAD, sCount), 3, &stInfo, sizeof(stInfo));
}
