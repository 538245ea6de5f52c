#pragma once
#include <vector>

#include "Mgr/ChallengeMgr.h"
#include "scene/Scene.h"

// The world-rank pop-up, node "LayerChallengeWorldRank". This first form is what the challenge
// state needs: it is created when the ranking arrives and keeps one row per entry. Each answer is
// the whole ranking: it replaces the rows, so asking again never doubles them.
class LayerChallengeWorldRank : public engine::Layer {
public:
    static LayerChallengeWorldRank* create();
    bool init() override;
    // One row per entry, in place of the rows before.
    virtual void updateWorldRankInfo(const std::vector<CHALLENGER_INFO>& vecInfo);
    const std::vector<CHALLENGER_INFO>& getRows() const { return m_vecRow; }

private:
    std::vector<CHALLENGER_INFO> m_vecRow;
};
