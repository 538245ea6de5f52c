#include "SceneMain/Challenge/LayerChallengeWorldList.h"

#include "Global/Check.h"
#include "Global/CreateHelper.h"
#include "Mgr/PokerMgr.h"

LayerChallengeWorldList* LayerChallengeWorldList::create() { return CreateAutoreleased<LayerChallengeWorldList>(); }

bool LayerChallengeWorldList::init() {
    CHECKF(Layer::init());
    setName("LayerChallengeWorldList");
    return true;
}

void LayerChallengeWorldList::updateFightGroupName() { PokerMgr::showFightGroupName(this); }
