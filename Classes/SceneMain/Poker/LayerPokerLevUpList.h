#pragma once
// The level-up list (node "LayerPokerLevUpList", layout "LayerPokerLevUpList.csb"): one row per
// card of the current fight group, in level-up or strengthen mode, sorted, redrawn ten times a
// second.
#include <cstdint>

#include "Global/LayerTouchPriorityBase.h"
#include "Mgr/PokerMgr.h"

class WidgetPokerLevUp;

class LayerPokerLevUpList : public LayerTouchPriorityBase {
public:
    static LayerPokerLevUpList* create();
    ~LayerPokerLevUpList() override;

    // Reloads every row; the card list answer calls it.
    void updatePokerData(int64_t idPoker);
    void refreshPokerList();
    void callbackPokerSort(POKER_SORT_TYPE eSort);
    void clickTabLevUp();
    void clickTabStrengthen();
    void popPokerSort();
    void update(float dt) override;

    POKER_SORT_TYPE getSortType() const { return m_eSortType; }
    // The rows in display order.
    std::vector<WidgetPokerLevUp*> getRows() const;

    static constexpr int64_t kRefreshMs = 99;
    // One time for the whole program: the last refresh of any list.
    static int64_t s_i64LastRefresh;

protected:
    LayerPokerLevUpList() = default;
    bool init() override;
    template <typename T, typename... Args>
    friend T* CreateAutoreleased(Args&&... args);

private:
    void setRowsStatus(int nStatus);
    void setTabLit(bool bLevUp);

    engine::Node* m_pPokerUplevNode = nullptr;
    POKER_SORT_TYPE m_eSortType = POKER_SORT_TYPE_color;
};
