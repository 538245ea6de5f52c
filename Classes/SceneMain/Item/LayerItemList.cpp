/*
 * Shows the bag as a scrolling grid: a cell per item, a cell per free place and, while the bag can
 * still grow, a lock cell that opens the expansion popup. m_vecItem holds the cells in display
 * order, and sortItem both orders and places them. When items come or go, cells change their kind
 * in place instead of being created or removed, and sortItem then runs again. The selected id
 * drives the detail panel and the use button, which sends a request or opens a confirmation.
 */
#include "SceneMain/Item/LayerItemList.h"

#include <algorithm>
#include <cmath>

#include "Global/Check.h"
#include "Global/CreateHelper.h"
#include "Global/UIHelper.h"
#include "Global/WidgetPress.h"
#include "Mgr/GuideMgr.h"
#include "Mgr/ItemMgr.h"
#include "Network/Common/MsgGameItem.h"
#include "Network/NetworkServe.h"
#include "SceneMain/Item/LayerItemExpansion.h"
#include "SceneMain/Item/LayerItemUse.h"
#include "layout/LayoutReader.h"
#include "ui/UI.h"

using namespace engine;

namespace {
// The full-bag guide is tied to this bag size, so a bag of another size does not trigger it.
constexpr int64_t kGuidePackageSize = 10;
}  // namespace

LayerItemList* LayerItemList::create() { return CreateAutoreleased<LayerItemList>(); }

// Gives back the reference that init takes on the cell template.
LayerItemList::~LayerItemList() { safeRelease(m_pItemCsbNode); }

// The size comes from the template, so init must load that before anything computes a layout;
// without it the size is zero.
Size LayerItemList::getCellSize() const {
    Node* pLayout = m_pItemCsbNode ? m_pItemCsbNode->getChildByName("Layout") : nullptr;
    return pLayout ? pLayout->getContentSize() : Size();
}

bool LayerItemList::init() {
    CHECKF(initPopupLayout("LayerItemList", TOUCH_LAYER_POP_MODE_LEFT));
    m_selectId = 0;
    m_pItemCsbNode = CSLoader::createNode("NodeItem.csb");
    CHECKF(m_pItemCsbNode);
    // This layer does not add the template to a parent, so its own reference keeps it alive for
    // cells created later.
    m_pItemCsbNode->retain();

    auto* scrollViewItem = dynamic_cast<ui::ScrollView*>(UIHelper::seekNodeByName(m_pCsbWidget, "ScrollViewItem"));
    CHECKF(scrollViewItem);
    scrollViewItem->setScrollBarWidth(4);
    scrollViewItem->setScrollBarPositionFromCorner(Vec2(2, 2));
    scrollViewItem->setScrollBarColor(Color3B(255, 255, 255));
    scrollViewItem->setScrollBarEnabled(true);
    scrollViewItem->removeAllChildren();
    initScrollInnerContainerSize();

    Node* pLayoutItem = UIHelper::seekNodeByName(m_pCsbWidget, "LayoutItem");
    CHECKF(pLayoutItem);
    // This is the large preview in the detail panel, not a grid cell: it stays out of m_vecItem,
    // and refreshUIAttr finds it by name.
    WidgetItem* pSelect = WidgetItem::create(m_pItemCsbNode, WIDGET_ITEM_TYPE_EMPTY, 0);
    CHECKF(pSelect);
    pSelect->setName("SelectItem");
    pSelect->setTouchEnabled(false);
    pSelect->setAnchorPoint(Vec2(0.5f, 0.5f));
    const Size sizeLayout = pLayoutItem->getContentSize();
    pSelect->setPosition(Vec2(sizeLayout.width / 2, sizeLayout.height / 2));
    pLayoutItem->addChild(pSelect);

    ItemMgr* pItemMgr = ItemMgr::getInstance();
    std::vector<int64_t> vecId;
    pItemMgr->queryItemKeyVector(vecId);
    for (int64_t idItem : vecId) CHECKC(addCell(WIDGET_ITEM_TYPE_ITEM, idItem));
    for (int64_t i = 0; i < pItemMgr->getLeftPackageSize(); ++i) CHECKC(addPakageCell());
    if (!pItemMgr->isLockExpansion()) CHECKF(initExpansionButton());
    sortItem();
    // After sorting, the front cell holds the highest id. In a bag without items it is a cell
    // created with id 0, so the empty hint is shown.
    selectItem(m_vecItem.empty() ? 0 : m_vecItem.front()->getID());

    CHECKF(UIHelper::setImageViewButtonListen(m_pCsbWidget, "ImageViewUse", [this](Ref*) { onClickUse(); }, true,
                                              PRESS_EFFECT_SHRINK));

    if (pItemMgr->getPackageSize() == kGuidePackageSize && pItemMgr->getLeftPackageSize() <= 0)
        scheduleOnce([](float) { GuideMgr::getInstance()->addGuide(kGuideBagFull); }, 0, "Guide Buy Package Max");
    return true;
}

