#include "SceneMain/Ladder/LayerLadderLog.h"

#include "Global/Check.h"
#include "Global/CreateHelper.h"

LayerLadderLog* LayerLadderLog::create() { return CreateAutoreleased<LayerLadderLog>(); }

bool LayerLadderLog::init() {
    CHECKF(Layer::init());
    setName("LayerLadderLog");
    return true;
}

