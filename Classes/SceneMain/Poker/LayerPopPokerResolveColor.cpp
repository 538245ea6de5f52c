/*
 * Shows one toggle button per colour and keeps its own copy of the chosen set. A tap goes first to
 * the dismantling screen, looked up by name among the pop-up's siblings, then flips the colour in
 * the local set and repaints the button. The pop-up stays open, so several colours can be toggled
 * in a row.
 */
#include "SceneMain/Poker/LayerPopPokerResolveColor.h"

#include <new>
#include <string>

#include "Global/Check.h"
#include "Global/CreateHelper.h"
#include "Global/UIHelper.h"
#include "Global/WidgetPress.h"
#include "SceneMain/Poker/LayerPokerResolve.h"
#include "layout/LayoutReader.h"
#include "scene/Scene.h"
#include "ui/UI.h"

using namespace engine;

namespace {
const char* const kButtonOn = "res/NewUiFrame/btn1.png";
const char* const kButtonOff = "res/NewUiFrame/btn2.png";

// The colour's number ends the node name, so colour 3 is "ImageViewSortBtnColor3"; enum values and
// layout names must stay in step.
std::string colorButton(int nColor) { return "ImageViewSortBtnColor" + std::to_string(nColor); }
}  // namespace

LayerPopPokerResolveColor* LayerPopPokerResolveColor::createWithType(E_UI_TYPE eUiType,
                                                                     const std::set<POKER_COLOR_TYPE>& setChoose) {
    auto* pLayer = new (std::nothrow) LayerPopPokerResolveColor();
    if (!pLayer) return nullptr;
    return finishCreate(pLayer, pLayer->initWithType(eUiType, setChoose));
}

bool LayerPopPokerResolveColor::initWithType(E_UI_TYPE eUiType, const std::set<POKER_COLOR_TYPE>& setChoose) {
    CHECKF(E_UI_TYPE_none != eUiType);
    CHECKF(Layer::init());
    m_eUiType = eUiType;
    m_setChooseColor = setChoose;
    setName("LayerPopPokerResolveColor");
    setCascadeOpacityEnabled(true);
    m_pCsbWidget = CSLoader::createNode("LayerPopPokerResolveColor.csb");
    CHECKF(m_pCsbWidget);
    addChild(m_pCsbWidget);
    CHECKF(getTouchNode());
    initTouchPriority("LayerPopPokerResolveColor", this);
    setCloseOutsideListener();

    // Only chosen colours are repainted; the others keep the picture the layout gives them.
    for (POKER_COLOR_TYPE eColor : m_setChooseColor)
        UIHelper::setImageViewTexturePlist(m_pCsbWidget, colorButton(eColor), kButtonOn);
    // Walks the enum by number, so the colours from white to gold must stay contiguous. One
    // missing button fails the whole creation.
    for (int nColor = POKER_COLOR_TYPE_white; nColor <= POKER_COLOR_TYPE_gold; ++nColor) {
        const auto eColor = static_cast<POKER_COLOR_TYPE>(nColor);
        CHECKF(UIHelper::setImageViewButtonListen(m_pCsbWidget, colorButton(nColor), [this, eColor](Ref*) { clickColor(eColor); },
                                                  true, PRESS_EFFECT_SHRINK));
    }
    LayerColor* pBlack = LayerColor::create(Color4B(0, 0, 0, 128));
    CHECKF(pBlack);
    addChild(pBlack, -1);
    // Touches are blocked only once the pop-up stands: a refused one must not leave them off.
    playOpeningBlockingTouch("LayerPopPokerResolveColor.csb");
    return true;
}

void LayerPopPokerResolveColor::clickColor(POKER_COLOR_TYPE eColor) {
    if (m_eUiType == E_UI_TYPE_resolve) {
        Node* pParent = getParent();
        if (auto* pResolve = dynamic_cast<LayerPokerResolve*>(pParent ? pParent->getChildByName("LayerPokerResolve") : nullptr))
            pResolve->callbackPokerColorChooseSort(eColor);
    }
    // Read before the set changes, because it also picks the picture below. With {2} chosen,
    // tapping 2 gives false: 2 is erased and its button goes off.
    const bool bAdd = m_setChooseColor.count(eColor) == 0;
    if (bAdd)
        m_setChooseColor.insert(eColor);
    else
        m_setChooseColor.erase(eColor);
    UIHelper::setImageViewTexturePlist(m_pCsbWidget, colorButton(eColor), bAdd ? kButtonOn : kButtonOff);
}

void LayerPopPokerResolveColor::removeFromParent() { removeFromParentAndCleanup(true); }