void LayerItemList::initScrollInnerContainerSize() {
    auto* scrollViewItem = dynamic_cast<ui::ScrollView*>(UIHelper::seekNodeByName(m_pCsbWidget, "ScrollViewItem"));
    CHECK(scrollViewItem);
    ItemMgr* pItemMgr = ItemMgr::getInstance();
    int64_t n = pItemMgr->getPackageSize();
    if (!pItemMgr->isLockExpansion()) ++n;
    // Rounds up to whole rows: if kColumns were 4, ten cells and the lock would give (11 + 3) / 4
    // = 3 rows. The container is kept at least as high as the view.
    const int64_t nRows = (n + kColumns - 1) / kColumns;
    const Size sizeView = scrollViewItem->getContentSize();
    const float fHeight = static_cast<float>(nRows) * getCellSize().height;
    scrollViewItem->setInnerContainerSize(Size(sizeView.width, std::max(fHeight, sizeView.height)));
}

WidgetItem* LayerItemList::addCell(WIDGET_ITEM_TYPE eType, int64_t idItem) {
    auto* scrollViewItem = dynamic_cast<ui::ScrollView*>(UIHelper::seekNodeByName(m_pCsbWidget, "ScrollViewItem"));
    CHECKF(scrollViewItem);
    WidgetItem* info = WidgetItem::create(m_pItemCsbNode, eType, idItem);
    CHECKF(info);
    info->setAnchorPoint(Vec2(0.5f, 0.5f));
    info->addClickEventListener([this](Ref* pSender) { onClickCell(pSender); });
    scrollViewItem->addChild(info);
    m_vecItem.push_back(info);
    return info;
}

bool LayerItemList::addPakageCell() {
    auto* scrollViewItem = dynamic_cast<ui::ScrollView*>(UIHelper::seekNodeByName(m_pCsbWidget, "ScrollViewItem"));
    CHECKF(scrollViewItem);
    CHECKF(addCell(WIDGET_ITEM_TYPE_EMPTY, 0));
    const float fCellHeight = getCellSize().height;
    const Size sizeInner = scrollViewItem->getInnerContainerSize();
    // Height down to the middle of the new cell's row. If kColumns were 4, the 13th cell has index
    // 12 and lies in row 3, which needs 3.5 cell heights; a container three rows high then grows
    // by one row.
    const float fNeed = (static_cast<float>((m_vecItem.size() - 1) / kColumns) + 0.5f) * fCellHeight;
    if (sizeInner.height < fNeed)
        scrollViewItem->setInnerContainerSize(Size(sizeInner.width, sizeInner.height + fCellHeight));
    return true;
}

bool LayerItemList::initExpansionButton() {
    CHECKF(addCell(WIDGET_ITEM_TYPE_LOCK, 0));
    return true;
}

