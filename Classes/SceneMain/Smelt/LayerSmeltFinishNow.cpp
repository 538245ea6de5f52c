/*
 * Confirms finishing a smelt for bombs, with an effect between the tap and the request. OK checks
 * the price, locks touch and starts the effect; its end calls playFinish(), which unlocks touch
 * and schedules the request and the close.
 */
#include "SceneMain/Smelt/LayerSmeltFinishNow.h"

#include "Global/Check.h"
#include "Global/UIHelper.h"
#include "Global/WidgetPress.h"
#include "Mgr/MoneyMgr.h"
#include "Mgr/SmeltMgr.h"
#include "Network/NetworkServe.h"
#include "Network/Smelt/MsgGameSmelt.h"
#include "Root.h"
#include "SceneMain/Shop/ShopGoods.h"
#include "Spine/SpineModel.h"
#include "scene/Scene.h"

using namespace engine;

namespace {
constexpr int kMoneyBomb = 124;
constexpr int kSpineFinishEffect = 14;
}  // namespace

LayerSmeltFinishNow::~LayerSmeltFinishNow() = default;

bool LayerSmeltFinishNow::init() {
    CHECKF(initPopupLayout("LayerSmeltFinishNow", TOUCH_LAYER_POP_MODE_SCALE));
    CHECKF(UIHelper::setImageViewButtonListen(
        m_pCsbWidget, "ImageViewCancel", [this](Ref* p) { clickCancel(p); }, true, PRESS_EFFECT_SHRINK));
    CHECKF(UIHelper::setImageViewButtonListen(
        m_pCsbWidget, "ImageViewOk", [this](Ref* p) { cilckOK(p); }, true, PRESS_EFFECT_SHRINK));
    const int64_t i64Price = SmeltMgr::getInstance()->getNeedBombCount();
    // A price of zero or less fails the set-up, so no pop-up appears with nothing to pay for.
    CHECKF(i64Price > 0);
    CHECKF(ShopGoods::addTileAt(UIHelper::seekNodeByName(m_pCsbWidget, "LayoutMoney"), kMoneyBomb, i64Price, true, true));
    return true;
}

void LayerSmeltFinishNow::clickCancel(Ref*) { removeFromParent(); }

void LayerSmeltFinishNow::cilckOK(Ref*) {
    // One confirmation per pop-up: a second tap while the effect plays sends nothing more.
    if (m_bFinishing) return;
    // Read again at the tap, so the check uses the manager's present price and not the one the
    // tile was made with.
    const int64_t i64Price = SmeltMgr::getInstance()->getNeedBombCount();
    if (!MoneyMgr::getInstance()->isEnough(kMoneyBomb, i64Price, true)) return;
    SpineModel* pEffect = SpineModel::createWithSpineType(kSpineFinishEffect, false, false);
    CHECK(pEffect);
    // Set only once the effect exists: if it cannot be made, OK can still be tapped again.
    m_bFinishing = true;
    // Added before the effect, so the dark layer lies over the pop-up but under the animation.
    addChild(LayerColor::create(Color4B(0, 0, 0, 192)));
    pEffect->setPosition(Vec2(540, 960));
    addChild(pEffect);
    // Touch is off for the whole client from here; playFinish() is what turns it back on.
    Root::getInstance()->setCanTouch(false);
    pEffect->doAnimation(SPINE_ANIMATION_IDLE, false, [this](int, int) { playFinish(); });
}

void LayerSmeltFinishNow::playFinish() {
    Root::getInstance()->setCanTouch(true);
    // Deferred because this runs inside the callback of the effect, a child of this pop-up;
    // removing the pop-up at once could destroy the effect while it is still calling.
    scheduleOnce(
        [this](float) {
            CMsgGameSmelt msg;
            if (msg.CreateSmeltFinishNow()) NetworkServe::getInstance()->sendMsg(msg);
            removeFromParent();
        },
        0, "close LayerSmeltFinishNow");
}
