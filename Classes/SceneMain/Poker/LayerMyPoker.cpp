/*
 * Shows the player's cards as a grid of tiles, with a detail panel for the selected one run by the
 * base layer. init loads the layout, wires the listeners and then fills the grid. refreshPokerList
 * asks PokerMgr for the ids in the order held by m_eSortType and hands each tile to the base,
 * which places it and decides whether to select it. popPokerSort opens the order chooser, and
 * callbackPokerSort takes a new order and rebuilds the grid.
 */
#include "SceneMain/Poker/LayerMyPoker.h"

#include <cstdio>
#include <vector>

#include "Global/Check.h"
#include "Global/CreateHelper.h"
#include "Global/EffectHelper.h"
#include "Global/UIHelper.h"
#include "Global/WidgetPress.h"
#include "Mgr/UserAttrMgr.h"
#include "SceneMain/Poker/LayerPopPokerUpLevSort.h"
#include "SceneMain/Poker/WidgetPoker.h"
#include "layout/LayoutReader.h"
#include "ui/UI.h"

using namespace engine;

namespace {
// callbackPokerSort indexes this with eSort - 1, so the entries must stay in the enum's order from
// color to score.
const char* const kSortCaption[] = {"res/Text/PokerSortColor.png", "res/Text/PokerSortLevel.png",
                                    "res/Text/PokerSortStar.png", "res/Text/PokerSortScore.png"};
}  // namespace

LayerMyPoker* LayerMyPoker::create() { return CreateAutoreleased<LayerMyPoker>(); }

bool LayerMyPoker::init() {
    CHECKF(Layer::init());
    setName("LayerMyPoker");
    setCascadeOpacityEnabled(true);
    m_idShowMagicType = 0;
    m_pCsbWidget = CSLoader::createNode("LayerMyPoker.csb");
    CHECKF(m_pCsbWidget);
    addChild(m_pCsbWidget);
    // Needs the name and m_pCsbWidget set above: it registers the touch priority under getName()
    // and looks up its nodes in the layout.
    CHECKF(this->setBaseListener());
    Node* pImageViewSortBtn = UIHelper::seekNodeByName(m_pCsbWidget, "ImageViewSortBtn");
    CHECKF(pImageViewSortBtn);
    CHECKF(UIHelper::setImageViewButtonListen(m_pCsbWidget, "ImageViewSortBtn", [this](Ref* p) { popPokerSort(p); }, true,
                                              PRESS_EFFECT_SHRINK));
    m_eSortType = POKER_SORT_TYPE_color;
    PokerMgr* pPokerMgr = PokerMgr::getInstance();
    char szNumber[32];
    std::snprintf(szNumber, sizeof(szNumber), "%d/%d", pPokerMgr->getPokerCount(), pPokerMgr->getPokerCountMax());
    UIHelper::setStringText(m_pCsbWidget, "TextPokerNumber", szNumber);
    refreshPokerList();
    setCloseImageView("ImageViewClose");
    setPopLayoutMode(TOUCH_LAYER_POP_MODE_LEFT);
    AddBlurScreen(this, true);
    return true;
}

int LayerMyPoker::getShowFightGroup() const {
    return static_cast<int>(UserAttrMgr::getInstance()->getAttr(USER_ATTR_fight_index));
}

Node* LayerMyPoker::getPokerListLayout() const { return UIHelper::seekNodeByName(m_pCsbWidget, "ScrollViewPoker"); }

void LayerMyPoker::refreshPokerList() {
    std::vector<int64_t> vecId;
    PokerMgr::getInstance()->queryPokerVectorBySort(vecId, m_eSortType);
    // Read before prepareGrid removes the tiles, because the selection is stored only in them. On
    // the first fill it is 0, which makes the first card the selected one.
    const int64_t idRemembered = getSelectPokerID();
    auto* scrollView = dynamic_cast<ui::ScrollView*>(getPokerListLayout());
    CHECK(scrollView);
    prepareGrid(scrollView, vecId.size());
    for (int64_t idPoker : vecId) {
        WidgetPoker* pokerWidget = WidgetPoker::createWithPokerID(idPoker, m_eSortType, 1);
        // A skipped card leaves no gap, since addPokerTile places by the number of tiles already
        // there.
        CHECKC(pokerWidget);
        addPokerTile(pokerWidget, idRemembered);
    }
}

void LayerMyPoker::popPokerSort(Ref*) {
    Node* pParent = getParent();
    CHECK(pParent);
    LayerPopPokerSort* popLayer = LayerPopPokerSort::createWithType(E_UI_TYPE_my_poker, m_eSortType);
    CHECK(popLayer);
    pParent->addChild(popLayer);
}

void LayerMyPoker::callbackPokerSort(POKER_SORT_TYPE eSort) {
    if (eSort == m_eSortType) return;
    m_eSortType = eSort;
    if (eSort >= POKER_SORT_TYPE_color && eSort <= POKER_SORT_TYPE_score)
        UIHelper::setImageViewTexturePlist(m_pCsbWidget, "ImageViewSortText", kSortCaption[eSort - 1]);
    refreshPokerList();
}
