/*
 * Offers one draw or ten for the premium currency, each with its own price, action and tap stamp
 * but under one lock. A draw sent from either button therefore blocks both until the lock is
 * freed, while the separate stamps keep the tap gap per button. A tap passes currency, then card
 * room, then the lock and gap steps in sendDraw.
 */
#include "SceneMain/Lottery/LayerLotteryVas.h"

#include "Global/Check.h"
#include "Global/CreateHelper.h"
#include "Mgr/MoneyMgr.h"
#include "Network/Common/MsgGameSmallAction.h"
#include "SceneMain/Lottery/LotteryDraw.h"

namespace {
// The parameter that marks a premium draw as this lottery's (the event lottery sends 2).
constexpr int kParamVasLottery = 1;
}  // namespace

int64_t LayerLotteryVas::s_i64LastVas1 = 0;
int64_t LayerLotteryVas::s_i64LastVas10 = 0;

LayerLotteryVas* LayerLotteryVas::create() { return CreateAutoreleased<LayerLotteryVas>(); }

bool LayerLotteryVas::getLock() const { return lottery::isLocked(lottery::DRAW_LOCK_vas); }

void LayerLotteryVas::setLock(bool bLock) { lottery::setLocked(lottery::DRAW_LOCK_vas, bLock); }

bool LayerLotteryVas::init() {
    CHECKF(initPopupLayout("LayerLotteryVas", TOUCH_LAYER_POP_MODE_SCALE));
    CHECKF(lottery::bindDrawButtons(m_pCsbWidget,
                                    {{"LayoutVas1", "ImageViewOk", [this](engine::Ref* p) { clickVas1(p); }},
                                     {"LayoutVas10", "ImageViewOk", [this](engine::Ref* p) { clickVas10(p); }}}));
    scheduleUpdate();
    return true;
}

// With 500 held, the price of one shows as affordable and the price of ten as short.
void LayerLotteryVas::update(float) {
    const int64_t i64Vas = MoneyMgr::getInstance()->getMoney(USER_MONEY_TYPE_VAS);
    lottery::showPriceColour(m_pCsbWidget, "TextNeedVas1", i64Vas >= kPriceOne);
    lottery::showPriceColour(m_pCsbWidget, "TextNeedVas10", i64Vas >= kPriceTen);
}

void LayerLotteryVas::clickVas1(engine::Ref*) {
    if (!MoneyMgr::getInstance()->isEnough(USER_MONEY_TYPE_VAS, kPriceOne, true)) return;
    if (!lottery::hasCardRoom(1)) return;
    lottery::sendDraw(lottery::DRAW_LOCK_vas, s_i64LastVas1, MSG_SMALL_ACTION_lottery_vas, kParamVasLottery);
}

void LayerLotteryVas::clickVas10(engine::Ref*) {
    if (!MoneyMgr::getInstance()->isEnough(USER_MONEY_TYPE_VAS, kPriceTen, true)) return;
    // Needs room for all ten cards, so a storage with nine places left refuses this draw though a
    // single one would still pass.
    if (!lottery::hasCardRoom(10)) return;
    lottery::sendDraw(lottery::DRAW_LOCK_vas, s_i64LastVas10, MSG_SMALL_ACTION_lottery_vas10, kParamVasLottery);
}
