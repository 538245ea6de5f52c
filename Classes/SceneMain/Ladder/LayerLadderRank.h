#pragma once
#include <vector>

#include "Mgr/LadderMgr.h"
#include "scene/Scene.h"

// The ladder rank pop-up, node "LayerLadderRank". This first form is what the ladder state needs:
// it is created when a group's ranking arrives and fills its list.
class LayerLadderRank : public engine::Layer {
public:
    static LayerLadderRank* create();
    bool init() override;
    virtual void updateLadderRankInfo(const std::vector<ST_LADDER_FIGHTER_INFO>& vecInfo) { m_vecRow = vecInfo; }
    const std::vector<ST_LADDER_FIGHTER_INFO>& getRows() const { return m_vecRow; }

private:
    std::vector<ST_LADDER_FIGHTER_INFO> m_vecRow;
};
