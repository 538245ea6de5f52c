/*
 * Lists the cards of the active fight group, one WidgetPokerLevUp row each, for levelling up or
 * strengthening. refreshPokerList drops all rows and builds them again in the order of
 * m_eSortType, while the tabs switch the status of the rows already there and update reloads their
 * data at intervals. The scroll view's children are the only record of the rows: getRows collects
 * them anew on each call.
 */
#include "SceneMain/Poker/LayerPokerLevUpList.h"

#include <vector>

#include "Global/Check.h"
#include "Global/CreateHelper.h"
#include "Global/UIHelper.h"
#include "Global/WidgetPress.h"
#include "Mgr/GuideOpenMgr.h"
#include "Mgr/MoneyMgr.h"
#include "Mgr/Poker.h"
#include "Mgr/UserAttrMgr.h"
#include "SceneMain/Poker/LayerPopPokerUpLevSort.h"
#include "SceneMain/Poker/WidgetPokerLevUp.h"
#include "base/Clock.h"
#include "layout/LayoutReader.h"
#include "ui/UI.h"

using namespace engine;

namespace {
constexpr int kGuideOpenStrengthen = 24;

ui::ScrollView* findScroll(Node* pRoot) {
    return dynamic_cast<ui::ScrollView*>(UIHelper::seekNodeByName(pRoot, "ScrollViewPokerUpLevList"));
}

// The height is taken from the child "Layout" and not from the template's root. Without that child
// it is 0, and all rows would land at the same height.
float rowHeight(Node* pTemplate) {
    Node* pLayout = pTemplate ? pTemplate->getChildByName("Layout") : nullptr;
    return pLayout ? pLayout->getContentSize().height : 0;
}
}  // namespace

// Shared by all instances, so a list opened soon after another one waits out the rest of the same
// interval.
int64_t LayerPokerLevUpList::s_i64LastRefresh = 0;

LayerPokerLevUpList* LayerPokerLevUpList::create() { return CreateAutoreleased<LayerPokerLevUpList>(); }

LayerPokerLevUpList::~LayerPokerLevUpList() { safeRelease(m_pPokerUplevNode); }

bool LayerPokerLevUpList::init() {
    CHECKF(initPopupLayout("LayerPokerLevUpList", TOUCH_LAYER_POP_MODE_LEFT));
    Node* pPokerUplevNode = CSLoader::createNode("NodePokerLevUp.csb");
    CHECKF(pPokerUplevNode);

    CHECKF(UIHelper::setImageViewButtonListen(m_pCsbWidget, "LayoutUpLevBtn", "ImageViewText",
                                              [this](Ref*) { clickTabLevUp(); }, true, PRESS_EFFECT_NONE));
    CHECKF(UIHelper::setImageViewButtonListen(m_pCsbWidget, "LayoutStrengthenBtn", "ImageViewText",
                                              [this](Ref*) { clickTabStrengthen(); }, true, PRESS_EFFECT_NONE));
    Node* pImageViewSortBtn = UIHelper::seekNodeByName(m_pCsbWidget, "ImageViewSort");
    CHECKF(pImageViewSortBtn);
    CHECKF(UIHelper::setImageViewButtonListen(m_pCsbWidget, "ImageViewSort", [this](Ref*) { popPokerSort(); }, true,
                                              PRESS_EFFECT_SHRINK));
    // Set before refreshPokerList below, which sorts by it.
    m_eSortType = POKER_SORT_TYPE_color;

    ui::ScrollView* scrollView = findScroll(m_pCsbWidget);
    CHECKF(scrollView);
    UIHelper::setWhiteScrollBar(scrollView, 4);

    // The rows must exist before a tab is chosen, because the tab handler sets the status on
    // whatever getRows finds.
    refreshPokerList();
    clickTabLevUp();
    scheduleUpdate();
    return true;
}

// Other children of the scroll view are passed over, and a missing scroll view gives an empty
// vector, so callers need no check. The pointers are not retained: use them at once, as the next
// refreshPokerList removes the rows.
std::vector<WidgetPokerLevUp*> LayerPokerLevUpList::getRows() const {
    std::vector<WidgetPokerLevUp*> vecRow;
    ui::ScrollView* scrollView = findScroll(m_pCsbWidget);
    if (!scrollView) return vecRow;
    for (Node* pChild : scrollView->getChildren())
        if (auto* pRow = dynamic_cast<WidgetPokerLevUp*>(pChild)) vecRow.push_back(pRow);
    return vecRow;
}

