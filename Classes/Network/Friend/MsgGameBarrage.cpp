#include "Network/Friend/MsgGameBarrage.h"

#include <cstddef>

#include "Global/Check.h"
#include "Network/Common/MsgListCount.h"

static_assert(offsetof(CMsgGameBarrage::MSG_Info, stInfo) == 8, "5120 records start at 8");
static_assert(sizeof(CMsgGameBarrage::MSG_Info) <= MAX_NETPACKSIZE, "5120 fits the buffer");

namespace {
constexpr unsigned short kType = 5120;
constexpr int16_t kResultReplace = 1;
constexpr int kMaxClientRecords = 5;
}  // namespace

CMsgGameBarrage::CMsgGameBarrage() : m_pInfo(reinterpret_cast<MSG_Info*>(GetBufferData())) { m_head.usType = kType; }

CMsgGameBarrage::~CMsgGameBarrage() = default;

bool CMsgGameBarrage::CreateBaseMsg(short sAction) {
    Init();
    m_head.usType = kType;
    m_head.usSize = offsetof(MSG_Info, stInfo);
    m_pInfo->sAction = sAction;
    return true;
}

bool CMsgGameBarrage::AppendInfo(const ST_BARRAGE_INFO& info) {
    CHECKF(m_pInfo->sCount >= 0 && m_pInfo->sCount < kMaxClientRecords);
    CHECKF(AppendBody(&info, sizeof(info)));
    m_pInfo->sCount = static_cast<int16_t>(m_pInfo->sCount + 1);
    return true;
}

void CMsgGameBarrage::Process() {
    BarrageMgr* pMgr = BarrageMgr::getInstance();
    const unsigned nCount =
        GetListCount(*this, offsetof(MSG_Info, stInfo), sizeof(ST_BARRAGE_INFO), m_pInfo->sCount);
    switch (m_pInfo->sAction) {
        case EMBA_BARRAGE_LIST:
            if (m_pInfo->sResult == kResultReplace) pMgr->clearBarrage();
            for (unsigned i = 0; i < nCount; ++i) pMgr->pushBarrage(m_pInfo->stInfo[i], false);
            break;
        case EMBA_BARRAGE_NEW:
            for (unsigned i = 0; i < nCount; ++i) pMgr->pushBarrage(m_pInfo->stInfo[i], true);
            break;
        default:
            break;
    }
}
