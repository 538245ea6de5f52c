#pragma once
#include <string>

#include "scene/Node.h"
#include "ui/EditBox.h"

// The page of the code activity (node "NodeActivityNewCard", layout "NodeActivityNewCard.csb"):
// one field ("editBoxCard") and the exchange button. The typed code is upper-cased and must hold
// only letters and digits (else config text 185): 10 characters are a gift code (5015), 6 a
// friend's invite code, which is their user code (5109 action 11); any other length gives config
// text 182. One code is out at a time (the activities manager's code hold): its answer, a link
// break or the time-out frees it. The answers show their own hints.
class NodeActivityNewCard : public engine::Node, public engine::ui::EditBoxDelegate {
public:
    ~NodeActivityNewCard() override;
    // Null when the page cannot be built (logged).
    static NodeActivityNewCard* create();
    bool init() override;

    void editBoxEditingDidBegin(engine::ui::EditBox* editBox) override;
    void editBoxEditingDidEnd(engine::ui::EditBox* editBox) override;
    void editBoxTextChanged(engine::ui::EditBox* editBox, const std::string& text) override;
    void editBoxReturn(engine::ui::EditBox* editBox) override;

    // The exchange button: the typed code checked and sent.
    void clickAwardNewCard(engine::Ref* pSender);

    // The typed text as it is sent: bytes below 128 upper-cased, the rest left as they are.
    static std::string normaliseCode(const std::string& strTyped);
    // Every character is a basic Latin letter or digit.
    static bool isCodeText(const std::string& strCode);

protected:
    NodeActivityNewCard() = default;
    template <typename T, typename... Args>
    friend T* CreateAutoreleased(Args&&... args);
};
