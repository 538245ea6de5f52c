/*
 * Shows one ticket tile in a confirmation popup and sends the refresh through the summon shop's
 * hold once the player confirms. The popup closes on that click whether or not a request went out,
 * and nothing here waits for the answer.
 */
#include "SceneMain/Shop/LayerShopCallRefresh.h"

#include "Common/AddHint.h"
#include "Global/Check.h"
#include "Global/CreateHelper.h"
#include "Global/RequestHold.h"
#include "Global/UIHelper.h"
#include "Global/WidgetPress.h"
#include "Mgr/ItemMgr.h"
#include "Network/Poker/MsgGamePokerHoly.h"
#include "SceneMain/Shop/LayerShopCall.h"
#include "SceneMain/WidgetGoods.h"
#include "ui/ListView.h"

using namespace engine;

namespace {
constexpr int kTextNoTicket = 192;
}  // namespace

LayerShopCallRefresh* LayerShopCallRefresh::create() { return CreateAutoreleased<LayerShopCallRefresh>(); }

LayerShopCallRefresh::~LayerShopCallRefresh() = default;

bool LayerShopCallRefresh::init() {
    CHECKF(initPopupLayout("LayerShopCallRefresh", TOUCH_LAYER_POP_MODE_SCALE));
    auto* pList = dynamic_cast<ui::ListView*>(UIHelper::seekNodeByName(m_pCsbWidget, "ListViewSpend"));
    CHECKF(pList);
    WidgetGoods* pTicket = WidgetGoods::create(static_cast<int>(LayerShopCall::kRefreshItem), 1, true, true, false, false);
    CHECKF(pTicket);
    pList->pushBackCustomItem(pTicket);
    // The list takes the tile's size and keeps its centre.
    const float fCentreX = pList->getPositionX() + pList->getContentSize().width / 2;
    // The centre is taken before this resize because it depends on the old width: a list at x 100
    // and 300 wide has its centre at 250, so a tile 120 wide puts it at x 190.
    pList->setContentSize(pTicket->getContentSize());
    pList->setPositionX(fCentreX - pTicket->getContentSize().width / 2);
    CHECKF(UIHelper::setImageViewButtonListen(
        m_pCsbWidget, "ImageViewOk", [this](Ref* pSender) { clickOk(pSender); }, true, PRESS_EFFECT_SHRINK));
    return true;
}

void LayerShopCallRefresh::clickOk(Ref*) {
    // Counted at the click, not when the popup opened, as the tickets may have changed since.
    if (ItemMgr::getInstance()->getItemAmountByType(LayerShopCall::kRefreshItem) > 0) {
        CMsgGamePokerHoly msg;
        if (msg.CreateHolyMsg(MSG_POKER_HOLY_ACTION_refresh, 0)) LayerShopCall::getHold().send(msg);
    } else {
        AddConfigTextHint(kTextNoTicket);
    }
    // Kept last, because leaving the parent may destroy this layer.
    removeFromParent();
}
