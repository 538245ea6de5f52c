#pragma once
#include <string>

#include "Global/LayerTouchPriorityBase.h"

namespace engine {
class ActionTimeline;
namespace ui {
class TextField;
}
}  // namespace engine

// The message dialog (node "LayerBarrageDialog", layout "LayerBarrageDialog.csb"): a public text
// or a face for the message wall and the flying overlay. It drops from above over a dark
// backdrop; its timeline switches between the text view and the face view. The first messages of
// a day are free, the others cost premium currency; the free count, the price and the face locks
// are those at opening.
class LayerBarrageDialog : public LayerTouchPriorityBase {
public:
    LayerBarrageDialog() = default;
    ~LayerBarrageDialog() override;
    // Null when a required widget is missing.
    static LayerBarrageDialog* create();
    bool init() override;

    void clickCancel(engine::Ref* pSender);
    // The checks of a text in order (empty, word filter, month card, mute, own user code, price),
    // then the request and the close.
    void clickSend(engine::Ref* pSender);
    // A face button (tagged with its face type): mute, price, the face's month card, then the
    // request and the close.
    void clickSendFace(engine::Ref* pSender);
    void clickBack(engine::Ref* pSender);
    void clickToFace(engine::Ref* pSender);
    // The free messages left, or the price coloured by what the player holds.
    bool updateFreeCount();

    // The characters that still fit: the field's limit, and the record's 127 bytes.
    static constexpr size_t kTextBytes = 127;
    static constexpr int kFaceButtonNameLength = 19;

private:
    engine::ui::TextField* getField() const;
    bool updateLeftCount();
    // Sends the text or face code and closes; nothing while the dialog closes or a message is out.
    void sendAndClose(const std::string& strText);
    void close();

    engine::ActionTimeline* m_pAction = nullptr;
};
