#pragma once
#include <cstdint>
#include <string>

#include "Global/LayerTouchPriorityBase.h"
#include "ui/EditBox.h"

// The phone-binding pop-up (node "LayerPhoneBind", layout "LayerPhoneBind.csb"). With status 0 it
// binds a phone to the own account: the phone, a code asked for by SMS, the code, confirm. With
// any other status it unbinds the phone already bound: a code, confirm. The requests go to the
// binding service through the attribute manager, whose answer shows the service's text and, for
// one holding "[OK]", closes this pop-up. The phone and the code stay in their boxes only.
//
// One code request per cooldown, and one bind (or unbind) out at a time until its answer; both
// outlive the pop-up, so reopening it does not clear them.
class LayerPhoneBind : public LayerTouchPriorityBase, public engine::ui::EditBoxDelegate {
public:
    // Between two code requests.
    static constexpr int64_t kCodeCooldownMs = 60000;

    LayerPhoneBind() = default;
    static LayerPhoneBind* createWithStatus(int nStatus);
    // The bind mode (status 0).
    static LayerPhoneBind* create();
    bool init() override;
    bool initWithStatus(int nStatus);

    void clickSendCode(engine::Ref* pSender);
    void clickDo(engine::Ref* pSender);

    int getStatus() const { return m_nStatus; }

    // The binding service answered a code request (bSucceed false: no answer at all, so the
    // player may ask again at once) or a bind or unbind.
    static void onCodeAnswer(bool bSucceed);
    static void onBindAnswer();
    // Forgets the cooldown and the held bind (a fresh login).
    static void resetHolds();

    void editBoxEditingDidBegin(engine::ui::EditBox*) override {}
    void editBoxEditingDidEnd(engine::ui::EditBox*) override {}
    void editBoxTextChanged(engine::ui::EditBox*, const std::string&) override {}
    void editBoxReturn(engine::ui::EditBox*) override {}

private:
    engine::ui::EditBox* createEditBox(const std::string& strPicture, const std::string& strName, int nPlaceholder,
                                       engine::ui::EditBox::InputMode eMode);
    std::string boxText(const std::string& strName) const;

    int m_nStatus = 0;
};
