/*
 * Puts a card tile where a pop-up tab marks its place, finds it again later, and shows the
 * attribute tip over a held icon. addTabCardTile adds the tile as a sibling of the marker, so
 * findTabCardTile can search the marker's parent and no caller has to keep a pointer.
 */
#include "SceneMain/Strengthen/GrowthPopup.h"

#include "Global/Check.h"
#include "Global/NodeHelper.h"
#include "Global/UIHelper.h"
#include "SceneMain/Poker/WidgetPoker.h"
#include "SceneMain/Tip/NodeTipAttr.h"
#include "ui/Widget.h"

using namespace engine;

namespace {
constexpr float kTipX = 540;
constexpr float kTipRaise = 200;
}  // namespace

WidgetPoker* addTabCardTile(Node* pTab, int64_t idPoker, POKER_SORT_TYPE eSort) {
    CHECKF(pTab);
    Node* pBase = UIHelper::seekNodeByName(pTab, "LayoutPoker");
    CHECKF(pBase);
    WidgetPoker* pWidgetPoker = WidgetPoker::createWithPokerID(idPoker, eSort, 1);
    CHECKF(pWidgetPoker);
    pWidgetPoker->setPosition(pBase->getPosition());
    pBase->getParent()->addChild(pWidgetPoker);
    return pWidgetPoker;
}

WidgetPoker* findTabCardTile(Node* pTab) {
    Node* pBase = pTab ? UIHelper::seekNodeByName(pTab, "LayoutPoker") : nullptr;
    if (!pBase) return nullptr;
    // The first tile among the siblings wins.
    for (Node* pChild : pBase->getParent()->getChildren())
        if (auto* pTile = dynamic_cast<WidgetPoker*>(pChild)) return pTile;
    return nullptr;
}

void showAttrTipOver(Node* pPopup, ui::Widget* pSender, int nAttrType) {
    CHECK(pPopup && pSender);
    if (nAttrType < 1 || nAttrType > 5) return;
    NodeTipAttr* pTip = NodeTipAttr::createWithType(nAttrType);
    CHECK(pTip);
    NodeHelper::addChildWithWorldPosition(pPopup, pTip, NodeHelper::getNodeWorldPosition(pSender));
    // Only the height taken from the icon survives: y 300 becomes 500.
    pTip->setPosition(Vec2(kTipX, pTip->getPositionY() + kTipRaise));
}
