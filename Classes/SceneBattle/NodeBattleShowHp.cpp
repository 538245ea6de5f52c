#include "SceneBattle/NodeBattleShowHp.h"

#include "Global/Check.h"
#include "Global/CreateHelper.h"
#include "Global/UIHelper.h"
#include "actions/ActionInstant.h"
#include "layout/LayoutReader.h"

using namespace engine;

namespace {
constexpr int kTagFloating = 843578;
}

NodeBattleShowHp* NodeBattleShowHp::create() { return CreateAutoreleased<NodeBattleShowHp>(); }

bool NodeBattleShowHp::init() {
    CHECKF(Node::init());
    setName("NodeBattleShowHp");
    setTag(kTagFloating);
    Node* pCsb = CSLoader::createNode("NodeBattleShowHp.csb");
    CHECKF(pCsb);
    addChild(pCsb);
    Node* pLayoutNumber = UIHelper::seekNodeByName(pCsb, "LayoutNumber");
    CHECKF(pLayoutNumber);
    Node* pImageViewMiss = UIHelper::seekNodeByName(pCsb, "ImageViewMiss");
    CHECKF(pImageViewMiss);
    pLayoutNumber->setVisible(false);
    pImageViewMiss->setVisible(false);
    return true;
}

bool NodeBattleShowHp::updateHpState(E_HP_STATE_TYPE, unsigned int, int64_t, CallFunc* pDone) {
    if (pDone) runAction(pDone);
    return true;
}
