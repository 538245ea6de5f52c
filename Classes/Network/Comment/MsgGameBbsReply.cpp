#include "Network/Comment/MsgGameBbsReply.h"

static_assert(offsetof(CMsgGameBbsReply::MSG_Info, stInfo) == 16, "5301 records start at 16");

CMsgGameBbsReply::CMsgGameBbsReply() : m_pInfo(reinterpret_cast<MSG_Info*>(GetBufferData())) {
    m_head.usType = 5301;
    m_head.usSize = 16;
}

CMsgGameBbsReply::~CMsgGameBbsReply() = default;

bool CMsgGameBbsReply::CreateBbsReplyBase(short sAction, int64_t i64PostId) {
    Init();
    m_head.usType = 5301;
    m_head.usSize = 16;
    m_pInfo->stHead = MSG_LIST_HEAD{sAction, 0, 0, 0};
    m_pInfo->i64PostId = i64PostId;
    return true;
}

bool CMsgGameBbsReply::AppendBbsReplyInfo(const BBS_REPLY_INFO& stInfo) {
    return AppendCountedRecord(offsetof(MSG_LIST_HEAD, sCount), 6, &stInfo, sizeof(stInfo));
}
