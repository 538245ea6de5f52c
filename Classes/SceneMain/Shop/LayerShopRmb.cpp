#include "SceneMain/Shop/LayerShopRmb.h"

#include "Global/CreateHelper.h"

LayerShopRmb* LayerShopRmb::create() { return CreateAutoreleased<LayerShopRmb>(); }

bool LayerShopRmb::init() { return initPopupLayout("LayerShopRmb", TOUCH_LAYER_POP_MODE_LEFT); }

void LayerShopRmb::updateGoodInfo(unsigned) {}
