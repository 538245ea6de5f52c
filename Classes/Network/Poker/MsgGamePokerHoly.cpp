/*
 * Builds the request for the holy card shop and takes its answer, both in one fixed body overlaid
 * on the packet buffer. An answer first frees the shop's hold, then the actions that carry shop
 * data pass their times, card types and prices to PokerMgr.
 */
#include "Network/Poker/MsgGamePokerHoly.h"

#include <cstring>

#include "SceneMain/Shop/LayerShopCall.h"

static_assert(sizeof(CMsgGamePokerHoly::MSG_Info) == 108, "5203 body is 108 bytes");
// The fields before the arrays take 12 bytes and each array 48, so prices start at 12 + 48 = 60
// and the body ends at 108.
static_assert(offsetof(CMsgGamePokerHoly::MSG_Info, unPrice) == 60, "5203 prices at 60");

CMsgGamePokerHoly::CMsgGamePokerHoly() : m_pInfo(reinterpret_cast<MSG_Info*>(GetBufferData())) {
    m_head.usType = 5203;
    m_head.usSize = sizeof(MSG_Info);
}

CMsgGamePokerHoly::~CMsgGamePokerHoly() = default;

bool CMsgGamePokerHoly::CreateHolyMsg(MSG_POKER_HOLY_ACTION eAction, int nIndex) {
    Init();
    m_head.usType = 5203;
    m_head.usSize = sizeof(MSG_Info);
    m_pInfo->sAction = static_cast<int16_t>(eAction);
    m_pInfo->sResult = 0;
    m_pInfo->nIndex = nIndex;
    return true;
}

void CMsgGamePokerHoly::Process() {
    // Any answer frees the shop's hold: the purchase or refresh it answers is no longer out.
    LayerShopCall::onHolyAnswer();
    if (m_pInfo->sAction != MSG_POKER_HOLY_ACTION_query && m_pInfo->sAction != MSG_POKER_HOLY_ACTION_buy) return;
    // Aligned copies of the packed arrays.
    uint32_t unTypes[POKER_HOLY_COUNT];
    uint32_t unPrices[POKER_HOLY_COUNT];
    memcpy(unTypes, GetBufferData() + offsetof(MSG_Info, unPokerType), sizeof(unTypes));
    memcpy(unPrices, GetBufferData() + offsetof(MSG_Info, unPrice), sizeof(unPrices));
    PokerMgr::getInstance()->updateHolyData(m_pInfo->unRefreshTime, m_pInfo->unCanBuyTime, unTypes, unPrices);
}
