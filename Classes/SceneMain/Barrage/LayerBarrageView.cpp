#include "SceneMain/Barrage/LayerBarrageView.h"

#include "Global/Check.h"
#include "Global/CreateHelper.h"

LayerBarrageView* LayerBarrageView::create() { return CreateAutoreleased<LayerBarrageView>(); }

bool LayerBarrageView::init() {
    CHECKF(Layer::init());
    setName("LayerBarrageView");
    return true;
}

// The overlay flies the barrage across once its lanes are built.
void LayerBarrageView::addBarrage(ST_BARRAGE_INFO&) {}
