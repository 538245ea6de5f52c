/*
 * Guards a scene's touches with one swallowing listener, created in init, registered in onEnter
 * and removed in onExit. Each new touch is put to isTouchHeadOff, which decides from the shared
 * state of Root and TouchPriority.
 */
#include "Global/LayerHeadOffPlayPopMode.h"

#include "Global/Check.h"
#include "Global/CreateHelper.h"
#include "Global/TouchPriority.h"
#include "Root.h"
#include "app/Director.h"
#include "input/EventDispatcher.h"
#include "input/EventListener.h"

using namespace engine;

namespace {
// The two bottom corners of the 1080-wide design area, widened outward.
const Vec2 kCornerLeft(-150, 0);
// With the radius of 300 the claimed parts of the bottom edge are x 0 to 150 and 930 to 1080.
const Vec2 kCornerRight(1230, 0);
}  // namespace

LayerHeadOffPlayPopMode* LayerHeadOffPlayPopMode::create(SCENE_TYPE) {
    return CreateAutoreleased<LayerHeadOffPlayPopMode>();
}

LayerHeadOffPlayPopMode::~LayerHeadOffPlayPopMode() {
    if (m_pListener) {
        // The director may already be gone at shutdown; the retained listener is released either
        // way.
        if (Director* pDirector = Director::peekInstance())
            pDirector->getEventDispatcher()->removeEventListener(m_pListener);
        m_pListener->release();
    }
}

bool LayerHeadOffPlayPopMode::init() {
    CHECKF(Layer::init());
    setName("LayerHeadOffPlayPopMode");
    // A flag left set by an earlier scene would make the guard claim every touch.
    TouchPriority::getInstance()->setPlayPop(false);
    m_pListener = EventListenerTouchOneByOne::create();
    CHECKF(m_pListener);
    m_pListener->retain();
    m_pListener->setSwallowTouches(true);
    m_pListener->onTouchBegan = [](Touch* pTouch, Event*) { return isTouchHeadOff(pTouch->getLocation()); };
    return true;
}

void LayerHeadOffPlayPopMode::onEnter() {
    Layer::onEnter();
    // Entering again must not register the listener twice.
    if (!m_pListener->isRegistered())
        Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(m_pListener, kFixedPriority);
}

void LayerHeadOffPlayPopMode::onExit() {
    Director::getInstance()->getEventDispatcher()->removeEventListener(m_pListener);
    Layer::onExit();
}

bool LayerHeadOffPlayPopMode::isTouchHeadOff(const Vec2& location) {
    if (!Root::getInstance()->getCanTouch()) return true;
    TouchPriority* pPriority = TouchPriority::getInstance();
    if (pPriority->isPlayPop()) return true;
    if (pPriority->isPopNameEmpty() || Root::getInstance()->getRunningSceneType() != SCENE_TYPE_MAIN) return false;
    return location.distance(kCornerLeft) <= kCornerRadius || location.distance(kCornerRight) <= kCornerRadius;
}
