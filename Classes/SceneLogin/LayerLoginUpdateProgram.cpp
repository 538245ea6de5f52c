#include "SceneLogin/LayerLoginUpdateProgram.h"

#include "Global/Check.h"
#include "Global/CreateHelper.h"

namespace {
constexpr int kZOrderUpdateProgram = 801;
}

LayerLoginUpdateProgram* LayerLoginUpdateProgram::create() { return CreateAutoreleased<LayerLoginUpdateProgram>(); }

bool LayerLoginUpdateProgram::init() {
    CHECKF(Layer::init());
    setName("LayerLoginUpdateProgram");
    setCascadeOpacityEnabled(true);
    setLocalZOrder(kZOrderUpdateProgram);
    return true;
}
