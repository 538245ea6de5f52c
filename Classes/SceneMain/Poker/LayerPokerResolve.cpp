/*
 * Fills a grid with cards, lets the player mark tiles and hands the marked ids to a confirm
 * pop-up. The marks live on the tiles: the chip total, the id list and the colour choice all walk
 * the scroll view's children and ask the tiles. m_setChooseColor only remembers which colours were
 * switched on as a whole, and it decides whether the next pick of a colour marks or unmarks.
 * m_bCanChoose is off while the grid is rebuilt, so a tile selected during the rebuild does not
 * get marked as well.
 */
#include "SceneMain/Poker/LayerPokerResolve.h"

#include <vector>

#include "Common/AddHint.h"
#include "Global/Check.h"
#include "Global/CreateHelper.h"
#include "Global/EffectHelper.h"
#include "Global/UIHelper.h"
#include "Global/WidgetPress.h"
#include "Mgr/PokerMgr.h"
#include "Mgr/UserAttrMgr.h"
#include "SceneMain/Poker/LayerPokerResolveConfirm.h"
#include "SceneMain/Poker/LayerPopPokerResolveColor.h"
#include "SceneMain/Poker/WidgetPoker.h"
#include "layout/LayoutReader.h"
#include "ui/UI.h"

using namespace engine;

namespace {
constexpr int kTextLocked = 220;
constexpr int kTextInFightGroup = 221;

// The card must not be null; callers test it first.
POKER_COLOR_TYPE colorOf(const Poker* pPoker) {
    return static_cast<POKER_COLOR_TYPE>(pPoker->getTypeData(POKER_TYPE_DATA_color));
}
}  // namespace

LayerPokerResolve* LayerPokerResolve::create() { return CreateAutoreleased<LayerPokerResolve>(); }

// A null card counts as one that cannot be dismantled. choosePoker() tests the same two conditions
// one by one to give a hint for each, so a new condition belongs in both places.
bool LayerPokerResolve::isCanResolve(const Poker* pPoker) {
    return pPoker && pPoker->GetMemoryDataAttr(POKER_ATTR_lock) == 0 && !pPoker->isFight();
}

bool LayerPokerResolve::init() {
    CHECKF(Layer::init());
    setName("LayerPokerResolve");
    setCascadeOpacityEnabled(true);
    // Stays off until the first refreshPokerList() below is done.
    m_bCanChoose = false;
    m_setChooseColor.clear();
    m_pCsbWidget = CSLoader::createNode("LayerPokerResolve.csb");
    CHECKF(m_pCsbWidget);
    addChild(m_pCsbWidget);
    CHECKF(this->setBaseListener());

    Node* pImageViewDelete = UIHelper::seekNodeByName(m_pCsbWidget, "ImageViewDelete");
    CHECKF(pImageViewDelete);
    CHECKF(UIHelper::setImageViewButtonListen(m_pCsbWidget, "ImageViewDelete", [this](Ref* p) { clickDelete(p); }, true,
                                              PRESS_EFFECT_SHRINK));
    Node* pImageViewSortBtn = UIHelper::seekNodeByName(m_pCsbWidget, "ImageViewSortBtn");
    CHECKF(pImageViewSortBtn);
    CHECKF(UIHelper::setImageViewButtonListen(m_pCsbWidget, "ImageViewSortBtn", [this](Ref* p) { popPokerColorChoose(p); },
                                              true, PRESS_EFFECT_SHRINK));

    refreshPokerList();
    m_bCanChoose = true;
    setCloseImageView("ImageViewClose");
    setPopLayoutMode(TOUCH_LAYER_POP_MODE_LEFT);
    AddBlurScreen(this, true);
    return true;
}

int LayerPokerResolve::getShowFightGroup() const {
    return static_cast<int>(UserAttrMgr::getInstance()->getAttr(USER_ATTR_fight_index));
}

Node* LayerPokerResolve::getPokerListLayout() const { return UIHelper::seekNodeByName(m_pCsbWidget, "ScrollViewPoker"); }

void LayerPokerResolve::refreshPokerList() {
    // Read before the grid is prepared, then handed to addPokerTile() with each tile.
    const int64_t idRemembered = getSelectPokerID();
    std::vector<int64_t> vecPoker;
    PokerMgr::getInstance()->queryPokerVectorByDelete(vecPoker);
    auto* scrollView = dynamic_cast<ui::ScrollView*>(getPokerListLayout());
    CHECK(scrollView);
    prepareGrid(scrollView, vecPoker.size());
    for (int64_t idPoker : vecPoker) {
        WidgetPoker* pokerWidget = WidgetPoker::createWithPokerID(idPoker, POKER_SORT_TYPE_resolve, POKER_FIGHT_SHOW_TYPE_show);
        // A card without a tile or without data is skipped, and the rest of the grid is still
        // built.
        CHECKC(pokerWidget);
        Poker* pPokerData = pokerWidget->getPoker();
        CHECKC(pPokerData);
        // Locked cards and cards in a fight group stay in the list, but their tiles show that they
        // cannot be marked.
        if (!isCanResolve(pPokerData)) pokerWidget->setCannotDeleteLock();
        addPokerTile(pokerWidget, idRemembered);
    }
    refreshChipCount();
    // With no cards there is no tile to select, so the details of the earlier card are cleared
    // here.
    if (vecPoker.empty()) clearPokerDetail();
}

