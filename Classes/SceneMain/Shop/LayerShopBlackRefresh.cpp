/*
 * Asks the player to confirm paying one item for new black market offers. The item type comes from
 * the config table and is read again at the tap, and the request goes out through a hold shared by
 * all instances, so closing the dialog does not lose track of it.
 */
#include "SceneMain/Shop/LayerShopBlackRefresh.h"

#include "Common/AddHint.h"
#include "ConstTable/ConstTableMgr.h"
#include "Global/Check.h"
#include "Global/CreateHelper.h"
#include "Global/RequestHold.h"
#include "Global/UIHelper.h"
#include "Global/WidgetPress.h"
#include "Network/Money/MsgGameShop.h"
#include "SceneMain/WidgetGoods.h"
#include "ui/ListView.h"

using namespace engine;

namespace {
constexpr int kConfigResetItem = 20;
}  // namespace

LayerShopBlackRefresh* LayerShopBlackRefresh::create() { return CreateAutoreleased<LayerShopBlackRefresh>(); }

LayerShopBlackRefresh::~LayerShopBlackRefresh() = default;

int LayerShopBlackRefresh::getResetItemType() {
    return ConstTableMgr::getInstance()->GetConfigData(kConfigResetItem, 0);
}

RequestHold& LayerShopBlackRefresh::resetHold() {
    static RequestHold s_hold;
    return s_hold;
}

bool LayerShopBlackRefresh::init() {
    // Without a ticket type there is nothing to pay with: no dialog (checked before it takes a
    // touch priority and starts its opening).
    const int nType = getResetItemType();
    CHECKF(nType != 0);
    CHECKF(initPopupLayout("LayerShopBlackRefresh", TOUCH_LAYER_POP_MODE_SCALE));
    auto* pList = dynamic_cast<ui::ListView*>(UIHelper::seekNodeByName(m_pCsbWidget, "ListViewSpend"));
    CHECKF(pList);
    WidgetGoods* pTile = WidgetGoods::create(nType, 1, true, true, false, false);
    CHECKF(pTile);
    pList->pushBackCustomItem(pTile);
    // The list shrinks to the size of its single tile, leaving nothing to scroll.
    pList->setContentSize(pTile->getContentSize());
    CHECKF(UIHelper::setImageViewButtonListen(
        m_pCsbWidget, "ImageViewOk", [this](Ref* pSender) { clickOk(pSender); }, true, PRESS_EFFECT_SHRINK));
    return true;
}

void LayerShopBlackRefresh::clickOk(Ref*) {
    // Ignores further taps once closing has begun, so one dialog cannot send or hint twice.
    if (isClosing()) return;
    // The amount is counted at the tap, not at opening, because it may have changed while the
    // dialog was shown.
    if (WidgetGoods::getCurTypeNum(getResetItemType()) >= 1) {
        // Unlike an exchange, a reset names neither a table row nor an offer, so both arguments
        // are 0.
        CMsgGameShop msg;
        CHECK(msg.CreateBlackInfoMsg(EMSHOPA_BLACK_RESET, 0, 0));
        // While a redraw is unanswered a second one is not sent.
        resetHold().send(msg);
    } else {
        AddConfigTextHint(CONFIG_TEXT_ID_NotEnoughPeiFang);
    }
    removeFromParent();
}
