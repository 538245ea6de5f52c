#include "SceneMain/LayerVip.h"

#include "Global/CreateHelper.h"

LayerVip* LayerVip::create() { return CreateAutoreleased<LayerVip>(); }

bool LayerVip::init() { return initPopupLayout("LayerVip", TOUCH_LAYER_POP_MODE_LEFT); }
