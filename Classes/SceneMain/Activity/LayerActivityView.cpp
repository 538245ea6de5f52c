#include "SceneMain/Activity/LayerActivityView.h"

#include "Global/CreateHelper.h"

LayerActivityView* LayerActivityView::create() { return CreateAutoreleased<LayerActivityView>(); }

bool LayerActivityView::init() { return initPopupLayout("LayerActivityView", TOUCH_LAYER_POP_MODE_LEFT); }
