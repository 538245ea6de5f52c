#include "Network/Battle/MsgGameChallengeLog.h"

CMsgGameChallengeLog::CMsgGameChallengeLog() { m_head.usType = 5118; }

CMsgGameChallengeLog::~CMsgGameChallengeLog() = default;
