/*
 * Fills a scroll view with card type tiles for one tab and keeps their book counts current. init
 * binds the tab buttons and opens a first tab through chooseTab, which asks PokerMgr for the
 * types, sorts them, places the tiles it lends and writes the count line. After that update drives
 * refreshCounts, which finds the tiles by walking the scroll view, so the layer keeps no list of
 * its own. The tiles call back into this layer when clicked, and onExit cuts that link before the
 * base class leaves.
 */
#include "SceneMain/Poker/LayerPokerBookList.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "Global/Check.h"
#include "Global/CreateHelper.h"
#include "Global/TimeHelper.h"
#include "Global/UIHelper.h"
#include "Global/WidgetPress.h"
#include "SaveData/SaveData.h"
#include "SceneMain/Poker/LayerPokerBook.h"
#include "SceneMain/Poker/WidgetPokerType.h"
#include "ui/UI.h"

using namespace engine;

namespace {
// The tab buttons, in the order of their tabs (1 .. 9).
const char* const kTabButtons[] = {"LayoutColor1Btn",   "LayoutColor2Btn",   "LayoutColor3Btn",
                                   "LayoutColor4Btn",   "LayoutColor5Btn",   "LayoutColor6Btn",
                                   "LayoutColorNewBtn", "LayoutColorSsrBtn", "LayoutColorSrBtn"};
constexpr float kScrollBarWidth = 4;
constexpr float kGridMarginX = 10;
constexpr float kGridMarginY = 5;
constexpr float kInnerExtra = 10;
constexpr int64_t kOddKeyMod = 29;
constexpr int64_t kEvenKeyMod = 18;

// Odd and even types use different divisors, so neighbours in number land far apart: 1030 gives 30
// mod 18 = 12, while 1031 gives 31 mod 29 = 2.
int64_t orderKey(int64_t i64Type) {
    const int64_t i64Low = i64Type % 1000;
    return i64Low % (i64Type % 2 != 0 ? kOddKeyMod : kEvenKeyMod);
}
}  // namespace

// Static, so closing and reopening the catalogue does not restart the interval that update
// measures.
int64_t LayerPokerBookList::s_i64LastRefresh = 0;

LayerPokerBookList* LayerPokerBookList::create() { return CreateAutoreleased<LayerPokerBookList>(); }

// std::sort needs a strict order, so equal values must give false both ways. Types 1002 and 1020
// both have key 2, and the last line then puts 1002 first.
bool LayerPokerBookList::isBefore(int64_t i64Left, int64_t i64Right) {
    const int64_t i64LeftGroup = i64Left / 1000;
    const int64_t i64RightGroup = i64Right / 1000;
    if (i64LeftGroup != i64RightGroup) return i64LeftGroup > i64RightGroup;
    PokerMgr* pPokerMgr = PokerMgr::getInstance();
    const bool bLeftNew = pPokerMgr->isNewBook(static_cast<uint32_t>(i64Left));
    const bool bRightNew = pPokerMgr->isNewBook(static_cast<uint32_t>(i64Right));
    if (bLeftNew != bRightNew) return bLeftNew;
    const int64_t i64LeftKey = orderKey(i64Left);
    const int64_t i64RightKey = orderKey(i64Right);
    if (i64LeftKey != i64RightKey) return i64LeftKey > i64RightKey;
    return i64Left < i64Right;
}

// Adding kColumns - 1 rounds the division up: 11 tiles make (11 + 4) / 5 = 3 rows, and with tiles
// 100 high the result is 310. An empty tab still gets one row.
float LayerPokerBookList::getInnerHeight(int nCount, float fTileHeight) {
    const int nRows = std::max(1, (nCount + kColumns - 1) / kColumns);
    return nRows * fTileHeight + kInnerExtra;
}

void LayerPokerBookList::sortPokerTypes(std::vector<int64_t>& vecPokerType) {
    std::sort(vecPokerType.begin(), vecPokerType.end(), isBefore);
}

bool LayerPokerBookList::init() {
    // Must differ from the tab opened below, or chooseTab would take it as already shown and build
    // nothing.
    m_eTab = POKER_BOOK_TAB_none;
    CHECKF(initPopupLayout("LayerPokerBookList", TOUCH_LAYER_POP_MODE_LEFT));
    for (int i = 0; i < static_cast<int>(sizeof(kTabButtons) / sizeof(kTabButtons[0])); ++i) {
        // The tab number is the button's index plus one, so the order of kTabButtons must follow
        // the enum. chooseTab relies on the same rule to light the current button.
        const POKER_BOOK_TAB eTab = static_cast<POKER_BOOK_TAB>(i + 1);
        if (!UIHelper::setImageViewButtonListen(m_pCsbWidget, kTabButtons[i], "ImageViewText",
                                                [this, eTab](Ref*) { chooseTab(eTab); }, true, PRESS_EFFECT_SHRINK)) {
            GAME_CHECK_LINE("CHECKF", kTabButtons[i]);
            return false;
        }
    }
    chooseTab(POKER_BOOK_TAB_gold);
    scheduleUpdate();
    return true;
}

