#pragma once
#include <cstdint>
#include <vector>

#include "Mgr/BattleDataMgr.h"
#include "base/Types.h"
#include "scene/Scene.h"

namespace engine {
class CallFunc;
}

// One caster of a skill: the figure's skeleton type and where its slot stands on the screen.
struct PLAY_MAGIC_INFO {
    uint32_t unSpineType;
    engine::Vec2 posWorld;
};

// The cut-in before a skill: the casters jump from their slots into a row, the skill's name is
// typed over its banner and its effect plays; 1.1 s after it starts the round goes on (the
// continuation runs once) and the layer removes itself.
class LayerBattleShowMagic : public engine::Layer {
public:
    // Null (logged) for skill 0, a missing continuation or a layout without its parts.
    static LayerBattleShowMagic* createWithInfo(E_PLAY_FACTION eFaction, unsigned idMagicType,
                                                const std::vector<PLAY_MAGIC_INFO>& vecInfo, engine::CallFunc* pCallback);
    bool initWithInfo(E_PLAY_FACTION eFaction, unsigned idMagicType, const std::vector<PLAY_MAGIC_INFO>& vecInfo,
                      engine::CallFunc* pCallback);

private:
    void showEffect(E_PLAY_FACTION eFaction);

    unsigned m_idEffectSpine = 0;
};
