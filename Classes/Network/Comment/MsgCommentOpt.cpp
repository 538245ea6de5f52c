/*
 * Sends small requests about comments and passes the server's answers on to CommentMgr. Requests
 * are filled in by CreateCommentOpt, which uses one fixed-size body for every action; Process
 * picks the manager call by nAction.
 */
#include "Network/Comment/MsgCommentOpt.h"

#include "Mgr/CommentMgr.h"

static_assert(sizeof(CMsgCommentOpt::MSG_Info) == 16, "5050 body size");

namespace {
constexpr unsigned short kType = 5050;
}  // namespace

CMsgCommentOpt::CMsgCommentOpt() : m_pInfo(reinterpret_cast<MSG_Info*>(GetBufferData())) { m_head.usType = kType; }

CMsgCommentOpt::~CMsgCommentOpt() = default;

bool CMsgCommentOpt::CreateCommentOpt(MSG_COMMENT_OPT_ACTION eAction, unsigned idCommentType, int64_t idComment) {
    Init();
    m_head.usType = kType;
    m_head.usSize = sizeof(MSG_Info);
    m_pInfo->nAction = eAction;
    m_pInfo->idCommentType = idCommentType;
    m_pInfo->idComment = idComment;
    return true;
}

bool CMsgCommentOpt::CreateQueryCount(unsigned idCommentType) {
    // The 0 fills the union where the answer will carry nCount, as a count concerns a target and
    // not one comment.
    return CreateCommentOpt(MSG_COMMENT_OPT_ACTION_count, idCommentType, 0);
}

void CMsgCommentOpt::Process() {
    CommentMgr* pMgr = CommentMgr::getInstance();
    switch (m_pInfo->nAction) {
        case MSG_COMMENT_OPT_ACTION_good_add:
            pMgr->changeGood(m_pInfo->idComment, true);
            break;
        case MSG_COMMENT_OPT_ACTION_good_del:
            pMgr->changeGood(m_pInfo->idComment, false);
            break;
        case MSG_COMMENT_OPT_ACTION_count:
            pMgr->updateCommentCount(m_pInfo->idCommentType, m_pInfo->nCount);
            break;
        case MSG_COMMENT_OPT_ACTION_del:
            pMgr->delComment(m_pInfo->idComment);
            break;
        // The querylist and good actions have no case above and are ignored if received.
        default:
            break;
    }
}
