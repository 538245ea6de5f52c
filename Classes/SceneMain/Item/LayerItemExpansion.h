#pragma once
// Sells more bag cells (node "LayerItemExpansion", layout "LayerItemExpansion.csb"): how many
// cells, the gold price and a buy button.
#include "Global/LayerTouchPriorityBase.h"

class LayerItemExpansion : public LayerTouchPriorityBase {
public:
    static LayerItemExpansion* create();

    // Cells one expansion adds.
    static constexpr int PACKAGE_EXPANSION_SIZE = 2;

protected:
    LayerItemExpansion() = default;
    bool init() override;
    template <typename T, typename... Args>
    friend T* CreateAutoreleased(Args&&... args);

private:
    void onClickBuy();
};
