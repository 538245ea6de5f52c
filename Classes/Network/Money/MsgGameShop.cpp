/*
 * Builds shop requests and applies their answers, using one 12-byte body for both directions. The
 * two creators share fillBody(), and an answer is sorted by the action it carries back. Holds
 * belong to the shop classes that own the buttons' requests, results go to the shop manager, and
 * refusals become text hints.
 */
#include "Network/Money/MsgGameShop.h"

#include "Common/AddHint.h"
#include "ConstTable/ConstTableMgr.h"
#include "Global/RequestHold.h"
#include "Mgr/ShopMgr.h"
#include "SceneMain/Shop/LayerShopBlack.h"
#include "SceneMain/Shop/LayerShopBlackRefresh.h"
#include "SceneMain/Shop/ShopGoods.h"

static_assert(sizeof(CMsgGameShop::MSG_Info) == 12, "5110 body size");

namespace {
constexpr unsigned short kMsgType = 5110;
constexpr int kTextBuyRefused = 4801;
constexpr int kTextExchangeRefused = 4802;
}  // namespace

// The size stays 0, as Init() left it, until fillBody() or Create() sets it.
CMsgGameShop::CMsgGameShop() : m_pInfo(reinterpret_cast<MSG_Info*>(GetBufferData())) { m_head.usType = kMsgType; }

CMsgGameShop::~CMsgGameShop() = default;

bool CMsgGameShop::CreateShopGoodsMsg(short sAction, int nData1, int nData2) {
    return fillBody(sAction, nData1, nData2);
}

bool CMsgGameShop::CreateBlackInfoMsg(short sAction, int nData1, int nData2) {
    return fillBody(sAction, nData1, nData2);
}

bool CMsgGameShop::fillBody(short sAction, int nData1, int nData2) {
    // Init() also clears the head, so type and size have to be written after it. It lets one
    // object be filled again without bytes of the earlier body.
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
    const bool bOk = m_pInfo->sResult == 0;
    switch (m_pInfo->sAction) {
        // Each answer frees the request it answers; a refusal tells the player.
        case EMSHOPA_BUY:
            // The release does not depend on the result; after a refusal a hold that stayed set
            // would keep its request marked as pending.
            ShopGoods::buyHold().release();
            if (!bOk) AddConfigTextHint(kTextBuyRefused);
            break;
        case EMSHOPA_BLACK_QUERY:
            pShopMgr->endBlackQuery(static_cast<uint32_t>(m_pInfo->nData1), m_pInfo->nData2);
            break;
        case EMSHOPA_BLACK_EXCHANGE:
            LayerShopBlack::exchangeHold().release();
            if (bOk)
                pShopMgr->endBlackExchange(static_cast<uint32_t>(m_pInfo->nData1),
                                           static_cast<SHOP_BLACK_AWARD_TYPE>(m_pInfo->nData2));
            else
                AddConfigTextHint(kTextExchangeRefused);
            break;
        case EMSHOPA_BLACK_RESET:
            LayerShopBlackRefresh::resetHold().release();
            // The manager hears of a reset only on success, so a refusal leaves its state as it
            // was.
            if (bOk)
                pShopMgr->endBlackReset();
            else
                AddConfigTextHint(CONFIG_TEXT_ID_CD);
            break;
        default:
            break;
    }
}
