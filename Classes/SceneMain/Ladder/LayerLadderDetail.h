#pragma once
#include <cstdint>

#include "Mgr/LadderMgr.h"
#include "scene/Scene.h"

// The ladder opponent detail pop-up, node "LayerLadderDetail". This first form is what the ladder
// state needs: it shows one opponent and takes its revealed record.
class LayerLadderDetail : public engine::Layer {
public:
    static LayerLadderDetail* create(uint32_t idUser);
    using engine::Layer::init;
    bool init(uint32_t idUser);
    // When it shows that opponent, copies the revealed record from the ladder state.
    virtual void queryEnemyDetailInfo(uint32_t idUser);
    uint32_t getUserID() const { return m_idUser; }
    const ST_LADDER_FIGHTER_INFO& getInfo() const { return m_stInfo; }

private:
    uint32_t m_idUser = 0;
    ST_LADDER_FIGHTER_INFO m_stInfo{};
};
