/*
 * Builds and handles 5007 messages, an 8-byte head followed by gift records. A request starts with
 * CreateGiftBase, and each AppendGiftInfo then adds a record and raises the count in the head.
 * Process feeds GiftMgr with a list, one new gift or the id of a taken gift, and does nothing for
 * other actions.
 */
#include "Network/Friend/MsgGameGift.h"

#include <cstddef>
#include <cstring>

#include "Global/Check.h"
#include "Network/Common/MsgListCount.h"

static_assert(offsetof(CMsgGameGift::MSG_Info, stInfo) == 8, "5007 records start at 8");

namespace {
constexpr unsigned short kType = 5007;
}  // namespace

CMsgGameGift::CMsgGameGift() : m_pInfo(reinterpret_cast<MSG_Info*>(GetBufferData())) { m_head.usType = kType; }

CMsgGameGift::~CMsgGameGift() = default;

bool CMsgGameGift::CreateGiftBase(MSG_GIFT_ACTION eAction) {
    Init();
    m_head.usType = kType;
    m_head.usSize = offsetof(MSG_Info, stInfo);
    m_pInfo->sAction = static_cast<int16_t>(eAction);
    return true;
}

bool CMsgGameGift::AppendGiftInfo(const GIFT_INFO& info) {
    CHECKF(AppendBody(&info, sizeof(info)));
    // Counted only after the append worked, so sCount matches the records in the body.
    m_pInfo->sCount = static_cast<int16_t>(m_pInfo->sCount + 1);
    return true;
}

void CMsgGameGift::Process() {
    GiftMgr* pMgr = GiftMgr::getInstance();
    switch (m_pInfo->sAction) {
        case MSG_GIFT_ACTION_list: {
            // Must run before the records are added; with the flag at 0 nothing is cleared first.
            if (m_pInfo->sClear) pMgr->clearInfo();
            const unsigned nCount =
                GetListCount(*this, offsetof(MSG_Info, stInfo), sizeof(GIFT_INFO), m_pInfo->sCount);
            for (unsigned i = 0; i < nCount; ++i) pMgr->addInfo(m_pInfo->stInfo[i]);
            break;
        }
        case MSG_GIFT_ACTION_new:
            // sCount plays no part here: one whole record has to fit, and only the first is read.
            CHECK(GetFitCount(offsetof(MSG_Info, stInfo), sizeof(GIFT_INFO), 1) == 1);
            pMgr->notifyNewGift(m_pInfo->stInfo[0]);
            break;
        case MSG_GIFT_ACTION_getgift: {
            // The taken gift's id: the 64 bits at 8.
            int64_t idGift = 0;
            // This answer needs just 8 bytes after the head, not a whole GIFT_INFO.
            CHECK(GetFitCount(offsetof(MSG_Info, stInfo), sizeof(idGift), 1) == 1);
            memcpy(&idGift, GetBufferData() + offsetof(MSG_Info, stInfo), sizeof(idGift));
            pMgr->notifyGetGift(idGift);
            break;
        }
        default:
            break;
    }
}
