#pragma once
#include <cstdint>

#include "Global/LayerTouchPriorityBase.h"

// The friend-point draw of the card hub (node "LayerLotteryFriend", layout
// "LayerLotteryFriend.csb"): one card for 150 friend points.
class LayerLotteryFriend : public LayerTouchPriorityBase {
public:
    LayerLotteryFriend() = default;
    ~LayerLotteryFriend() override = default;
    static LayerLotteryFriend* create();

    void update(float fDelta) override;
    bool init() override;
    virtual bool getLock() const;
    virtual void setLock(bool bLock);

    void clickOK(engine::Ref* pSender);

    static constexpr int64_t kPrice = 150;

private:
    static int64_t s_i64LastOk;
};
