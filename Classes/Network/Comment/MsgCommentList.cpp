/*
 * Sends the player's new comment and feeds received comments to CommentMgr. A list may come in
 * several parts: Process resets the manager if needed, adds the part's records, then calls endData
 * on the last part. A single new comment goes through the same addData with its flag set to true.
 */
#include "Network/Comment/MsgCommentList.h"

#include <cstddef>

#include "Global/Check.h"
#include "Global/TextHelper.h"
#include "Mgr/LogicDataMgr.h"
#include "Network/Common/MsgListCount.h"

static_assert(offsetof(CMsgCommentList::MSG_Info, stInfo) == 12, "5051 records start at 12");
static_assert(offsetof(COMMENT_INFO, szText) == 60 && offsetof(COMMENT_INFO, idServer) == 252, "COMMENT_INFO fields");

namespace {
constexpr unsigned short kType = 5051;
constexpr int16_t kActionList = 1;
constexpr int16_t kActionNew = 2;
constexpr LOGIC_DATA kLogicServerGroup = 5;
}  // namespace

CMsgCommentList::CMsgCommentList() : m_pInfo(reinterpret_cast<MSG_Info*>(GetBufferData())) { m_head.usType = kType; }

CMsgCommentList::~CMsgCommentList() = default;

bool CMsgCommentList::CreateNewComment(unsigned idCommentType, const char* pszText) {
    CHECKF(idCommentType && pszText);
    Init();
    m_head.usType = kType;
    // The record is sent whole, however short the text: 12 bytes of head plus
    // sizeof(COMMENT_INFO).
    m_head.usSize = offsetof(MSG_Info, stInfo) + sizeof(COMMENT_INFO);
    m_pInfo->sAction = kActionNew;
    m_pInfo->sCount = 1;
    m_pInfo->idCommentType = idCommentType;
    // A text longer than the field is cut to fit, and the message is still built.
    SafeCopyUtf8(m_pInfo->stInfo[0].szText, pszText, sizeof(m_pInfo->stInfo[0].szText));
    m_pInfo->stInfo[0].idServer =
        static_cast<uint32_t>(LogicDataMgr::getInstance()->GetMemoryDataAttr(kLogicServerGroup));
    return true;
}

void CMsgCommentList::Process() {
    CommentMgr* pMgr = CommentMgr::getInstance();
    switch (m_pInfo->sAction) {
        case kActionList: {
            // A list of another target starts afresh too: the comments are of one target at a time.
            if (m_pInfo->sReset || m_pInfo->idCommentType != pMgr->getCommentType())
                pMgr->resetData(m_pInfo->idCommentType);
            // The reset has to come before this part's records are added, or it would drop them
            // again.
            const unsigned nCount =
                GetListCount(*this, offsetof(MSG_Info, stInfo), sizeof(COMMENT_INFO), m_pInfo->sCount);
            for (unsigned i = 0; i < nCount; ++i) pMgr->addData(m_pInfo->stInfo[i], false);
            if (m_pInfo->sEnd) pMgr->endData();
            break;
        }
        case kActionNew:
            // sCount is not consulted here; what matters is that one full record fits the received
            // body.
            CHECK(GetFitCount(offsetof(MSG_Info, stInfo), sizeof(COMMENT_INFO), 1) == 1);
            pMgr->addData(m_pInfo->stInfo[0], true);
            break;
        default:
            break;
    }
}
