#include "SceneMain/Strengthen/LayerPokerUpStar.h"

#include <new>

#include "Global/Check.h"
#include "Global/CreateHelper.h"
#include "Mgr/PokerMgr.h"

LayerPokerUpStar* LayerPokerUpStar::createWithPoker(int64_t idPoker, POKER_UP_STAR_TAB eTab) {
    LayerPokerUpStar* pLayer = new (std::nothrow) LayerPokerUpStar();
    if (!pLayer) return nullptr;
    return finishCreate(pLayer, pLayer->initWithPoker(idPoker, eTab));
}

bool LayerPokerUpStar::initWithPoker(int64_t idPoker, POKER_UP_STAR_TAB eTab) {
    CHECKF(idPoker);
    CHECKF(PokerMgr::getInstance()->getPoker(idPoker));
    m_idPoker = idPoker;
    m_eTab = eTab;
    return initPopupLayout("LayerPokerUpStar", TOUCH_LAYER_POP_MODE_SCALE);
}
