/*
 * Builds a full-screen tutorial overlay from the data GuideMgr holds for one guide id, then waits
 * for taps. create runs initWithGuide, which loads the layout before the four load methods because
 * they look up their nodes in it. loadTalk keeps the complete words in m_strSayText while an
 * action types them into the label. endThisGuide compares the two to choose between finishing the
 * text and ending the step. Ending the step hands control to GuideMgr, and the layer may be gone
 * when that call returns.
 */
#include "SceneMain/LayerGuide.h"

#include <new>

#include "Audio/Audio.h"
#include "Global/Check.h"
#include "Global/TextPrinter.h"
#include "Global/UIHelper.h"
#include "Mgr/GuideMgr.h"
#include "Mgr/LogicDataMgr.h"
#include "Mgr/PokerMgr.h"
#include "Spine/SpineModel.h"
#include "actions/Actions.h"
#include "app/Director.h"
#include "base/Clock.h"
#include "input/EventDispatcher.h"
#include "input/EventListener.h"
#include "layout/LayoutReader.h"
#include "scene/ClippingNode.h"
#include "scene/Sprite.h"
#include "ui/UI.h"

using namespace engine;

namespace {
// A tap needs this long after the overlay appeared, so a tap meant for the screen below does
// not end the step at once.
constexpr int64_t kMinTapMs = 200;
constexpr uint8_t kMaskAlpha = 178;  // 70 % black
// Only stencil pixels with an alpha above this count as part of the hole, so transparent edges of
// the picture stay dark.
constexpr float kStencilAlphaThreshold = 0.5f;
// Added to both target coordinates: a target at (300, 500) puts the hand's layout at (410, 610).
constexpr float kHandOffset = 110.0f;
constexpr unsigned kHandSpineType = 2;
constexpr int64_t kSaySpineLeader = 99;  // the player's own leader card talks
constexpr unsigned kSlowSpineType = 1;
constexpr float kSlowTimeScale = 0.2f;
constexpr float kTalkerSlide = 300.0f;
constexpr float kTalkerSlideSeconds = 0.15f;
constexpr float kTypeSpeed = 25.0f;  // characters a second
}  // namespace

// Returns an autoreleased layer, so the caller has to add it to a parent or retain it to keep it.
// A layer whose init fails has not reached the autorelease pool yet and is deleted by hand.
LayerGuide* LayerGuide::create(unsigned int idGuide) {
    LayerGuide* pLayer = new (std::nothrow) LayerGuide();
    if (!pLayer) return nullptr;
    if (!pLayer->initWithGuide(idGuide)) {
        delete pLayer;
        return nullptr;
    }
    pLayer->autorelease();
    return pLayer;
}

LayerGuide::~LayerGuide() {
    // The pointer is still null if init stopped before the listener was made. Otherwise the
    // reference taken there keeps it valid for the removal, and release must come after it.
    // Removing it also keeps the listener's lambdas, which hold a raw this, from being called on a
    // dead layer.
    if (m_pTouchListener) {
        Director::getInstance()->getEventDispatcher()->removeEventListener(m_pTouchListener);
        m_pTouchListener->release();
        m_pTouchListener = nullptr;
    }
}

bool LayerGuide::initWithGuide(unsigned int idGuide) {
    CHECKF(Layer::init());
    setName("LayerGuide");
    setCascadeOpacityEnabled(true);
    m_idGuide = idGuide;
    m_bEnded = false;
    // The monotonic clock: a wall clock set back must not keep the step from ending.
    m_i64CreateTime = Clock::get()->monotonicMs();
    setTag(static_cast<int>(idGuide));

    m_pCsbWidget = CSLoader::createNodeWithVisibleSize("LayerGuide.csb");
    if (m_pCsbWidget) {
        addChild(m_pCsbWidget);
        ActionTimeline* pTimeline = CSLoader::createTimeline("LayerGuide.csb");
        IF_OK(pTimeline) {
            runAction(pTimeline);
            pTimeline->play("animation_hand", true);
        }
    } else {
        LOG_MSG("LayerGuide.csb");
    }

    EventListenerTouchOneByOne* pListener = EventListenerTouchOneByOne::create();
    IF_OK(pListener) {
        // Swallowing affects only touches that onTouchBegan claims, which is why that method
        // decides whether the screen below can react.
        pListener->setSwallowTouches(true);
        pListener->onTouchBegan = [this](Touch* pTouch, Event* pEvent) { return onTouchBegan(pTouch, pEvent); };
        pListener->onTouchEnded = [this](Touch* pTouch, Event* pEvent) { onTouchEnded(pTouch, pEvent); };
        pListener->retain();
        m_pTouchListener = pListener;
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(pListener, this);
    }

    // The loaders return nothing, so a missing node or picture costs only the rest of that one
    // part and init still succeeds. They read their data by m_idGuide, which has to be set before
    // this point.
    loadBG();
    loadHand();
    loadSimpleText();
    loadTalk();
    scheduleUpdate();
    return true;
}

void LayerGuide::update(float) {}

