#include "SceneMain/Poker/LayerPokerHeartFight.h"

#include <new>

#include "Global/Check.h"
#include "Global/CreateHelper.h"
#include "Mgr/PokerMgr.h"

LayerPokerHeartFight* LayerPokerHeartFight::createWithPoker(int64_t idPoker) {
    LayerPokerHeartFight* pLayer = new (std::nothrow) LayerPokerHeartFight();
    if (!pLayer) return nullptr;
    return finishCreate(pLayer, pLayer->initWithPoker(idPoker));
}

bool LayerPokerHeartFight::initWithPoker(int64_t idPoker) {
    CHECKF(idPoker);
    CHECKF(PokerMgr::getInstance()->getPoker(idPoker));
    m_idPoker = idPoker;
    return initPopupLayout("LayerPokerHeartFight", TOUCH_LAYER_POP_MODE_SCALE);
}
