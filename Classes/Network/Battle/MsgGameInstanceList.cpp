/*
 * Feeds each record of a received dungeon list to InstanceMgr in message order. Nothing is cleared
 * first, so a list adds to what the manager already holds.
 */
#include "Network/Battle/MsgGameInstanceList.h"

#include "Network/Common/MsgListCount.h"

static_assert(sizeof(CMsgGameInstanceList::MSG_Info) <= MAX_NETPACKSIZE, "5114 fits the buffer");

CMsgGameInstanceList::CMsgGameInstanceList() : m_pInfo(reinterpret_cast<MSG_Info*>(GetBufferData())) {
    m_head.usType = 5114;
    // The size of the count field alone, as no record is present yet.
    m_head.usSize = 4;
}

CMsgGameInstanceList::~CMsgGameInstanceList() = default;

void CMsgGameInstanceList::Process() {
    const unsigned nCount =
        GetListCount(*this, offsetof(MSG_Info, stInfo), sizeof(ST_INSTANCE_LIST_INFO), m_pInfo->nCount);
    InstanceMgr* pInstanceMgr = InstanceMgr::getInstance();
    for (unsigned i = 0; i < nCount; ++i) {
        const ST_INSTANCE_LIST_INFO stInfo = m_pInfo->stInfo[i];
        pInstanceMgr->addInstanceInfo(stInfo);
    }
}
