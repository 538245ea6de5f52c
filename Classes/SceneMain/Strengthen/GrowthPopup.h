#pragma once
// What the growth pop-ups (strengthen, star-up) share: the card tile of a tab and the attribute
// tip of a held icon.
#include <cstdint>

#include "Mgr/PokerMgr.h"

class WidgetPoker;
namespace engine {
class Node;
namespace ui {
class Widget;
}
}  // namespace engine

// A tile of the card put where the tab's "LayoutPoker" stands; null (logged) when either is missing.
WidgetPoker* addTabCardTile(engine::Node* pTab, int64_t idPoker, POKER_SORT_TYPE eSort);
// That tile, or null.
WidgetPoker* findTabCardTile(engine::Node* pTab);
// The tip of attribute type 1..5 over the pop-up: at the held icon, then at x 540 and 200 higher.
void showAttrTipOver(engine::Node* pPopup, engine::ui::Widget* pSender, int nAttrType);
