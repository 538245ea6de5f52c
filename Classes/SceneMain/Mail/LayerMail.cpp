#include "SceneMain/Mail/LayerMail.h"

#include "Global/CreateHelper.h"

LayerMail* LayerMail::create() { return CreateAutoreleased<LayerMail>(); }

bool LayerMail::init() { return initPopupLayout("LayerMail", TOUCH_LAYER_POP_MODE_LEFT); }
