#pragma once
#include <sys/types.h>

#include <functional>
#include <vector>

#include "ui/ListView.h"

namespace engine {
namespace ui {

// Pages side by side (horizontal by default), each page the size of the view. A drag that ends
// moves to the nearest page, or on to the next one in the drag's direction when the finger went
// farther than a fifth of the view; TURNING fires when the current page changes.
class PageView : public ListView {
public:
    enum class EventType { TURNING };
    using ccPageViewCallback = std::function<void(Ref* sender, EventType type)>;

    static PageView* create();
    bool init() override;

    // Pages are resized to the view.
    void addPage(Widget* page);
    void insertPage(Widget* page, int index);
    void removePage(Widget* page);
    void removePageAtIndex(ssize_t index);
    void removeAllPages();
    size_t getPageCount() const { return getItems().size(); }

    // Jumps there at once (clamped to the pages there are).
    void setCurrentPageIndex(ssize_t index);
    ssize_t getCurrentPageIndex() const { return m_nCurrentPage; }
    // Moves there over a short time.
    void scrollToPage(ssize_t index);
    void scrollToItem(ssize_t index) { scrollToPage(index); }

    void addEventListener(const ccPageViewCallback& callback) { m_pageViewCallback = callback; }
    using ListView::addEventListener;

    void setContentSize(const Size& size) override;

protected:
    PageView() = default;
    Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget* model) override;
    void onDragEnded() override;
    void setCurrentPage(ssize_t index);
    Vec2 pagePosition(ssize_t index) const;

    ssize_t m_nCurrentPage = 0;
    ccPageViewCallback m_pageViewCallback;
};

}  // namespace ui
}  // namespace engine
