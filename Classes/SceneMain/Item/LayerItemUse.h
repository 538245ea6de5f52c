#pragma once
// Asks before an item is used (node "LayerItemUse", layout "LayerItemUse.csb"): the item's icon
// and explanation, OK sends the use, Cancel closes.
#include <cstdint>

#include "Global/LayerTouchPriorityBase.h"

class LayerItemUse : public LayerTouchPriorityBase {
public:
    static LayerItemUse* create();
    // False for 0 or an item not held.
    bool setUseItem(uint32_t idItem);
    uint32_t getUseItem() const { return m_idUseItem; }

protected:
    LayerItemUse() = default;
    bool init() override;
    template <typename T, typename... Args>
    friend T* CreateAutoreleased(Args&&... args);

private:
    void onClickOk();

    uint32_t m_idUseItem = 0;
};
