#pragma once
#include <list>
#include <map>

#include "Global/LayerTouchPriorityBase.h"

struct ST_BARRAGE_INFO;
namespace engine {
namespace ui {
class Widget;
}
}  // namespace engine

// The flying-message overlay of the main scene (node "LayerBarrageView", layout
// "LayerBarrageView.csb"), in the main frame's "LayoutChildBarrage". Each message flies from the
// right edge to the left in the lane holding the fewest; the lanes are the rows of the template's
// height that fit in "LayoutBarrageView". It takes no touch. Hidden, it flies nothing, and what
// was flying goes.
class LayerBarrageView : public LayerTouchPriorityBase {
public:
    LayerBarrageView() = default;
    ~LayerBarrageView() override;
    static LayerBarrageView* create();
    bool init() override;
    // Not a pop-up: it goes at once, without a closing animation.
    void removeFromParent() override { removeFromParentAndCleanup(true); }
    virtual void addBarrage(ST_BARRAGE_INFO& info);
    void setVisible(bool bVisible) override;

    // Lane number -> the items flying in it.
    const std::map<int, std::list<engine::ui::Widget*>>& getLanes() const { return m_mapBarrageInfo; }
    static constexpr int kLocalZOrder = 9996;
    // How many lanes of items this high fit in an area this high; 0 (logged) for an item without
    // height.
    static int laneCount(float fAreaHeight, float fItemHeight);

private:
    void clearFlying();

    std::map<int, std::list<engine::ui::Widget*>> m_mapBarrageInfo;  // one reference per item
    engine::ui::Widget* m_pArea = nullptr;
    engine::ui::Widget* m_pTemplate = nullptr;  // one reference held
};
