/*
 * Keeps the widgets of a scroll view's inner container stacked in a row or column and tracks which
 * one was touched last. The container's child order is the list order; m_items is just a scratch
 * copy of it, rebuilt on each getItems call. Insertions go through addItemAt, which places the
 * child and shifts the selected index, and the caller then runs doLayout. doLayout sizes the
 * container, positions the items and records what it saw in m_laidOut. Before drawing, visit
 * compares that record with the current items to catch changes made directly on the nodes.
 */
#include "ui/ListView.h"

#include <algorithm>

#include "base/FrameDirty.h"
#include "base/Log.h"

namespace engine {
namespace ui {

ListView* ListView::create() {
    auto* v = new ListView();
    if (v->init()) {
        v->autorelease();
        return v;
    }
    delete v;
    return nullptr;
}

bool ListView::init() {
    if (!ScrollView::init()) return false;
    setDirection(Direction::VERTICAL);
    return true;
}

ListView::~ListView() { safeRelease(m_pItemModel); }

// --- items ----------------------------------------------------------------------------------

const std::vector<Widget*>& ListView::getItems() const {
    // Callers get a reference to this shared vector, so the next getItems call on the list
    // overwrites what they hold. Code that may trigger another call while iterating takes a copy
    // first.
    m_items.clear();
    for (Node* child : m_pInner->getChildren())
        if (auto* w = dynamic_cast<Widget*>(child)) m_items.push_back(w);
    return m_items;
}

Widget* ListView::getItem(ssize_t index) const {
    const std::vector<Widget*>& items = getItems();
    if (index < 0 || static_cast<size_t>(index) >= items.size()) return nullptr;
    return items[static_cast<size_t>(index)];
}

ssize_t ListView::getIndex(Widget* item) const {
    if (!item) return -1;
    const std::vector<Widget*>& items = getItems();
    auto it = std::find(items.begin(), items.end(), item);
    return it == items.end() ? -1 : static_cast<ssize_t>(it - items.begin());
}

void ListView::setItemModel(Widget* model) {
    if (model == m_pItemModel) return;
    // The new model is retained before the old one is released, in case the old one was all that
    // kept it alive.
    if (model) model->retain();
    safeRelease(m_pItemModel);
    m_pItemModel = model;
}

void ListView::pushBackDefaultItem() { insertDefaultItem(static_cast<ssize_t>(getItems().size())); }

void ListView::insertDefaultItem(ssize_t index) {
    if (!m_pItemModel) {
        ENGINE_CHECK_LOG("CHECK", m_pItemModel);
        return;
    }
    Widget* item = m_pItemModel->clone();
    if (!item) return;
    insertCustomItem(item, index);
}

void ListView::pushBackCustomItem(Widget* item) { insertCustomItem(item, static_cast<ssize_t>(getItems().size())); }

// Takes only a widget without a parent. A negative index inserts at the front, and the item keeps
// its own z order.
void ListView::insertCustomItem(Widget* item, ssize_t index) {
    if (!item) {
        ENGINE_CHECK_LOG("CHECK", item);
        return;
    }
    if (item->getParent()) {
        ENGINE_CHECK_LOG("CHECK", item->getParent() == nullptr);
        return;
    }
    addItemAt(item, index < 0 ? 0 : static_cast<size_t>(index), item->getLocalZOrder());
    doLayout();
}

void ListView::addItemAt(Widget* item, size_t index, int localZOrder) {
    // Adds without laying out, so that callers can add several items and run doLayout once.
    const std::vector<Widget*>& items = getItems();
    // Place of the index-th item among all children of the container (which may hold others).
    size_t position = m_pInner->getChildrenCount();
    if (index < items.size()) {
        // With children A, a plain node and B, item index 1 is B, whose position among the
        // children is 2. Past the last item, the position stays at the child count taken before
        // the add, which is the new last place.
        const std::vector<Node*>& children = m_pInner->getChildren();
        position = static_cast<size_t>(std::find(children.begin(), children.end(), items[index]) - children.begin());
    }
    m_pInner->addChild(item, localZOrder, item->getName());
    m_pInner->moveChildTo(item, position);
    // Keeps the same item selected: with item 2 selected, an insertion at 1 moves the selection to
    // 3. An index of -1 is never shifted.
    if (m_nCurSelectedIndex >= static_cast<ssize_t>(index)) ++m_nCurSelectedIndex;
}

// On an empty list this passes -1, which removeItem refuses with a log line. The cast comes before
// the subtraction so that the size does not wrap around.
void ListView::removeLastItem() { removeItem(static_cast<ssize_t>(getItems().size()) - 1); }

void ListView::removeItem(ssize_t index) {
    Widget* item = getItem(index);
    if (!item) {
        ENGINE_CHECK_LOG("CHECK", item);
        return;
    }
    item->removeFromParentAndCleanup(true);
    // Removing the selected item clears the selection; removing an earlier one lowers the index so
    // that it still names the same item.
    if (m_nCurSelectedIndex == index)
        m_nCurSelectedIndex = -1;
    else if (m_nCurSelectedIndex > index)
        --m_nCurSelectedIndex;
    doLayout();
}

void ListView::removeAllItems() {
    std::vector<Widget*> items = getItems();
    for (Widget* item : items) item->removeFromParentAndCleanup(true);
    m_nCurSelectedIndex = -1;
    doLayout();
}

// --- layout ---------------------------------------------------------------------------------

void ListView::setItemsMargin(float margin) {
    markFrameDirty();
    m_fItemsMargin = margin;
    doLayout();
}

void ListView::setGravity(Gravity gravity) {
    markFrameDirty();
    m_gravity = gravity;
    doLayout();
}

void ListView::setDirection(Direction direction) {
    markFrameDirty();
    ScrollView::setDirection(direction);
    doLayout();
}

void ListView::setContentSize(const Size& size) {
    ScrollView::setContentSize(size);
    doLayout();
}

void ListView::onItemSizeChanged(Widget*) {
    // Size changes caused by a running layout are ignored, since doLayout is already placing the
    // items.
    if (!m_bLayingOut) doLayout();
}

// Two passes: the first adds up the items' extents to size the container, the second places each
// item. m_bLayingOut blocks re-entry, because resizing the container or moving items can call back
// into the list.
void ListView::doLayout() {
    if (!m_pInner || m_bLayingOut) return;
    m_bLayingOut = true;
    // A copy, since a nested getItems call would rebuild the shared vector during the loops.
    const std::vector<Widget*> items = getItems();
    // Any direction other than HORIZONTAL is laid out as a column.
    const bool vertical = m_direction != Direction::HORIZONTAL;
    const Size& view = getContentSize();

    float total = 0;
    for (Widget* item : items) {
        Rect box = item->getBoundingBox();
        total += vertical ? box.size.height : box.size.width;
    }
    // Margins lie only between neighbours: three items 40 high with a margin of 10 need 3 * 40 + 2
    // * 10 = 140.
    if (items.size() > 1) total += m_fItemsMargin * static_cast<float>(items.size() - 1);
    setInnerContainerSize(vertical ? Size(view.width, total) : Size(total, view.height));
    // Read back rather than assumed, so the column starts at the top of the container's actual
    // height. At a height of 140, the three items above get their bottom edges at 100, 50 and 0.
    const Size inner = m_pInner->getContentSize();

    float cursor = vertical ? inner.height : 0;
    m_laidOut.clear();
    for (Widget* item : items) {
        Rect box = item->getBoundingBox();
        // Lets items with any anchor line up by their box: an unscaled item 40 high and anchored
        // at its centre has a y offset of -20, so a corner at 100 puts its position at 120.
        Vec2 offset = box.origin - item->getPosition();  // bounding box corner relative to position
        Vec2 corner;
        if (vertical) {
            cursor -= box.size.height;
            float x = 0;
            if (m_gravity == Gravity::RIGHT) x = inner.width - box.size.width;
            if (m_gravity == Gravity::CENTER_HORIZONTAL) x = (inner.width - box.size.width) / 2;
            corner = Vec2(x, cursor);
            cursor -= m_fItemsMargin;
        } else {
            float y = (inner.height - box.size.height) / 2;
            if (m_gravity == Gravity::TOP) y = inner.height - box.size.height;
            if (m_gravity == Gravity::BOTTOM) y = 0;
            corner = Vec2(cursor, y);
            cursor += box.size.width + m_fItemsMargin;
        }
        item->setPosition(corner - offset);
        m_laidOut.emplace_back(item, item->getContentSize());
    }
    m_bLayingOut = false;
}

void ListView::layoutIfChanged() {
    // Compares identity, order and content size. The recorded pointers are compared but never
    // followed, so an entry for an item that has since been destroyed does no harm here.
    const std::vector<Widget*>& items = getItems();
    bool same = items.size() == m_laidOut.size();
    for (size_t i = 0; same && i < items.size(); ++i)
        same = m_laidOut[i].first == items[i] && m_laidOut[i].second == items[i]->getContentSize();
    if (!same) doLayout();
}

void ListView::visit(Renderer* renderer, const AffineTransform& parentTransform) {
    layoutIfChanged();
    ScrollView::visit(renderer, parentTransform);
}

// --- selection ------------------------------------------------------------------------------

ssize_t ListView::itemIndexOf(Widget* descendant) const {
    // Climbs from the touched widget to its ancestor directly under the inner container. A null
    // widget, or one outside the container, runs out of parents and gives -1.
    Node* n = descendant;
    while (n && n->getParent() != m_pInner) n = n->getParent();
    return n ? getIndex(dynamic_cast<Widget*>(n)) : -1;
}

void ListView::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    // Held for the whole call, because a callback may drop the last other reference to this list.
    retain();
    ScrollView::interceptTouchEvent(type, sender, touch);
    ssize_t index = itemIndexOf(sender);
    if (index >= 0 && type == TouchEventType::BEGAN) {
        // Stored before the callback runs, so that the listener can already read it through
        // getCurSelectedIndex.
        m_nCurSelectedIndex = index;
        if (m_listViewCallback) m_listViewCallback(this, EventType::ON_SELECTED_ITEM_START);
    } else if (index >= 0 && type == TouchEventType::ENDED && !sender->isClickCancelled()) {
        if (m_listViewCallback) m_listViewCallback(this, EventType::ON_SELECTED_ITEM_END);
    }
    release();
}

// --- children -------------------------------------------------------------------------------

void ListView::addChild(Node* child) { addChild(child, child ? child->getLocalZOrder() : 0); }

void ListView::addChild(Node* child, int localZOrder) {
    addChild(child, localZOrder, child ? child->getName() : std::string());
}

void ListView::addChild(Node* child, int localZOrder, int tag) {
    if (child) child->setTag(tag);
    addChild(child, localZOrder, child ? child->getName() : std::string());
}

// The other addChild overloads end up here. A parentless widget becomes the last item; null, plain
// nodes and widgets that already have a parent are passed to ScrollView unchanged.
void ListView::addChild(Node* child, int localZOrder, const std::string& name) {
    auto* item = dynamic_cast<Widget*>(child);
    if (!item || item->getParent()) {
        ScrollView::addChild(child, localZOrder, name);
        return;
    }
    item->setName(name);
    addItemAt(item, getItems().size(), localZOrder);
    doLayout();
}

void ListView::removeAllChildren() { removeAllChildrenWithCleanup(true); }

void ListView::removeAllChildrenWithCleanup(bool cleanup) {
    ScrollView::removeAllChildrenWithCleanup(cleanup);
    m_nCurSelectedIndex = -1;
    doLayout();
}

// --- copy -----------------------------------------------------------------------------------

Widget* ListView::createCloneInstance() const { return ListView::create(); }

void ListView::copySpecialProperties(const Widget* model) {
    ScrollView::copySpecialProperties(model);
    const auto* v = dynamic_cast<const ListView*>(model);
    if (!v) return;
    m_fItemsMargin = v->m_fItemsMargin;
    m_gravity = v->m_gravity;
    // The item model is shared with the source list and retained, not cloned.
    setItemModel(v->m_pItemModel);
}

// Copies the source container's children into the container this list already has. Going in child
// order and appending each time keeps the order, and plain nodes are copied too but do not count
// as items. The layout runs once at the end.
void ListView::copyClonedWidgetChildren(const Widget* model) {
    const auto* v = dynamic_cast<const ListView*>(model);
    if (!v) return;
    for (Node* child : v->m_pInner->getChildren()) {
        Node* copy = cloneNode(child);
        if (!copy) continue;
        if (auto* item = dynamic_cast<Widget*>(copy))
            addItemAt(item, getItems().size(), child->getLocalZOrder());
        else
            m_pInner->addChild(copy, child->getLocalZOrder(), child->getName());
    }
    doLayout();
}

}  // namespace ui
}  // namespace engine
