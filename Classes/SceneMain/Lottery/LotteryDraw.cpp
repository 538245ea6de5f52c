/*
 * Runs the part of a draw that the screens have in common: binding the buttons, checking card
 * room, and guarding and sending the request. A tap goes through acceptTap and then sendLocked,
 * either at once through sendDraw or split when a screen animates in between. The locks sit in one
 * static array outside the screens, so answerDraw can free one from the action number alone.
 */
#include "SceneMain/Lottery/LotteryDraw.h"

#include "Common/AddHint.h"
#include "Global/Check.h"
#include "Global/RequestHold.h"
#include "Global/TimeHelper.h"
#include "Global/UIHelper.h"
#include "Global/WidgetPress.h"
#include "Mgr/PokerMgr.h"
#include "Network/Common/MsgGameSmallAction.h"
#include "ui/UI.h"

namespace lottery {

namespace {
constexpr int kTextCardsFull = 70;
constexpr int64_t kTapGapMs = 500;

RequestHold s_locks[DRAW_LOCK_COUNT];
}  // namespace

RequestHold& drawLock(DRAW_LOCK eLock) {
    // A reference has to name a real entry, so a value out of range, DRAW_LOCK_COUNT included,
    // falls back to the gold lock.
    const int n = eLock >= 0 && eLock < DRAW_LOCK_COUNT ? eLock : DRAW_LOCK_money;
    return s_locks[n];
}

bool isLocked(DRAW_LOCK eLock) { return drawLock(eLock).isHeld(); }

void setLocked(DRAW_LOCK eLock, bool bLock) {
    if (bLock)
        drawLock(eLock).take();
    else
        drawLock(eLock).release();
}

bool answerDraw(int nAction) {
    switch (nAction) {
        case MSG_SMALL_ACTION_lottery_money:
            setLocked(DRAW_LOCK_money, false);
            return true;
        case MSG_SMALL_ACTION_lottery_friend:
            setLocked(DRAW_LOCK_friend, false);
            return true;
        case MSG_SMALL_ACTION_lottery_vas:
        case MSG_SMALL_ACTION_lottery_vas10:
            setLocked(DRAW_LOCK_vas, false);
            return true;
        case MSG_SMALL_ACTION_lottery_bless_color5:
        case MSG_SMALL_ACTION_lottery_bless_color6:
            setLocked(DRAW_LOCK_bless, false);
            return true;
        default:
            return false;
    }
}

// Names such as ImageViewOk repeat within a layout, so each is looked up under its own parent. A
// failure ends the loop and leaves the earlier buttons bound.
bool bindDrawButtons(engine::Node* pCsbWidget, std::initializer_list<DRAW_BUTTON> buttons) {
    CHECKF(pCsbWidget);
    for (const DRAW_BUTTON& button : buttons) {
        engine::Node* pParent =
            *button.pszParent ? UIHelper::seekNodeByName(pCsbWidget, button.pszParent) : pCsbWidget;
        CHECKF(pParent);
        auto* pWidget = dynamic_cast<engine::ui::Widget*>(UIHelper::seekNodeByName(pParent, button.pszName));
        CHECKF(pWidget);
        CHECKF(UIHelper::setImageViewButtonListen(pParent, button.pszName, button.fnClick, true, PRESS_EFFECT_SHRINK));
        pWidget->setTouchEnabled(true);
        pWidget->setEnabled(true);
    }
    return true;
}

bool showPriceColour(engine::Node* pCsbWidget, const std::string& strName, bool bAffordable) {
    const engine::Color4B colour = bAffordable ? engine::Color4B(120, 80, 0, 255) : engine::Color4B(190, 0, 0, 255);
    return UIHelper::setTextColor(pCsbWidget, strName, colour);
}

bool hasCardRoom(int nDraws) {
    const PokerMgr* pPoker = PokerMgr::getInstance();
    // With a maximum of 100 and ten draws, 90 cards pass (99 < 100) and 91 do not.
    if (pPoker->getPokerCount() + nDraws - 1 < pPoker->getPokerCountMax()) return true;
    AddConfigTextHint(kTextCardsFull);
    return false;
}

// The gap includes its end: 500 ms after the stamp is refused, 501 accepted. Refused taps leave
// the stamp alone, so repeated tapping does not extend the wait.
bool acceptTap(DRAW_LOCK eLock, int64_t& i64Stamp) {
    if (isLocked(eLock)) return false;
    const int64_t i64Now = GetUtcMillisecond();
    // A clock set back does not hold the button until it catches up with the stamp.
    if (i64Now >= i64Stamp && i64Now - i64Stamp <= kTapGapMs) return false;
    i64Stamp = i64Now;
    return true;
}

bool sendLocked(DRAW_LOCK eLock, int nAction, int nParam) {
    // The lock is not tested here, so callers pass acceptTap first. Only the final send touches
    // it, so a message that fails to build does not take it.
    CMsgGameSmallAction msg;
    CHECKF(msg.createSmallAction(nAction, 0));
    if (nParam >= 0) CHECKF(msg.appendParam(nParam));
    CHECKF(drawLock(eLock).send(msg));
    return true;
}

bool sendDraw(DRAW_LOCK eLock, int64_t& i64Stamp, int nAction, int nParam) {
    if (!acceptTap(eLock, i64Stamp)) return false;
    return sendLocked(eLock, nAction, nParam);
}

}  // namespace lottery
