#include "SceneMain/Instance/LayerInstanceView.h"

#include "Global/Check.h"
#include "Global/CreateHelper.h"

LayerInstanceView* LayerInstanceView::create() { return CreateAutoreleased<LayerInstanceView>(); }

bool LayerInstanceView::init() {
    CHECKF(Layer::init());
    setName("LayerInstanceView");
    return true;
}