// Claims every touch while the step runs. Once m_bEnded is set, touches fall through to what lies
// below, even if this layer is still in the scene.
bool LayerGuide::onTouchBegan(Touch*, Event*) { return !m_bEnded; }

void LayerGuide::onTouchEnded(Touch*, Event*) { endThisGuide(); }

// Shades the screen and cuts the target out of the shade. A picture scaled to the target's size
// serves as the stencil of an inverted clipping node, so the colour layer is drawn everywhere
// except there.
void LayerGuide::loadBG() {
    Node* pLayoutBG = UIHelper::seekNodeByName(m_pCsbWidget, "LayoutBG");
    CHECK(pLayoutBG);
    GuideMgr* pGuideMgr = GuideMgr::getInstance();
    const float fWidth = static_cast<float>(pGuideMgr->getGuideData(m_idGuide, GUIDE_DATA_target_width));
    const float fHeight = static_cast<float>(pGuideMgr->getGuideData(m_idGuide, GUIDE_DATA_target_height));
    const Vec2 target(static_cast<float>(pGuideMgr->getGuideData(m_idGuide, GUIDE_DATA_target_x)),
                      static_cast<float>(pGuideMgr->getGuideData(m_idGuide, GUIDE_DATA_target_y)));

    const Size visible = Director::getInstance()->getVisibleSize();
    LayerColor* pColor = LayerColor::create(Color4B(0, 0, 0, kMaskAlpha), visible.width, visible.height);
    CHECK(pColor);
    // A step without a target area gets the plain shade with no hole, and ImageViewTarget keeps
    // its place from the layout.
    if (fWidth == 0 || fHeight == 0) {
        pLayoutBG->addChild(pColor);
        return;
    }

    ClippingNode* clippingNode = ClippingNode::create();
    CHECK(clippingNode);
    Sprite* stencil = Sprite::create("res/black.png");
    CHECK(stencil);
    const Size picture = stencil->getContentSize();
    // Both sizes are divisors in the scaling below.
    CHECK(picture.width > 0 && picture.height > 0);
    // The scale turns the picture's own size into the target's: a picture 50 wide and a target 200
    // wide give 4.
    stencil->setScaleX(fWidth / picture.width);
    stencil->setScaleY(fHeight / picture.height);
    stencil->setPosition(target);
    clippingNode->setInverted(true);
    clippingNode->setAlphaThreshold(kStencilAlphaThreshold);
    clippingNode->setStencil(stencil);
    clippingNode->addChild(pColor);
    pLayoutBG->addChild(clippingNode);

    // The frame takes the same size and position as the hole, so the two have to be changed
    // together.
    Node* pImageViewTarget = UIHelper::seekNodeByName(m_pCsbWidget, "ImageViewTarget");
    CHECK(pImageViewTarget);
    pImageViewTarget->setContentSize(Size(fWidth, fHeight));
    pImageViewTarget->setPosition(target);
}

// A hand_show of 0 hides the hand, and then a layout without LayoutHand is accepted. Any other
// value shows it, and 2 also turns on the last flag of createWithSpineType.
void LayerGuide::loadHand() {
    GuideMgr* pGuideMgr = GuideMgr::getInstance();
    const int64_t i64HandShow = pGuideMgr->getGuideData(m_idGuide, GUIDE_DATA_hand_show);
    Node* pLayoutHand = UIHelper::seekNodeByName(m_pCsbWidget, "LayoutHand");
    if (i64HandShow == 0) {
        if (pLayoutHand) pLayoutHand->setVisible(false);
        return;
    }
    CHECK(pLayoutHand);
    pLayoutHand->setPosition(
        Vec2(static_cast<float>(pGuideMgr->getGuideData(m_idGuide, GUIDE_DATA_target_x)) + kHandOffset,
             static_cast<float>(pGuideMgr->getGuideData(m_idGuide, GUIDE_DATA_target_y)) + kHandOffset));
    SpineModel* pModel = SpineModel::createWithSpineType(kHandSpineType, false, i64HandShow == 2);
    CHECK(pModel);
    pModel->doAnimation(SPINE_ANIMATION_IDLE, true, SpineAttackCallback());
    pLayoutHand->addChild(pModel);
}

void LayerGuide::loadSimpleText() {
    auto* pText = dynamic_cast<ui::Text*>(UIHelper::seekNodeByName(m_pCsbWidget, "TextSimple"));
    CHECK(pText);
    GuideMgr* pGuideMgr = GuideMgr::getInstance();
    // Only the height comes from the guide's data; x stays as the layout has it.
    pText->setPositionY(static_cast<float>(pGuideMgr->getGuideData(m_idGuide, GUIDE_DATA_simple_y)));
    pText->setString(pGuideMgr->getGuideSimpleText(m_idGuide));
}

