#include "Network/Common/MsgGameLogTalkingData.h"

CMsgGameLogTalkingData::CMsgGameLogTalkingData() { m_head.usType = 5017; }

CMsgGameLogTalkingData::~CMsgGameLogTalkingData() = default;
