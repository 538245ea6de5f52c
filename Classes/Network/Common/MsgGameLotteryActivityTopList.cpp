#include "Network/Common/MsgGameLotteryActivityTopList.h"

CMsgGameLotteryActivityTopList::CMsgGameLotteryActivityTopList() { m_head.usType = 5206; }

CMsgGameLotteryActivityTopList::~CMsgGameLotteryActivityTopList() = default;
