#pragma once
#include <map>
#include <vector>

#include "Global/LayerTouchPriorityBase.h"
#include "Mgr/LadderMgr.h"

namespace engine {
namespace ui {
class Widget;
}
}  // namespace engine

// The ranking of one ladder group (node "LayerLadderRank", layout "LayerLadderRank.csb"): a strip
// of group tabs (each tab's group is its custom property in the layout) and the chosen group's
// ranking, asked for on every tab change.
class LayerLadderRank : public LayerTouchPriorityBase {
public:
    static LayerLadderRank* create();
    ~LayerLadderRank() override;
    bool init() override;
    // The tabs from the layout's strip; then the player's own group is chosen.
    bool loadLadderList();
    // Draws `nGroup`'s tab as chosen (scrolled to the middle with `bJump`) and asks for its ranking;
    // the chosen group again sends nothing.
    bool selectLadderGroup(int nGroup, bool bJump);
    // The rows of a ranking answer, replacing those shown.
    virtual bool updateLadderRankInfo(const std::vector<ST_LADDER_FIGHTER_INFO>& vecInfo);

    int getSelectGroup() const { return m_nSelectGroup; }
    const std::map<int, engine::ui::Widget*>& getGroupTabs() const { return m_mapGroup; }
    // The ranking shown, in row order.
    const std::vector<ST_LADDER_FIGHTER_INFO>& getRows() const { return m_vecRow; }

private:
    LayerLadderRank() = default;
    template <typename T, typename... Args>
    friend T* CreateAutoreleased(Args&&... args);

    void clearGroups();

    // Group -> its tab (one reference held per tab).
    std::map<int, engine::ui::Widget*> m_mapGroup;
    int m_nSelectGroup = 0;
    std::vector<ST_LADDER_FIGHTER_INFO> m_vecRow;
};
