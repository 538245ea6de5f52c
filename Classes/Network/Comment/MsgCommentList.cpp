#include "Network/Comment/MsgCommentList.h"

CMsgCommentList::CMsgCommentList() { m_head.usType = 5051; }

CMsgCommentList::~CMsgCommentList() = default;
