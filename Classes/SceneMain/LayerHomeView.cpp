#include "SceneMain/LayerHomeView.h"

#include "Global/Check.h"
#include "Global/CreateHelper.h"
#include "layout/LayoutReader.h"

using namespace engine;

LayerHomeView* LayerHomeView::create() { return CreateAutoreleased<LayerHomeView>(); }

bool LayerHomeView::init() {
    CHECKF(Layer::init());
    setName("LayerHomeView");
    setCascadeOpacityEnabled(true);
    Node* pWidget = CSLoader::createNode("LayerHomeView.csb");
    CHECKF(pWidget);
    addChild(pWidget);
    return true;
}
