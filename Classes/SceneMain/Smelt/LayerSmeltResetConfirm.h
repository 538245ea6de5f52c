#pragma once
#include "Global/LayerTouchPriorityBase.h"

// The confirmation of one reset offer (node "LayerSmeltResetConfirm", layout
// "LayerSmeltResetConfirm.csb"): its target level and price; Reset sends it and closes the offers.
class LayerSmeltResetConfirm : public LayerTouchPriorityBase {
public:
    static LayerSmeltResetConfirm* createWithGoodsID(unsigned idGoods);
    ~LayerSmeltResetConfirm() override;
    virtual bool initWithGoodsID(unsigned idGoods);
    void cilckReset(engine::Ref* pSender);
    void clickCancel(engine::Ref* pSender);
    unsigned getGoodsID() const { return unResetGoodsID; }

private:
    LayerSmeltResetConfirm() = default;

    unsigned unResetGoodsID = 0;
};
