/*
 * Lists cards as tiles, lets the player mark some and hands the marked ids to a callback. Both
 * create functions store their settings first and then run setUp, which loads the layout and fills
 * the list through refreshPokerList. The marks live in the tiles themselves, so choosePoker,
 * clickOK and getSamePokerTypeCount read them back through tilesOf. A fight group below 1 means a
 * choice among all cards, and it changes both the source of the list and the title.
 */
#include "SceneMain/Poker/LayerPokerChange.h"

#include <new>

#include "Global/Check.h"
#include "Global/CreateHelper.h"
#include "Global/EffectHelper.h"
#include "Global/UIHelper.h"
#include "Global/WidgetPress.h"
#include "Mgr/Poker.h"
#include "Mgr/UserAttrMgr.h"
#include "SceneMain/Poker/LayerPopPokerUpLevSort.h"
#include "SceneMain/Poker/WidgetPoker.h"
#include "layout/LayoutReader.h"
#include "ui/UI.h"

using namespace engine;

namespace {
// Indexed by sort type minus one, so the order must follow the enum from color to score.
const char* const kSortCaption[] = {"res/TextBtn/PokerSortColor.png", "res/TextBtn/PokerSortLevel.png",
                                    "res/TextBtn/PokerSortStar.png", "res/TextBtn/PokerSortScore.png"};

// Returns a separate vector of the card tiles and skips other children. A null or unsuitable node
// gives an empty vector, so callers need no check of their own.
std::vector<WidgetPoker*> tilesOf(Node* pList) {
    std::vector<WidgetPoker*> vecTile;
    auto* scrollView = dynamic_cast<ui::ScrollView*>(pList);
    if (!scrollView) return vecTile;
    for (Node* pChild : scrollView->getChildren())
        if (auto* pTile = dynamic_cast<WidgetPoker*>(pChild)) vecTile.push_back(pTile);
    return vecTile;
}
}  // namespace

LayerPokerChange* LayerPokerChange::createWithFightGroup(int nFightGroup, int nMaxChooseCount, const Callback& callback,
                                                         int64_t idChangePoker) {
    LayerPokerChange* pLayer = new (std::nothrow) LayerPokerChange();
    if (!pLayer) return nullptr;
    // The settings must be in place before setUp, because the first list is built there from the
    // fight group.
    pLayer->m_nFightGroup = nFightGroup;
    pLayer->m_nMaxChooseCount = nMaxChooseCount;
    pLayer->m_callback = callback;
    pLayer->m_idChangePoker = idChangePoker;
    return finishCreate(pLayer, pLayer->setUp());
}

LayerPokerChange* LayerPokerChange::createWithChoosePoker(const Callback& callback, int64_t idExceptPoker) {
    LayerPokerChange* pLayer = new (std::nothrow) LayerPokerChange();
    if (!pLayer) return nullptr;
    // The group stays 0 and the limit stays 1, which selects the list of all cards with a single
    // mark.
    pLayer->m_callback = callback;
    pLayer->m_idExceptPoker = idExceptPoker;
    return finishCreate(pLayer, pLayer->setUp());
}

bool LayerPokerChange::setUp() {
    CHECKF(Layer::init());
    setName("LayerPokerChange");
    setCascadeOpacityEnabled(true);
    m_idShowMagicType = 0;
    m_bCanChoose = false;
    m_pCsbWidget = CSLoader::createNode("LayerPokerChange.csb");
    CHECKF(m_pCsbWidget);
    addChild(m_pCsbWidget);
    CHECKF(this->setBaseListener());
    CHECKF(UIHelper::setImageViewButtonListen(m_pCsbWidget, "ImageViewSortBtn", [this](Ref* p) { popPokerSort(p); }, true,
                                              PRESS_EFFECT_SHRINK));
    CHECKF(UIHelper::setImageViewButtonListen(m_pCsbWidget, "ImageViewOkBtn", [this](Ref* p) { clickOK(p); }, true,
                                              PRESS_EFFECT_SHRINK));
    m_eSortType = POKER_SORT_TYPE_color;
    if (m_nFightGroup < 1) UIHelper::setImageViewTexturePlist(m_pCsbWidget, "ImageViewTabText", "res/Text/ChoosePoker.png");
    refreshPokerList();
    // Enabled after the first fill, so a selection made while the list is being built puts no mark
    // on a card.
    m_bCanChoose = true;
    setCloseImageView("ImageViewClose");
    setPopLayoutMode(TOUCH_LAYER_POP_MODE_LEFT);
    AddBlurScreen(this, true);
    return true;
}

int LayerPokerChange::getShowFightGroup() const {
    // Without a group of its own the chooser falls back on the player's fight_index attribute.
    return m_nFightGroup > 0 ? m_nFightGroup : static_cast<int>(UserAttrMgr::getInstance()->getAttr(USER_ATTR_fight_index));
}

Node* LayerPokerChange::getPokerListLayout() const { return UIHelper::seekNodeByName(m_pCsbWidget, "ScrollViewPoker"); }

