#include "Network/Comment/MsgCommentOpt.h"

CMsgCommentOpt::CMsgCommentOpt() { m_head.usType = 5050; }

CMsgCommentOpt::~CMsgCommentOpt() = default;
