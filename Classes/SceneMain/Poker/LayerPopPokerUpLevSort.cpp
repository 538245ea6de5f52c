#include "SceneMain/Poker/LayerPopPokerUpLevSort.h"

#include <new>

#include "Global/Check.h"
#include "Global/CreateHelper.h"
#include "Global/EffectHelper.h"
#include "Global/UIHelper.h"
#include "Global/WidgetPress.h"
#include "Root.h"
#include "SceneMain/Poker/LayerMyPoker.h"
#include "SceneMain/Poker/LayerPokerChange.h"
#include "SceneMain/Poker/LayerPokerLevUpList.h"
#include "actions/Actions.h"
#include "layout/LayoutReader.h"
#include "layout/Timeline.h"
#include "ui/UI.h"

using namespace engine;

bool LayerPopPokerSortBase::initSortPopup(const std::string& strName, const Buttons& vecButton,
                                          POKER_SORT_TYPE eCurrent) {
    CHECKF(Layer::init());
    setName(strName);
    setCascadeOpacityEnabled(true);
    m_pCsbWidget = CSLoader::createNode(strName + ".csb");
    CHECKF(m_pCsbWidget);
    addChild(m_pCsbWidget);
    playOpeningBlockingTouch(strName + ".csb", "animation");
    CHECKF(getTouchNode());
    initTouchPriority(strName, this);
    setCloseOutsideListener();

    bool bMark = false;
    for (const auto& button : vecButton) bMark = bMark || button.second == eCurrent;
    for (const auto& button : vecButton) {
        auto* pButton = dynamic_cast<ui::ImageView*>(UIHelper::seekNodeByName(m_pCsbWidget, button.first));
        CHECKF(pButton);
        if (bMark)
            pButton->loadTexture(button.second == eCurrent ? "res/NewUiFrame/btn1.png" : "res/NewUiFrame/btn2.png",
                                 ui::TextureResType::PLIST);
        const POKER_SORT_TYPE eSort = button.second;
        CHECKF(UIHelper::setImageViewButtonListen(
            m_pCsbWidget, button.first,
            [this, eSort](Ref*) {
                clickSort(eSort);
                removeFromParent();
            },
            true, PRESS_EFFECT_SHRINK));
    }
    AddBlurScreen(this, true);
    return true;
}

void LayerPopPokerSortBase::removeFromParent() { removeFromParentAndCleanup(true); }

LayerPopPokerUpLevSort* LayerPopPokerUpLevSort::createWithType(POKER_SORT_TYPE eCurrent) {
    LayerPopPokerUpLevSort* pLayer = new (std::nothrow) LayerPopPokerUpLevSort();
    if (!pLayer) return nullptr;
    return finishCreate(pLayer, pLayer->initSortPopup("LayerPopPokerUpLevSort",
                                                      {{"ImageViewSortBtnColor", POKER_SORT_TYPE_color},
                                                       {"ImageViewSortBtnFight", POKER_SORT_TYPE_fight}},
                                                      eCurrent));
}

void LayerPopPokerUpLevSort::clickSort(POKER_SORT_TYPE eSort) {
    Node* pParent = getParent();
    if (!pParent) return;
    if (auto* pList = dynamic_cast<LayerPokerLevUpList*>(pParent->getChildByName("LayerPokerLevUpList")))
        pList->callbackPokerSort(eSort);
}

LayerPopPokerSort* LayerPopPokerSort::createWithType(E_UI_TYPE eUiType, POKER_SORT_TYPE eCurrent) {
    CHECKF(E_UI_TYPE_none != eUiType);
    LayerPopPokerSort* pLayer = new (std::nothrow) LayerPopPokerSort();
    if (!pLayer) return nullptr;
    pLayer->m_eUiType = eUiType;
    return finishCreate(pLayer, pLayer->initSortPopup("LayerPopPokerSort",
                                                      {{"ImageViewSortBtnColor", POKER_SORT_TYPE_color},
                                                       {"ImageViewSortBtnLevel", POKER_SORT_TYPE_level},
                                                       {"ImageViewSortBtnStar", POKER_SORT_TYPE_upstar},
                                                       {"ImageViewSortBtnScore", POKER_SORT_TYPE_score}},
                                                      eCurrent));
}

void LayerPopPokerSort::clickSort(POKER_SORT_TYPE eSort) {
    Node* pParent = getParent();
    if (!pParent) return;
    if (m_eUiType == E_UI_TYPE_my_poker) {
        if (auto* pList = dynamic_cast<LayerMyPoker*>(pParent->getChildByName("LayerMyPoker"))) pList->callbackPokerSort(eSort);
    } else if (m_eUiType == E_UI_TYPE_poker_change) {
        if (auto* pList = dynamic_cast<LayerPokerChange*>(pParent->getChildByName("LayerPokerChange")))
            pList->callbackPokerSort(eSort);
    }
}
