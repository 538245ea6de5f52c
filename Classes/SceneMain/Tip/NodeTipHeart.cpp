/*
 * Fills a tip with the attributes of a card type's three heart floors, leaving the content of each
 * floor to a shared helper and only matching floors to layout nodes here.
 */
#include "SceneMain/Tip/NodeTipHeart.h"

#include <cstdio>
#include <new>
#include <vector>

#include "ConstTable/ConstTableMgr.h"
#include "Global/Check.h"
#include "Global/CreateHelper.h"
#include "Global/UIHelper.h"
#include "SceneMain/Tip/TipLayout.h"
#include "ui/UI.h"

using namespace engine;

namespace {
constexpr int kFloors = 3;
}  // namespace

NodeTipHeart* NodeTipHeart::createWithBook(uint32_t idPokerType) {
    NodeTipHeart* pTip = new (std::nothrow) NodeTipHeart();
    if (!pTip) return nullptr;
    return finishCreate(pTip, pTip->initWithBook(idPokerType));
}

bool NodeTipHeart::initWithBook(uint32_t idPokerType) {
    CHECKF(idPokerType);
    CHECKF(Node::init());
    CHECKF(loadTipLayout(this, "NodeTipHeart"));
    // Counts from 1 because n is both the node suffix and the floor number: n = 2 fills
    // LayoutFloorAttr_2 with the attributes of floor 2.
    for (int n = 1; n <= kFloors; ++n) {
        Node* pFloor = UIHelper::seekNodeByName(this, "LayoutFloorAttr_" + std::to_string(n));
        CHECKC(pFloor);
        CHECKC(showHeartFloorAttrs(pFloor, idPokerType, n));
    }
    return true;
}

float NodeTipHeart::getBgHeight() { return getTipBgHeight(this); }
