#pragma once
#include "Global/LayerTouchPriorityBase.h"
#include "ui/ScrollView.h"

namespace engine {
class Ref;
}

// The long-notice pop-up (node "LayerNotify", layout "LayerNotify.csb"): the saved notice text,
// its first line as the title and the rest as the body, in the row "LayoutSentence" of
// "ListViewNotify". An empty notice leaves the layout's own hint "TextHint" showing. Opening it
// clears the notice button's red dot. It slides in from the left over a dark backdrop and closes
// through "ImageViewClose" or a tap outside "LayoutTouch".
class LayerNotify : public LayerTouchPriorityBase {
public:
    LayerNotify() = default;
    // Null when the layout is incomplete.
    static LayerNotify* create();
    bool init() override;

    // Fills the row from the saved notice; a notice of one line shows as its title alone. False
    // (logged) when the list or its row is missing.
    bool loadNotify();
    // The list's scroll events; nothing to do with them.
    void callbackScrollView(engine::Ref* pSender, engine::ui::ScrollView::EventType eType);
};
