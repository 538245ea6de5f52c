#include "SceneMain/LayerBossWeapon.h"

#include "Global/CreateHelper.h"

LayerBossWeapon* LayerBossWeapon::create() { return CreateAutoreleased<LayerBossWeapon>(); }

bool LayerBossWeapon::init() { return initPopupLayout("LayerBossWeapon", TOUCH_LAYER_POP_MODE_LEFT); }
