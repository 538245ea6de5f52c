#include "SceneMain/Challenge/LayerChallengeView.h"

#include "Global/Check.h"
#include "Global/CreateHelper.h"

LayerChallengeView* LayerChallengeView::create() { return CreateAutoreleased<LayerChallengeView>(); }

bool LayerChallengeView::init() {
    CHECKF(Layer::init());
    setName("LayerChallengeView");
    return true;
}