// Larger ids come first, which puts items ahead of the cells created with id 0. Positions are
// counted from the top of the container, so this must run again whenever its height or a cell's
// content changes.
void LayerItemList::sortItem() {
    std::vector<ST_SORT_ITEM_INFO> vecSort;
    for (size_t i = 0; i < m_vecItem.size(); ++i)
        vecSort.push_back({m_vecItem[i]->getID(), m_vecItem[i]->getWidgetType(), i});
    std::sort(vecSort.begin(), vecSort.end(), [](const ST_SORT_ITEM_INFO& a, const ST_SORT_ITEM_INFO& b) {
        if (a.idItem != b.idItem) return a.idItem > b.idItem;
        if (a.eType != b.eType) return a.eType > b.eType;
        // The old position breaks ties, so equal cells keep their order, which std::sort alone
        // does not promise.
        return a.nPos < b.nPos;
    });
    auto* scrollViewItem = dynamic_cast<ui::ScrollView*>(UIHelper::seekNodeByName(m_pCsbWidget, "ScrollViewItem"));
    CHECK(scrollViewItem);
    const float fInnerHeight = scrollViewItem->getInnerContainerSize().height;
    const Size sizeCell = getCellSize();
    std::vector<WidgetItem*> vecSorted;
    for (size_t j = 0; j < vecSort.size(); ++j) {
        WidgetItem* pCell = m_vecItem[vecSort[j].nPos];
        const float x = (static_cast<float>(j % kColumns) + 0.5f) * sizeCell.width + kCellMargin;
        // The y axis points up, so rows are subtracted from the inner height. If kColumns were 4,
        // j = 5 is row 1, column 1, with its centre 1.5 cells from the left and the top, plus the
        // margin.
        const float y = fInnerHeight - ((static_cast<float>(j / kColumns) + 0.5f) * sizeCell.height + kCellMargin);
        pCell->setPosition(Vec2(x, y));
        vecSorted.push_back(pCell);
    }
    m_vecItem = vecSorted;
}

// Id 0 clears the selection and swaps the detail panel for the empty hint. Any other id must
// already be on a cell and known to ItemMgr, because the details are read from there.
bool LayerItemList::selectItem(int64_t idItem) {
    m_selectId = idItem;
    CHECKF(m_pCsbWidget);
    auto* scrollViewItem = dynamic_cast<ui::ScrollView*>(UIHelper::seekNodeByName(m_pCsbWidget, "ScrollViewItem"));
    CHECKF(scrollViewItem);
    for (Node* pChild : scrollViewItem->getChildren()) {
        auto* info = dynamic_cast<WidgetItem*>(pChild);
        CHECKC(info);
        if (idItem != 0 && info->getWidgetType() == WIDGET_ITEM_TYPE_ITEM && info->getID() == idItem) {
            info->setSelected(true);
            refreshUIAttr(idItem);
        } else if (info->getSelected()) {
            info->setSelected(false);
        }
    }
    CHECKF(UIHelper::setVisable(m_pCsbWidget, "LayoutItemSelect", idItem != 0));
    CHECKF(UIHelper::setVisable(m_pCsbWidget, "TextEmptyHint", idItem == 0));
    return true;
}

void LayerItemList::refreshUIAttr(int64_t idItem) {
    auto* pSelect = dynamic_cast<WidgetItem*>(UIHelper::seekNodeByName(m_pCsbWidget, "SelectItem"));
    CHECK(pSelect);
    CHECK(pSelect->updateItemData(WIDGET_ITEM_TYPE_ITEM, idItem));
    ItemMgr* pItemMgr = ItemMgr::getInstance();
    const ItemInfo* pItemInfo = pItemMgr->getItem(idItem);
    CHECK(pItemInfo);
    const unsigned idType = static_cast<unsigned>(pItemInfo->getData(ITEM_DATA_TYPE));
    std::string strName, strDetail;
    CHECK(pItemMgr->getDataStrByType(idType, ITEM_TYPE_DATA_NAME, strName));
    CHECK(pItemMgr->getDataStrByType(idType, ITEM_TYPE_DATA_DETAIL, strDetail));
    CHECK(UIHelper::setStringText(m_pCsbWidget, "TextItemName", strName));
    CHECK(UIHelper::setStringText(m_pCsbWidget, "TextItemConnext", strDetail));
}

void LayerItemList::onClickCell(Ref* pSender) {
    auto* info = dynamic_cast<WidgetItem*>(pSender);
    CHECK(info);
    switch (info->getWidgetType()) {
        case WIDGET_ITEM_TYPE_LOCK: {
            LayerItemExpansion* node = LayerItemExpansion::create();
            CHECK(node);
            CHECK(getParent());
            // Added to the parent, so the popup is a sibling of this layer and not part of its
            // content.
            getParent()->addChild(node);
            break;
        }
        case WIDGET_ITEM_TYPE_ITEM:
            selectItem(info->getID());
            break;
        default:
            break;
    }
}

