#pragma once
#include <cstdint>

#include "scene/Node.h"

namespace engine {
class CallFunc;
}

enum E_HP_STATE_TYPE {
    E_HP_STATE_TYPE_COST = 0,
    E_HP_STATE_TYPE_DAMAGE = 1,
    E_HP_STATE_TYPE_RECORVER = 2,
};

// The floating number of one change of life in a battle.
class NodeBattleShowHp : public engine::Node {
public:
    static NodeBattleShowHp* create();
    bool init() override;
    // Starts the display of one change; `pDone` (or null) runs when it has faded.
    bool updateHpState(E_HP_STATE_TYPE eKind, unsigned int idMagicType, int64_t i64Value, engine::CallFunc* pDone);

private:
    engine::Node* m_pCsbWidget = nullptr;
};
