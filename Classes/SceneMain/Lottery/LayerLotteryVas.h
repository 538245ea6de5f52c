#pragma once
#include <cstdint>

#include "Global/LayerTouchPriorityBase.h"

// The premium draw of the card hub (node "LayerLotteryVas", layout "LayerLotteryVas.csb"): one
// card for 100 or ten for 880 of the premium currency. Both buttons share one draw lock, which
// the event lottery shares too.
class LayerLotteryVas : public LayerTouchPriorityBase {
public:
    LayerLotteryVas() = default;
    ~LayerLotteryVas() override = default;
    static LayerLotteryVas* create();

    void update(float fDelta) override;
    bool init() override;
    virtual bool getLock() const;
    virtual void setLock(bool bLock);

    void clickVas1(engine::Ref* pSender);
    void clickVas10(engine::Ref* pSender);

    static constexpr int64_t kPriceOne = 100;
    static constexpr int64_t kPriceTen = 880;

private:
    static int64_t s_i64LastVas1;
    static int64_t s_i64LastVas10;
};
