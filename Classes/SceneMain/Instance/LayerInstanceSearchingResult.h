#pragma once
// The exploration result pop-up: one slot per banked exploration, first empty, then the rewards
// of the explorations just collected followed by empty slots; its add button opens the purchase
// of more slots.
#include <vector>

#include "Global/LayerTouchPriorityBase.h"
#include "Mgr/ItemMgr.h"

namespace engine {
namespace ui {
class ListView;
class Widget;
}  // namespace ui
}  // namespace engine

class LayerInstanceSearchingResult : public LayerTouchPriorityBase {
public:
    static LayerInstanceSearchingResult* create();
    ~LayerInstanceSearchingResult() override;
    bool init() override;

    // min(cap, 10) empty slots.
    virtual bool loadDefaultList();
    // One slot per exploration award, then empty slots; the list must not be empty nor longer
    // than the cap.
    virtual bool loadAwardList(const std::vector<ST_AWARD_INFO>& vecInfo);
    // The new cap, and empty slots up to min(cap, 10).
    virtual bool updateSearchingMaxCount();
    void clickAdd(engine::Ref* pSender);

    // Goods types of the slots, in list order (0 for an empty one).
    std::vector<int> getSlotTypes() const;

    static constexpr int kMaxEmptySlots = 10;

private:
    LayerInstanceSearchingResult() = default;
    engine::ui::ListView* resultList() const;
    // A copy of the slot template holding a goods icon; null (logged) when it cannot be made.
    engine::ui::Widget* makeSlot(int nGoodsType, int64_t i64Count) const;
    void showCounts();
};
