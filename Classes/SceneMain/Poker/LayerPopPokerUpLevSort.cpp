/*
 * Offers two sort orders and hands the tapped one to the level-up list, found by name under the
 * pop-up's own parent. One table pairs each button with its order and drives both the marking and
 * the tap handlers.
 */
#include "SceneMain/Poker/LayerPopPokerUpLevSort.h"

#include <new>

#include "Global/Check.h"
#include "Global/CreateHelper.h"
#include "Global/EffectHelper.h"
#include "Global/UIHelper.h"
#include "Global/WidgetPress.h"
#include "Root.h"
#include "SceneMain/Poker/LayerPokerLevUpList.h"
#include "actions/Actions.h"
#include "layout/LayoutReader.h"
#include "layout/Timeline.h"
#include "ui/UI.h"

using namespace engine;

namespace {
// A further order needs a row here, a button of that name in the layout and a place in the bMark
// test.
const struct {
    const char* pszButton;
    POKER_SORT_TYPE eSort;
} kButtons[] = {{"ImageViewSortBtnColor", POKER_SORT_TYPE_color}, {"ImageViewSortBtnFight", POKER_SORT_TYPE_fight}};
}  // namespace

LayerPopPokerUpLevSort* LayerPopPokerUpLevSort::createWithType(POKER_SORT_TYPE eCurrent) {
    LayerPopPokerUpLevSort* pLayer = new (std::nothrow) LayerPopPokerUpLevSort();
    if (!pLayer) return nullptr;
    return finishCreate(pLayer, pLayer->initWithType(eCurrent));
}

bool LayerPopPokerUpLevSort::initWithType(POKER_SORT_TYPE eCurrent) {
    CHECKF(Layer::init());
    setName("LayerPopPokerUpLevSort");
    setCascadeOpacityEnabled(true);
    m_pCsbWidget = CSLoader::createNode("LayerPopPokerUpLevSort.csb");
    CHECKF(m_pCsbWidget);
    addChild(m_pCsbWidget);
    playOpeningBlockingTouch("LayerPopPokerUpLevSort.csb");
    CHECKF(getTouchNode());
    initTouchPriority("LayerPopPokerUpLevSort", this);
    setCloseOutsideListener();

    // For any other current order, such as level, neither button is repainted and both keep the
    // layout's picture.
    const bool bMark = eCurrent == POKER_SORT_TYPE_color || eCurrent == POKER_SORT_TYPE_fight;
    for (const auto& button : kButtons) {
        auto* pButton = dynamic_cast<ui::ImageView*>(UIHelper::seekNodeByName(m_pCsbWidget, button.pszButton));
        CHECKF(pButton);
        if (bMark)
            pButton->loadTexture(button.eSort == eCurrent ? "res/NewUiFrame/btn1.png" : "res/NewUiFrame/btn2.png",
                                 ui::TextureResType::PLIST);
        const POKER_SORT_TYPE eSort = button.eSort;
        CHECKF(UIHelper::setImageViewButtonListen(
            m_pCsbWidget, button.pszButton,
            [this, eSort](Ref*) {
                // The order matters: clickSort reaches the list through getParent(), which is null
                // once the pop-up is removed. Removal may also destroy this object, so nothing may
                // follow it.
                clickSort(eSort);
                removeFromParent();
            },
            true, PRESS_EFFECT_SHRINK));
    }
    AddBlurScreen(this, true);
    return true;
}

void LayerPopPokerUpLevSort::clickSort(POKER_SORT_TYPE eSort) {
    // Without a parent, or a list of that name and class, the choice is dropped silently and the
    // pop-up still closes.
    Node* pParent = getParent();
    if (!pParent) return;
    if (auto* pList = dynamic_cast<LayerPokerLevUpList*>(pParent->getChildByName("LayerPokerLevUpList")))
        pList->callbackPokerSort(eSort);
}

void LayerPopPokerUpLevSort::removeFromParent() { removeFromParentAndCleanup(true); }
