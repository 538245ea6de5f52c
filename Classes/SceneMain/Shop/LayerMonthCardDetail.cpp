#include "SceneMain/Shop/LayerMonthCardDetail.h"

bool LayerMonthCardDetail::init() { return initPopupLayout("LayerMonthCardDetail", TOUCH_LAYER_POP_MODE_LEFT); }
