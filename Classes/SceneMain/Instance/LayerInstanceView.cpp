#include "SceneMain/Instance/LayerInstanceView.h"

#include "Global/Check.h"
#include "Global/CreateHelper.h"
#include "Global/UIHelper.h"
#include "Global/WidgetPress.h"
#include "Mgr/Poker.h"
#include "Mgr/PokerMgr.h"
#include "Mgr/UserAttrMgr.h"
#include "SceneMain/Item/LayerItemList.h"
#include "SceneMain/SceneMain.h"
#include "Spine/SpineModel.h"
#include "layout/LayoutReader.h"

#include <string>
#include <vector>

using namespace engine;

namespace {
constexpr float kModelTimeScale = 0.5f;
constexpr float kModelScale = 0.75f;
}  // namespace

LayerInstanceView* LayerInstanceView::create() { return CreateAutoreleased<LayerInstanceView>(); }

bool LayerInstanceView::init() {
    CHECKF(Layer::init());
    setName("LayerInstanceView");
    setCascadeOpacityEnabled(true);
    Node* pWidget = CSLoader::createNode("LayerInstanceView.csb");
    CHECKF(pWidget);
    addChild(pWidget);
    CHECKF(UIHelper::setImageViewButtonListen(pWidget, "ImageViewPackageBack",
                                              [this](Ref* pSender) { clickPackageBack(pSender); }, true,
                                              PRESS_EFFECT_SHRINK));
    return true;
}

void LayerInstanceView::clickPackageBack(Ref*) {
    SceneMain* pSceneMain = SceneMain::getRegistered();
    CHECK(pSceneMain);
    LayerItemList* layer = LayerItemList::create();
    CHECK(layer);
    pSceneMain->addChild(layer);
}

bool LayerInstanceView::initFightGroupView() {
    m_mapFightPoker.clear();
    PokerMgr* pPokerMgr = PokerMgr::getInstance();
    std::vector<int64_t> vecPoker;
    // An empty group is logged by the query.
    if (!pPokerMgr->queryPokerVectorByFightGroup(
            vecPoker, static_cast<int>(UserAttrMgr::getInstance()->getAttr(USER_ATTR_fight_index))))
        return false;
    for (int i = 1; i <= kFightGroupSlots; ++i) {
        Node* pSlot = UIHelper::seekNodeByName(this, "NodePoker_" + std::to_string(i));
        CHECKC(pSlot);
        pSlot->removeAllChildren();
        if (static_cast<size_t>(i) > vecPoker.size()) continue;
        const Poker* pPoker = pPokerMgr->getPoker(vecPoker[i - 1]);
        CHECKC(pPoker);
        // The leader's look is a skeleton type (it follows its weapon); any other card's look is
        // its card type.
        const unsigned idLook = static_cast<unsigned>(pPoker->getPokerLookface());
        SpineModel* pModel = pPoker->isBossPoker() ? SpineModel::createWithSpineType(idLook)
                                                   : SpineModel::createWithPokerType(idLook);
        CHECKC(pModel);
        pModel->doAnimation(SPINE_ANIMATION_IDLE, true, nullptr);
        pModel->setTimeScale(kModelTimeScale);
        pSlot->setScale(kModelScale);
        pSlot->addChild(pModel);
        m_mapFightPoker[i] = vecPoker[i - 1];
    }
    return true;
}

void LayerInstanceView::updateStategyCount(uint32_t idTarget, int nCount) {
    // The count's label comes with the dungeon view's own layout.
    LOG_MSG("LayerInstanceView::updateStategyCount [%u] [%d]", idTarget, nCount);
}
