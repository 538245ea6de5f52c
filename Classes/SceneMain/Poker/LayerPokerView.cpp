#include "SceneMain/Poker/LayerPokerView.h"

#include "Global/Check.h"
#include "Global/CreateHelper.h"
#include "layout/LayoutReader.h"

using namespace engine;

LayerPokerView* LayerPokerView::create() { return CreateAutoreleased<LayerPokerView>(); }

bool LayerPokerView::init() {
    CHECKF(Layer::init());
    setName("LayerPokerView");
    setCascadeOpacityEnabled(true);
    Node* pWidget = CSLoader::createNode("LayerPokerView.csb");
    CHECKF(pWidget);
    addChild(pWidget);
    return true;
}
