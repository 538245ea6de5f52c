#pragma once
#include <string>

#include "Global/LayerTouchPriorityBase.h"

// The two shops paid with PvP coins (node "LayerShopPvp", layout "LayerShopPvp.csb"): the world
// shop (shop type 1, world PvP coins) and the cross-server shop (shop type 2, cross PvP coins) on
// two tabs. A card is bought one at a time at once; other goods go through the quantity picker.
// It slides in from the left over a dark backdrop and closes through "ImageViewClose" or a
// touch that begins and ends outside "LayoutTouch".
class LayerShopPvp : public LayerTouchPriorityBase {
public:
    static LayerShopPvp* create();
    ~LayerShopPvp() override;
    bool init() override;
    // Every 200 ms: the balances of the page shown.
    void update(float dt) override;

    // "LayoutWorld" or "LayoutCross": that page with its tab selected, the other hidden, and
    // its list built afresh. Any other name rebuilds the list of the page shown.
    bool updateShopView(const std::string& strName);
    // In the tab panel `strName`, "ImageViewEnable" shows when `bSelected`, else
    // "ImageViewDisable".
    bool updateButtonState(const std::string& strName, bool bSelected);
    // The goods of the current shop type, one row each, from the table and the balances now.
    bool loadGoods();
    // The sender's tag is the shop goods key.
    void clickBuy(engine::Ref* pSender);

    int getShopType() const { return m_eShopType; }
    // Price colours: held enough, held too little.
    static const engine::Color4B kPriceColor;
    static const engine::Color4B kPriceShortColor;
    // Y of a row's only price.
    static constexpr float kSinglePriceY = 58;
    // The balances are written again once more than this many ms have passed.
    static constexpr int64_t kBalanceRefreshMs = 199;
    // The stamp of the last balance refresh (one for every shop of this kind).
    static int64_t s_i64LastBalance;

private:
    LayerShopPvp() = default;
    template <typename T, typename... Args>
    friend T* CreateAutoreleased(Args&&... args);

    bool loadRow(engine::Node* pRow, unsigned idGoods);
    bool fillPrice(engine::Node* pRow, int nIndex, int nType, int64_t i64Num);

    int m_eShopType = 1;
};
