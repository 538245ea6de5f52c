#pragma once
#include <cstdint>

#include "Global/LayerTouchPriorityBase.h"

// The pop-up that buys one more world fight with premium currency, node
// "LayerChallengeWorldAddCount". The price doubles with each fight bought in the period.
class LayerChallengeWorldAddCount : public LayerTouchPriorityBase {
public:
    static LayerChallengeWorldAddCount* create();
    ~LayerChallengeWorldAddCount() override;
    bool init() override;

    // The price of the next bought fight: 10 doubled once per fight bought this period, at most
    // six times.
    static int64_t needPrice();

    static constexpr int64_t kBasePrice = 10;
    static constexpr int kMaxDoublings = 6;

private:
    LayerChallengeWorldAddCount() = default;
    template <typename T, typename... Args>
    friend T* CreateAutoreleased(Args&&... args);

    void clickOk(int64_t i64Price);
};
