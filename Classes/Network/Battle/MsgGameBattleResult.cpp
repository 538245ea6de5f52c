#include "Network/Battle/MsgGameBattleResult.h"

CMsgGameBattleResult::CMsgGameBattleResult() { m_head.usType = 5112; }

CMsgGameBattleResult::~CMsgGameBattleResult() = default;