void LayerGuide::loadTalk() {
    Node* pLayoutSpine = UIHelper::seekNodeByName(m_pCsbWidget, "LayoutSpine");
    CHECK(pLayoutSpine);
    GuideMgr* pGuideMgr = GuideMgr::getInstance();
    int64_t i64Spine = pGuideMgr->getGuideData(m_idGuide, GUIDE_DATA_say_spine);
    if (i64Spine == 0) {
        Node* pLayoutTalk = UIHelper::seekNodeByName(m_pCsbWidget, "LayoutTalk");
        if (pLayoutTalk) pLayoutTalk->setVisible(false);
        auto* pText = dynamic_cast<ui::Text*>(UIHelper::seekNodeByName(m_pCsbWidget, "TextSay"));
        if (pText) pText->setString("");
        // The label and the stored text are emptied together, so endThisGuide finds them equal and
        // the first accepted tap ends a step without a talker.
        m_strSayText.clear();
        return;
    }

    // The talker slides in from the left.
    const Vec2 home = pLayoutSpine->getPosition();
    pLayoutSpine->setPosition(home - Vec2(kTalkerSlide, 0));
    pLayoutSpine->runAction(MoveTo::create(kTalkerSlideSeconds, home));

    if (i64Spine == kSaySpineLeader) i64Spine = PokerMgr::getInstance()->getBossLookface();
    // A negative id becomes 0 instead of wrapping to a huge unsigned one, and 0 means no figure;
    // the words are still shown.
    const unsigned idSpine = i64Spine > 0 ? static_cast<unsigned>(i64Spine) : 0;
    SpineModel* pModel = idSpine ? SpineModel::createWithSpineType(idSpine) : nullptr;
    IF_OK(pModel) {
        pModel->setPosition(Vec2(pLayoutSpine->getContentSize().width / 2, 0));
        pModel->doAnimation(SPINE_ANIMATION_IDLE, true, SpineAttackCallback());
        if (idSpine == kSlowSpineType) pModel->setTimeScale(kSlowTimeScale);
        pLayoutSpine->addChild(pModel);
    }

    // Every "name" in the words becomes the player's name.
    std::string strSay = pGuideMgr->getGuideSayText(m_idGuide);
    const std::string strKey = "name";
    const std::string strName = LogicDataMgr::getInstance()->GetMemoryStringAttr(LOGIC_STRING_UserName);
    for (size_t nPos = strSay.find(strKey); nPos != std::string::npos; nPos = strSay.find(strKey, nPos)) {
        strSay.replace(nPos, strKey.size(), strName);
        // The search resumes behind the inserted name. Without this step a player whose own name
        // contains "name" would be matched again and again, and the loop would not end.
        nPos += strName.size();
    }
    m_strSayText = strSay;

    auto* pText = dynamic_cast<ui::Text*>(UIHelper::seekNodeByName(m_pCsbWidget, "TextSay"));
    CHECK(pText);
    // Fixes the width and leaves the height free, so long words wrap and the label grows downwards
    // in lines rather than sideways.
    pText->setTextAreaSize(Size(pText->getContentSize().width, 0));
    const float fOldHeight = pText->getContentSize().height;
    pText->setString(m_strSayText);
    // The bubble grows by as much as the label: a label going from 40 to 100 high adds 60 to the
    // bubble. The whole text has to be set first for this measurement; the printer then types it
    // from the start.
    const float fGrow = pText->getContentSize().height - fOldHeight;
    Node* pImageViewBg = UIHelper::seekNodeByName(m_pCsbWidget, "ImageViewSay");
    CHECK(pImageViewBg);
    const Size bubble = pImageViewBg->getContentSize();
    pImageViewBg->setContentSize(Size(bubble.width, bubble.height + fGrow));

    TextPrinter* printerAction = TextPrinter::create(kTypeSpeed, m_strSayText);
    CallFunc* callStopSound = CallFunc::create([this]() { stopSound(); });
    CHECK(printerAction && callStopSound);
    pText->runAction(Sequence::create(printerAction, callStopSound, nullptr));
}

void LayerGuide::stopSound() {
    if (m_idSound == 0) return;
    Audio::getInstance()->stopEffect(m_idSound);
    m_idSound = 0;
}

// Taps in the first 200 ms are dropped entirely: created at 1000, a tap at 1150 does nothing and
// one at 1200 counts. A later tap completes the words if they are still being typed, otherwise it
// ends the step.
void LayerGuide::endThisGuide() {
    if (Clock::get()->monotonicMs() - m_i64CreateTime < kMinTapMs) return;
    auto* pText = dynamic_cast<ui::Text*>(UIHelper::seekNodeByName(m_pCsbWidget, "TextSay"));
    CHECK(pText);
    if (pText->getString() != m_strSayText) {
        // Still typing: this tap only shows the whole text.
        pText->stopAllActions();
        pText->setString(m_strSayText);
        stopSound();
        return;
    }

    // Set before endGuide so that onTouchBegan already declines a click sent through this layer.
    m_bEnded = true;
    // Copied to a local because closeGuide needs the id after the member may have been destroyed.
    const unsigned int idGuide = m_idGuide;
    GuideMgr* pGuideMgr = GuideMgr::getInstance();
    // The end may click the target through this layer and start the next step, which removes
    // this layer: nothing of it is used from here on.
    pGuideMgr->endGuide(idGuide);
    pGuideMgr->closeGuide(idGuide);
}
