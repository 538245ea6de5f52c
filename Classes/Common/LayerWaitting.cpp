/*
 * Keeps a busy indicator on a scene while work is outstanding. The scene's own child list is the
 * record of what is shown: isWaitting() searches it, startWaitting() adds a layer when that search
 * finds none, and clearWaitting() removes the matches. No separate flag or pointer has to be kept
 * in step with the layers.
 */
#include "Common/LayerWaitting.h"

#include <vector>

#include "Global/Check.h"
#include "app/Director.h"
#include "input/EventListener.h"
#include "layout/LayoutReader.h"

using namespace engine;

namespace {
const char* const kName = "LayerWaitting";
}

bool LayerWaitting::isWaitting(Scene* scene) {
    if (!scene) return false;
    for (Node* pChild : scene->getChildren()) {
        if (pChild->getName() != kName) continue;
        auto* pWaitting = dynamic_cast<LayerWaitting*>(pChild);
        // A closing layer can still be in the child list. The search goes on past it, because a
        // newer indicator may follow.
        if (pWaitting && pWaitting->isClosing()) continue;
        return true;
    }
    return false;
}

LayerWaitting* LayerWaitting::create() {
    Scene* scene = Director::getInstance()->getRunningScene();
    CHECKF(scene);
    if (isWaitting(scene)) return nullptr;
    LayerWaitting* pLayer = new LayerWaitting();
    if (!pLayer->init()) {
        pLayer->release();
        return nullptr;
    }
    pLayer->autorelease();
    return pLayer;
}

bool LayerWaitting::init() {
    CHECKF(Layer::init());
    setName(kName);
    initTouchPriority(kName, this);

    EventListenerTouchOneByOne* pListener = EventListenerTouchOneByOne::create();
    pListener->setSwallowTouches(true);
    // Swallowing applies only to touches a listener claims, so declining here lets them through in
    // spite of the setting above.
    pListener->onTouchBegan = [](Touch*, Event*) { return false; };
    setTouchListener(pListener);

    Node* pWidget = CSLoader::createNode("LayerWaitting.csb");
    CHECKF(pWidget);
    m_pCsbWidget = pWidget;
    addChild(pWidget);
    ActionTimeline* pTimeline = CSLoader::createTimeline("LayerWaitting.csb");
    CHECKF(pTimeline);
    // The timeline advances only as a running action, so it is handed to the layer before its
    // looping clip is started.
    runAction(pTimeline);
    pTimeline->play("animationWatting", true);

    setPopLayoutMode(TOUCH_LAYER_POP_MODE_NONE);
    return true;
}

void LayerWaitting::startWaitting(Scene* scene, bool bDark) {
    if (!scene) scene = Director::getInstance()->getRunningScene();
    CHECK(scene);
    // Tested before create(), which returns null for an indicator already on the running scene;
    // that case is normal and should not end in the failed CHECK below. An indicator already shown
    // keeps its look, whatever `bDark` says.
    if (isWaitting(scene)) return;
    LOG_MSG("startWaitting");
    LayerWaitting* pLayer = LayerWaitting::create();
    CHECK(pLayer);
    scene->addChild(pLayer);
    // Order -1 puts the dark sheet behind the layout, and as a child of the indicator it
    // disappears together with it.
    if (bDark) pLayer->addChild(LayerColor::create(Color4B(0, 0, 0, 192)), -1);
}

void LayerWaitting::clearWaitting(Scene* scene) {
    if (!scene) scene = Director::getInstance()->getRunningScene();
    CHECK(scene);
    LOG_MSG("clearWaitting");
    // Collected first: each close changes the child list.
    std::vector<LayerWaitting*> vecWaitting;
    for (Node* pChild : scene->getChildren()) {
        if (pChild->getName() != kName) continue;
        if (auto* pWaitting = dynamic_cast<LayerWaitting*>(pChild)) vecWaitting.push_back(pWaitting);
    }
    for (LayerWaitting* pWaitting : vecWaitting) pWaitting->removeFromParent();
}
