#pragma once
#include "Global/LayerTouchPriorityBase.h"

class RequestHold;

// The black market's paid redraw (node "LayerShopBlackRefresh", layout
// "LayerShopBlackRefresh.csb"): shows the one ticket it takes (the goods type of config value
// 20); "ImageViewOk" asks for the redraw while a ticket is held, else tells the player none is.
// Either way the dialog closes. It bounces open over a dark backdrop.
class LayerShopBlackRefresh : public LayerTouchPriorityBase {
public:
    LayerShopBlackRefresh() = default;
    ~LayerShopBlackRefresh() override;
    // Null when the layout is missing or no ticket type is set.
    static LayerShopBlackRefresh* create();
    bool init() override;
    void clickOk(engine::Ref* pSender);

    // The goods type that pays a redraw (config value 20), 0 for none.
    static int getResetItemType();
    // The one redraw in flight; the redraw answer releases it.
    static RequestHold& resetHold();
};
