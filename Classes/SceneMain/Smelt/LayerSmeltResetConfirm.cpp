/*
 * Builds a popup for one goods id and sends the reset request when it is confirmed.
 * initWithGoodsID keeps the id and fills the level and price tiles from static helpers of
 * LayerSmeltReset. On confirmation the offers layer is looked up by node name under the same
 * parent, so both layers must be siblings for the closing to work.
 */
#include "SceneMain/Smelt/LayerSmeltResetConfirm.h"

#include <vector>

#include "Global/Check.h"
#include "Global/CreateHelper.h"
#include "Global/UIHelper.h"
#include "Global/WidgetPress.h"
#include "Network/NetworkServe.h"
#include "Network/Smelt/MsgGameSmelt.h"
#include "SceneMain/Shop/ShopGoods.h"
#include "SceneMain/Smelt/LayerSmeltReset.h"
#include "SceneMain/WidgetGoods.h"
#include "ui/ListView.h"

using namespace engine;

LayerSmeltResetConfirm* LayerSmeltResetConfirm::createWithGoodsID(unsigned idGoods) {
    auto* p = new (std::nothrow) LayerSmeltResetConfirm();
    if (!p) return nullptr;
    return finishCreate(p, p->initWithGoodsID(idGoods));
}

LayerSmeltResetConfirm::~LayerSmeltResetConfirm() = default;

bool LayerSmeltResetConfirm::initWithGoodsID(unsigned idGoods) {
    CHECKF(idGoods != 0);
    unResetGoodsID = idGoods;
    CHECKF(initPopupLayout("LayerSmeltResetConfirm", TOUCH_LAYER_POP_MODE_SCALE));
    CHECKF(UIHelper::setImageViewButtonListen(
        m_pCsbWidget, "ImageViewReset", [this](Ref* p) { cilckReset(p); }, true, PRESS_EFFECT_SHRINK));
    CHECKF(UIHelper::setImageViewButtonListen(
        m_pCsbWidget, "ImageViewCancel", [this](Ref* p) { clickCancel(p); }, true, PRESS_EFFECT_SHRINK));
    auto* pSpend = dynamic_cast<ui::ListView*>(UIHelper::seekNodeByName(m_pCsbWidget, "ListViewSpend"));
    CHECKF(pSpend);
    CHECKF(UIHelper::setDataText(m_pCsbWidget, "TextTargetLev", LayerSmeltReset::getTargetLevel(idGoods)));
    for (const SHOP_GOODS_SPEND& tile : LayerSmeltReset::getResetPrice(idGoods)) {
        WidgetGoods* pTile = WidgetGoods::create(tile.nType, tile.i64Num, true, true, false, false);
        CHECKF(pTile);
        pSpend->pushBackCustomItem(pTile);
    }
    CHECKF(UIHelper::setListViewCenterAlign(m_pCsbWidget, "ListViewSpend", false, engine::Size()));
    return true;
}

void LayerSmeltResetConfirm::clickCancel(Ref*) { removeFromParent(); }

void LayerSmeltResetConfirm::cilckReset(Ref*) {
    // The offer is tested again here because things may have changed since the popup opened; a
    // refusal leaves both layers open.
    if (!LayerSmeltReset::checkReset(unResetGoodsID)) return;
    CMsgGameSmelt msg;
    CHECK(msg.CreateReset(unResetGoodsID));
    NetworkServe::getInstance()->sendMsg(msg);
    // Read while this popup is still attached, as the sibling can only be reached through the
    // parent.
    Node* pParent = getParent();
    CHECK(pParent);
    auto* pList = dynamic_cast<LayerSmeltReset*>(pParent->getChildByName("LayerSmeltReset"));
    CHECK(pList);
    pList->removeFromParent();
    // Own removal comes last: it may release this object, so no member may be touched afterwards.
    removeFromParent();
}
