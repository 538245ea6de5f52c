#pragma once
#include <cstdint>
#include <vector>

#include "Global/LayerTouchPriorityBase.h"
#include "Mgr/LadderMgr.h"

// The ladder main view, main view "LayoutCrossFight" (node "LayerLadderList"): the player's group,
// ladder and fight scores and the season's dates; the three offered opponents, whose power shows
// once revealed; the buttons to the ranking, the fight log (with a mark for unseen fights) and the
// fight-group editor.
class LayerLadderList : public LayerTouchPriorityBase {
public:
    static LayerLadderList* create();
    bool init() override;
    // A main view has no closing animation: it goes at once.
    void removeFromParent() override;

    // The player's group, scores and season dates in "LayoutMyInfo"; false (logged) on a missing node.
    virtual bool updateSelfInfo();
    // Draws the first three opponents into the tiles; tiles beyond the list keep what they showed.
    virtual bool updateListInfo(const std::vector<ST_LADDER_FIGHTER_INFO>& vecInfo);
    // Each drawn tile's power again from the ladder state ("??????" while hidden).
    bool updateListScore();
    // The log button's mark: shown while unseen fights wait; at most once a second.
    void updateLogMark();
    void update(float dt) override;
    // Shows the shared fight-group name in "TextFightGroupName".
    virtual void updateFightGroupName();

    // The opponents drawn into the tiles, in tile order.
    const std::vector<ST_LADDER_FIGHTER_INFO>& getShownEnemies() const { return m_vecEnemy; }

    static void resetClocks();
    // The stamp of the last hidden refresh and the second of the last log-mark check (one each for
    // the whole program).
    static int64_t s_i64LastHiddenMs;
    static unsigned s_unLastLogMarkSecond;
    static constexpr int64_t kHiddenRefreshMs = 3000;
    static constexpr size_t kShownEnemies = 3;
    static constexpr const char* kHiddenScore = "??????";

private:
    LayerLadderList() = default;
    template <typename T, typename... Args>
    friend T* CreateAutoreleased(Args&&... args);

    std::vector<ST_LADDER_FIGHTER_INFO> m_vecEnemy;
};
