#include "SceneMain/Shop/LayerShopBlack.h"

#include "Global/Check.h"
#include "Global/CreateHelper.h"

LayerShopBlack* LayerShopBlack::create() { return CreateAutoreleased<LayerShopBlack>(); }

bool LayerShopBlack::init() { return initPopupLayout("LayerShopBlack", TOUCH_LAYER_POP_MODE_SCALE); }

// The offer tiles come with the black market's own layout.
void LayerShopBlack::loadGoods() { LOG_MSG("LayerShopBlack::loadGoods [%u]", ShopMgr::getInstance()->getBlackID()); }

void LayerShopBlack::updateAward(SHOP_BLACK_AWARD_TYPE eType) {
    LOG_MSG("LayerShopBlack::updateAward [%d]", static_cast<int>(eType));
}
