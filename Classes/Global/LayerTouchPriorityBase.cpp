/*
 * Base for screens and pop-ups that take a touch priority, load a named layout and slide, scale or
 * fade in and out. The init methods load the layout first, since the other steps search it for the
 * panel "LayoutTouch" and the close picture. setPopLayoutMode stores the mode, and
 * removeFromParent later plays the matching closing animation before the layer is really removed.
 * The priority, the listener and the pop-up name taken on the way are given back in the
 * destructor.
 */
#include "Global/LayerTouchPriorityBase.h"

#include "Audio/Audio.h"
#include "Global/Check.h"
#include "Global/EffectHelper.h"
#include "Global/UIHelper.h"
#include "Global/WidgetPress.h"
#include "Root.h"
#include "actions/Actions.h"
#include "app/Director.h"
#include "input/EventDispatcher.h"
#include "input/EventListener.h"
#include "input/Touch.h"
#include "layout/LayoutReader.h"
#include "layout/Timeline.h"
#include "ui/ImageView.h"

using namespace engine;

namespace {
// The design area the panels slide across.
constexpr float kDesignWidth = 1080;
constexpr float kDesignHeight = 1920;
}  // namespace

LayerTouchPriorityBase::~LayerTouchPriorityBase() {
    // Only a negative priority was really handed out; 0 or above means there is nothing to give
    // back.
    if (m_nTouchPriority < 0) TouchPriority::getInstance()->popTouchPriority(m_nTouchPriority);
    if (m_pTouchListener) {
        if (Director* pDirector = Director::peekInstance())
            pDirector->getEventDispatcher()->removeEventListener(m_pTouchListener);
        m_pTouchListener->release();
        m_pTouchListener = nullptr;
    }
    if (m_bPopNameAdded) TouchPriority::getInstance()->popPopName();
}

bool LayerTouchPriorityBase::initTouchPriority(const std::string& strName, Node* pNode) {
    // The priority is stored even when it is not negative, and the result tells the caller whether
    // one was obtained.
    m_nTouchPriority = TouchPriority::getInstance()->genTouchPriority(strName, pNode);
    return m_nTouchPriority < 0;
}

void LayerTouchPriorityBase::setTouchListener(EventListenerTouchOneByOne* pListener) {
    EventDispatcher* pDispatcher = Director::getInstance()->getEventDispatcher();
    // The old listener goes before the new one is checked, so at most one is held.
    if (m_pTouchListener) {
        pDispatcher->removeEventListener(m_pTouchListener);
        m_pTouchListener->release();
        m_pTouchListener = nullptr;
    }
    CHECK(pListener);
    pListener->retain();
    m_pTouchListener = pListener;
    pDispatcher->addEventListenerWithSceneGraphPriority(pListener, this);
}

Node* LayerTouchPriorityBase::getTouchNode() const {
    if (!m_pCsbWidget) return nullptr;
    return UIHelper::seekNodeByName(m_pCsbWidget, "LayoutTouch");
}

void LayerTouchPriorityBase::setPopLayoutMode(TOUCH_LAYER_POP_MODE eMode) {
    CHECK(m_pCsbWidget);
    Node* touchNode = getTouchNode();
    CHECK(touchNode);
    m_ePopMode = eMode;

    ActionInterval* pOpen = nullptr;
    // Read before the panel is shifted, because the sliding modes move it away and then back to
    // this point.
    const Vec2 start = touchNode->getPosition();
    switch (eMode) {
        case TOUCH_LAYER_POP_MODE_NONE:
            return;  // no animation and not counted as an open pop-up
        case TOUCH_LAYER_POP_MODE_SCALE:
            // While this flag is up LayerHeadOffPlayPopMode claims every touch. The sliding modes
            // do not raise it.
            TouchPriority::getInstance()->setPlayPop(true);
            touchNode->setScale(0.5f);
            // Grows from 0.5 to 0.9, overshoots to 1.1 and settles at 1.0, in 0.15 s altogether.
            pOpen = Sequence::create(ScaleTo::create(0.067f, 0.9f), ScaleTo::create(0.05f, 1.1f),
                                     ScaleTo::create(0.033f, 1.0f));
            break;
        case TOUCH_LAYER_POP_MODE_FADE:
            TouchPriority::getInstance()->setPlayPop(true);
            touchNode->setCascadeOpacityEnabled(true);
            touchNode->setOpacity(0);
            pOpen = FadeIn::create(0.15f);
            break;
        case TOUCH_LAYER_POP_MODE_LEFT:
            // A panel at x 540 starts at -540 and slides right, back to 540.
            touchNode->setPositionX(start.x - kDesignWidth);
            pOpen = EaseBackOut::create(MoveTo::create(0.2f, start));
            break;
        case TOUCH_LAYER_POP_MODE_TOP:
            touchNode->setPositionY(start.y + kDesignHeight);
            pOpen = EaseBackOut::create(MoveTo::create(0.2f, start));
            break;
        case TOUCH_LAYER_POP_MODE_BOTTOM:
            touchNode->setPositionY(start.y - kDesignHeight);
            pOpen = EaseQuarticActionOut::create(MoveTo::create(0.2f, start));
            break;
        default:
            // Unlike TOUCH_LAYER_POP_MODE_NONE, an unknown mode still goes on to be counted as an
            // open pop-up below.
            break;  // no animation
    }
    if (pOpen) {
        // The tag lets removeFromParent stop an opening that is still running.
        pOpen->setTag(kPopOpenActionTag);
        touchNode->runAction(pOpen);
    }
    // Counted once, however often the mode is set: the destructor takes one name back.
    if (!m_bPopNameAdded) {
        m_bPopNameAdded = true;
        TouchPriority::getInstance()->pushPopName(getName());
    }
}

