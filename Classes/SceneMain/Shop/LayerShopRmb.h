#pragma once
#include <cstdint>
#include <map>

#include "Global/LayerTouchPriorityBase.h"

namespace engine {
namespace ui {
class Widget;
}
}  // namespace engine

// The real-money top-up shop (node "LayerShopRmb", layout "LayerShopRmb.csb"), built by create():
// one row per pay item with the premium currency it gives, its bonus, a hot mark and its price,
// and a buy button that starts the channel's payment. The server credits a purchase; the shop
// then only redraws that row's bonus marks. It slides in from the left over a dark backdrop and
// closes through "ImageViewClose" or a tap outside "LayoutTouch".
class LayerShopRmb : public LayerTouchPriorityBase {
public:
    LayerShopRmb() = default;
    ~LayerShopRmb() override;
    // Null when the layout or the pay table cannot be set up.
    static LayerShopRmb* create();
    bool init() override;
    // Rebuilds the rows from the pay table: at most its first eight keys in ascending order, the
    // month card left out while it is switched off. False (logged) without the list, its row
    // template or the table.
    bool loadGoodsList();
    // The bonus texts and the once-only mark of one row, by whether the item's first purchase
    // is used; false (logged) when a widget is missing.
    bool checkBuyInfo(engine::ui::Widget* pRow, unsigned idPayConfig);
    // checkBuyInfo again on the row of that pay item; false (logged) for an item the table lacks.
    virtual bool updateGoodInfo(unsigned idPayConfig);
    // The buy button: the payment of the pay item in the sender's tag, or the closed hint.
    void clickBuy(engine::Ref* pSender);

    // The row of a pay item, or null.
    engine::ui::Widget* getRow(unsigned idPayConfig) const;
    size_t getRowCount() const { return m_mapRow.size(); }

private:
    void releaseRows();

    // Pay id -> its row, each held by a reference.
    std::map<uint32_t, engine::ui::Widget*> m_mapRow;
};
