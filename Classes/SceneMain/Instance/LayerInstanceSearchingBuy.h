#pragma once
// Buying exploration slots (the cap of banked explorations) with the premium shop's slot goods:
// the quantity with plus and minus buttons that speed up when held, never past what the player
// can pay, and the purchase request.
#include <cstdint>

#include "Global/LayerTouchPriorityBase.h"

namespace engine {
namespace ui {
class Widget;
}
}  // namespace engine

class LayerInstanceSearchingBuy : public LayerTouchPriorityBase {
public:
    static LayerInstanceSearchingBuy* create();
    ~LayerInstanceSearchingBuy() override;
    bool init() override;

    bool addBuyNum(int nDelta);
    bool decBuyNum(int nDelta);
    void clickAddBuyNum(engine::Ref* pSender);
    void clickDecBuyNum(engine::Ref* pSender);
    void clickBuy(engine::Ref* pSender);
    void pressedLongAddBuyNum(engine::ui::Widget* pWidget, int nDeltaMs);
    void pressedLongDecBuyNum(engine::ui::Widget* pWidget, int nDeltaMs);

    int getGoodsID() const { return m_idGoods; }
    int getBuyNum() const { return m_nBuyNum; }
    // The step of a held button after nDeltaMs of holding.
    static int getLongPressStep(int nDeltaMs);

private:
    LayerInstanceSearchingBuy() = default;
    // Units the player can pay for (2147483647 without a cost).
    int64_t getPayableUnits() const;
    void setBuyNum(int nNew);
    void showCounts();

    int m_idGoods = 0;
    int m_nBuyNum = 1;
    // A purchase was sent: the dialog is closing and sends no second one.
    bool m_bSent = false;
};