void LayerTouchPriorityBase::setCloseImageView(const std::string& strImageViewName) {
    CHECK(m_pCsbWidget);
    auto* pImageViewExit = dynamic_cast<ui::ImageView*>(UIHelper::seekNodeByName(m_pCsbWidget, strImageViewName));
    CHECK(pImageViewExit);
    UIHelper::setImageViewButtonListen(
        pImageViewExit, strImageViewName, [this](Ref*) { removeFromParent(); }, false, PRESS_EFFECT_SHRINK);
    pImageViewExit->setTouchEnabled(true);
}

bool LayerTouchPriorityBase::isInTouchRect(const Vec2& point) const {
    CHECKF(m_pCsbWidget);
    Node* touchNode = getTouchNode();
    if (!touchNode) return false;
    // No conversion is made: the point must be in the same coordinate space as the panel's
    // bounding box.
    return touchNode->getBoundingBox().containsPoint(point);
}

// Starts the closing animation and returns; except for an unknown mode, the layer stays in the
// tree until the sequence ends. Callers must not count on it being gone at once.
void LayerTouchPriorityBase::removeFromParent() {
    CHECK(m_pCsbWidget);
    Node* touchNode = getTouchNode();
    CHECK(touchNode);
    // One close at a time: a second request while the panel animates out changes nothing.
    if (m_bClosing) return;
    m_bClosing = true;
    // An opening still running would fight the closing move.
    touchNode->stopActionByTag(kPopOpenActionTag);

    FiniteTimeAction* pClose = nullptr;
    switch (m_ePopMode) {
        case TOUCH_LAYER_POP_MODE_NONE:
            // Even without an animation the removal waits briefly instead of happening inside the
            // caller's own call.
            pClose = DelayTime::create(0.03f);
            break;
        case TOUCH_LAYER_POP_MODE_SCALE:
        case TOUCH_LAYER_POP_MODE_FADE:
            // An opening stopped halfway may have left another scale, so the shrinking starts from
            // full size.
            touchNode->setScale(1.0f);
            pClose = EaseQuinticActionIn::create(ScaleTo::create(0.06f, 0.01f));
            break;
        case TOUCH_LAYER_POP_MODE_LEFT:
            // Relative to where the panel is now: if its opening was stopped at x 100, it ends at
            // -980.
            pClose = EaseQuarticActionIn::create(MoveBy::create(0.15f, Vec2(-kDesignWidth, 0)));
            break;
        case TOUCH_LAYER_POP_MODE_TOP:
            pClose = EaseQuarticActionIn::create(MoveBy::create(0.15f, Vec2(0, kDesignHeight)));
            break;
        case TOUCH_LAYER_POP_MODE_BOTTOM:
            pClose = EaseQuarticActionIn::create(MoveBy::create(0.15f, Vec2(0, -kDesignHeight)));
            break;
        default:
            break;  // removed at once
    }

    if (Root::getInstance()->getRunningSceneType() == SCENE_TYPE_MAIN)
        Audio::getInstance()->play(AUDIO_ID_POP_CLOSE, false);

    if (!pClose) {
        removeFromParentAndCleanup(true);  // may delete this layer: nothing may follow
        return;
    }
    // The last step calls removeFromParentAndCleanup directly; going through removeFromParent
    // again would stop at m_bClosing and leave the layer in place.
    Action* pSequence = Sequence::create(pClose, CallFunc::create([this]() { removeFromParentAndCleanup(true); }));
    pSequence->setTag(kPopCloseActionTag);
    touchNode->runAction(pSequence);
}

