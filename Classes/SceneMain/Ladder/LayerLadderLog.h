#pragma once
#include <vector>

#include "Mgr/LadderMgr.h"
#include "scene/Scene.h"

// The ladder fight-log pop-up, node "LayerLadderLog". This first form is what the ladder state
// needs: it is created when the log arrives and shows one row per fight. Each answer is the whole
// log: it replaces the rows, so asking again never doubles them.
class LayerLadderLog : public engine::Layer {
public:
    static LayerLadderLog* create();
    bool init() override;
    virtual void LoadLogInfo(const std::vector<ST_LADDER_HISTORY_INFO>& vecInfo) { m_vecRow = vecInfo; }
    const std::vector<ST_LADDER_HISTORY_INFO>& getRows() const { return m_vecRow; }

private:
    std::vector<ST_LADDER_HISTORY_INFO> m_vecRow;
};
