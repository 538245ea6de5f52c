#include "Network/Friend/MsgGameGift.h"

static_assert(offsetof(CMsgGameGift::MSG_Info, stInfo) == 8, "5007 records start at 8");

CMsgGameGift::CMsgGameGift() : m_pInfo(reinterpret_cast<MSG_Info*>(GetBufferData())) {
    m_head.usType = 5007;
    m_head.usSize = 8;
}

CMsgGameGift::~CMsgGameGift() = default;

bool CMsgGameGift::CreateGiftBase(short sAction) {
    Init();
    m_head.usType = 5007;
    m_head.usSize = 8;
    m_pInfo->stHead = MSG_LIST_HEAD{sAction, 0, 0, 0};
    return true;
}

bool CMsgGameGift::AppendGiftInfo(const GIFT_INFO& stInfo) {
    return AppendCountedRecord(offsetof(MSG_LIST_HEAD, sCount), 8, &stInfo, sizeof(stInfo));
}
