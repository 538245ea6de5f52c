/*
 * Turns a received kick reason into a text and keeps both in LogicDataMgr. The text is made on
 * receipt because the ban text also needs nParam, which is not stored.
 */
#include "Network/Login/MsgKickReason.h"

#include <string>

#include "Global/Check.h"
#include "Global/ConfigText.h"
#include "Mgr/LogicDataMgr.h"

static_assert(sizeof(CMsgKickReason::MSG_Info) == 8, "1005 body size");

namespace {
constexpr LOGIC_DATA kLogicKickReason = 9;
constexpr LOGIC_STRING kLogicKickText = 5;
constexpr int kTextKickDefault = 10;
constexpr int kTextKickBanHours = 21;
constexpr int kTextKickLocked = 22;
constexpr int kReasonBanned = 11;
constexpr int kReasonLocked = 12;
constexpr int kSecondsPerHour = 3600;

// Reasons 1 to 10 map to texts 11 to 20, so reason 3 reads text 13. Reason 11 puts hours into text
// 21: 5400 seconds left give 5400 / 3600 + 1 = 2. Other reasons, 0 and negative ones included, get
// text 10.
std::string kickText(int nReason, int nParam) {
    if (nReason >= 1 && nReason <= 10) return ReadConfigText(kTextKickDefault + nReason);
    // The ban's seconds left, as whole hours begun.
    if (nReason == kReasonBanned) return FormatConfigText(kTextKickBanHours, nParam / kSecondsPerHour + 1);
    if (nReason == kReasonLocked) return ReadConfigText(kTextKickLocked);
    return ReadConfigText(kTextKickDefault);
}
}  // namespace

CMsgKickReason::CMsgKickReason() : m_pInfo(reinterpret_cast<MSG_Info*>(GetBufferData())) {
    m_head.usType = 1005;
    m_head.usSize = 8;
}

CMsgKickReason::~CMsgKickReason() = default;

void CMsgKickReason::Process() {
    const std::string strText = kickText(m_pInfo->nReason, m_pInfo->nParam);
    LogicDataMgr* pLogic = LogicDataMgr::getInstance();
    pLogic->SetMemoryDataAttr(kLogicKickReason, m_pInfo->nReason);
    pLogic->SetMemoryStringAttr(kLogicKickText, strText);
    LOG_MSG("KickReason Process [%d]", m_pInfo->nReason);
}
