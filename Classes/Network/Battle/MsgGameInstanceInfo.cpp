/*
 * Carries dungeon exploration requests and their answers in one fixed-size record. Process updates
 * the stored instance first and then triggers the step that belongs to the action, while a
 * purchase answer leaves the record alone and reports its outcome as a hint.
 */
#include "Network/Battle/MsgGameInstanceInfo.h"

#include "Common/AddHint.h"
#include "Global/ConfigText.h"

static_assert(sizeof(CMsgGameInstanceInfo::MSG_Info) == 36, "5115 is 36 bytes");

namespace {
constexpr int kTextBought = 172;
constexpr int kTextRefused = 79;
}  // namespace

CMsgGameInstanceInfo::CMsgGameInstanceInfo() : m_pInfo(reinterpret_cast<MSG_Info*>(GetBufferData())) {
    m_head.usType = 5115;
    m_head.usSize = sizeof(MSG_Info);
}

CMsgGameInstanceInfo::~CMsgGameInstanceInfo() = default;

bool CMsgGameInstanceInfo::CreateMsg(short sAction, short sResult, int nInstanceId) {
    Init();
    m_head.usType = 5115;
    m_head.usSize = sizeof(MSG_Info);
    m_pInfo->sAction = sAction;
    m_pInfo->sResult = sResult;
    // This field is shared: for a purchase it holds the number of slots wanted instead of an
    // instance id.
    m_pInfo->stInfo.idInstance = static_cast<uint32_t>(nInstanceId);
    return true;
}

void CMsgGameInstanceInfo::Process() {
    InstanceMgr* pInstanceMgr = InstanceMgr::getInstance();
    // A short body leaves the rest of the record zero (the buffer is cleared when it is made).
    const ST_INSTANCE_INFO stInfo = m_pInfo->stInfo;
    const bool bOk = m_pInfo->sResult == EMSGINSTANCER_SUC;
    switch (m_pInfo->sAction) {
        // These two store the record whatever the result code says, unlike the cases below.
        case EMSGINSTANCEA_INFO:
        case EMSGINSTANCEA_SHOW:
            pInstanceMgr->updateInstanceInfo(stInfo);
            break;
        case EMSGINSTANCEA_SEARCHING:
            // Both conditions guard in order: a refused answer never touches the stored instance,
            // and the follow-up runs only when updateInstanceInfo returns true.
            if (bOk && pInstanceMgr->updateInstanceInfo(stInfo)) pInstanceMgr->updateSearchingPass();
            break;
        case EMSGINSTANCEA_SEARCHING_AWARD:
            if (bOk && pInstanceMgr->updateInstanceInfo(stInfo)) pInstanceMgr->updateSearchingCount();
            break;
        // The one action that tells the player about a refusal; the others drop a failed answer
        // silently.
        case EMSGINSTANCEA_BUY_SEARCHING:
            if (bOk) {
                pInstanceMgr->updateMaxSearchingCount();
                AddHint(ReadConfigText(kTextBought), nullptr, false);
            } else {
                AddHint(ReadConfigText(kTextRefused), nullptr, false);
            }
            break;
        default:
            break;
    }
}
