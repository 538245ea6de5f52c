#include "SceneMain/Challenge/LayerWorldBossView.h"

#include "Global/Check.h"
#include "Global/CreateHelper.h"
#include "Mgr/PokerMgr.h"

LayerWorldBossView* LayerWorldBossView::create() { return CreateAutoreleased<LayerWorldBossView>(); }

bool LayerWorldBossView::init() {
    CHECKF(Layer::init());
    setName("LayerWorldBossView");
    return true;
}

void LayerWorldBossView::updateFightGroupName() { PokerMgr::showFightGroupName(this); }
