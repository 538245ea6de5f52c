#include "Network/Common/MsgGameBless.h"

#include <cstddef>

#include "Common/AddHint.h"
#include "Network/Common/MsgListCount.h"
#include "SceneMain/Sign/LayerSign.h"

static_assert(offsetof(CMsgGameBless::MSG_Info, stPrize) == 20, "5019 records start at 20");
static_assert(sizeof(CMsgGameBless::MSG_Info) <= MAX_NETPACKSIZE, "5019 fits the buffer");

namespace {
constexpr unsigned short kType = 5019;
constexpr int kTextRefused = 198;
}  // namespace

CMsgGameBless::CMsgGameBless() : m_pInfo(reinterpret_cast<MSG_Info*>(GetBufferData())) { m_head.usType = kType; }

CMsgGameBless::~CMsgGameBless() = default;

bool CMsgGameBless::CreateMsg(EMSGBLESSACTION eAction, BLESS_TYPE eType) {
    Init();
    m_head.usType = kType;
    m_head.usSize = offsetof(MSG_Info, stPrize);
    m_pInfo->sAction = static_cast<int16_t>(eAction);
    m_pInfo->nType = eType;
    return true;
}

void CMsgGameBless::Process() {
    // A blessing is answered by the state again, or refused with its own action: either frees
    // the bless button. The gains of a blessing arrive as money messages.
    LayerSign::releaseBlessHold();
    if (m_pInfo->sAction == EMBA_BLESS && m_pInfo->sResult != 0) AddConfigTextHint(kTextRefused);
    if (m_pInfo->sAction != EMBA_QUERY_BLESS_INFO) return;
    BlessMgr* pMgr = BlessMgr::getInstance();
    const unsigned nCount = GetListCount(*this, offsetof(MSG_Info, stPrize), sizeof(ST_BLESS_PRIZE), m_pInfo->nCount);
    for (unsigned i = 0; i < nCount; ++i) pMgr->addPrizeInfo(m_pInfo->stPrize[i]);
    pMgr->query(m_pInfo->nMaxLev, m_pInfo->nBlessDay, m_pInfo->nType);
}
