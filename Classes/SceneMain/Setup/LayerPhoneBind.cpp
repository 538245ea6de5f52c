#include "SceneMain/Setup/LayerPhoneBind.h"

#include "Global/CreateHelper.h"

LayerPhoneBind* LayerPhoneBind::create() { return CreateAutoreleased<LayerPhoneBind>(); }

bool LayerPhoneBind::init() {
    if (!Layer::init()) return false;
    setName("LayerPhoneBind");
    return true;
}
