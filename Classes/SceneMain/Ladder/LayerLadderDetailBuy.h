#pragma once
#include "Global/LayerTouchPriorityBase.h"

// The confirmation of revealing a ladder opponent (node "LayerLadderDetailBuy", layout
// "LayerLadderDetailBuy.csb"): the price as a goods icon, OK sends the reveal.
class LayerLadderDetailBuy : public LayerTouchPriorityBase {
public:
    // Null (logged) for target 0.
    static LayerLadderDetailBuy* createWithTarget(unsigned idTarget);
    bool initWithTarget(unsigned idTarget);
    void clickOk(engine::Ref* pSender);

private:
    LayerLadderDetailBuy() = default;

    unsigned m_idTarget = 0;
};
