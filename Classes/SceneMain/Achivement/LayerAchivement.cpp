#include "SceneMain/Achivement/LayerAchivement.h"

#include "Global/CreateHelper.h"

LayerAchivement* LayerAchivement::create() { return CreateAutoreleased<LayerAchivement>(); }

bool LayerAchivement::init() { return initPopupLayout("LayerAchivement", TOUCH_LAYER_POP_MODE_LEFT); }
