#pragma once
// The bag (node "LayerItemList", layout "LayerItemList.csb"): a grid of the held items, newest
// first, then the free cells and the locked cell that sells more; a preview of the selected item
// and its use button. The item manager tells the open bag what the server added, removed or
// enlarged.
#include <cstdint>
#include <vector>

#include "Global/LayerTouchPriorityBase.h"
#include "SceneMain/Item/WidgetItem.h"

struct ST_SORT_ITEM_INFO {
    int64_t idItem;
    WIDGET_ITEM_TYPE eType;
    size_t nPos;
};

class LayerItemList : public LayerTouchPriorityBase {
public:
    static LayerItemList* create();
    ~LayerItemList() override;

    bool addItem(int64_t idItem);
    bool delItem(int64_t idItem);
    bool expansionPackage();
    bool selectItem(int64_t idItem);
    void sortItem();

    int64_t getSelectId() const { return m_selectId; }
    // The cells in display order.
    const std::vector<WidgetItem*>& getCells() const { return m_vecItem; }

    static constexpr int kColumns = 5;
    static constexpr float kCellMargin = 5;
    static constexpr unsigned kGuideBagFull = 28001;

protected:
    LayerItemList() = default;
    bool init() override;
    template <typename T, typename... Args>
    friend T* CreateAutoreleased(Args&&... args);

private:
    WidgetItem* addCell(WIDGET_ITEM_TYPE eType, int64_t idItem);
    bool addPakageCell();
    bool initExpansionButton();
    void initScrollInnerContainerSize();
    void refreshUIAttr(int64_t idItem);
    void onClickCell(engine::Ref* pSender);
    void onClickUse();
    engine::Size getCellSize() const;

    engine::Node* m_pItemCsbNode = nullptr;
    int64_t m_selectId = 0;
    std::vector<WidgetItem*> m_vecItem;
};
