#include "SceneMain/Ladder/LayerLadderDetailBuy.h"

#include "Global/Check.h"
#include "Global/NodeHelper.h"
#include "Global/CreateHelper.h"
#include "Global/UIHelper.h"
#include "Global/WidgetPress.h"
#include "Mgr/MoneyMgr.h"
#include "Network/Battle/MsgGameLadder.h"
#include "Network/NetworkServe.h"
#include "SceneMain/Ladder/LayerLadderDetail.h"
#include "SceneMain/WidgetGoods.h"

using namespace engine;

LayerLadderDetailBuy* LayerLadderDetailBuy::createWithTarget(unsigned idTarget) {
    auto* pLayer = new LayerLadderDetailBuy();
    return finishCreate(pLayer, pLayer->initWithTarget(idTarget));
}

bool LayerLadderDetailBuy::initWithTarget(unsigned idTarget) {
    const unsigned idTargrt = idTarget;
    CHECKF(idTargrt);
    m_idTarget = idTarget;
    CHECKF(initPopupLayout("LayerLadderDetailBuy", TOUCH_LAYER_POP_MODE_SCALE));
    CHECKF(UIHelper::setImageViewButtonListen(m_pCsbWidget, "ImageViewOk", [this](Ref* p) { clickOk(p); }, true,
                                              PRESS_EFFECT_SHRINK));
    CHECKF(UIHelper::setImageViewButtonListen(m_pCsbWidget, "ImageViewCancel", [this](Ref*) { removeFromParent(); },
                                              true, PRESS_EFFECT_SHRINK));
    Node* pLayoutGoods = UIHelper::seekNodeByName(m_pCsbWidget, "LayoutGoods");
    CHECKF(pLayoutGoods);
    WidgetGoods* pGoodsInfo = WidgetGoods::create(USER_MONEY_TYPE_VAS, LayerLadderDetail::getLookCost(), true, true, false, false);
    CHECKF(pGoodsInfo);
    CHECKF(NodeHelper::addChildCentred(pLayoutGoods, pGoodsInfo));
    return true;
}

void LayerLadderDetailBuy::clickOk(Ref*) {
    if (!MoneyMgr::getInstance()->isEnough(USER_MONEY_TYPE_VAS, LayerLadderDetail::getLookCost(), true)) return;
    CMsgGameLadder msg;
    CHECK(msg.CreateMsg(MSG_LADDER_ACTION_EnemyShow, static_cast<int>(m_idTarget)));
    NetworkServe::getInstance()->sendMsg(msg);
    removeFromParent();
}
