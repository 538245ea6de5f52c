#include "SceneMain/Challenge/LayerWorldBossDamage.h"

#include "Global/Check.h"
#include "Global/CreateHelper.h"

LayerWorldBossDamage* LayerWorldBossDamage::create() { return CreateAutoreleased<LayerWorldBossDamage>(); }

bool LayerWorldBossDamage::init() {
    CHECKF(Layer::init());
    setName("LayerWorldBossDamage");
    return true;
}
