#pragma once
// The tip of a currency or an item: its name over its explanation. Layout "NodeTipGoods.csb".
#include "base/Types.h"
#include "scene/Node.h"

class NodeTipGoods : public engine::Node {
public:
    static NodeTipGoods* create();

    bool init() override;
    // Name and explanation of the goods type; the background grows upwards with the text.
    // False when a part of the layout is missing.
    bool updateTip(int nGoodsType);
    // Where to put the tip so that its background is wholly on screen around `anchor`.
    engine::Vec2 getRightPos(const engine::Vec2& anchor);

protected:
    NodeTipGoods() = default;
    template <typename T, typename... Args>
    friend T* CreateAutoreleased(Args&&... args);
};
