/*
 * Turns a tap on one of two priced buttons into a short run-down of the points bar, and sends the
 * draw only when that run-down ends. Two states guard a draw in turn: m_bAnimating while the bar
 * moves, then the bless lock until the draw is settled. update runs each frame and, outside both
 * states, brings the bar back to the points MoneyMgr holds, so a failed draw needs no separate
 * handling here.
 */
#include "SceneMain/Lottery/LayerLotteryBless.h"

#include <algorithm>
#include <climits>

#include "Global/Check.h"
#include "Global/CreateHelper.h"
#include "Global/IconHelper.h"
#include "Global/LoadingBarTo.h"
#include "Global/TextDataTo.h"
#include "Global/UIHelper.h"
#include "Mgr/MoneyMgr.h"
#include "Network/Common/MsgGameSmallAction.h"
#include "SceneMain/Lottery/LotteryDraw.h"
#include "actions/Actions.h"

using namespace engine;

namespace {
constexpr USER_MONEY_TYPE kMoneyBless = static_cast<USER_MONEY_TYPE>(140);
// Equals kPriceColor6, so a full bar means a colour 6 draw can be paid; change the two together.
constexpr int64_t kBarFull = 10000;
constexpr unsigned kIconColor5 = 10015;
constexpr unsigned kIconColor6 = 10016;
const Color4B kPriceHeld(120, 80, 0, 255);  // both read on the cream plates
const Color4B kPriceShort(190, 0, 0, 255);

// Goes through double, so the multiplication cannot overflow, and clamps: 7000 points give 70,
// 12000 give 100 and -500 gives 0.
float percentOf(int64_t i64Points) {
    const double d = static_cast<double>(i64Points) * 100.0 / static_cast<double>(kBarFull);
    return static_cast<float>(std::min(100.0, std::max(0.0, d)));
}

// The number's animation is given int ends, so 3000000000 is held to 2147483647 instead of
// wrapping.
int clampInt(int64_t i64Value) {
    return static_cast<int>(std::min<int64_t>(INT_MAX, std::max<int64_t>(INT_MIN, i64Value)));
}
}  // namespace

// One stamp per button, static so that reopening the screen does not reset the tap gap.
int64_t LayerLotteryBless::s_i64LastColor5 = 0;
int64_t LayerLotteryBless::s_i64LastColor6 = 0;

LayerLotteryBless* LayerLotteryBless::create() { return CreateAutoreleased<LayerLotteryBless>(); }

bool LayerLotteryBless::getLock() const { return lottery::isLocked(lottery::DRAW_LOCK_bless); }

void LayerLotteryBless::setLock(bool bLock) { lottery::setLocked(lottery::DRAW_LOCK_bless, bLock); }

bool LayerLotteryBless::init() {
    CHECKF(initPopupLayout("LayerLotteryBless", TOUCH_LAYER_POP_MODE_SCALE));
    m_bAnimating = false;
    CHECKF(lottery::bindDrawButtons(m_pCsbWidget,
                                    {{"LayoutColor5", "ImageViewOk", [this](Ref* p) { clickColor5(p); }},
                                     {"LayoutColor6", "ImageViewOk", [this](Ref* p) { clickColor6(p); }}}));
    // Both nodes are required here because clickDraw animates them later.
    CHECKF(UIHelper::seekNodeByName(m_pCsbWidget, "LoadingBarBless"));
    CHECKF(UIHelper::seekNodeByName(m_pCsbWidget, "TextBless"));
    // Also sets m_i64Shown, so the first update redraws only if the points have changed since.
    showPoints(MoneyMgr::getInstance()->getMoney(kMoneyBless));
    CHECKF(UIHelper::setImageViewTexturePlist(m_pCsbWidget, "LayoutColor5", "ImageViewSpendIcon",
                                              getItemIconFileName(kIconColor5)));
    CHECKF(UIHelper::setImageViewTexturePlist(m_pCsbWidget, "LayoutColor6", "ImageViewSpendIcon",
                                              getItemIconFileName(kIconColor6)));
    scheduleUpdate();
    return true;
}

