#pragma once
// The three goods a dungeon can drop, opened from the dungeon view's gains panel.
#include "Global/LayerTouchPriorityBase.h"

class LayerInstanceDrop : public LayerTouchPriorityBase {
public:
    static LayerInstanceDrop* createWithDropInfo(unsigned idInstance);
    ~LayerInstanceDrop() override;
    virtual bool initWithDropInfo(unsigned idInstance);

    static constexpr int kDropCount = 3;

private:
    LayerInstanceDrop() = default;
};
