#pragma once
#include "Global/LayerTouchPriorityBase.h"
#include "ui/EditBox.h"

// The password-reset form ("LayerLoginFindPassword.csb"), opened from the login form: account
// name, bound phone, the code sent to it and the new password. The binding service's answers
// (UserAttrMgr::recvHttpBind) show as hints and close this form on success.
class LayerLoginFindPassword : public LayerTouchPriorityBase, public engine::ui::EditBoxDelegate {
public:
    static LayerLoginFindPassword* create();

    // Asks for a code by phone; needs the name and the phone (else hint 79).
    void clickCode(engine::Ref* sender);
    // Sets the new password; needs all four fields (else hint 79).
    void clickReset(engine::Ref* sender);

    void editBoxReturn(engine::ui::EditBox* editBox) override;

protected:
    LayerLoginFindPassword() = default;
    template <typename T, typename... Args>
    friend T* CreateAutoreleased(Args&&... args);
    bool init() override;
};
