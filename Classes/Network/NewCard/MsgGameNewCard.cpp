#include "Network/NewCard/MsgGameNewCard.h"

CMsgGameNewCard::CMsgGameNewCard() { m_head.usType = 5015; }

CMsgGameNewCard::~CMsgGameNewCard() = default;
