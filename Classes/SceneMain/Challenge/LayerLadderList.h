#pragma once
#include <vector>

#include "Mgr/LadderMgr.h"
#include "scene/Scene.h"

// The ladder main view, node "LayerLadderList". This first form is what the main scene needs: it can be created, found
// by name and switched like any main view.
class LayerLadderList : public engine::Layer {
public:
    static LayerLadderList* create();
    bool init() override;
    // Shows the shared fight-group name in "TextFightGroupName".
    virtual void updateFightGroupName();
    // The player's ladder group, scores and season dates.
    virtual void updateSelfInfo() {}
    static constexpr size_t kShownEnemies = 3;
    // The first three offered opponents.
    virtual void updateListInfo(const std::vector<ST_LADDER_FIGHTER_INFO>& vecInfo);
    const std::vector<ST_LADDER_FIGHTER_INFO>& getShownEnemies() const { return m_vecEnemy; }

private:
    std::vector<ST_LADDER_FIGHTER_INFO> m_vecEnemy;
};
