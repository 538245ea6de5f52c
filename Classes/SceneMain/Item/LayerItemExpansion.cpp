/*
 * Shows the price of a bag expansion and, on the buy button, checks the money, sends the expansion
 * request and closes. The bag is not changed here and the popup does not wait for the answer.
 */
#include "SceneMain/Item/LayerItemExpansion.h"

#include "Global/Check.h"
#include "Global/CreateHelper.h"
#include "Global/UIHelper.h"
#include "Global/WidgetPress.h"
#include "Mgr/ItemMgr.h"
#include "Mgr/MoneyMgr.h"
#include "Network/Common/MsgGameItem.h"
#include "Network/NetworkServe.h"
#include "SceneMain/WidgetGoods.h"
#include "ui/UI.h"

using namespace engine;

LayerItemExpansion* LayerItemExpansion::create() { return CreateAutoreleased<LayerItemExpansion>(); }

bool LayerItemExpansion::init() {
    CHECKF(initPopupLayout("LayerItemExpansion", TOUCH_LAYER_POP_MODE_SCALE));
    CHECKF(UIHelper::setImageViewButtonListen(m_pCsbWidget, "ImageViewBuy", [this](Ref*) { onClickBuy(); }, true,
                                              PRESS_EFFECT_SHRINK));
    CHECKF(UIHelper::setImageViewButtonListen(m_pCsbWidget, "ImageViewCancel", [this](Ref*) { removeFromParent(); },
                                              true, PRESS_EFFECT_SHRINK));
    UIHelper::setDataText(m_pCsbWidget, "TextNum", PACKAGE_EXPANSION_SIZE);

    auto* pListViewSpend = dynamic_cast<ui::ListView*>(UIHelper::seekNodeByName(m_pCsbWidget, "ListViewSpend"));
    CHECKF(pListViewSpend);
    WidgetGoods* pGoodsInfo =
        WidgetGoods::create(USER_MONEY_TYPE_AUTO_MONEY, ItemMgr::getInstance()->getExpansionSpend(), true, true);
    CHECKF(pGoodsInfo);
    pListViewSpend->pushBackCustomItem(pGoodsInfo);
    // The list is shrunk to its single entry, so it takes just the room the price needs.
    pListViewSpend->setContentSize(pGoodsInfo->getContentSize());
    return true;
}

void LayerItemExpansion::onClickBuy() {
    // The price is read again at the tap rather than kept from init, so the money check uses the
    // value ItemMgr holds now. The request itself carries no price or count, and both its last
    // arguments are 0.
    const int64_t i64Price = ItemMgr::getInstance()->getExpansionSpend();
    if (!MoneyMgr::getInstance()->isEnough(USER_MONEY_TYPE_AUTO_MONEY, i64Price, true)) return;
    CMsgGameItem msg;
    CHECK(msg.CreateMsgItem(MSG_ITEM_ACTION_EXPANSION, MSG_ITEM_RESULT_SUCC, 0, 0));
    NetworkServe::getInstance()->sendMsg(msg);
    removeFromParent();
}
