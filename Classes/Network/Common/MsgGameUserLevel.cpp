#include "Network/Common/MsgGameUserLevel.h"

#include <cstddef>

#include "Mgr/LogicDataMgr.h"

static_assert(sizeof(CMsgGameUserLevel::MSG_Info) == 92, "5124 body size");

CMsgGameUserLevel::CMsgGameUserLevel() : m_pInfo(reinterpret_cast<MSG_Info*>(GetBufferData())) {
    m_head.usType = 5124;
    m_head.usSize = sizeof(MSG_Info);
}

CMsgGameUserLevel::~CMsgGameUserLevel() = default;

// A shorter body leaves the rest of the record 0 (event 0 reports nothing). The VIP level is kept
// for the VIP screen and its red dot when the body holds it.
void CMsgGameUserLevel::Process() {
    if (GetFitCount(offsetof(MSG_Info, nVipLevel), sizeof(m_pInfo->nVipLevel), 1) == 1)
        LogicDataMgr::getInstance()->SetMemoryDataAttr(LOGIC_DATA_VipLevel, m_pInfo->nVipLevel);
    SdkSupport::getInstance()->analyticsLevelUpdate(*m_pInfo);
}
