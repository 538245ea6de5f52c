#include "SceneMain/LayerStrategy.h"

#include "Global/Check.h"
#include "Global/CreateHelper.h"

LayerStrategy* LayerStrategy::create() { return CreateAutoreleased<LayerStrategy>(); }

bool LayerStrategy::init() { return initPopupLayout("LayerStrategy", TOUCH_LAYER_POP_MODE_SCALE); }

// The rows come with the board's own layout.
void LayerStrategy::updateStrategy(uint32_t idTarget) {
    LOG_MSG("LayerStrategy::updateStrategy [%u] [%d]", idTarget, CommentMgr::getInstance()->getCount());
}

void LayerStrategy::updateStrategyNew(uint32_t idTarget, const COMMENT_INFO& info) {
    LOG_MSG("LayerStrategy::updateStrategyNew [%u] [%lld]", idTarget, static_cast<long long>(info.idComment));
}

void LayerStrategy::updateStrategyGood(uint32_t idTarget, const COMMENT_INFO& info) {
    LOG_MSG("LayerStrategy::updateStrategyGood [%u] [%lld] [%d]", idTarget, static_cast<long long>(info.idComment),
            info.nGoodCount);
}

void LayerStrategy::delStrategy(uint32_t idTarget, int64_t idComment) {
    LOG_MSG("LayerStrategy::delStrategy [%u] [%lld]", idTarget, static_cast<long long>(idComment));
}
