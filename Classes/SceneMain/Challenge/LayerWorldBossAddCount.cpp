/*
 * Sells one more world-boss fight: init shows the price as a goods widget and binds the OK button
 * to clickBuy, which checks the conditions and sends the request. Nothing here raises the fight
 * count or takes the money.
 */
#include "SceneMain/Challenge/LayerWorldBossAddCount.h"

#include "Global/Check.h"
#include "Global/CreateHelper.h"
#include "Global/UIHelper.h"
#include "Global/WidgetPress.h"
#include "Mgr/MoneyMgr.h"
#include "Mgr/WorldBossMgr.h"
#include "Network/Battle/MsgGameWorldBoss.h"
#include "Network/NetworkServe.h"
#include "SceneMain/WidgetGoods.h"
#include "ui/ListView.h"

using namespace engine;

namespace {
constexpr USER_MONEY_TYPE kMoneyPremium = 998;
}  // namespace

LayerWorldBossAddCount* LayerWorldBossAddCount::create() { return CreateAutoreleased<LayerWorldBossAddCount>(); }

LayerWorldBossAddCount::~LayerWorldBossAddCount() = default;

bool LayerWorldBossAddCount::init() {
    CHECKF(initPopupLayout("LayerWorldBossAddCount", TOUCH_LAYER_POP_MODE_SCALE));
    auto* pList = dynamic_cast<ui::ListView*>(UIHelper::seekNodeByName(m_pCsbWidget, "ListViewSpend"));
    CHECKF(pList);
    WidgetGoods* pPrice =
        WidgetGoods::create(kMoneyPremium, WorldBossMgr::getInstance()->getBuyCost(), true, true, false, false);
    CHECKF(pPrice);
    pList->pushBackCustomItem(pPrice);
    // Fits the list to its single item, the price, whatever size that widget has.
    pList->setContentSize(pPrice->getContentSize());
    CHECKF(UIHelper::setImageViewButtonListen(m_pCsbWidget, "ImageViewOk", [this](Ref* pSender) { clickBuy(pSender); },
                                              true, PRESS_EFFECT_SHRINK));
    return true;
}

void LayerWorldBossAddCount::clickBuy(Ref*) {
    WorldBossMgr* pMgr = WorldBossMgr::getInstance();
    // The purchase limit is tested before the money. If either test fails, nothing is sent and the
    // pop-up stays open.
    if (!pMgr->isCanBuyCount()) return;
    if (!MoneyMgr::getInstance()->isEnough(kMoneyPremium, pMgr->getBuyCost(), true)) return;
    CMsgGameWorldBoss msg;
    CHECK(msg.CreateBaseMsg(EMWORLDBOSSA_BUY_COUNT));
    NetworkServe::getInstance()->sendMsg(msg);
    // Kept last because removal can release this layer; no member may be used after it.
    removeFromParent();
}
