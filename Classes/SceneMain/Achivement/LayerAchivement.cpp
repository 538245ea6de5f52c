#include "SceneMain/Achivement/LayerAchivement.h"

#include "Global/Check.h"
#include "Global/CreateHelper.h"

LayerAchivement* LayerAchivement::create() { return CreateAutoreleased<LayerAchivement>(); }

bool LayerAchivement::init() { return initPopupLayout("LayerAchivement", TOUCH_LAYER_POP_MODE_LEFT); }

void LayerAchivement::updateAchivementAward(uint32_t idAchivement) {
    // The rows come with the achievement list's own layout.
    LOG_MSG("LayerAchivement::updateAchivementAward [%u]", idAchivement);
}
