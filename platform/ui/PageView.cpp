/*
 * Turns a list into pages the size of the view, showing one at a time. m_nCurrentPage holds the
 * page number, and setCurrentPage is where it is clamped and TURNING is sent. Callers then bring
 * the container to the matching pagePosition, either at once or by scrolling. When a drag ends,
 * onDragEnded picks the page to settle on.
 */
#include "ui/PageView.h"

#include <algorithm>
#include <cmath>

#include "base/Log.h"

namespace engine {
namespace ui {

namespace {
constexpr float kTurnSeconds = 0.3f;
}

PageView* PageView::create() {
    auto* v = new PageView();
    if (v->init()) {
        v->autorelease();
        return v;
    }
    delete v;
    return nullptr;
}

bool PageView::init() {
    if (!ListView::init()) return false;
    // Must follow ListView::init, which sets the direction to vertical.
    setDirection(Direction::HORIZONTAL);
    setScrollBarEnabled(false);
    return true;
}

void PageView::addPage(Widget* page) { insertPage(page, static_cast<int>(getPageCount())); }

void PageView::insertPage(Widget* page, int index) {
    if (!page) {
        ENGINE_CHECK_LOG("CHECK", page);
        return;
    }
    // pagePosition counts in whole view sizes, so each page must be exactly as large as the view.
    page->setContentSize(getContentSize());
    insertCustomItem(page, index);
    setCurrentPage(m_nCurrentPage);
}

void PageView::removePage(Widget* page) {
    ssize_t index = getIndex(page);
    if (index < 0) {
        ENGINE_CHECK_LOG("CHECK", index >= 0);
        return;
    }
    removePageAtIndex(index);
}

void PageView::removePageAtIndex(ssize_t index) {
    removeItem(index);
    // Clamps again after the removal: with the last of three pages current, removing it makes page
    // 1 current and sends TURNING.
    setCurrentPageIndex(m_nCurrentPage);
}

void PageView::removeAllPages() {
    removeAllItems();
    setCurrentPageIndex(0);
}

Vec2 PageView::pagePosition(ssize_t index) const {
    const Size& view = getContentSize();
    const float i = static_cast<float>(index);
    // Counts from the container's lowest position, which shows the top page: with minInnerY() at
    // -600 and a view 300 high, page 1 is at -300. Horizontally, page 2 of a view 300 wide is at x
    // -600.
    if (m_direction == Direction::VERTICAL) return Vec2(0, minInnerY() + i * view.height);
    return Vec2(-i * view.width, 0);
}

void PageView::setCurrentPage(ssize_t index) {
    ssize_t count = static_cast<ssize_t>(getPageCount());
    // An empty view uses page 0; with three pages, index 5 becomes 2.
    index = count == 0 ? 0 : std::min(count - 1, std::max<ssize_t>(0, index));
    if (index == m_nCurrentPage) return;
    m_nCurrentPage = index;
    retain();
    if (m_pageViewCallback) m_pageViewCallback(this, EventType::TURNING);
    release();
}

void PageView::setCurrentPageIndex(ssize_t index) {
    stopAutoScroll();
    setCurrentPage(index);
    // Reads the member, not the argument, so clamping and any page change made by the callback are
    // respected.
    setInnerContainerPosition(pagePosition(m_nCurrentPage));
}

void PageView::scrollToPage(ssize_t index) {
    setCurrentPage(index);
    startAutoScrollTo(pagePosition(m_nCurrentPage), kTurnSeconds, true);
}

void PageView::onDragEnded() {
    const Size& view = getContentSize();
    const bool vertical = m_direction == Direction::VERTICAL;
    const float page = vertical ? view.height : view.width;
    if (page <= 0) return;
    // A finger that went left (or up) turns to the next page.
    Vec2 moved = m_trackLast - m_trackStart;
    float along = vertical ? moved.y : -moved.x;
    ssize_t target = m_nCurrentPage;
    // In a view 300 wide, a drag of more than 60 turns one page. A shorter one settles on the
    // nearest page: an offset of 290 rounds to page 1. A target beyond either end is clamped by
    // setCurrentPage.
    if (std::fabs(along) > page / 5) {
        target += along > 0 ? 1 : -1;
    } else {
        Vec2 at = m_pInner->getPosition();
        float offset = vertical ? at.y - minInnerY() : -at.x;
        target = static_cast<ssize_t>(std::lround(offset / page));
    }
    scrollToPage(target);
}

void PageView::setContentSize(const Size& size) {
    ListView::setContentSize(size);
    // Loops over a copy, because resizing a page can trigger a layout that rebuilds the shared
    // item vector.
    for (Widget* page : std::vector<Widget*>(getItems())) page->setContentSize(size);
    if (m_pInner) setInnerContainerPosition(pagePosition(m_nCurrentPage));
}

Widget* PageView::createCloneInstance() const { return PageView::create(); }

void PageView::copySpecialProperties(const Widget* model) {
    ListView::copySpecialProperties(model);
    const auto* v = dynamic_cast<const PageView*>(model);
    if (!v) return;
    // Assigned directly, so copying sends no TURNING and does not clamp to the pages held at that
    // moment.
    m_nCurrentPage = v->m_nCurrentPage;
}

}  // namespace ui
}  // namespace engine
