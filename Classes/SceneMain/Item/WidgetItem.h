#pragma once
// One cell of the bag grid: a held item, a free cell or the locked cell that sells more cells.
// A copy of the bag's cell template ("NodeItem.csb").
#include <cstdint>

#include "ui/Widget.h"

enum WIDGET_ITEM_TYPE {
    WIDGET_ITEM_TYPE_LOCK = 0,
    WIDGET_ITEM_TYPE_EMPTY = 1,
    WIDGET_ITEM_TYPE_ITEM = 2,
};

class WidgetItem : public engine::ui::Widget {
public:
    // Null for a missing template or a first look that fails.
    static WidgetItem* create(engine::Node* pCsbNode, WIDGET_ITEM_TYPE eType, int64_t idItem);

    // Switches the cell; an item cell needs the item held. viewNum shows a count when above 0.
    bool updateItemData(WIDGET_ITEM_TYPE eType, int64_t idItem, int64_t i64ViewNum = 0);
    void setSelected(bool bSelected);

    virtual WIDGET_ITEM_TYPE getWidgetType() const { return m_eType; }
    virtual int64_t getID() const { return m_idItem; }
    virtual bool getSelected() const { return m_bSelected; }

    static constexpr int kSelectActionTag = 0x6107;

protected:
    WidgetItem() = default;
    using engine::ui::Widget::init;
    bool init(engine::Node* pCsbNode, WIDGET_ITEM_TYPE eType, int64_t idItem);
    template <typename T, typename... Args>
    friend T* CreateAutoreleased(Args&&... args);

private:
    WIDGET_ITEM_TYPE m_eType = WIDGET_ITEM_TYPE_EMPTY;
    int64_t m_idItem = 0;
    bool m_bSelected = false;
};