void LayerPokerLevUpList::refreshPokerList() {
    // A fresh template each time: the rows copy it.
    Node* pPokerUplevNode = CSLoader::createNode("NodePokerLevUp.csb");
    CHECK(pPokerUplevNode);
    // The template has no parent to keep it, so this reference does. The old template is released
    // only after the new one is held, and the destructor releases the last.
    pPokerUplevNode->retain();
    safeRelease(m_pPokerUplevNode);
    m_pPokerUplevNode = pPokerUplevNode;

    ui::ScrollView* scrollView = findScroll(m_pCsbWidget);
    CHECK(scrollView);
    PokerMgr* pPokerMgr = PokerMgr::getInstance();
    std::vector<int64_t> vecId;
    pPokerMgr->queryPokerVectorByFightGroup(
        vecId, static_cast<int>(UserAttrMgr::getInstance()->getAttr(USER_ATTR_fight_index)));
    std::vector<Poker*> vecPoker;
    // Ids that PokerMgr cannot resolve are left out, so the sort and the row loop meet no null
    // pointers.
    for (int64_t idPoker : vecId)
        if (Poker* pPoker = pPokerMgr->getPoker(idPoker)) vecPoker.push_back(pPoker);
    PokerMgr::sortPokerVector(m_eSortType, vecPoker);

    const float fRowHeight = rowHeight(m_pPokerUplevNode);
    const Size sizeView = scrollView->getContentSize();
    scrollView->setInnerContainerSize(Size(sizeView.width, static_cast<float>(vecPoker.size()) * fRowHeight));
    // Read back and not assumed equal to the size just asked for: rows hang from the real top of
    // the container, which may be higher when a few cards do not fill the view.
    const Size sizeInner = scrollView->getInnerContainerSize();
    scrollView->removeAllChildren();
    for (size_t k = 0; k < vecPoker.size(); ++k) {
        const int64_t idPoker = vecPoker[k]->GetMemoryDataAttr(POKER_ATTR_id);
        WidgetPokerLevUp* pRow =
            WidgetPokerLevUp::createWithPokerID(m_pPokerUplevNode, idPoker, POKER_UPLEV_STATUS_uplev);
        CHECKC(pRow);
        pRow->setAnchorPoint(Vec2(0.5f, 0.5f));
        // Rows are centred on their anchor, hence the half row. With an inner height of 600 and
        // rows of 100, the first centre is at 550 and the second at 450.
        pRow->setPosition(
            Vec2(sizeInner.width / 2, sizeInner.height - (static_cast<float>(k) + 0.5f) * fRowHeight));
        scrollView->addChild(pRow);
    }
}

// The id is ignored and every row reloads, which is why update can pass 0.
void LayerPokerLevUpList::updatePokerData(int64_t) {
    for (WidgetPokerLevUp* pRow : getRows()) pRow->reloadPokerShowData();
}

void LayerPokerLevUpList::callbackPokerSort(POKER_SORT_TYPE eSort) {
    // Choosing the current order again returns early and spares the rebuild of all rows.
    if (eSort == m_eSortType) return;
    m_eSortType = eSort;
    if (eSort == POKER_SORT_TYPE_color)
        UIHelper::setImageViewTexturePlist(m_pCsbWidget, "ImageViewSortText", "res/TextBtn/PokerSortColor.png");
    else if (eSort == POKER_SORT_TYPE_fight)
        UIHelper::setImageViewTexturePlist(m_pCsbWidget, "ImageViewSortText", "res/TextBtn/PokerSortFight.png");
    refreshPokerList();
}

void LayerPokerLevUpList::popPokerSort() {
    Node* pParent = getParent();
    CHECK(pParent);
    LayerPopPokerUpLevSort* pSort = LayerPopPokerUpLevSort::createWithType(m_eSortType);
    CHECK(pSort);
    pParent->addChild(pSort);
}

// Each tab button has a lit and an unlit image, and exactly one of the two is visible. The four
// calls belong together, or both tabs could look chosen.
void LayerPokerLevUpList::setTabLit(bool bLevUp) {
    UIHelper::setVisable(m_pCsbWidget, "LayoutUpLevBtn", "ImageViewEnable", bLevUp);
    UIHelper::setVisable(m_pCsbWidget, "LayoutUpLevBtn", "ImageViewDisable", !bLevUp);
    UIHelper::setVisable(m_pCsbWidget, "LayoutStrengthenBtn", "ImageViewEnable", !bLevUp);
    UIHelper::setVisable(m_pCsbWidget, "LayoutStrengthenBtn", "ImageViewDisable", bLevUp);
}

void LayerPokerLevUpList::setRowsStatus(int nStatus) {
    for (WidgetPokerLevUp* pRow : getRows()) pRow->setStatus(static_cast<POKER_UPLEV_STATUS>(nStatus));
}

void LayerPokerLevUpList::clickTabLevUp() {
    setTabLit(true);
    setRowsStatus(POKER_UPLEV_STATUS_uplev);
}

void LayerPokerLevUpList::clickTabStrengthen() {
    // Tested before anything is touched, so while the feature is closed the level-up tab stays lit
    // and the rows keep their status.
    if (!GuideOpenMgr::getInstance()->isOpen(kGuideOpenStrengthen, true)) return;
    setTabLit(false);
    setRowsStatus(POKER_UPLEV_STATUS_strengthen);
}

void LayerPokerLevUpList::update(float) {
    const int64_t i64Now = Clock::get()->monotonicMs();
    // Called every frame, so the work is held back until more than kRefreshMs has passed. The
    // clock is monotonic, so a change of the system time neither stalls nor rushes it.
    if (i64Now - s_i64LastRefresh <= kRefreshMs) return;
    s_i64LastRefresh = i64Now;
    updatePokerData(0);
    UIHelper::setStringTextBMFont(m_pCsbWidget, "TextBMFontScore",
                                  MoneyMgr::getBigForamt(UserAttrMgr::getInstance()->getAttr(USER_ATTR_score)));
}
