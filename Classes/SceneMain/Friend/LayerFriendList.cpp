#include "SceneMain/Friend/LayerFriendList.h"

#include "Global/CreateHelper.h"

LayerFriendList* LayerFriendList::create() { return CreateAutoreleased<LayerFriendList>(); }

bool LayerFriendList::init() { return initPopupLayout("LayerFriendList", TOUCH_LAYER_POP_MODE_LEFT); }
