#include "Network/Login/MsgLoginUserList.h"

#include <cstddef>

#include "Global/Check.h"
#include "Mgr/LoginMgr.h"

static_assert(sizeof(CMsgLoginUserList::MSG_Info) <= MAX_NETPACKSIZE, "1003 fits the buffer");

CMsgLoginUserList::CMsgLoginUserList() : m_pInfo(reinterpret_cast<MSG_Info*>(GetBufferData())) {
    m_head.usType = 1003;
    m_head.usSize = 8;
}

CMsgLoginUserList::~CMsgLoginUserList() = default;

void CMsgLoginUserList::Process() {
    // The count is unsigned on the wire: only the upper bound can fail.
    if (m_pInfo->nCount > static_cast<uint32_t>(MAX_USER_AMOUNT)) {
        GAME_CHECK_LINE("CHECK", "m_pInfo->nCount >= 0 && m_pInfo->nCount <= MAX_USER_AMOUNT");
        return;
    }
    const unsigned nCount = m_pInfo->nCount;
    // Part of a role list would choose the wrong role: all of it or nothing.
    CHECK(GetFitCount(offsetof(MSG_Info, stSnap), sizeof(USER_LOGIN_SNAP), nCount) == nCount);

    LogicDataMgr* pLogic = LogicDataMgr::getInstance();
    pLogic->clearLoginSnap();
    for (unsigned i = 0; i < nCount; ++i) pLogic->addLoginSnap(m_pInfo->stSnap[i]);
    LoginMgr::getInstance()->processUserSnap();
}
