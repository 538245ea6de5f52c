#include "Network/Battle/MsgGameChallenge.h"

CMsgGameChallenge::CMsgGameChallenge() { m_head.usType = 5113; }

CMsgGameChallenge::~CMsgGameChallenge() = default;
