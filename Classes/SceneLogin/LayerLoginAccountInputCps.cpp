#include "SceneLogin/LayerLoginAccountInputCps.h"

#include "Global/Check.h"
#include "Global/CreateHelper.h"
#include "Global/EffectHelper.h"
#include "input/EventListener.h"
#include "layout/LayoutReader.h"

using namespace engine;

LayerLoginAccountInputCps* LayerLoginAccountInputCps::create() {
    return CreateAutoreleased<LayerLoginAccountInputCps>();
}

bool LayerLoginAccountInputCps::init() {
    CHECKF(Layer::init());
    setName("LayerLoginAccountInputCps");
    m_pCsbWidget = CSLoader::createNode("LayerLoginAccountInputCps.csb");
    CHECKF(m_pCsbWidget);
    addChild(m_pCsbWidget);
    if (initTouchPriority("LayerLoginAccountInputCps", this)) {
        EventListenerTouchOneByOne* pListener = EventListenerTouchOneByOne::create();
        pListener->setSwallowTouches(true);
        pListener->onTouchBegan = [this](Touch* pTouch, Event*) { return !isInTouchRect(pTouch->getLocation()); };
        setTouchListener(pListener);
    }
    setCloseImageView("ImageViewClose");
    setPopLayoutMode(TOUCH_LAYER_POP_MODE_SCALE);
    AddBlurScreen(this, true);
    return true;
}