void LayerItemList::onClickUse() {
    ItemMgr* pItemMgr = ItemMgr::getInstance();
    // The lock is set once a request is sent, so further taps do nothing until code elsewhere
    // clears it.
    if (pItemMgr->getLockUse() || m_selectId == 0) return;
    if (pItemMgr->isNeedAskByUse(m_selectId)) {
        LayerItemUse* pUse = LayerItemUse::create();
        CHECK(pUse);
        CHECK(getParent());
        getParent()->addChild(pUse);
        // The confirmation carries the id in 32 bits, as its request does.
        pUse->setUseItem(static_cast<uint32_t>(m_selectId));
        // The confirmation takes over from here; no request is sent and the lock is not set.
        return;
    }
    CMsgGameItem msg;
    CHECK(msg.CreateMsgItem(MSG_ITEM_ACTION_USE, MSG_ITEM_RESULT_SUCC, 0, m_selectId));
    NetworkServe::getInstance()->sendMsg(msg);
    pItemMgr->setLockUse(true);
}

// Turns the first empty cell into the item, so the number of cells stays the same. The cell is
// filled before selectItem, which looks for a cell with that id.
bool LayerItemList::addItem(int64_t idItem) {
    CHECKF(idItem);
    for (WidgetItem* pCell : m_vecItem) {
        if (pCell->getWidgetType() != WIDGET_ITEM_TYPE_EMPTY) continue;
        pCell->updateItemData(WIDGET_ITEM_TYPE_ITEM, idItem);
        break;
    }
    selectItem(idItem);
    sortItem();
    return true;
}

bool LayerItemList::delItem(int64_t idItem) {
    CHECKF(idItem);
    size_t nAt = m_vecItem.size();
    for (size_t i = 0; i < m_vecItem.size(); ++i) {
        if (m_vecItem[i]->getWidgetType() == WIDGET_ITEM_TYPE_ITEM && m_vecItem[i]->getID() == idItem) {
            m_vecItem[i]->updateItemData(WIDGET_ITEM_TYPE_EMPTY, 0);
            nAt = i;
            break;
        }
    }
    int64_t idNext = 0;
    // Neighbours are read before sortItem moves the emptied cell away. With items 30, 20 and 10,
    // removing 20 selects 10, and removing 10 selects 20 because no item follows. Removing the
    // last item leaves 0, which shows the empty hint.
    if (nAt + 1 < m_vecItem.size() && m_vecItem[nAt + 1]->getWidgetType() == WIDGET_ITEM_TYPE_ITEM)
        idNext = m_vecItem[nAt + 1]->getID();
    else if (nAt >= 1 && nAt - 1 < m_vecItem.size() && m_vecItem[nAt - 1]->getWidgetType() == WIDGET_ITEM_TYPE_ITEM)
        idNext = m_vecItem[nAt - 1]->getID();
    selectItem(idNext);
    sortItem();
    return true;
}

bool LayerItemList::expansionPackage() {
    auto* scrollViewItem = dynamic_cast<ui::ScrollView*>(UIHelper::seekNodeByName(m_pCsbWidget, "ScrollViewItem"));
    CHECKF(scrollViewItem);
    addPakageCell();
    // Either way the bag gains two usable cells, matching PACKAGE_EXPANSION_SIZE. From ten cells
    // and a lock, a bag that can still grow gets two new cells and keeps the lock; one at its
    // limit gets one new cell and the lock turns into the other. ItemMgr must know the new limit
    // before this runs.
    if (ItemMgr::getInstance()->isLockExpansion()) {
        for (WidgetItem* pCell : m_vecItem)
            if (pCell->getWidgetType() == WIDGET_ITEM_TYPE_LOCK) pCell->updateItemData(WIDGET_ITEM_TYPE_EMPTY, 0);
    } else {
        addPakageCell();
    }
    // Places the new cells and shifts the old ones, since addPakageCell may have made the
    // container higher.
    sortItem();
    scrollViewItem->jumpToBottom();
    return true;
}
