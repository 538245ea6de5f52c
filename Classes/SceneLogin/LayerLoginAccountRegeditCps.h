#pragma once
#include <string>

#include "Global/LayerTouchPriorityBase.h"
#include "ui/EditBox.h"

// The own-account registration form ("LayerLoginAccountRegeditCps.csb"), opened from the login
// form: account name, password and its repetition. A touch outside the panel does not close it.
class LayerLoginAccountRegeditCps : public LayerTouchPriorityBase, public engine::ui::EditBoxDelegate {
public:
    static LayerLoginAccountRegeditCps* create();

    // Checks the input in order (name, both passwords, equal, longer than 5 bytes, one-byte
    // name, one-byte password; the first failure shows its hint) and sends the registration
    // with the waiting indicator up.
    void clickRegedit(engine::Ref* sender);
    // The waiting indicator goes and the form closes.
    void clickReturn(engine::Ref* sender);
    // The service accepted: the account is saved and the login starts with it.
    void regeditSuccess();

    void editBoxReturn(engine::ui::EditBox* editBox) override;

protected:
    LayerLoginAccountRegeditCps() = default;
    template <typename T, typename... Args>
    friend T* CreateAutoreleased(Args&&... args);
    bool init() override;

private:
    // The registration in progress, stored when the request goes out.
    std::string m_strAccountName;
    std::string m_strAccountPwd;
};
