#pragma once
// The floating amount shown next to a goods icon when a server notice changes it.
#include <cstdint>

#include "scene/Scene.h"

// Queues the hint as a client event of the root object; it is shown from the main loop.
void MoneyAddHint(int nGoodsType, int64_t i64Amount);
// Shows the hint for a change of `i64Amount` of `nGoodsType` now, over the running scene.
void realMoneyAddHint(int nGoodsType, int64_t i64Amount);

// Layout "LayerMoneyAddHint.csb": the goods icon and the amount drawn digit by digit (a minus
// sign and the attack font for a loss).
class LayerMoneyAddHint : public engine::Layer {
public:
    // Null when the icon or the digit template is missing.
    static LayerMoneyAddHint* create(int nGoodsType, int64_t i64Amount);

    virtual bool init(int nGoodsType, int64_t i64Amount);
    virtual engine::Node* getCsbWidget() const { return m_pCsbWidget; }

    static constexpr float kDigitStep = 42;
    static constexpr float kRaiseStep = 40;
    static constexpr int kRaiseSlots = 12;

protected:
    LayerMoneyAddHint() = default;
    using engine::Layer::init;

private:
    engine::Node* m_pCsbWidget = nullptr;
};
