#pragma once
#include "Global/LayerTouchPriorityBase.h"

// The phone-binding pop-up (node "LayerPhoneBind"); it sends the binding requests of the
// account services and is closed by a reply that contains "[OK]".
class LayerPhoneBind : public LayerTouchPriorityBase {
public:
    static LayerPhoneBind* create();
    bool init() override;
};
