#include "Network/Common/MsgGameMask.h"

#include "Network/Common/MsgListCount.h"

static_assert(sizeof(CMsgGameMask::MSG_Info) <= MAX_NETPACKSIZE, "5105 fits the buffer");

CMsgGameMask::CMsgGameMask() : m_pInfo(reinterpret_cast<MSG_Info*>(GetBufferData())) {
    m_head.usType = 5105;
    m_head.usSize = 4;
}

CMsgGameMask::~CMsgGameMask() = default;

void CMsgGameMask::Process() {
    const unsigned nCount = GetListCount(*this, offsetof(MSG_Info, stMask), sizeof(USERMMASKSTRUCT), m_pInfo->nCount);
    MaskDataMgr* pMaskMgr = MaskDataMgr::getInstance();
    // A record of an unknown category is refused (and logged) by the manager; the rest still count.
    for (unsigned i = 0; i < nCount; ++i) {
        // Records sit 20 bytes apart: the manager gets an aligned copy.
        alignas(8) const USERMMASKSTRUCT stMask = m_pInfo->stMask[i];
        pMaskMgr->UpdateMaskData(stMask);
    }
}
