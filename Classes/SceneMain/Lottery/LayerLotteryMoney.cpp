/*
 * Prices a one-card gold draw from a counter in the user's mask data and sends the draw on a tap.
 * The price is not stored: update and clickOK both go through calcNeedMoney, so the figure shown
 * and the figure tested follow the same rule and move with the counter.
 */
#include "SceneMain/Lottery/LayerLotteryMoney.h"

#include "Global/Check.h"
#include "Global/CreateHelper.h"
#include "Global/UIHelper.h"
#include "Mgr/MaskDataMgr.h"
#include "Mgr/MoneyMgr.h"
#include "Network/Common/MsgGameSmallAction.h"
#include "SceneMain/Lottery/LotteryDraw.h"

namespace {
constexpr EUSERMASKTYPE kMaskCounters = 3;
constexpr uint32_t kGoldDrawCounter = 40001;
constexpr int64_t kGoldBasePrice = 1000;
// Keeps the shift in range: 1000 << 30 is 1073741824000, well inside int64_t.
constexpr int64_t kGoldCounterMax = 30;
}  // namespace

int64_t LayerLotteryMoney::s_i64LastOk = 0;

LayerLotteryMoney* LayerLotteryMoney::create() { return CreateAutoreleased<LayerLotteryMoney>(); }

bool LayerLotteryMoney::getLock() const { return lottery::isLocked(lottery::DRAW_LOCK_money); }

void LayerLotteryMoney::setLock(bool bLock) { lottery::setLocked(lottery::DRAW_LOCK_money, bLock); }

// A counter of 0x100000003 is cut to 3 and costs 8000; low bits of 0xFFFFFFFF read as -1, are
// raised to 0 and cost 1000.
int64_t LayerLotteryMoney::goldPrice(int64_t i64Counter) {
    // The server keeps the counter in the low half of the mask value.
    int64_t n = static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(i64Counter) & 0xFFFFFFFFu));
    if (n < 0) n = 0;
    if (n > kGoldCounterMax) n = kGoldCounterMax;
    return kGoldBasePrice << n;
}

int64_t LayerLotteryMoney::calcNeedMoney() const {
    return goldPrice(MaskDataMgr::getInstance()->GetUserMaskData(kMaskCounters, kGoldDrawCounter));
}

bool LayerLotteryMoney::init() {
    CHECKF(initPopupLayout("LayerLotteryMoney", TOUCH_LAYER_POP_MODE_SCALE));
    CHECKF(lottery::bindDrawButtons(m_pCsbWidget, {{"", "ImageViewOk", [this](engine::Ref* p) { clickOK(p); }}}));
    scheduleUpdate();
    return true;
}

void LayerLotteryMoney::update(float) {
    UIHelper::setStringText(m_pCsbWidget, "TextNeedMoney", MoneyMgr::getBigForamt(calcNeedMoney()));
}

void LayerLotteryMoney::clickOK(engine::Ref*) {
    if (!MoneyMgr::getInstance()->isEnough(USER_MONEY_TYPE_AUTO_MONEY, calcNeedMoney(), true)) return;
    if (!lottery::hasCardRoom(1)) return;
    // The -1 appends no parameter, so the message names the action but not the price tested here.
    lottery::sendDraw(lottery::DRAW_LOCK_money, s_i64LastOk, MSG_SMALL_ACTION_lottery_money, -1);
}
