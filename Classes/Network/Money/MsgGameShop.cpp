#include "Network/Money/MsgGameShop.h"

#include "Mgr/ShopMgr.h"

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

void CMsgGameShop::Process() {
    ShopMgr* pShopMgr = ShopMgr::getInstance();
    switch (m_pInfo->sAction) {
        case EMSHOPA_BLACK_QUERY:
            pShopMgr->endBlackQuery(static_cast<uint32_t>(m_pInfo->nData1), m_pInfo->nData2);
            break;
        case EMSHOPA_BLACK_EXCHANGE:
            if (m_pInfo->sResult == 0)
                pShopMgr->endBlackExchange(static_cast<uint32_t>(m_pInfo->nData1),
                                           static_cast<SHOP_BLACK_AWARD_TYPE>(m_pInfo->nData2));
            break;
        case EMSHOPA_BLACK_RESET:
            pShopMgr->endBlackReset();
            break;
        default:
            break;
    }
}
