#pragma once
// What the draw screens (gold, friend points, premium, the event lottery and the bless lottery)
// share: their building, their draw locks and the steps of a draw tap that come after each
// screen's own currency test.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>

class RequestHold;

namespace engine {
class Node;
class Ref;
}  // namespace engine

namespace lottery {

// The draw locks. Each is held from a sent draw until the server's answer, a link break or a
// time-out (with the no-answer hint), and lives as long as the process, so that closing and
// opening a screen again neither clears it nor leaves it stuck. The premium lottery and the event
// lottery draw with the same actions and share one lock.
enum DRAW_LOCK {
    DRAW_LOCK_money = 0,
    DRAW_LOCK_friend = 1,
    DRAW_LOCK_vas = 2,
    DRAW_LOCK_bless = 3,
    DRAW_LOCK_COUNT,
};
RequestHold& drawLock(DRAW_LOCK eLock);
// Whether the lock is held now (a link break or a time-out frees it here).
bool isLocked(DRAW_LOCK eLock);
// Takes (true) or frees (false) the lock, as a screen's setLock does.
void setLocked(DRAW_LOCK eLock, bool bLock);
// The answer to the draw small action `nAction` came: its lock is freed, whether or not its
// screen is open. False for an action that is no draw.
bool answerDraw(int nAction);

// One draw button: where it sits in the layout ("" for a direct child) and its tap handler.
struct DRAW_BUTTON {
    const char* pszParent;
    const char* pszName;
    std::function<void(engine::Ref*)> fnClick;
};

// Card room for `nDraws` new cards: count + nDraws - 1 below the maximum; otherwise the
// storage-full hint and false.
// Each button gets its tap handler, touch on, enabled, with press highlight and press effect; false
// (logged) when one is missing.
bool bindDrawButtons(engine::Node* pCsbWidget, std::initializer_list<DRAW_BUTTON> buttons);

bool hasCardRoom(int nDraws);

// The lock and tap-gap steps of a draw tap: false (nothing to do) while the lock `eLock` is held
// or within 500 ms of this button's last accepted tap (`i64Stamp`, client clock; a clock set back
// before the stamp does not count as within); otherwise the stamp moves to now and true.
bool acceptTap(DRAW_LOCK eLock, int64_t& i64Stamp);
// Sends the small action `nAction`, with `nParam` appended when it is not negative, under the lock
// `eLock`. False (logged) when it could not be built or sent; the lock is then left free.
bool sendLocked(DRAW_LOCK eLock, int nAction, int nParam);
// The rest of a draw tap: nothing while the lock `eLock` is held or within 500 ms of this
// button's last accepted tap (`i64Stamp`, client clock); otherwise the stamp moves to now and the
// small action `nAction` is sent, with `nParam` appended when it is not negative, under the lock.
// False when nothing was sent.
bool sendDraw(DRAW_LOCK eLock, int64_t& i64Stamp, int nAction, int nParam);

// The price text `strName` in yellow (234, 208, 34) while the player can pay it, else in red.
bool showPriceColour(engine::Node* pCsbWidget, const std::string& strName, bool bAffordable);

}  // namespace lottery
