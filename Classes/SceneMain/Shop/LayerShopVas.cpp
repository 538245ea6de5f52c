#include "SceneMain/Shop/LayerShopVas.h"

bool LayerShopVas::init() { return initPopupLayout("LayerShopVas", TOUCH_LAYER_POP_MODE_LEFT); }
