/*
 * Fills a pop-up with goods icons and, on closing, reports a won dungeon. The layout is loaded
 * first, since the OK button and the list are looked up in it; then the icons go in and the list
 * is centred around them. The dungeon id stored at the start decides at closing whether GuideMgr
 * is told.
 */
#include "SceneMain/LayerAward.h"

#include <new>

#include "Global/Check.h"
#include "Global/CreateHelper.h"
#include "Global/EffectHelper.h"
#include "Global/UIHelper.h"
#include "Global/WidgetPress.h"
#include "Mgr/GuideMgr.h"
#include "SceneMain/WidgetGoods.h"
#include "layout/LayoutReader.h"
#include "ui/UI.h"

using namespace engine;

namespace {
constexpr float kNoWidthLimit = 1.0e6f;
}  // namespace

LayerAward* LayerAward::createWithAwardInfo(const std::vector<ST_AWARD_INFO>& vecAward, int idInstance, int param) {
    LayerAward* pLayer = new (std::nothrow) LayerAward();
    if (!pLayer) return nullptr;
    return finishCreate(pLayer, pLayer->initWithAwardInfo(vecAward, idInstance, param));
}

bool LayerAward::initWithAwardInfo(const std::vector<ST_AWARD_INFO>& vecAward, int idInstance, int param) {
    CHECKF(Layer::init());
    setName("LayerAward");
    setCascadeOpacityEnabled(true);
    m_idInstance = idInstance;
    // Kept for getParam; it changes nothing in how the layer is built or closed.
    m_nParam = param;
    m_pCsbWidget = CSLoader::createNode("LayerAward.csb");
    CHECKF(m_pCsbWidget);
    addChild(m_pCsbWidget);
    CHECKF(getTouchNode());

    initTouchPriority("LayerAward", this);
    setCloseOutsideListener();

    CHECKF(UIHelper::setImageViewButtonListen(m_pCsbWidget, "ImageViewOk", [this](Ref*) { removeFromParent(); }, true,
                                              PRESS_EFFECT_SHRINK));

    auto* pListViewAward = dynamic_cast<ui::ListView*>(UIHelper::seekNodeByName(m_pCsbWidget, "ListViewAward"));
    CHECKF(pListViewAward);
    // Walks the rewards backwards, so rewards A, B, C give icons C, B, A. An icon that cannot be
    // created is skipped and the others still show.
    for (auto it = vecAward.rbegin(); it != vecAward.rend(); ++it) {
        WidgetGoods* pGoodsInfo =
            WidgetGoods::create(static_cast<int>(it->nAwardType), it->i64Count, false, true, false, false);
        CHECKC(pGoodsInfo);
        pListViewAward->pushBackCustomItem(pGoodsInfo);
    }
    // No width limit: the list is as wide as its icons.
    CHECKF(UIHelper::setListViewCenterAlign(m_pCsbWidget, "ListViewAward", false, Size(kNoWidthLimit, 0)));

    setPopLayoutMode(TOUCH_LAYER_POP_MODE_SCALE);
    AddBlurScreen(this, true);
    return true;
}

void LayerAward::removeFromParent() {
    // A further call while the layer is already closing stops here, so the win is not reported
    // twice.
    if (isClosing()) return;
    const int idInstance = m_idInstance;
    // The close may already have taken this layer away: nothing of it is used after.
    LayerTouchPriorityBase::removeFromParent();
    // An id of 0 stands for no dungeon, and the guide is left alone.
    if (idInstance != 0) GuideMgr::getInstance()->winInstance(static_cast<unsigned>(idInstance));
}
