#pragma once
#include <cstdint>
#include <string>

#include "Global/LayerTouchPriorityBase.h"

namespace engine {
namespace ui {
class TextField;
}
}  // namespace engine

// The compose dialog of a strategy comment (node "LayerStrategySend", layout
// "LayerStrategySend.csb"). The typed text outlives the dialog through the dungeon manager's
// strategy text until a post is sent; the post shows on the board when the server sends it back.
class LayerStrategySend : public LayerTouchPriorityBase {
public:
    LayerStrategySend() = default;
    // Null when the layout cannot be set up.
    static LayerStrategySend* createWithCommentType(unsigned idCommentType);
    bool initWithCommentType(unsigned idCommentType);

    uint32_t getidCommentType() const { return m_idCommentType; }

    // The checks of a post in order (empty, word filter, user code, month card), then the request.
    void clickSend(engine::Ref* pSender);

private:
    engine::ui::TextField* getField() const;
    bool updateLeftCount();
    // Keeps the typed text, closes and lets the keyboard go.
    void saveAndClose();
    void close();

    uint32_t m_idCommentType = 0;
};
