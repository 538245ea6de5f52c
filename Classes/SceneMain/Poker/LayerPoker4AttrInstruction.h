#pragma once
// What the five attribute totals of a fight group mean (node "LayerPoker4AttrInstruction"): the
// layout's own text in a clipped scroll view.
#include "Global/LayerTouchPriorityBase.h"

class LayerPoker4AttrInstruction : public LayerTouchPriorityBase {
public:
    static LayerPoker4AttrInstruction* create();

protected:
    LayerPoker4AttrInstruction() = default;
    bool init() override;
    template <typename T, typename... Args>
    friend T* CreateAutoreleased(Args&&... args);
};
