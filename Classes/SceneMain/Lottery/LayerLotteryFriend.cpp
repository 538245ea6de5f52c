/*
 * Shows the friend-point price beside the points held and sends a one-card draw when the button is
 * tapped. update reads the points afresh each frame, so the text and its colour follow a change
 * without an event, and clickOK tests the balance again before the shared lock and tap-gap steps.
 */
#include "SceneMain/Lottery/LayerLotteryFriend.h"

#include <cstdio>

#include "Global/Check.h"
#include "Global/CreateHelper.h"
#include "Global/UIHelper.h"
#include "Mgr/MoneyMgr.h"
#include "Network/Common/MsgGameSmallAction.h"
#include "SceneMain/Lottery/LotteryDraw.h"

namespace {
constexpr USER_MONEY_TYPE kMoneyFriend = static_cast<USER_MONEY_TYPE>(134);
}  // namespace

int64_t LayerLotteryFriend::s_i64LastOk = 0;

LayerLotteryFriend* LayerLotteryFriend::create() { return CreateAutoreleased<LayerLotteryFriend>(); }

bool LayerLotteryFriend::getLock() const { return lottery::isLocked(lottery::DRAW_LOCK_friend); }

void LayerLotteryFriend::setLock(bool bLock) { lottery::setLocked(lottery::DRAW_LOCK_friend, bLock); }

bool LayerLotteryFriend::init() {
    CHECKF(initPopupLayout("LayerLotteryFriend", TOUCH_LAYER_POP_MODE_SCALE));
    CHECKF(lottery::bindDrawButtons(m_pCsbWidget, {{"", "ImageViewOk", [this](engine::Ref* p) { clickOK(p); }}}));
    scheduleUpdate();
    return true;
}

void LayerLotteryFriend::update(float) {
    const int64_t i64Points = MoneyMgr::getInstance()->getMoney(kMoneyFriend);
    char szText[64];
    // With 90 points this gives "150/90", shown in red. The casts match %d and %lld whatever type
    // int64_t is on the platform.
    std::snprintf(szText, sizeof(szText), "%d/%lld", static_cast<int>(kPrice), static_cast<long long>(i64Points));
    UIHelper::setStringText(m_pCsbWidget, "TextNeedFriend", szText);
    lottery::showPriceColour(m_pCsbWidget, "TextNeedFriend", i64Points >= kPrice);
}

void LayerLotteryFriend::clickOK(engine::Ref*) {
    // Short points refuse silently: the red price says it.
    if (MoneyMgr::getInstance()->getMoney(kMoneyFriend) < kPrice) return;
    // Tested before sendDraw, so a full storage does not move the tap stamp.
    if (!lottery::hasCardRoom(1)) return;
    lottery::sendDraw(lottery::DRAW_LOCK_friend, s_i64LastOk, MSG_SMALL_ACTION_lottery_friend, -1);
}
