#pragma once
#include <cstdint>

#include "Global/LayerTouchPriorityBase.h"

// The gold draw of the card hub (node "LayerLotteryMoney", layout "LayerLotteryMoney.csb"): one card
// for a gold price that doubles with every gold draw the server has counted.
class LayerLotteryMoney : public LayerTouchPriorityBase {
public:
    LayerLotteryMoney() = default;
    ~LayerLotteryMoney() override = default;
    static LayerLotteryMoney* create();

    void update(float fDelta) override;
    bool init() override;
    // 1000 x 2^n for the server's gold-draw counter n (low 32 bits, signed, held to 0..30).
    virtual int64_t calcNeedMoney() const;
    // Set from a sent draw until the server's answer.
    virtual bool getLock() const;
    virtual void setLock(bool bLock);

    void clickOK(engine::Ref* pSender);

    // The gold price for a counter value, as calcNeedMoney reckons it.
    static int64_t goldPrice(int64_t i64Counter);

private:
    // The draw button's last accepted tap (client ms); it outlives the screen.
    static int64_t s_i64LastOk;
};
