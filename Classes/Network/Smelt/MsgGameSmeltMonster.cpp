/*
 * Applies the server's monster records to SmeltMgr. Appear, update and refresh are handled alike,
 * each record being handed over whole, while remove uses nothing but the id.
 */
#include "Network/Smelt/MsgGameSmeltMonster.h"

#include "Global/Check.h"
#include "Network/Common/MsgListCount.h"

static_assert(offsetof(CMsgGameSmeltMonster::MSG_Info, stInfo) == 4, "5009 records start at 4");
static_assert(sizeof(CMsgGameSmeltMonster::MSG_Info) <= MAX_NETPACKSIZE, "5009 fits the buffer");

CMsgGameSmeltMonster::CMsgGameSmeltMonster() : m_pInfo(reinterpret_cast<MSG_Info*>(GetBufferData())) {
    m_head.usType = 5009;
    m_head.usSize = 4;
}

CMsgGameSmeltMonster::~CMsgGameSmeltMonster() = default;

void CMsgGameSmeltMonster::Process() {
    SmeltMgr* pSmeltMgr = SmeltMgr::getInstance();
    const int nAction = m_pInfo->sAction;
    const unsigned nCount = GetListCount(*this, offsetof(MSG_Info, stInfo), sizeof(SMELT_MONSTER_INFO), m_pInfo->sCount);
    switch (nAction) {
        case MSG_SMELT_MONSTER_ACTION_appear:
        case MSG_SMELT_MONSTER_ACTION_update:
        case MSG_SMELT_MONSTER_ACTION_refresh:
            // Refresh does not clear the monsters held before: those absent from the message stay
            // until a remove names them.
            for (unsigned i = 0; i < nCount; ++i) pSmeltMgr->updateMonsterInfo(m_pInfo->stInfo[i]);
            break;
        case MSG_SMELT_MONSTER_ACTION_remove:
            for (unsigned i = 0; i < nCount; ++i) pSmeltMgr->removeMonster(m_pInfo->stInfo[i].id);
            break;
        default:
            LOG_MSG("CMsgGameSmeltMonster::Process error action[%d]", nAction);
            break;
    }
}
