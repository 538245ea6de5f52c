#pragma once
#include <cstdint>

#include "Global/LayerTouchPriorityBase.h"

// The quantity picker (node "LayerBuyMore", layout "LayerBuyMore.csb"): how many units of one
// shop goods row to buy. It shows the goods with the total number, the count and the total price
// per currency, raises and lowers the count by taps and by long presses that speed up the longer
// they are held, and sends one purchase for the whole count. It opens with a scale bounce over a
// dark backdrop and closes through "ImageViewClose", "ImageViewCancel", a touch that begins and
// ends outside "LayoutTouch", or a sent purchase.
class LayerBuyMore : public LayerTouchPriorityBase {
public:
    // Null when the key is no shop goods row or the layout lacks a widget.
    static LayerBuyMore* createWithGoodId(unsigned idGoods);
    ~LayerBuyMore() override;
    virtual bool initWithGoodId(unsigned idGoods);

    // The count goes up by `nStep`, no higher than what the player can pay for, and never below 1.
    void addBuyNum(int nStep);
    // The count goes down by `nStep`, never below 1.
    void decBuyNum(int nStep);
    void clickAddBuyNum(engine::Ref* pSender);
    void clickDecBuyNum(engine::Ref* pSender);
    // Long-press repeats: `nMs` since the long press began sets the step.
    void pressedLongAddBuyNum(engine::Ref* pSender, int nMs);
    void pressedLongDecBuyNum(engine::Ref* pSender, int nMs);
    // Checks the prices against what the player holds and sends the purchase.
    void clickBuy(engine::Ref* pSender);

    unsigned getGoodsId() const { return m_idGoods; }
    int getBuyNum() const { return m_nBuyNum; }
    // Step of a long press held for `nMs`: 1 up to 999 ms, 7 up to 2999, 17 up to 6999, then 101.
    static int getLongPressStep(int nMs);
    // How many units the player can pay for: the smallest of held / unit price over the row's
    // prices, at most 2147483647 (also without a price).
    static int getAffordableCount(unsigned idGoods);

    // The animated close; the long presses of the two buttons end first.
    void removeFromParent() override;

private:
    LayerBuyMore() = default;

    // The count takes `nNum`: every price tile shows unit price x count, and the title and
    // the count texts follow.
    void setBuyNum(int nNum);
    bool updateTexts();
    // Every long press on the two buttons ends (the repeats of a closing picker stop).
    void stopLongPress();
    int64_t getGoodsNum() const;

    unsigned m_idGoods = 0;
    int m_nBuyNum = 1;
};
