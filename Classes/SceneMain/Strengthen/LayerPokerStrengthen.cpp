#include "SceneMain/Strengthen/LayerPokerStrengthen.h"

#include <new>

#include "Global/Check.h"
#include "Global/CreateHelper.h"
#include "Mgr/PokerMgr.h"

LayerPokerStrengthen* LayerPokerStrengthen::createWithPoker(int64_t idPoker, POKER_STRENGTHEN_TAB eTab) {
    LayerPokerStrengthen* pLayer = new (std::nothrow) LayerPokerStrengthen();
    if (!pLayer) return nullptr;
    return finishCreate(pLayer, pLayer->initWithPoker(idPoker, eTab));
}

bool LayerPokerStrengthen::initWithPoker(int64_t idPoker, POKER_STRENGTHEN_TAB eTab) {
    CHECKF(idPoker);
    CHECKF(PokerMgr::getInstance()->getPoker(idPoker));
    m_idPoker = idPoker;
    m_eTab = eTab;
    return initPopupLayout("LayerPokerStrengthen", TOUCH_LAYER_POP_MODE_SCALE);
}
