#pragma once
#include "Global/LayerTouchPriorityBase.h"

namespace engine {
namespace ui {
class TextField;
}
}  // namespace engine

// A player's new feedback question (node "LayerTicklingSend", layout "LayerTicklingSend.csb"):
// "TextFieldSentence" with the characters left in "TextNum". The question shows in the list when
// the server sends it back. It drops in from the top and closes with "ImageViewCancel" or a tap
// outside "LayoutTouch"; the typed text goes with it.
class LayerTicklingSend : public LayerTouchPriorityBase {
public:
    LayerTicklingSend() = default;
    // Null when the field, the count or a button is missing.
    static LayerTicklingSend* create();
    bool init() override;

    // Empty: nothing. A text the word filter changes: the starred text in the field and a hint,
    // nothing sent. Otherwise the question, cut to the record's 127 bytes, goes out.
    void clickSend(engine::Ref* pSender);

private:
    engine::ui::TextField* getField() const;
    void close();
};
