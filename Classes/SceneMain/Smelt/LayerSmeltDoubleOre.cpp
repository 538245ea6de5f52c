/*
 * Asks the player to confirm a smelt at double ore cost. Temperature and ore amount are stored at
 * creation, the doubled price is shown as a tile, and OK checks the holdings again before it sends
 * the start request and closes the pop-up.
 */
#include "SceneMain/Smelt/LayerSmeltDoubleOre.h"

#include "Global/Check.h"
#include "Global/CreateHelper.h"
#include "Global/UIHelper.h"
#include "Global/WidgetPress.h"
#include "Mgr/MoneyMgr.h"
#include "Network/NetworkServe.h"
#include "Network/Smelt/MsgGameSmelt.h"
#include "SceneMain/Shop/ShopGoods.h"

using namespace engine;

namespace {
constexpr int kMoneyOre = 503;
constexpr int kMoneyRecipeLevel = 138;
constexpr int64_t kOreParts = 120;
}  // namespace

LayerSmeltDoubleOre* LayerSmeltDoubleOre::createWithOreCount(int nTemp, int nOre) {
    auto* p = new (std::nothrow) LayerSmeltDoubleOre();
    if (!p) return nullptr;
    // The result of the set-up goes to finishCreate() together with the object, so a failed layout
    // is settled in that one place.
    return finishCreate(p, p->initWithOreCount(nTemp, nOre));
}

LayerSmeltDoubleOre::~LayerSmeltDoubleOre() = default;

bool LayerSmeltDoubleOre::initWithOreCount(int nTemp, int nOre) {
    m_nTemp = nTemp;
    m_nOre = nOre;
    CHECKF(initPopupLayout("LayerSmeltDoubleOre", TOUCH_LAYER_POP_MODE_SCALE));
    CHECKF(UIHelper::setImageViewButtonListen(
        m_pCsbWidget, "ImageViewCancel", [this](Ref* p) { clickCancel(p); }, true, PRESS_EFFECT_SHRINK));
    CHECKF(UIHelper::setImageViewButtonListen(
        m_pCsbWidget, "ImageViewOk", [this](Ref* p) { cilckOK(p); }, true, PRESS_EFFECT_SHRINK));
    // The price in whole ore: twice the chosen amount.
    CHECKF(ShopGoods::addTileAt(UIHelper::seekNodeByName(m_pCsbWidget, "LayoutMoney"), kMoneyOre,
                                static_cast<int64_t>(nOre) * 2, true, true));
    return true;
}

void LayerSmeltDoubleOre::clickCancel(Ref*) { removeFromParent(); }

// For an ore amount of 10 the player must hold 2400 parts, which is 20 whole ore; with 2399
// nothing is sent and the pop-up stays open.
void LayerSmeltDoubleOre::cilckOK(Ref*) {
    MoneyMgr* pMoney = MoneyMgr::getInstance();
    // Ore is kept in 1/120 parts: twice the ore is ore x 240 of them.
    if (pMoney->getMoney(kMoneyOre) < static_cast<int64_t>(m_nOre) * 2 * kOreParts) return;
    // The recipe level must reach m_nTemp; equal is enough.
    if (pMoney->getMoney(kMoneyRecipeLevel) < m_nTemp) return;
    CMsgGameSmelt msg;
    CHECK(msg.CreateSmeltBegin(m_nTemp, m_nOre));
    NetworkServe::getInstance()->sendMsg(msg);
    // Last on purpose: leaving the parent can destroy this object, so no member may be used
    // afterwards.
    removeFromParent();
}
