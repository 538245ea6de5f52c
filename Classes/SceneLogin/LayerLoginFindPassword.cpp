/*
 * Lays four edit boxes over pictures of a layout and turns two button presses into account
 * requests. No box is kept in a member: init() creates each under a name, and the press handlers
 * look the boxes up again by that name, so both places must use the same strings. The handlers
 * stop with a hint when a field they need is blank, and otherwise pass the texts to UserAttrMgr
 * and leave the form open.
 */
#include "SceneLogin/LayerLoginFindPassword.h"

#include <string>

#include "Common/AddHint.h"
#include "Global/Check.h"
#include "Global/ConfigText.h"
#include "Global/CreateHelper.h"
#include "Global/UIHelper.h"
#include "Global/WidgetPress.h"
#include "Mgr/UserAttrMgr.h"
#include "SceneLogin/LayerLoginAccountInputCps.h"

using namespace engine;

namespace {
constexpr int kTextMissingInput = 79;
constexpr int kTextEnterName = 106;
constexpr int kTextEnterPassword = 107;
constexpr int kTextEnterPhone = 214;
constexpr int kTextEnterCode = 215;
}  // namespace

LayerLoginFindPassword* LayerLoginFindPassword::create() { return CreateAutoreleased<LayerLoginFindPassword>(); }

bool LayerLoginFindPassword::init() {
    CHECKF(initPopupLayout("LayerLoginFindPassword", TOUCH_LAYER_POP_MODE_BOTTOM));

    UIHelper::setImageViewButtonListen(
        m_pCsbWidget, "ImageViewSendCode", [this](Ref* pSender) { clickCode(pSender); }, false, PRESS_EFFECT_SHRINK);
    UIHelper::setImageViewButtonListen(
        m_pCsbWidget, "ImageViewReset", [this](Ref* pSender) { clickReset(pSender); }, false, PRESS_EFFECT_SHRINK);

    using Flag = ui::EditBox::InputFlag;
    using Mode = ui::EditBox::InputMode;
    // One row per field: the picture that gives the place, the name the handlers search for, the
    // placeholder text id, and the input flag and mode. A new field needs a row here and a lookup
    // in the handler that reads it.
    const struct {
        const char* pszImageView;
        const char* pszBox;
        int nPlaceholder;
        Flag flag;
        Mode mode;
    } boxes[] = {
        {"ImageViewSubBgName", "editBoxAccountName", kTextEnterName, Flag::SENSITIVE, Mode::SINGLE_LINE},
        {"ImageViewSubBgPwd", "editBoxAccountPwd", kTextEnterPassword, Flag::PASSWORD, Mode::SINGLE_LINE},
        {"ImageViewSubBgPhone", "editBoxPhone", kTextEnterPhone, Flag::SENSITIVE, Mode::PHONE_NUMBER},
        {"ImageViewSubBgCode", "editBoxCode", kTextEnterCode, Flag::SENSITIVE, Mode::SINGLE_LINE},
    };
    // The first box that cannot be made ends init() with false, so a form with missing fields is
    // not handed out.
    for (const auto& box : boxes) {
        CHECKF(LayerLoginAccountInputCps::createEditBoxOver(m_pCsbWidget, box.pszImageView, box.pszBox,
                                                            box.nPlaceholder, box.flag, box.mode, this));
    }
    return true;
}

// Leaving a box sends nothing; requests start from the two buttons.
void LayerLoginFindPassword::editBoxReturn(ui::EditBox*) {}

void LayerLoginFindPassword::clickCode(Ref*) {
    ui::EditBox* accountNameEditBox = LayerLoginAccountInputCps::findEditBox(m_pCsbWidget, "editBoxAccountName");
    ui::EditBox* accountPhoneEditBox = LayerLoginAccountInputCps::findEditBox(m_pCsbWidget, "editBoxPhone");
    CHECK(accountNameEditBox && accountPhoneEditBox);
    const std::string strName = accountNameEditBox->getText();
    const std::string strPhone = accountPhoneEditBox->getText();
    // Only emptiness is tested: a name of one space passes, and the texts go on as typed, without
    // trimming.
    if (strName.empty() || strPhone.empty()) {
        AddHint(ReadConfigText(kTextMissingInput), nullptr, false);
        return;
    }
    UserAttrMgr::getInstance()->reqChangePasswordCode(strName, strPhone);
}

void LayerLoginFindPassword::clickReset(Ref*) {
    ui::EditBox* accountNameEditBox = LayerLoginAccountInputCps::findEditBox(m_pCsbWidget, "editBoxAccountName");
    ui::EditBox* accountPhoneEditBox = LayerLoginAccountInputCps::findEditBox(m_pCsbWidget, "editBoxPhone");
    ui::EditBox* accountPwdEditBox = LayerLoginAccountInputCps::findEditBox(m_pCsbWidget, "editBoxAccountPwd");
    ui::EditBox* accountCodeEditBox = LayerLoginAccountInputCps::findEditBox(m_pCsbWidget, "editBoxCode");
    CHECK(accountNameEditBox && accountPhoneEditBox && accountPwdEditBox && accountCodeEditBox);
    const std::string strName = accountNameEditBox->getText();
    const std::string strPhone = accountPhoneEditBox->getText();
    const std::string strPwd = accountPwdEditBox->getText();
    const std::string strCode = accountCodeEditBox->getText();
    if (strName.empty() || strPhone.empty() || strPwd.empty() || strCode.empty()) {
        AddHint(ReadConfigText(kTextMissingInput), nullptr, false);
        return;
    }
    // The code goes before the password, unlike the order of reading above. All four arguments are
    // strings, so the compiler would accept a swap.
    UserAttrMgr::getInstance()->reqChangePassword(strName, strPhone, strCode, strPwd);
}