void LayerPokerResolve::choosePoker(Ref* pSender) {
    if (!m_bCanChoose) return;
    auto* pPokerWidget = dynamic_cast<WidgetPoker*>(pSender);
    CHECK(pPokerWidget);
    Poker* pPokerData = pPokerWidget->getPoker();
    CHECK(pPokerData);
    // The lock is tested first, so a locked card that is also in a fight group gives only the lock
    // hint.
    if (pPokerData->GetMemoryDataAttr(POKER_ATTR_lock) != 0) {
        AddConfigTextHint(kTextLocked);
        return;
    }
    if (pPokerData->isFight()) {
        AddConfigTextHint(kTextInFightGroup);
        return;
    }
    pPokerWidget->changeChooseMark();
    refreshChipCount();
}

// A tap both marks and selects. If it took away the last mark of a colour chosen as a whole, the
// colour is forgotten too. With two marked cards of that colour, unmarking the first keeps the
// colour and unmarking the second drops it. Otherwise the next pick of the colour would run as an
// unmark and change nothing.
void LayerPokerResolve::selectPokerWidgetEvent(Ref* pSender) {
    // A card that may not be marked gets its hint here and is still selected below, so its details
    // can be viewed.
    choosePoker(pSender);
    LayerPokerBase::selectPokerWidgetEvent(pSender);
    auto* pPokerWidget = dynamic_cast<WidgetPoker*>(pSender);
    Poker* pPokerData = pPokerWidget ? pPokerWidget->getPoker() : nullptr;
    if (!pPokerData) return;
    const POKER_COLOR_TYPE eColor = colorOf(pPokerData);
    if (m_setChooseColor.count(eColor) == 0) return;
    auto* scrollView = dynamic_cast<ui::ScrollView*>(getPokerListLayout());
    CHECK(scrollView);
    for (Node* pChild : scrollView->getChildren()) {
        auto* pTile = dynamic_cast<WidgetPoker*>(pChild);
        Poker* pThis = pTile ? pTile->getPoker() : nullptr;
        // One marked tile of the colour is enough to keep it.
        if (pThis && pTile->isChooseMark() && colorOf(pThis) == eColor) return;
    }
    m_setChooseColor.erase(eColor);
}

// The total is added up afresh from the tiles each time, so it cannot drift from the marks. When
// the sum fails, the label keeps its old text.
void LayerPokerResolve::refreshChipCount() {
    auto* scrollView = dynamic_cast<ui::ScrollView*>(getPokerListLayout());
    CHECK(scrollView);
    int64_t i64Chip = 0;
    int64_t i64Exp = 0;
    if (!sumMarked(*scrollView, nullptr, i64Chip, i64Exp)) return;
    UIHelper::setStringText(m_pCsbWidget, "TextGetChipCount", std::to_string(i64Chip));
}

// Adds to the two sums without resetting them, so callers start from 0: marked cards worth 20 and
// 50 chips give 70. After a false return the sums and the list may be partly filled and must not
// be used.
bool LayerPokerResolve::sumMarked(const ui::ScrollView& list, std::vector<int64_t>* pVecId, int64_t& i64Chip,
                                  int64_t& i64Exp) const {
    for (Node* pChild : list.getChildren()) {
        auto* pTile = dynamic_cast<WidgetPoker*>(pChild);
        if (!pTile || !pTile->isChooseMark()) continue;
        Poker* pThisPokerData = pTile->getPoker();
        if (!pThisPokerData) {
            GAME_CHECK_LINE("CHECK", "pThisPokerData");
            return false;
        }
        if (pVecId) pVecId->push_back(pTile->getPokerID());
        i64Chip += pThisPokerData->getTypeData(POKER_TYPE_DATA_resolve_price);
        // Experience is worked out only for the confirm pop-up; the chip label has no use for it.
        if (pVecId) i64Exp += pThisPokerData->getTotalExp();
    }
    return true;
}

void LayerPokerResolve::popPokerColorChoose(Ref*) {
    // The pop-up becomes a sibling of this screen, not a child.
    Node* pParent = getParent();
    CHECK(pParent);
    LayerPopPokerResolveColor* popLayer = LayerPopPokerResolveColor::createWithType(E_UI_TYPE_resolve, m_setChooseColor);
    CHECK(popLayer);
    pParent->addChild(popLayer);
}

