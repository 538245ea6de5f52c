#include "SceneMain/LayerMain.h"

#include "Global/Check.h"
#include "Global/CreateHelper.h"

LayerMain* LayerMain::create() { return CreateAutoreleased<LayerMain>(); }

bool LayerMain::init() {
    CHECKF(Layer::init());
    setName("LayerMain");
    return true;
}

void LayerMain::guideOpen(E_GUIDE_OPEN_TYPE, bool) {}
