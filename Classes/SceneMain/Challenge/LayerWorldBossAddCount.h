#pragma once
#include "Global/LayerTouchPriorityBase.h"

// The purchase of one more world-boss fight with premium currency, node "LayerWorldBossAddCount".
class LayerWorldBossAddCount : public LayerTouchPriorityBase {
public:
    static LayerWorldBossAddCount* create();
    ~LayerWorldBossAddCount() override;
    bool init() override;

    // Sends the purchase while a fight may be bought and the price is held, then closes.
    void clickBuy(engine::Ref* pSender);

private:
    LayerWorldBossAddCount() = default;
    template <typename T, typename... Args>
    friend T* CreateAutoreleased(Args&&... args);
};
