#pragma once
#include <cstdint>

#include "Global/LayerTouchPriorityBase.h"

// The bless lottery of the card hub (node "LayerLotteryBless", layout "LayerLotteryBless.csb"): one
// card of colour 5 for 3000 bless points or of colour 6 for 10000. A tap runs the bar and the
// number down by the price in 0.3 s and then sends the draw under the bless lock. The bar shows the
// points held whenever no draw is running or out: a refused, lost or timed-out draw puts it back,
// a confirmed one leaves the points the server reports.
class LayerLotteryBless : public LayerTouchPriorityBase {
public:
    LayerLotteryBless() = default;
    ~LayerLotteryBless() override = default;
    static LayerLotteryBless* create();

    void update(float fDelta) override;
    bool init() override;
    virtual void clickColor5(engine::Ref* pSender);
    virtual void clickColor6(engine::Ref* pSender);
    virtual bool getLock() const;
    virtual void setLock(bool bLock);

    // The bar's animation is running (taps are ignored until the draw is sent).
    bool isAnimating() const { return m_bAnimating; }
    // The points the bar and the number show now (the end of a running animation).
    int64_t getShownPoints() const { return m_i64Shown; }

    static constexpr int64_t kPriceColor5 = 3000;
    static constexpr int64_t kPriceColor6 = 10000;
    static constexpr float kRunDownSeconds = 0.3f;

private:
    void clickDraw(int64_t i64Price, int nAction, int64_t& i64Stamp);
    // The bar (clamped to 0..100 %), the number and the full mark for `i64Points`.
    void showPoints(int64_t i64Points);

    bool m_bAnimating = false;
    int64_t m_i64Shown = 0;
    static int64_t s_i64LastColor5;
    static int64_t s_i64LastColor6;
};
