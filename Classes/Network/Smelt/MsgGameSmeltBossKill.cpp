/*
 * Passes the server's records of furnace boss kills to SmeltMgr, which keeps them. A list and a
 * single new kill share one body layout and one manager call, and differ in the flag that goes
 * with each record.
 */
#include "Network/Smelt/MsgGameSmeltBossKill.h"

#include "Network/Common/MsgListCount.h"

static_assert(offsetof(CMsgGameSmeltBossKill::MSG_Info, stInfo) == 4, "5020 records start at 4");
static_assert(sizeof(CMsgGameSmeltBossKill::MSG_Info) <= MAX_NETPACKSIZE, "5020 fits the buffer");

CMsgGameSmeltBossKill::CMsgGameSmeltBossKill() : m_pInfo(reinterpret_cast<MSG_Info*>(GetBufferData())) {
    m_head.usType = 5020;
    m_head.usSize = 4;
}

CMsgGameSmeltBossKill::~CMsgGameSmeltBossKill() = default;

void CMsgGameSmeltBossKill::Process() {
    SmeltMgr* pSmeltMgr = SmeltMgr::getInstance();
    switch (m_pInfo->sAction) {
        case MSG_SMELT_BOSS_KILL_ACTION_list: {
            const unsigned nCount =
                GetListCount(*this, offsetof(MSG_Info, stInfo), sizeof(SMELT_BOSS_KILL_INFO), m_pInfo->sCount);
            // The flag is false so that a list of old kills is stored without being announced; a
            // new kill passes true. A count of 0 stores nothing.
            for (unsigned i = 0; i < nCount; ++i) pSmeltMgr->updateBossKillInfo(m_pInfo->stInfo[i], false);
            break;
        }
        case MSG_SMELT_BOSS_KILL_ACTION_new:
            // The one record, whatever the count says, when the body holds it.
            if (GetFitCount(offsetof(MSG_Info, stInfo), sizeof(SMELT_BOSS_KILL_INFO), 1) == 1)
                pSmeltMgr->updateBossKillInfo(m_pInfo->stInfo[0], true);
            break;
        default:
            break;
    }
}
