#include "SceneBattle/LayerBattle.h"

#include "Global/CreateHelper.h"

LayerBattle* LayerBattle::create() { return CreateAutoreleased<LayerBattle>(); }

bool LayerBattle::init() {
    if (!Layer::init()) return false;
    setName("LayerBattle");
    return true;
}
