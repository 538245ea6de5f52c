#include "SceneMain/Poker/LayerPokerHeadInfo.h"

#include <new>

#include "Global/Check.h"
#include "Global/CreateHelper.h"
#include "Mgr/PokerMgr.h"

LayerPokerHeadInfo* LayerPokerHeadInfo::createWithPokerID(int64_t idPoker) {
    LayerPokerHeadInfo* pLayer = new (std::nothrow) LayerPokerHeadInfo();
    if (!pLayer) return nullptr;
    return finishCreate(pLayer, pLayer->initWithPoker(idPoker));
}

bool LayerPokerHeadInfo::initWithPoker(int64_t idPoker) {
    CHECKF(idPoker);
    CHECKF(PokerMgr::getInstance()->getPoker(idPoker));
    m_idPoker = idPoker;
    return initPopupLayout("LayerPokerHeadInfo", TOUCH_LAYER_POP_MODE_SCALE);
}