void LayerPokerResolve::callbackPokerColorChooseSort(POKER_COLOR_TYPE eColor) { chooseColor(eColor); }

// The first pick of a colour marks its cards and the second unmarks them. Single cards the player
// marked by hand are included in both directions.
void LayerPokerResolve::chooseColor(POKER_COLOR_TYPE eColor) {
    bool bMark = true;
    if (m_setChooseColor.count(eColor) == 0) {
        m_setChooseColor.insert(eColor);
    } else {
        m_setChooseColor.erase(eColor);
        bMark = false;
    }
    auto* pLayoutList = dynamic_cast<ui::ScrollView*>(getPokerListLayout());
    CHECK(pLayoutList);
    WidgetPoker* pFirst = nullptr;
    // A copy: selecting a tile runs actions, never changes the children.
    const std::vector<Node*> vecChild = pLayoutList->getChildren();
    for (Node* pChild : vecChild) {
        auto* pTile = dynamic_cast<WidgetPoker*>(pChild);
        if (!pTile) continue;
        Poker* pThisPokerData = pTile->getPoker();
        CHECK(pThisPokerData);
        if (!isCanResolve(pThisPokerData) || colorOf(pThisPokerData) != eColor) continue;
        // changeChooseMark() toggles, so tiles already in the wanted state are left alone; without
        // the test a card marked by hand would lose its mark when its colour is chosen.
        if (pTile->isChooseMark() != bMark) pTile->changeChooseMark();
        if (!pFirst) pFirst = pTile;
    }
    // The base version is called on purpose: this class's own override goes through choosePoker(),
    // which would toggle the mark just set on the first tile.
    if (pFirst) LayerPokerBase::selectPokerWidgetEvent(pFirst);
    refreshChipCount();
}

std::vector<int64_t> LayerPokerResolve::getMarkedPokerID() const {
    std::vector<int64_t> vecId;
    auto* pLayoutList = dynamic_cast<ui::ScrollView*>(getPokerListLayout());
    if (!pLayoutList) return vecId;
    for (Node* pChild : pLayoutList->getChildren()) {
        auto* pTile = dynamic_cast<WidgetPoker*>(pChild);
        if (pTile && pTile->isChooseMark()) vecId.push_back(pTile->getPokerID());
    }
    return vecId;
}

void LayerPokerResolve::clickDelete(Ref*) {
    std::vector<int64_t> vecId;
    int64_t i64Chip = 0;
    int64_t i64Exp = 0;
    auto* pLayoutList = dynamic_cast<ui::ScrollView*>(getPokerListLayout());
    CHECK(pLayoutList);
    // With nothing marked, or a marked tile without its card, no pop-up opens.
    if (!sumMarked(*pLayoutList, &vecId, i64Chip, i64Exp) || vecId.empty()) return;
    Node* pParent = getParent();
    CHECK(pParent);
    LayerPokerResolveConfirm* confirm = LayerPokerResolveConfirm::createWithResolveInfo(vecId, i64Chip, i64Exp);
    CHECK(confirm);
    // Added to this screen's own parent, because the pop-up looks there for "LayerPokerResolve"
    // when sending fails.
    pParent->addChild(confirm);
}

void LayerPokerResolve::unmarkPoker(const std::vector<int64_t>& vecPokerID) {
    auto* pLayoutList = dynamic_cast<ui::ScrollView*>(getPokerListLayout());
    CHECK(pLayoutList);
    // A set, so that duplicate ids cannot toggle a tile twice and each lookup stays short.
    const std::set<int64_t> setId(vecPokerID.begin(), vecPokerID.end());
    for (Node* pChild : pLayoutList->getChildren()) {
        auto* pTile = dynamic_cast<WidgetPoker*>(pChild);
        // Only a marked tile is toggled; otherwise the call would set a mark instead of removing
        // one.
        if (pTile && pTile->isChooseMark() && setId.count(pTile->getPokerID())) pTile->changeChooseMark();
    }
    refreshChipCount();
}

void LayerPokerResolve::refreshPokerListAfterDelete() {
    const int64_t idSelect = getSelectPokerID();
    // If the selected card no longer exists, all tiles are removed before refreshPokerList() asks
    // for the selection again.
    if (idSelect != 0 && !PokerMgr::getInstance()->getPoker(idSelect)) {
        auto* scrollView = dynamic_cast<ui::ScrollView*>(getPokerListLayout());
        CHECK(scrollView);
        scrollView->removeAllChildren();
    }
    // As in init(), tiles selected during the rebuild must not be marked.
    m_bCanChoose = false;
    refreshPokerList();
    m_bCanChoose = true;
    // A colour left in the set would make its next pick unmark cards instead of marking them.
    m_setChooseColor.clear();
}
