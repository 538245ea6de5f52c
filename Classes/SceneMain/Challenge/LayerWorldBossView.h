#pragma once
#include <cstdint>

#include "Global/LayerTouchPriorityBase.h"

// The world-boss main view, main view "LayoutWorldBossView" (node "LayerWorldBossView"): the
// server-wide boss with its model, name, power, five attributes and the life left as a bar and a
// percentage; the player's damage rank and total; the fights left. From here the boss is fought,
// the damage ranking opens, a further fight is bought and the fight group is edited. It claims no
// touch of its own.
class LayerWorldBossView : public LayerTouchPriorityBase {
public:
    static LayerWorldBossView* create();
    ~LayerWorldBossView() override;
    bool init() override;
    // A main view has no closing animation: it goes at once.
    void removeFromParent() override;
    // Once a second (while hidden at most every 3 s): the fights left.
    void update(float dt) override;

    // The boss record of the world-boss manager: data panel, life bar and text, name and model.
    virtual bool updateBossInfo();
    // The player's damage rank and total damage.
    virtual bool updateDamageRankInfo();
    // The fights left, and the buy button while a fight may be bought.
    virtual bool updateLeftFightCount();
    // Shows the shared fight-group name in "TextFightGroupName".
    virtual void updateFightGroupName();
    void clickFight(engine::Ref* pSender);

    // The life left in per cent of the boss's full life (power x the life multiplier); 0 without
    // a power.
    static float leftLifePercent(int64_t i64Hp, int64_t i64Score);
    // The view's clocks back to 0 (they are one set for the whole program).
    static void resetClocks();

    static constexpr int64_t kHiddenRefreshMs = 3000;
    static constexpr float kModelScale = 1.5f;

private:
    LayerWorldBossView() = default;
    template <typename T, typename... Args>
    friend T* CreateAutoreleased(Args&&... args);

    bool initEyes();
    bool bindButtons();
    bool updateBossModel(engine::Node* pNodeBoss, uint32_t unLookface);
};