void LayerPokerChange::refreshPokerList() {
    PokerMgr* pPokerMgr = PokerMgr::getInstance();
    std::vector<int64_t> vecId;
    if (m_nFightGroup < 1) {
        std::vector<int64_t> vecAll;
        pPokerMgr->queryPokerVectorBySort(vecAll, m_eSortType);
        for (int64_t idPoker : vecAll) {
            Poker* pPokerData = pPokerMgr->getPoker(idPoker);
            CHECKC(pPokerData);
            if (pPokerData->isBossPoker() || idPoker == m_idExceptPoker) continue;
            vecId.push_back(idPoker);
        }
    } else if (!pPokerMgr->queryPokerVectorByNotInFightGroup(vecId, m_nFightGroup, m_eSortType)) {
        vecId.clear();
    }
    // Passed along with the new tiles, so that the card selected before a refresh can be
    // recognised again.
    const int64_t idRemembered = getSelectPokerID();
    auto* scrollView = dynamic_cast<ui::ScrollView*>(getPokerListLayout());
    CHECK(scrollView);
    // The old value is put back instead of plain true: during setUp it is still false and must
    // stay so until setUp itself enables choosing.
    const bool bCanChoose = m_bCanChoose;
    m_bCanChoose = false;
    prepareGrid(scrollView, vecId.size());
    for (int64_t idPoker : vecId) {
        WidgetPoker* pokerWidget = WidgetPoker::createWithPokerID(idPoker, m_eSortType, 0);
        CHECKC(pokerWidget);
        addPokerTile(pokerWidget, idRemembered);
    }
    m_bCanChoose = bCanChoose;
    if (vecId.empty()) clearPokerDetail();
}

void LayerPokerChange::selectPokerWidgetEvent(Ref* pSender) {
    // Runs before the base handling, so a tap both changes the mark and counts as a selection.
    choosePoker(pSender);
    LayerPokerBase::selectPokerWidgetEvent(pSender);
}

void LayerPokerChange::choosePoker(Ref* pSender) {
    auto* pNowPoker = dynamic_cast<WidgetPoker*>(pSender);
    CHECK(pNowPoker);
    CHECK(pNowPoker->getPoker());
    if (!m_bCanChoose) return;
    // A second tap takes the mark away, and this comes before the limit is looked at, so it works
    // with a full choice too.
    if (pNowPoker->isChooseMark()) {
        pNowPoker->changeChooseMark();
        return;
    }
    int nMarked = 0;
    for (WidgetPoker* pTile : tilesOf(getPokerListLayout())) {
        if (!pTile->isChooseMark()) continue;
        // With a limit of 1 the other marks are cleared and the new card replaces the old one.
        // With a larger limit they are counted and kept.
        if (m_nMaxChooseCount > 1)
            ++nMarked;
        else
            pTile->changeChooseMark();
    }
    // With a limit of 3, a tap while 2 are marked adds the third, and a tap while 3 are marked
    // changes nothing.
    if (m_nMaxChooseCount <= 1 || nMarked < m_nMaxChooseCount) pNowPoker->changeChooseMark();
}

void LayerPokerChange::clickOK(Ref*) {
    CHECK(m_callback);
    Node* scrollView = getPokerListLayout();
    CHECK(scrollView);
    std::vector<int64_t> vecId;
    for (WidgetPoker* pTile : tilesOf(scrollView))
        if (pTile->isChooseMark()) vecId.push_back(pTile->getPokerID());
    // The vector may be empty, so the receiver has to cope with no choice. The callback runs
    // before the layer is removed, because removal can destroy the layer and the stored callback
    // with it.
    m_callback(vecId);
    removeFromParent();
}

int LayerPokerChange::getSamePokerTypeCount(uint32_t idPokerType) {
    CHECKF(idPokerType);
    int nCount = 0;
    for (WidgetPoker* pTile : tilesOf(getPokerListLayout())) {
        Poker* pPoker = pTile->getPoker();
        if (pTile->isChooseMark() && pPoker && pPoker->GetMemoryDataAttr(POKER_ATTR_type) == idPokerType) ++nCount;
    }
    std::vector<int64_t> vecGroup;
    PokerMgr* pPokerMgr = PokerMgr::getInstance();
    CHECKF(pPokerMgr->queryPokerVectorByFightGroup(vecGroup, m_nFightGroup));
    for (int64_t idPoker : vecGroup) {
        Poker* pPoker = pPokerMgr->getPoker(idPoker);
        // The exchanged card is about to leave the group, so it does not count. One marked card
        // and two group cards of the type, one of them being exchanged, give 2.
        if (pPoker && idPoker != m_idChangePoker && pPoker->GetMemoryDataAttr(POKER_ATTR_type) == idPokerType) ++nCount;
    }
    return nCount;
}

void LayerPokerChange::popPokerSort(Ref*) {
    Node* pParent = getParent();
    CHECK(pParent);
    // The current sort type goes along, so the pop-up knows what is in force.
    LayerPopPokerSort* popLayer = LayerPopPokerSort::createWithType(E_UI_TYPE_poker_change, m_eSortType);
    CHECK(popLayer);
    pParent->addChild(popLayer);
}

void LayerPokerChange::callbackPokerSort(POKER_SORT_TYPE eSort) {
    if (eSort == m_eSortType) return;
    m_eSortType = eSort;
    // Guards the caption array, where color maps to index 0. A sort type outside the range keeps
    // the old caption, but the list is still rebuilt.
    if (eSort >= POKER_SORT_TYPE_color && eSort <= POKER_SORT_TYPE_score)
        UIHelper::setImageViewTexturePlist(m_pCsbWidget, "ImageViewSortText", kSortCaption[eSort - 1]);
    refreshPokerList();
}
