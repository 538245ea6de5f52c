#pragma once
#include "Global/LayerTouchPriorityBase.h"

// Daily rewards of a month card, shown on its page.
constexpr int MONTH_CARD_FREE_VAS_COUNT = 880;     // premium currency (goods type 998)
constexpr int MONTH_CARD_POKER_CHIP_COUNT = 3000;  // card chips (goods type 119)

// The month-card page (node "LayerMonthCardDetail", layout "LayerMonthCardDetail.csb"), built by
// the pop-up base (CreateAutoreleased). Without a card it offers the card for real money; with
// one it shows the days left, claims today's reward and offers the card-experience and gold
// claims. It slides in from the left over a dark backdrop and closes through "ImageViewClose"
// or a tap outside "LayoutTouch".
class LayerMonthCardDetail : public LayerTouchPriorityBase {
public:
    LayerMonthCardDetail() = default;
    ~LayerMonthCardDetail() override;
    bool init() override;
    // Every frame: which buttons the card state shows, and the grey looks of the two claims.
    void update(float dt) override;

    // The days left, and the claim button grey once today's reward is taken (never back while
    // the page lives). False (logged) when a widget is missing.
    bool checkGotState();
    void clickGetExp(engine::Ref* pSender);
    void clickGetMoney(engine::Ref* pSender);

    // Pools above this no longer take a claim: their button is grey.
    static constexpr int64_t kClaimPoolLimit = 999999999;

private:
    bool hasCard() const;
    void clickRmbGo();
    void clickAward();
    bool initGift(const char* pszLayout, int nGoodsType, int nCount);
};
