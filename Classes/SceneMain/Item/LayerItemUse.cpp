#include "SceneMain/Item/LayerItemUse.h"

#include "Global/Check.h"
#include "Global/CreateHelper.h"
#include "Global/UIHelper.h"
#include "Global/WidgetPress.h"
#include "Mgr/ItemMgr.h"
#include "Network/Common/MsgGameItem.h"
#include "Network/NetworkServe.h"
#include "SceneMain/WidgetGoods.h"

using namespace engine;

LayerItemUse* LayerItemUse::create() { return CreateAutoreleased<LayerItemUse>(); }

bool LayerItemUse::init() {
    CHECKF(initPopupLayout("LayerItemUse", TOUCH_LAYER_POP_MODE_SCALE));
    CHECKF(UIHelper::setImageViewButtonListen(m_pCsbWidget, "ImageViewOk", [this](Ref*) { onClickOk(); }, true,
                                              PRESS_EFFECT_SHRINK));
    CHECKF(UIHelper::setImageViewButtonListen(m_pCsbWidget, "ImageViewCancel", [this](Ref*) { removeFromParent(); },
                                              true, PRESS_EFFECT_SHRINK));
    return true;
}

void LayerItemUse::onClickOk() {
    ItemMgr* pItemMgr = ItemMgr::getInstance();
    if (pItemMgr->getLockUse() || m_idUseItem == 0) return;
    CMsgGameItem msg;
    CHECK(msg.CreateMsgItem(MSG_ITEM_ACTION_USE, MSG_ITEM_RESULT_SUCC, 0, m_idUseItem));
    NetworkServe::getInstance()->sendMsg(msg);
    pItemMgr->setLockUse(true);
    removeFromParent();
}

bool LayerItemUse::setUseItem(uint32_t idItem) {
    CHECKF(idItem);
    m_idUseItem = idItem;
    ItemMgr* pItemMgr = ItemMgr::getInstance();
    const ItemInfo* pItemInfo = pItemMgr->getItem(idItem);
    CHECKF(pItemInfo);
    Node* pLayoutItem = UIHelper::seekNodeByName(m_pCsbWidget, "LayoutItem");
    CHECKF(pLayoutItem);
    const int nType = static_cast<int>(pItemInfo->getData(ITEM_DATA_TYPE));
    WidgetGoods* pGoodsInfo = WidgetGoods::create(nType, 0, true, true, false, false);
    CHECKF(pGoodsInfo);
    pGoodsInfo->setAnchorPoint(Vec2(0.5f, 0.5f));
    const Size size = pLayoutItem->getContentSize();
    pGoodsInfo->setPosition(Vec2(size.width / 2, size.height / 2));
    pLayoutItem->addChild(pGoodsInfo);
    std::string strDetail;
    pItemMgr->getDataStrByType(static_cast<unsigned>(nType), ITEM_TYPE_DATA_DETAIL, strDetail);
    CHECKF(UIHelper::setStringText(m_pCsbWidget, "TextDetail", strDetail));
    return true;
}
