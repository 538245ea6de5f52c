#pragma once
#include <vector>

#include "Global/LayerTouchPriorityBase.h"
#include "SceneMain/Shop/ShopGoods.h"

// The smelting monsters' reset offers (node "LayerSmeltReset", layout "LayerSmeltReset.csb"):
// one row per shop goods row of shop type 3, with the target level, the level it needs and its
// price; choosing one opens the confirmation.
class LayerSmeltReset : public LayerTouchPriorityBase {
public:
    static LayerSmeltReset* create();
    ~LayerSmeltReset() override;
    bool init() override;
    bool loadList();
    // The sender's tag is the goods key.
    void cilckReset(engine::Ref* pSender);

    // An offer needs the monster level at least this far above its target.
    static constexpr int kNeedAboveTarget = 50;
    // Checks shared by choosing and confirming: the level (config text 229 when too low), then a
    // reset item and each price. False when the click must end there.
    static bool checkReset(unsigned idGoods);
    static int getTargetLevel(unsigned idGoods);
    // What a reset costs, in the order its tiles show: one reset item, then the row's prices.
    static std::vector<SHOP_GOODS_SPEND> getResetPrice(unsigned idGoods);

private:
    LayerSmeltReset() = default;
    template <typename T, typename... Args>
    friend T* CreateAutoreleased(Args&&... args);
};
