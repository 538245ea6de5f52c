#include "SceneMain/Poker/LayerPokerView.h"

#include "Global/Check.h"
#include "Global/CreateHelper.h"
#include "Global/UIHelper.h"
#include "Global/WidgetPress.h"
#include "Mgr/GuideOpenMgr.h"
#include "Root.h"
#include "SceneMain/SceneMain.h"
#include "SceneMain/Poker/LayerPokerResolve.h"
#include "layout/LayoutReader.h"

using namespace engine;

namespace {
constexpr int kGuideOpenResolve = 22;
}

LayerPokerView* LayerPokerView::create() { return CreateAutoreleased<LayerPokerView>(); }

bool LayerPokerView::init() {
    CHECKF(Layer::init());
    setName("LayerPokerView");
    setCascadeOpacityEnabled(true);
    Node* pWidget = CSLoader::createNode("LayerPokerView.csb");
    CHECKF(pWidget);
    addChild(pWidget);
    bindGrowthEntries();
    return true;
}

// Until the hub's menu is wired as a whole: its dismantling button opens the dismantling screen
// on the main scene.
void LayerPokerView::bindGrowthEntries() {
    UIHelper::setImageViewButtonListen(
        this, "LayoutMenu", "ImageViewDeleteBg",
        [](Ref*) {
            if (!GuideOpenMgr::getInstance()->isOpen(kGuideOpenResolve, true)) return;
            SceneMain* pParent = Root::getInstance()->getSceneMain();
            CHECK(pParent);
            LayerPokerResolve* pLayer = LayerPokerResolve::create();
            CHECK(pLayer);
            pParent->addChild(pLayer);
        },
        true, PRESS_EFFECT_SHRINK);
}
