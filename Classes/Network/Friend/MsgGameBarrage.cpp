#include "Network/Friend/MsgGameBarrage.h"

#include "Global/Check.h"

static_assert(offsetof(CMsgGameBarrage::MSG_Info, stInfo) == 8, "5120 records start at 8");
static_assert(sizeof(CMsgGameBarrage::MSG_Info) <= MAX_NETPACKSIZE, "5120 fits the buffer");

namespace {
constexpr unsigned short kType = 5120;
constexpr unsigned short kBaseSize = 8;
constexpr int kMaxClientRecords = 5;
}  // namespace

CMsgGameBarrage::CMsgGameBarrage() : m_pInfo(reinterpret_cast<MSG_Info*>(GetBufferData())) {
    m_head.usType = kType;
    m_head.usSize = kBaseSize;
}

CMsgGameBarrage::~CMsgGameBarrage() = default;

bool CMsgGameBarrage::CreateBaseMsg(short sAction) {
    Init();
    m_head.usType = kType;
    m_head.usSize = kBaseSize;
    m_pInfo->sAction = sAction;
    m_pInfo->sResult = 0;
    m_pInfo->sReserved = 0;
    m_pInfo->sCount = 0;
    return true;
}

bool CMsgGameBarrage::AppendInfo(const ST_BARRAGE_INFO& stInfo) {
    CHECKF(m_pInfo->sCount >= 0 && m_pInfo->sCount < kMaxClientRecords);
    CHECKF(AppendBody(&stInfo, sizeof(stInfo)));
    m_pInfo->sCount = static_cast<int16_t>(m_pInfo->sCount + 1);
    return true;
}
