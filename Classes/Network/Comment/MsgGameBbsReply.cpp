/*
 * Carries the replies of one board post between the server and BbsMgr. CreateBbsReplyBase starts a
 * message for the post, and each AppendBbsReplyInfo adds a record and raises sCount. Process turns
 * a received list or a single new reply into addReply calls.
 */
#include "Network/Comment/MsgGameBbsReply.h"

#include <cstddef>

#include "Global/Check.h"
#include "Network/Common/MsgListCount.h"

// Four int16 fields and the int64 post id make 4 * 2 + 8 = 16.
static_assert(offsetof(CMsgGameBbsReply::MSG_Info, stInfo) == 16, "5301 records start at 16");

namespace {
constexpr unsigned short kType = 5301;
}  // namespace

CMsgGameBbsReply::CMsgGameBbsReply() : m_pInfo(reinterpret_cast<MSG_Info*>(GetBufferData())) {
    m_head.usType = kType;
}

CMsgGameBbsReply::~CMsgGameBbsReply() = default;

bool CMsgGameBbsReply::CreateBbsReplyBase(MSG_BBS_REPLY_ACTION eAction, int64_t idPost) {
    Init();
    m_head.usType = kType;
    m_head.usSize = offsetof(MSG_Info, stInfo);
    m_pInfo->sAction = static_cast<int16_t>(eAction);
    m_pInfo->idPost = idPost;
    return true;
}

bool CMsgGameBbsReply::AppendBbsReplyInfo(const BBS_REPLY_INFO& info) {
    CHECKF(AppendBody(&info, sizeof(info)));
    m_pInfo->sCount = static_cast<int16_t>(m_pInfo->sCount + 1);
    return true;
}

void CMsgGameBbsReply::Process() {
    BbsMgr* pMgr = BbsMgr::getInstance();
    const unsigned nCount =
        GetListCount(*this, offsetof(MSG_Info, stInfo), sizeof(BBS_REPLY_INFO), m_pInfo->sCount);
    if (m_pInfo->sAction == MSG_BBS_REPLY_ACTION_LIST) {
        // Only the replies of this post are cleared, and before the new ones go in.
        if (m_pInfo->sClear) pMgr->clearReply(m_pInfo->idPost);
        for (unsigned i = 0; i < nCount; ++i) pMgr->addReply(m_pInfo->stInfo[i], false);
    } else if (m_pInfo->sAction == MSG_BBS_REPLY_ACTION_REPLY) {
        // stInfo[0] is read below, so a new reply needs at least one record.
        CHECK(nCount >= 1);
        pMgr->addReply(m_pInfo->stInfo[0], true);
    }
}
