#include "SceneMain/Challenge/LayerLadderList.h"

#include "Global/Check.h"
#include "Global/CreateHelper.h"
#include "Mgr/PokerMgr.h"

LayerLadderList* LayerLadderList::create() { return CreateAutoreleased<LayerLadderList>(); }

bool LayerLadderList::init() {
    CHECKF(Layer::init());
    setName("LayerLadderList");
    return true;
}

void LayerLadderList::updateFightGroupName() { PokerMgr::showFightGroupName(this); }
