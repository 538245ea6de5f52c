#include "Network/Money/MsgGameShop.h"

static_assert(sizeof(CMsgGameShop::MSG_Info) == 12, "5110 body size");

namespace {
constexpr unsigned short kMsgType = 5110;
}  // namespace

CMsgGameShop::CMsgGameShop() : m_pInfo(reinterpret_cast<MSG_Info*>(GetBufferData())) { m_head.usType = kMsgType; }

CMsgGameShop::~CMsgGameShop() = default;

bool CMsgGameShop::CreateShopGoodsMsg(short sAction, int nData1, int nData2) {
    return fillBody(sAction, nData1, nData2);
}

bool CMsgGameShop::CreateBlackInfoMsg(short sAction, int nData1, int nData2) {
    return fillBody(sAction, nData1, nData2);
}

bool CMsgGameShop::fillBody(short sAction, int nData1, int nData2) {
    Init();
    m_head.usType = kMsgType;
    m_head.usSize = sizeof(MSG_Info);
    m_pInfo->sAction = sAction;
    m_pInfo->sResult = 0;
    m_pInfo->nData1 = nData1;
    m_pInfo->nData2 = nData2;
    return true;
}
