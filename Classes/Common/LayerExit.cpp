/*
 * Asks the player to confirm leaving the game. init() loads the layout, registers for touches,
 * connects the two buttons and opens the panel with a scaling effect over a blurred screen.
 * Touches outside the panel are claimed by the layer and can close it, while those on the panel
 * are left to the buttons.
 */
#include "Common/LayerExit.h"

#include "Global/Check.h"
#include "Global/CreateHelper.h"
#include "Global/EffectHelper.h"
#include "Global/UIHelper.h"
#include "Global/WidgetPress.h"
#include "Sdk/SdkSupport.h"
#include "input/EventListener.h"
#include "layout/LayoutReader.h"

using namespace engine;

LayerExit* LayerExit::create() { return CreateAutoreleased<LayerExit>(); }

bool LayerExit::init() {
    CHECKF(Layer::init());
    setName("LayerExit");
    setLocalZOrder(kZOrder);
    Node* pWidget = CSLoader::createNode("LayerExit.csb");
    CHECKF(pWidget);
    m_pCsbWidget = pWidget;
    addChild(pWidget);
    initTouchPriority("LayerExit", this);

    EventListenerTouchOneByOne* pListener = EventListenerTouchOneByOne::create();
    pListener->setSwallowTouches(true);
    pListener->onTouchBegan = [this](Touch* pTouch, Event*) { return onTouchBegan(pTouch); };
    pListener->onTouchEnded = [this](Touch* pTouch, Event*) { onTouchEnded(pTouch); };
    setTouchListener(pListener);

    UIHelper::setImageViewButtonListen(
        m_pCsbWidget, "ImageViewOk", [this](Ref*) { clickOK(); }, false, PRESS_EFFECT_SHRINK);
    UIHelper::setImageViewButtonListen(
        m_pCsbWidget, "ImageViewCancel", [this](Ref*) { clickCancel(); }, false, PRESS_EFFECT_SHRINK);

    setPopLayoutMode(TOUCH_LAYER_POP_MODE_SCALE);
    AddBlurScreen(this, true);
    return true;
}

bool LayerExit::onTouchBegan(Touch* pTouch) {
    // Returning false for a touch on the panel leaves it unclaimed: it is not swallowed, and
    // onTouchEnded() is not called for it.
    m_bTouchBeganOutside = !isInTouchRect(pTouch->getLocation());
    return m_bTouchBeganOutside;
}

void LayerExit::onTouchEnded(Touch* pTouch) {
    // A press that starts outside and slides onto the panel does not close the layer.
    if (m_bTouchBeganOutside && !isInTouchRect(pTouch->getLocation())) removeFromParent();
}

void LayerExit::clickOK() { SdkSupport::getInstance()->endGame(); }

void LayerExit::clickCancel() {
    // The removal waits for the scheduler, so the layer and its button outlive the click callback
    // that asked for it.
    scheduleOnce([this](float) { removeFromParent(); }, 0, "close LayerExit");
}