void LayerLotteryBless::showPoints(int64_t i64Points) {
    m_i64Shown = i64Points;
    UIHelper::setStringText(m_pCsbWidget, "TextBless", std::to_string(i64Points));
    UIHelper::setPercent(m_pCsbWidget, "LoadingBarBless", i64Points, kBarFull);
    UIHelper::setVisable(m_pCsbWidget, "ImageViewMax", i64Points >= kBarFull);
    UIHelper::setVisable(m_pCsbWidget, "TextBless", i64Points < kBarFull);
}

void LayerLotteryBless::clickColor5(Ref*) {
    clickDraw(kPriceColor5, MSG_SMALL_ACTION_lottery_bless_color5, s_i64LastColor5);
}

void LayerLotteryBless::clickColor6(Ref*) {
    clickDraw(kPriceColor6, MSG_SMALL_ACTION_lottery_bless_color6, s_i64LastColor6);
}

// Currency and card room are tested before acceptTap, so a tap they refuse does not use up the
// button's 500 ms gap. With 12000 points and a price of 3000, i64After is 9000 and the bar runs to
// 90 %.
void LayerLotteryBless::clickDraw(int64_t i64Price, int nAction, int64_t& i64Stamp) {
    if (m_bAnimating) return;
    if (!MoneyMgr::getInstance()->isEnough(kMoneyBless, i64Price, true)) return;
    if (!lottery::hasCardRoom(1)) return;
    if (!lottery::acceptTap(lottery::DRAW_LOCK_bless, i64Stamp)) return;
    Node* pBar = UIHelper::seekNodeByName(m_pCsbWidget, "LoadingBarBless");
    Node* pText = UIHelper::seekNodeByName(m_pCsbWidget, "TextBless");
    CHECK(pBar && pText);
    const int64_t i64Points = MoneyMgr::getInstance()->getMoney(kMoneyBless);
    const int64_t i64After = i64Points - i64Price;
    pBar->stopAllActions();
    pText->stopAllActions();
    pBar->runAction(Sequence::create(EaseSineOut::create(LoadingBarTo::create(kRunDownSeconds, percentOf(i64After))),
                                     CallFunc::create([this, nAction] {
                                         // The bar stays down while the draw is out; the answer
                                         // (or a break or a time-out) gives the points back to
                                         // the per-frame update.
                                         lottery::sendLocked(lottery::DRAW_LOCK_bless, nAction, -1);
                                         m_bAnimating = false;
                                     })));
    pText->runAction(EaseSineOut::create(TextDataTo::create(kRunDownSeconds, clampInt(i64Points), clampInt(i64After))));
    UIHelper::setVisable(m_pCsbWidget, "ImageViewMax", false);
    UIHelper::setVisable(m_pCsbWidget, "TextBless", true);
    // Set to the end value at once: if a 10000-point draw fails, 0 differs from the 10000 still
    // held and update redraws the bar.
    m_i64Shown = i64After;
    m_bAnimating = true;
}

void LayerLotteryBless::update(float) {
    const int64_t i64Points = MoneyMgr::getInstance()->getMoney(kMoneyBless);
    UIHelper::setTextColor(m_pCsbWidget, "TextNeedBlessColor5", i64Points >= kPriceColor5 ? kPriceHeld : kPriceShort);
    UIHelper::setTextColor(m_pCsbWidget, "TextNeedBlessColor6", i64Points >= kPriceColor6 ? kPriceHeld : kPriceShort);
    // No draw running or out: the bar shows what is held (after the server's answer, the points
    // it confirmed; after a refusal, a break or a time-out, the points from before the tap).
    if (m_bAnimating || getLock() || m_i64Shown == i64Points) return;
    // Reached only with m_bAnimating false: stopping the bar earlier would drop the CallFunc, so
    // the draw would not be sent and the flag would stay set. Stopping the text keeps a late step
    // from overwriting the new number.
    Node* pBar = UIHelper::seekNodeByName(m_pCsbWidget, "LoadingBarBless");
    Node* pText = UIHelper::seekNodeByName(m_pCsbWidget, "TextBless");
    if (pBar) pBar->stopAllActions();
    if (pText) pText->stopAllActions();
    showPoints(i64Points);
}
