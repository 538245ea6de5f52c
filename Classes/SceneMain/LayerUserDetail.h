#pragma once
#include "Global/LayerTouchPriorityBase.h"
#include "Mgr/BattleDataMgr.h"

// Another player's team (node "LayerUserDetail", layout "LayerUserDetail.csb"): name, power, the
// five attributes and the fight group's cards on the 25 places, with a friendly-fight button. The
// answer to a team query builds it on the main scene; it opens with a scale bounce over a dark
// backdrop and closes through "ImageViewClose" or a tap outside "LayoutTouch".
class LayerUserDetail : public LayerTouchPriorityBase {
public:
    ~LayerUserDetail() override;
    // Null when the layout or a card figure cannot be set up.
    static LayerUserDetail* createWithInfo(const BATTLE_FIGHTER_INFO& info);
    bool initWithInfo(const BATTLE_FIGHTER_INFO& info);
    // Over an open leaderboard overview the fight button goes and the panel shrinks by its height.
    void checkCanFight();

    static constexpr float kFigureScale = 0.65f;
    static constexpr float kFigureLift = 30.0f;
    // Card types from this one on stand on the second table.
    static constexpr unsigned kSecondTableFrom = 6000;

protected:
    LayerUserDetail() = default;
    template <typename T, typename... Args>
    friend T* CreateAutoreleased(Args&&... args);
};
