#include "SceneMain/Smelt/LayerSmeltView.h"

#include "Global/Check.h"
#include "Global/CreateHelper.h"
#include "Mgr/PokerMgr.h"

LayerSmeltView* LayerSmeltView::create() { return CreateAutoreleased<LayerSmeltView>(); }

bool LayerSmeltView::init() {
    CHECKF(Layer::init());
    setName("LayerSmeltView");
    return true;
}

void LayerSmeltView::setShowType(SMELT_SHOW_TYPE eType) {
    CHECK(eType >= SMELT_SHOW_TYPE_main && eType <= SMELT_SHOW_TYPE_monsters);
    m_eShowType = eType;
}

void LayerSmeltView::updateFightGroupName() { PokerMgr::showFightGroupName(this); }
