#pragma once
#include <map>

#include "Global/LayerTouchPriorityBase.h"
#include "Mgr/ShopMgr.h"

class RequestHold;

// The black market (node "LayerShopBlack", layout "LayerShopBlack.csb"): the three once-only
// exchanges and the extra award of the shop manager's current row, the countdown to the next
// possible redraw and the redraw button ("ImageViewRefresh", which opens LayerShopBlackRefresh).
// The shop manager opens it when the server's offer arrives. It slides in from the left over a
// dark backdrop and closes through "ImageViewClose" or a tap outside "LayoutTouch".
class LayerShopBlack : public LayerTouchPriorityBase {
public:
    LayerShopBlack() = default;
    ~LayerShopBlack() override;
    // Null when the layout cannot be set up or the current row cannot be shown.
    static LayerShopBlack* create();
    bool init() override;

    // Builds the offers of the shop manager's current row; false without that row or a list.
    bool loadGoods();
    // "TextTime": the time left until a redraw, h:mm:ss.
    void updateTime();
    // That offer was exchanged: it greys, the others' prices are coloured for what is left.
    bool updateAward(SHOP_BLACK_AWARD_TYPE eType);
    // The sender's tag is the offer (0 to 2).
    void clickExchage(engine::Ref* pSender);
    // The redraw dialog, or a hint when the redraw has no ticket type set.
    void clickRefresh(engine::Ref* pSender);

    // The one exchange in flight (held over closing and reopening the page); the exchange
    // answer releases it.
    static RequestHold& exchangeHold();
    // The row of an offer, null when that offer is not shown.
    engine::Node* getRow(SHOP_BLACK_AWARD_TYPE eType) const;

private:
    void releaseRows();

    std::map<int, engine::Node*> m_mapRow;
};
