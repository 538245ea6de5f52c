/*
 * Covers the login scene with a splash, then fades it and puts the login background in its place.
 * init() builds the picture, the touch listener and a per-frame update; nothing fades until
 * playLogo() is called. That call runs one action sequence, whose last step removes the splash
 * before the background is created and added to the scene.
 */
#include "SceneLogin/LayerLoginLogo.h"

#include "ConstTable/ConfigNetworkMgr.h"
#include "Global/Check.h"
#include "Global/CreateHelper.h"
#include "Global/UIHelper.h"
#include "Root.h"
#include "SceneLogin/LayerLoginBg.h"
#include "SceneLogin/SceneLogin.h"
#include "actions/Actions.h"
#include "input/EventListener.h"
#include "layout/LayoutReader.h"

using namespace engine;

LayerLoginLogo* LayerLoginLogo::create() { return CreateAutoreleased<LayerLoginLogo>(); }

bool LayerLoginLogo::init() {
    CHECKF(Layer::init());
    setName("LayerLoginLogo");
    setCascadeOpacityEnabled(true);
    m_pCsbWidget = CSLoader::createNode("LayerLoginLogo.csb");
    CHECKF(m_pCsbWidget);
    // The fade reaches the whole picture.
    m_pCsbWidget->setCascadeOpacityEnabled(true);
    addChild(m_pCsbWidget);

    if (initTouchPriority("LayerLoginLogo", this)) {
        EventListenerTouchOneByOne* pListener = EventListenerTouchOneByOne::create();
        pListener->setSwallowTouches(true);
        pListener->onTouchBegan = [this](Touch* pTouch, Event*) { return onTouchBegan(pTouch); };
        setTouchListener(pListener);
    }
    setLocalZOrder(kZOrder);
    scheduleUpdate();
    return true;
}

// True claims the touch, and the listener swallows it, so a touch outside the panel does not reach
// what lies below. One inside is declined and travels on.
bool LayerLoginLogo::onTouchBegan(Touch* pTouch) { return !isInTouchRect(pTouch->getLocation()); }

void LayerLoginLogo::update(float) {
    // The flag is polled on each frame, so the text follows it without any notice being sent here.
    UIHelper::setVisable(m_pCsbWidget, "TextResWait", ConfigNetworkMgr::s_isCopyFirstRes.load());
}

void LayerLoginLogo::removeFromParent() { removeFromParentAndCleanup(true); }

void LayerLoginLogo::playLogo() {
    // The handover comes after 0.618 + 1.236 + 0.1236 = 1.9776 seconds, about two seconds from the
    // call.
    runAction(Sequence::create(DelayTime::create(0.618f), FadeOut::create(1.236f), DelayTime::create(0.1236f),
                               CallFunc::create([this] {
                                   // The removal may end this layer: nothing of it is used after.
                                   removeFromParent();
                                   // The scene comes from Root and not from this layer's parent,
                                   // as the layer has just been detached.
                                   SceneLogin* sceneLogin = Root::getInstance()->getSceneLogin();
                                   CHECK(sceneLogin);
                                   LayerLoginBg* layerLoginBg = LayerLoginBg::create();
                                   CHECK(layerLoginBg);
                                   layerLoginBg->playEnter();
                                   sceneLogin->addChild(layerLoginBg, layerLoginBg->getLocalZOrder());
                               }),
                               nullptr));
}
