#pragma once
#include <vector>

#include "Global/LayerTouchPriorityBase.h"
#include "Mgr/WorldBossMgr.h"

namespace engine {
namespace ui {
class Widget;
}
}  // namespace engine

// The world-boss damage ranking pop-up, node "LayerWorldBossDamage": the player's own line on
// top and the ranking below. It asks for the ranking itself; the world-boss manager hands it the
// answer (entry 0 the player's own line).
class LayerWorldBossDamage : public LayerTouchPriorityBase {
public:
    static LayerWorldBossDamage* create();
    ~LayerWorldBossDamage() override;
    bool init() override;

    // The own line: the player's name and look when the record has no user.
    bool updateSelfDamageInfo(const ST_WORLDBOSS_DAMAGE& stInfo);
    // Entry 0 to the own line, every further entry a row, ahead of any rows already shown.
    virtual bool updateDamageListInfo(const std::vector<ST_WORLDBOSS_DAMAGE>& vecInfo);

    static constexpr const char* kRankFrameFormat = "res/Common/Rank_%d.png";
    static constexpr int kMedalRanks = 3;

private:
    LayerWorldBossDamage() = default;
    template <typename T, typename... Args>
    friend T* CreateAutoreleased(Args&&... args);

    bool fillRow(engine::ui::Widget* pRow, const ST_WORLDBOSS_DAMAGE& stInfo);
};
