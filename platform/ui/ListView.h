#pragma once
#include <sys/types.h>

#include <functional>
#include <utility>
#include <vector>

#include "ui/ScrollView.h"

namespace engine {
namespace ui {

// A scroll view whose children are items laid out in a row or a column.
//
// Vertical lists stack items from the top down, horizontal ones from the left, with the item
// margin between neighbours; the inner container grows to fit them. The layout is redone at once
// whenever an item is added, inserted, removed or resized, or the margin, gravity, direction or
// the list's size changes.
//
// Selection: a touch that goes down on an item (or anything inside it) selects that item
// (ON_SELECTED_ITEM_START); when it ends without a drag, ON_SELECTED_ITEM_END follows.
class ListView : public ScrollView {
public:
    enum class Gravity { LEFT, RIGHT, CENTER_HORIZONTAL, TOP, BOTTOM, CENTER_VERTICAL };
    enum class EventType { ON_SELECTED_ITEM_START, ON_SELECTED_ITEM_END };
    using ccListViewCallback = std::function<void(Ref* sender, EventType type)>;

    static ListView* create();
    bool init() override;
    ~ListView() override;

    // The model is copied (clone) by the default-item calls. Retained; null clears it.
    void setItemModel(Widget* model);
    Widget* getItemModel() const { return m_pItemModel; }
    void pushBackDefaultItem();
    void insertDefaultItem(ssize_t index);
    void pushBackCustomItem(Widget* item);
    // An index past the end appends.
    void insertCustomItem(Widget* item, ssize_t index);
    void removeLastItem();
    // Out-of-range indices are refused with a log line.
    void removeItem(ssize_t index);
    void removeAllItems();

    // Null for an index out of range.
    Widget* getItem(ssize_t index) const;
    // The widgets of the inner container, in list order.
    const std::vector<Widget*>& getItems() const;
    // -1 when the widget is not an item of this list.
    ssize_t getIndex(Widget* item) const;

    void setItemsMargin(float margin);
    float getItemsMargin() const { return m_fItemsMargin; }
    // Placement across the list: LEFT / RIGHT / CENTER_HORIZONTAL for vertical lists, TOP /
    // BOTTOM / CENTER_VERTICAL for horizontal ones (the default is LEFT, resp. CENTER_VERTICAL;
    // a gravity of the other axis counts as that default).
    void setGravity(Gravity gravity);
    Gravity getGravity() const { return m_gravity; }
    void setDirection(Direction direction) override;

    // Lays the items out again now.
    void doLayout();
    void requestDoLayout() { doLayout(); }
    void forceDoLayout() { doLayout(); }
    void refreshView() { doLayout(); }

    // Index of the item last touched, -1 when none.
    ssize_t getCurSelectedIndex() const { return m_nCurSelectedIndex; }
    void addEventListener(const ccListViewCallback& callback) { m_listViewCallback = callback; }
    using ScrollView::addEventListener;

    void setContentSize(const Size& size) override;
    void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) override;
    void visit(Renderer* renderer, const AffineTransform& parentTransform) override;

    // Children added directly become items (at the end).
    void addChild(Node* child) override;
    void addChild(Node* child, int localZOrder) override;
    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;
    void removeAllChildren();
    void removeAllChildrenWithCleanup(bool cleanup);

    // An item's size changed (Widget::setContentSize calls this for list items).
    void onItemSizeChanged(Widget* item);

protected:
    ListView() = default;
    Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget* model) override;
    void copyClonedWidgetChildren(const Widget* model) override;
    // Lays out again when the items changed behind the list's back (e.g. removeFromParent).
    void layoutIfChanged();
    void addItemAt(Widget* item, size_t index, int localZOrder);
    ssize_t itemIndexOf(Widget* descendant) const;

    Widget* m_pItemModel = nullptr;
    mutable std::vector<Widget*> m_items;  // rebuilt from the inner container by getItems()
    std::vector<std::pair<const Widget*, Size>> m_laidOut;  // what the last layout saw
    float m_fItemsMargin = 0;
    Gravity m_gravity = Gravity::CENTER_VERTICAL;
    ssize_t m_nCurSelectedIndex = -1;
    ccListViewCallback m_listViewCallback;
    bool m_bLayingOut = false;
};

}  // namespace ui
}  // namespace engine