void LayerPokerBookList::chooseTab(POKER_BOOK_TAB eTab) {
    if (eTab == m_eTab) return;
    m_eTab = eTab;
    for (int i = 0; i < static_cast<int>(sizeof(kTabButtons) / sizeof(kTabButtons[0])); ++i) {
        const bool bCurrent = i + 1 == static_cast<int>(eTab);
        UIHelper::setVisable(m_pCsbWidget, kTabButtons[i], "ImageViewDisable", !bCurrent);
        UIHelper::setVisable(m_pCsbWidget, kTabButtons[i], "ImageViewEnable", bCurrent);
    }
    PokerMgr* pPokerMgr = PokerMgr::getInstance();
    std::vector<int64_t> vecPokerType;
    CHECK(PokerMgr::getInstance()->queryPokerTypeVectorByColor(vecPokerType, eTab));

    auto* scrollView = dynamic_cast<ui::ScrollView*>(UIHelper::seekNodeByName(m_pCsbWidget, "ScrollViewPoker"));
    CHECK(scrollView);
    UIHelper::setWhiteScrollBar(scrollView, kScrollBarWidth);
    scrollView->removeAllChildren();
    Node* pPokerTypeCsbNode = pPokerMgr->getPokerTypeCsbNode();
    CHECK(pPokerTypeCsbNode);
    Node* pPokerLayout = pPokerTypeCsbNode->getChildByName("Layout");
    CHECK(pPokerLayout);
    const Size sizeTile = pPokerLayout->getContentSize();
    scrollView->setInnerContainerSize(Size(scrollView->getContentSize().width,
                                           getInnerHeight(static_cast<int>(vecPokerType.size()), sizeTile.height)));
    // The grid starts at the top of the inner container, which is never lower than the view.
    const float fInnerHeight = scrollView->getInnerContainerSize().height;
    // With the debug setting on, the tiles stay in the order the query returned.
    if (GetSaveData(SAVE_DATA_debuginfo) == 0) sortPokerTypes(vecPokerType);

    // Counts placed tiles rather than list entries, so a type without a usable tile leaves no hole
    // in the grid.
    int k = 0;
    int nHave = 0;
    for (int64_t i64Type : vecPokerType) {
        const uint32_t idPokerType = static_cast<uint32_t>(i64Type);
        WidgetPokerType* pokerWidget = pPokerMgr->getWidgetPokerType(idPokerType);
        CHECKC(pokerWidget);
        CHECKC(pokerWidget->loadByPokerType(idPokerType, true));
        // The manager may lend a tile that still hangs under another node, and a node can have one
        // parent at a time.
        if (pokerWidget->getParent()) pokerWidget->removeFromParent();
        pokerWidget->setAnchorPoint(Vec2(0.5f, 0.5f));
        // The half steps aim at tile centres, matching the anchor, and y is measured down from the
        // top. Tile 7 sits in column 2, row 1: x = 2.5 widths + 10, y = inner height - (1.5
        // heights + 5).
        pokerWidget->setPosition(Vec2(((k % kColumns) + 0.5f) * sizeTile.width + kGridMarginX,
                                      fInnerHeight - (((k / kColumns) + 0.5f) * sizeTile.height + kGridMarginY)));
        pokerWidget->addClickEventListener([this](Ref* p) { clickPokerTypeWidgetEvent(p); });
        scrollView->addChild(pokerWidget);
        ++k;
        if (pPokerMgr->isHaveBook(idPokerType)) ++nHave;
    }
    // Two 32-bit numbers take at most 11 characters each, so with the slash and the end mark 24
    // bytes are enough.
    char szText[32];
    std::snprintf(szText, sizeof(szText), "%d/%d", nHave, static_cast<int>(vecPokerType.size()));
    UIHelper::setStringText(m_pCsbWidget, "TextBookCount", szText);
}

void LayerPokerBookList::update(float) {
    if (!passInterval(s_i64LastRefresh, kRefreshMs)) return;
    refreshCounts();
}

void LayerPokerBookList::refreshCounts() {
    auto* scrollView = dynamic_cast<ui::ScrollView*>(UIHelper::seekNodeByName(m_pCsbWidget, "ScrollViewPoker"));
    if (!scrollView) return;
    PokerMgr* pPokerMgr = PokerMgr::getInstance();
    for (Node* pChild : scrollView->getChildren()) {
        auto* pWidgetPokerType = dynamic_cast<WidgetPokerType*>(pChild);
        CHECKC(pWidgetPokerType);
        const uint32_t idPokerType = pWidgetPokerType->getPokerType();
        CHECKC(idPokerType);
        // -1 marks a type the player has not met, which keeps it apart from a met type with a
        // count of 0.
        pWidgetPokerType->setCount(pPokerMgr->isHaveBook(idPokerType) ? pPokerMgr->getBookCount(idPokerType) : -1);
    }
}

void LayerPokerBookList::onExit() {
    // The click callbacks hold a plain pointer to this layer, and the tiles can outlive it.
    if (auto* scrollView = dynamic_cast<ui::ScrollView*>(UIHelper::seekNodeByName(m_pCsbWidget, "ScrollViewPoker")))
        for (Node* pChild : scrollView->getChildren())
            if (auto* pTile = dynamic_cast<WidgetPokerType*>(pChild)) pTile->addClickEventListener(nullptr);
    LayerTouchPriorityBase::onExit();
}

void LayerPokerBookList::popPokerColorChoose(Ref*) {}

void LayerPokerBookList::callbackPokerColorChooseSort(POKER_COLOR_TYPE eColor) {
    // The cast holds only while colours and tabs share the same numbers.
    chooseTab(static_cast<POKER_BOOK_TAB>(eColor));
}

void LayerPokerBookList::clickPokerTypeWidgetEvent(Ref* pSender) {
    auto* pPokerWidget = dynamic_cast<WidgetPokerType*>(pSender);
    CHECK(pPokerWidget);
    pPokerWidget->look(true);
    Node* pParent = getParent();
    CHECK(pParent);
    LayerPokerBook* pLayerPokerBook = LayerPokerBook::createWithPokerType(pPokerWidget->getPokerType(), true);
    CHECK(pLayerPokerBook);
    // The detail page becomes a sibling of the catalogue, so it does not depend on this layer
    // staying open.
    pParent->addChild(pLayerPokerBook);
}
