#pragma once
#include <cstdint>

#include "Global/LayerTouchPriorityBase.h"

// The mailbox (node "LayerMail", layout "LayerMail.csb"), built by create(). It slides in from the
// left over a dark backdrop and closes through "ImageViewClose" or a tap outside "LayoutTouch".
// The gift and mail managers refresh it; its rows come with the screen's own layout.
class LayerMail : public LayerTouchPriorityBase {
public:
    LayerMail() = default;
    // Null when the layout cannot be set up.
    static LayerMail* create();
    bool init() override;

    // A gift was taken: its row greys and moves to the end.
    void sortGiftList(int64_t idGift);
    // A notice was read: its row moves after the last unread one.
    void sortMailList(int64_t idMail);
};
