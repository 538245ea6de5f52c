#include "Network/Battle/MsgGameBattleInfo.h"

CMsgGameBattleInfo::CMsgGameBattleInfo() { m_head.usType = 5111; }

CMsgGameBattleInfo::~CMsgGameBattleInfo() = default;
