#pragma once
#include <vector>

#include "Mgr/WorldBossMgr.h"
#include "scene/Scene.h"

// The world-boss damage ranking pop-up, node "LayerWorldBossDamage". This first form is what the
// world-boss state needs: it can be found by name and takes the ranking (entry 0 the player's).
class LayerWorldBossDamage : public engine::Layer {
public:
    static LayerWorldBossDamage* create();
    bool init() override;
    virtual void updateDamageListInfo(const std::vector<ST_WORLDBOSS_DAMAGE>& vecInfo) { m_vecRow = vecInfo; }
    const std::vector<ST_WORLDBOSS_DAMAGE>& getRows() const { return m_vecRow; }

private:
    std::vector<ST_WORLDBOSS_DAMAGE> m_vecRow;
};
