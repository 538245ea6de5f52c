#include "SceneMain/Challenge/LayerChallengeList.h"

#include "Global/Check.h"
#include "Global/CreateHelper.h"
#include "Mgr/PokerMgr.h"

LayerChallengeList* LayerChallengeList::create() { return CreateAutoreleased<LayerChallengeList>(); }

bool LayerChallengeList::init() {
    CHECKF(Layer::init());
    setName("LayerChallengeList");
    return true;
}

void LayerChallengeList::updateFightGroupName() { PokerMgr::showFightGroupName(this); }

bool LayerChallengeList::winFight(uint32_t idChallenger) {
    CHECKF(idChallenger);
    // The rows come with the list screen; until then no opponent has one.
    return false;
}
