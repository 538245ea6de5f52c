#pragma once
// What the gold, friend-point and premium draw screens share: their building and the steps of a
// draw tap that come after each screen's own currency test.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>

namespace engine {
class Node;
class Ref;
}  // namespace engine

namespace lottery {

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

// The rest of a draw tap: nothing while `bLock` is set or within 500 ms of this button's last
// accepted tap (`i64Stamp`, client clock); otherwise the stamp moves to now and the small action
// `nAction` is sent, with `nParam` appended when it is not negative, and `bLock` is set. False
// when nothing was sent.
bool sendDraw(bool& bLock, int64_t& i64Stamp, int nAction, int nParam);

// The price text `strName` in yellow (234, 208, 34) while the player can pay it, else in red.
bool showPriceColour(engine::Node* pCsbWidget, const std::string& strName, bool bAffordable);

}  // namespace lottery
