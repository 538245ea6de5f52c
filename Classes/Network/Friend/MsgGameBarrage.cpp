#include "Network/Friend/MsgGameBarrage.h"

CMsgGameBarrage::CMsgGameBarrage() { m_head.usType = 5120; }

CMsgGameBarrage::~CMsgGameBarrage() = default;