void LayerTouchPriorityBase::playOpeningBlockingTouch(const std::string& strFile, const std::string& strAnimation) {
    Root::getInstance()->setCanTouch(false);
    if (ActionTimeline* pTimeline = CSLoader::createTimeline(strFile)) {
        runAction(pTimeline);
        pTimeline->play(strAnimation, false);
    }
    // Touch comes back after a fixed half second, whatever the length of the animation, and also
    // when the file gave no timeline.
    runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create([] { Root::getInstance()->setCanTouch(true); }),
                               nullptr));
}

void LayerTouchPriorityBase::setCloseOutsideListener(const std::function<void()>& fnOutside) {
    EventListenerTouchOneByOne* pListener = EventListenerTouchOneByOne::create();
    pListener->setSwallowTouches(true);
    // Only touches that begin outside the panel are claimed; those inside pass on to the controls
    // there.
    pListener->onTouchBegan = [this](Touch* pTouch, Event*) { return !isInTouchRect(pTouch->getLocation()); };
    pListener->onTouchEnded = [this, fnOutside](Touch* pTouch, Event*) {
        // Both ends of the touch must lie outside, so dragging from outside onto the panel does
        // not close it.
        if (isInTouchRect(pTouch->getStartLocation()) || isInTouchRect(pTouch->getLocation())) return;
        if (fnOutside)
            fnOutside();
        else
            removeFromParent();
    };
    setTouchListener(pListener);
}

bool LayerTouchPriorityBase::loadNamedLayout(const std::string& strName) {
    CHECKF(Layer::init());
    // The name serves twice: "Shop" loads "Shop.csb", and setPopLayoutMode later pushes the same
    // name as the open pop-up.
    setName(strName);
    setCascadeOpacityEnabled(true);
    Node* pWidget = CSLoader::createNode(strName + ".csb");
    CHECKF(pWidget);
    m_pCsbWidget = pWidget;
    addChild(pWidget);
    return true;
}

bool LayerTouchPriorityBase::initPopupLayout(const std::string& strName, TOUCH_LAYER_POP_MODE eMode) {
    CHECKF(loadNamedLayout(strName));
    // The panel and the close picture are checked before a priority is taken or a listener set, so
    // a faulty layout fails early. The result of initTouchPriority is not checked, and the pop-up
    // goes on without a priority.
    CHECKF(getTouchNode());
    CHECKF(dynamic_cast<ui::ImageView*>(UIHelper::seekNodeByName(m_pCsbWidget, "ImageViewClose")));
    initTouchPriority(strName, this);

    setCloseOutsideListener();

    setCloseImageView("ImageViewClose");
    setPopLayoutMode(eMode);
    AddBlurScreen(this, true);
    return true;
}

bool LayerTouchPriorityBase::initMainViewLayout(const std::string& strName) {
    CHECKF(loadNamedLayout(strName));
    if (initTouchPriority(strName, this)) {
        EventListenerTouchOneByOne* pListener = EventListenerTouchOneByOne::create();
        pListener->setSwallowTouches(true);
        // Turns every touch down, so nothing is claimed here and touches go on to the next
        // listener.
        pListener->onTouchBegan = [](Touch*, Event*) { return false; };
        setTouchListener(pListener);
    }
    return true;
}

// Walks the tree from the top, telling a screen before its children. A screen may close itself
// when told, so the caller must keep pRoot alive during the call; the recursion does so by holding
// the children.
void LayerTouchPriorityBase::notifyReconnected(engine::Node* pRoot) {
    if (!pRoot) return;
    if (auto* pLayer = dynamic_cast<LayerTouchPriorityBase*>(pRoot)) pLayer->onReconnected();
    // A copy, each held: a screen may close itself, or another, or open one while it is told.
    const std::vector<engine::Node*> vecChildren = pRoot->getChildren();
    for (engine::Node* pChild : vecChildren) pChild->retain();
    // A child removed or moved by an earlier one is skipped, and one added meanwhile is not in the
    // copy and is not told.
    for (engine::Node* pChild : vecChildren)
        if (pChild->getParent() == pRoot) notifyReconnected(pChild);
    for (engine::Node* pChild : vecChildren) pChild->release();
}
