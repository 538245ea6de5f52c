#include "SceneMain/Barrage/LayerBarrageView.h"

#include "Global/Check.h"
#include "Global/CreateHelper.h"

LayerBarrageView* LayerBarrageView::create() { return CreateAutoreleased<LayerBarrageView>(); }

bool LayerBarrageView::init() {
    CHECKF(Layer::init());
    setName("LayerBarrageView");
    return true;
}
