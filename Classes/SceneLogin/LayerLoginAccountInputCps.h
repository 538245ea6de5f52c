#pragma once
#include <string>

#include "Global/LayerTouchPriorityBase.h"
#include "ui/EditBox.h"

// The own-account login form ("LayerLoginAccountInputCps.csb"), opened from the login-method
// chooser: the account name and password fields (filled with the account saved last), the
// enter button and the ways to the registration and password-reset forms.
class LayerLoginAccountInputCps : public LayerTouchPriorityBase, public engine::ui::EditBoxDelegate {
public:
    static LayerLoginAccountInputCps* create();

    // Empty name: hint 106; empty password: hint 107; else the account is saved and the login
    // starts with it (the scene closes this form).
    void clickOK(engine::Ref* sender);
    // Opens the registration form on the login scene.
    void clickRegedit(engine::Ref* sender);
    // Opens the password-reset form on the login scene.
    void clickForget(engine::Ref* sender);

    void editBoxReturn(engine::ui::EditBox* editBox) override;

    // The account forms' text field, built over a placeholder picture of the form's layout:
    // the picture's size, position and parent, the form's font and colours, the config text as
    // placeholder; the picture is hidden. Null (logged) when the picture is missing or has no
    // picture file.
    static engine::ui::EditBox* createEditBoxOver(engine::Node* pCsbWidget, const std::string& strImageView,
                                                  const std::string& strBoxName, int nPlaceholderText,
                                                  engine::ui::EditBox::InputFlag flag,
                                                  engine::ui::EditBox::InputMode mode,
                                                  engine::ui::EditBoxDelegate* pDelegate);
    // The text field of that name in the form's layout, or null.
    static engine::ui::EditBox* findEditBox(engine::Node* pCsbWidget, const std::string& strBoxName);
    // Only one-byte characters (plain ASCII).
    static bool isSingleByteText(const std::string& strText);

protected:
    LayerLoginAccountInputCps() = default;
    template <typename T, typename... Args>
    friend T* CreateAutoreleased(Args&&... args);
    bool init() override;
};
