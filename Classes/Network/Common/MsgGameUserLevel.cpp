#include "Network/Common/MsgGameUserLevel.h"

static_assert(sizeof(CMsgGameUserLevel::MSG_Info) == 92, "5124 body size");

CMsgGameUserLevel::CMsgGameUserLevel() : m_pInfo(reinterpret_cast<MSG_Info*>(GetBufferData())) {
    m_head.usType = 5124;
    m_head.usSize = sizeof(MSG_Info);
}

CMsgGameUserLevel::~CMsgGameUserLevel() = default;

// A shorter body leaves the rest of the record 0 (event 0 reports nothing).
void CMsgGameUserLevel::Process() { SdkSupport::getInstance()->analyticsLevelUpdate(*m_pInfo); }
