/*
 * Builds and handles 5120 messages, an 8-byte head followed by barrage records. To send,
 * CreateBaseMsg comes first, because it sets the body size to the head alone, and AppendInfo then
 * adds one record per call. On receipt Process bounds the count by the body and passes the records
 * to BarrageMgr, with a flag that is false for a list and true for new barrages.
 */
#include "Network/Friend/MsgGameBarrage.h"

#include <cstddef>

#include "Global/Check.h"
#include "Mgr/LogicDataMgr.h"
#include "Network/Common/MsgListCount.h"

static_assert(offsetof(CMsgGameBarrage::MSG_Info, stInfo) == 8, "5120 records start at 8");
static_assert(sizeof(CMsgGameBarrage::MSG_Info) <= MAX_NETPACKSIZE, "5120 fits the buffer");

namespace {
constexpr unsigned short kType = 5120;
constexpr int16_t kResultReplace = 1;
constexpr int kMaxClientRecords = 5;
constexpr LOGIC_DATA kLogicUserId = 101;
}  // namespace

CMsgGameBarrage::CMsgGameBarrage() : m_pInfo(reinterpret_cast<MSG_Info*>(GetBufferData())) { m_head.usType = kType; }

CMsgGameBarrage::~CMsgGameBarrage() = default;

bool CMsgGameBarrage::CreateBaseMsg(EMSGBARRAGEACTION eAction) {
    Init();
    m_head.usType = kType;
    m_head.usSize = offsetof(MSG_Info, stInfo);
    m_pInfo->sAction = static_cast<int16_t>(eAction);
    return true;
}

bool CMsgGameBarrage::AppendInfo(const ST_BARRAGE_INFO& info) {
    // Tested before the append: with sCount at 4 a fifth record is still taken, at 5 the call is
    // refused.
    CHECKF(m_pInfo->sCount >= 0 && m_pInfo->sCount < kMaxClientRecords);
    CHECKF(AppendBody(&info, sizeof(info)));
    // Raised only once the append has succeeded, so the count never includes a record that was
    // refused.
    m_pInfo->sCount = static_cast<int16_t>(m_pInfo->sCount + 1);
    return true;
}

void CMsgGameBarrage::Process() {
    BarrageMgr* pMgr = BarrageMgr::getInstance();
    const unsigned nCount =
        GetListCount(*this, offsetof(MSG_Info, stInfo), sizeof(ST_BARRAGE_INFO), m_pInfo->sCount);
    switch (m_pInfo->sAction) {
        case EMBA_BARRAGE_LIST:
            // Clearing after the loop would drop the records just pushed.
            if (m_pInfo->sResult == kResultReplace) pMgr->clearBarrage();
            for (unsigned i = 0; i < nCount; ++i) pMgr->pushBarrage(m_pInfo->stInfo[i], false);
            break;
        case EMBA_BARRAGE_NEW: {
            // The player's own barrage coming back, or a refusal, answers the one sent.
            const int64_t i64Self = LogicDataMgr::getInstance()->GetMemoryDataAttr(kLogicUserId);
            if (m_pInfo->sResult != 0) pMgr->releaseSend();
            for (unsigned i = 0; i < nCount; ++i) {
                if (static_cast<int64_t>(m_pInfo->stInfo[i].idUser) == i64Self) pMgr->releaseSend();
                pMgr->pushBarrage(m_pInfo->stInfo[i], true);
            }
            break;
        }
        default:
            break;
    }
}
