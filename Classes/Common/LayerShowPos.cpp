/*
 * Measures one dragged rectangle on the screen. init() lays a half-transparent white sheet over
 * the scene and claims every touch; moves stretch a marker between the start and the current
 * point, and the release reports the numbers through AddHint() and removes the layer.
 */
#include "Common/LayerShowPos.h"

#include <cmath>
#include <cstdio>

#include "Common/AddHint.h"
#include "Global/Check.h"
#include "Global/CreateHelper.h"
#include "app/Director.h"
#include "input/EventDispatcher.h"
#include "input/EventListener.h"
#include "scene/Sprite.h"

using namespace engine;

LayerShowPos* LayerShowPos::create() { return CreateAutoreleased<LayerShowPos>(); }

LayerShowPos::~LayerShowPos() {
    if (m_pListener) {
        // The director may be gone by now; then only the layer's own reference is given back.
        if (Director* pDirector = Director::peekInstance())
            pDirector->getEventDispatcher()->removeEventListener(m_pListener);
        m_pListener->release();
    }
}

bool LayerShowPos::init() {
    CHECKF(Layer::init());
    setName("LayerShowPos");
    addChild(LayerColor::create(Color4B(255, 255, 255, 128)));

    m_pSpritePreview = Sprite::createWithSpriteFrameName("res/Guide/target.png");
    CHECKF(m_pSpritePreview);
    m_sizePreview = m_pSpritePreview->getContentSize();
    m_pSpritePreview->setPosition(kParkedPos, kParkedPos);
    addChild(m_pSpritePreview);

    m_pListener = EventListenerTouchOneByOne::create();
    // This reference is what lets the destructor use the pointer; without it the listener could
    // already be freed there. The destructor releases it.
    m_pListener->retain();
    m_pListener->setSwallowTouches(true);
    m_pListener->onTouchBegan = [](Touch*, Event*) { return true; };
    m_pListener->onTouchMoved = [this](Touch* pTouch, Event*) { onTouchMoved(pTouch); };
    m_pListener->onTouchEnded = [this](Touch* pTouch, Event*) { onTouchEnded(pTouch); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(m_pListener, this);
    return true;
}

void LayerShowPos::onTouchMoved(Touch* pTouch) {
    const Vec2 start = pTouch->getStartLocation();
    const Vec2 now = pTouch->getLocation();
    // The distance is the straight line: from (100,100) to (106,106) it is about 8.5, so the
    // marker stays parked. Dragging back near the start parks it again.
    if (start.distance(now) < kMinDrag) {
        m_pSpritePreview->setPosition(kParkedPos, kParkedPos);
        return;
    }
    // A marker of no size cannot be stretched.
    if (m_sizePreview.width <= 0 || m_sizePreview.height <= 0) return;
    // With a marker of 50 by 50, a drag from (100,200) to (300,500) gives the scales 4 and 6 and
    // the centre (200,350).
    m_pSpritePreview->setScale(std::fabs(now.x - start.x) / m_sizePreview.width,
                               std::fabs(now.y - start.y) / m_sizePreview.height);
    m_pSpritePreview->setPosition((start + now) * 0.5f);
}

void LayerShowPos::onTouchEnded(Touch* pTouch) {
    const Vec2 start = pTouch->getStartLocation();
    const Vec2 now = pTouch->getLocation();
    const Vec2 centre = (start + now) * 0.5f;
    char sz[128];
    // The same drag reads "WH[200,300] XY[200,350]". Absolute differences make the direction of
    // the drag irrelevant, and the casts cut fractions off.
    snprintf(sz, sizeof(sz), "WH[%d,%d] XY[%d,%d]", static_cast<int>(std::fabs(now.x - start.x)),
             static_cast<int>(std::fabs(now.y - start.y)), static_cast<int>(centre.x), static_cast<int>(centre.y));
    AddHint(sz, nullptr, true);
    removeFromParent();
}
