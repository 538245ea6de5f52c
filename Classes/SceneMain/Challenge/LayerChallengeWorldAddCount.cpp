/*
 * Offers one more world fight at a price worked out from the number already bought. The price is
 * taken once, when the pop-up opens, and that same amount is shown as an icon and later tested
 * against the player's money. Confirming sends a small action to the server and closes the pop-up.
 */
#include "SceneMain/Challenge/LayerChallengeWorldAddCount.h"

#include <algorithm>

#include "Global/Check.h"
#include "Global/CreateHelper.h"
#include "Global/UIHelper.h"
#include "Global/WidgetPress.h"
#include "Mgr/ChallengeMgr.h"
#include "Mgr/MoneyMgr.h"
#include "Network/Common/MsgGameSmallAction.h"
#include "Network/NetworkServe.h"
#include "SceneMain/WidgetGoods.h"
#include "ui/ListView.h"

using namespace engine;

LayerChallengeWorldAddCount* LayerChallengeWorldAddCount::create() {
    return CreateAutoreleased<LayerChallengeWorldAddCount>();
}

LayerChallengeWorldAddCount::~LayerChallengeWorldAddCount() = default;

int64_t LayerChallengeWorldAddCount::needPrice() {
    // The low half of the counter, as the server counts it.
    const int32_t nBought = static_cast<int32_t>(static_cast<uint32_t>(ChallengeMgr::getInstance()->getWorldFightBought()));
    // Clamping keeps the shift between 0 and 6: 0 bought costs 10, 3 cost 10 << 3 = 80, and 6 or
    // more cost 640. A negative count is treated as 0.
    const int nDoublings = std::clamp(nBought, 0, kMaxDoublings);
    return kBasePrice << nDoublings;
}

bool LayerChallengeWorldAddCount::init() {
    CHECKF(initPopupLayout("LayerChallengeWorldAddCount", TOUCH_LAYER_POP_MODE_SCALE));
    const int64_t i64Price = needPrice();
    auto* pSpend = dynamic_cast<ui::ListView*>(UIHelper::seekNodeByName(m_pCsbWidget, "ListViewSpend"));
    CHECKF(pSpend);
    WidgetGoods* pIcon = WidgetGoods::create(USER_MONEY_TYPE_VAS, i64Price, true, true, false, false);
    CHECKF(pIcon);
    pSpend->pushBackCustomItem(pIcon);
    pSpend->setContentSize(pIcon->getContentSize());
    // The lambda holds the price by value, so the money test uses the amount on display even if
    // the counter has changed since.
    CHECKF(UIHelper::setImageViewButtonListen(
        m_pCsbWidget, "ImageViewOk", [this, i64Price](Ref*) { clickOk(i64Price); }, true, PRESS_EFFECT_SHRINK));
    return true;
}

void LayerChallengeWorldAddCount::clickOk(int64_t i64Price) {
    if (MoneyMgr::getInstance()->isEnough(USER_MONEY_TYPE_VAS, i64Price, true)) {
        CMsgGameSmallAction msg;
        CHECK(msg.createSmallAction(MSG_SMALL_ACTION_ChallengeWorldAddCount));
        NetworkServe::getInstance()->sendMsg(msg);
    }
    // Reached with or without enough money, so a refused purchase closes the pop-up too.
    removeFromParent();
}
