#include "SceneMain/Ladder/LayerLadderRank.h"

#include "Global/Check.h"
#include "Global/CreateHelper.h"

LayerLadderRank* LayerLadderRank::create() { return CreateAutoreleased<LayerLadderRank>(); }

bool LayerLadderRank::init() {
    CHECKF(Layer::init());
    setName("LayerLadderRank");
    return true;
}
