#include "SceneMain/LayerSJView.h"

#include "Global/Check.h"
#include "Global/CreateHelper.h"

LayerSJView* LayerSJView::create() { return CreateAutoreleased<LayerSJView>(); }

bool LayerSJView::init() {
    CHECKF(Layer::init());
    setName("LayerSJView");
    return true;
}

void LayerSJView::updateBarrageOnOff() {}

// The wall lists the barrage once its list is built.
void LayerSJView::addBarrage(ST_BARRAGE_INFO&) {}
