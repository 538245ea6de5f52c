/*
 * Takes an account name and password from the player, saves them and passes them to the login
 * scene. The form keeps no pointers to its text fields: init builds them over placeholder pictures
 * under fixed names, and clickOK finds them again by those names, so the names in both places must
 * match. The registration and password-reset forms open as siblings on the same parent, with this
 * form still in place. The static helpers that build, find and check text fields hold no state,
 * and the registration form uses them too.
 */
#include "SceneLogin/LayerLoginAccountInputCps.h"

#include "Common/AddHint.h"
#include "Global/Check.h"
#include "Global/ConfigText.h"
#include "Global/CreateHelper.h"
#include "Global/UIHelper.h"
#include "Global/WidgetPress.h"
#include "Mgr/LogicDataMgr.h"
#include "Root.h"
#include "SaveData/SaveData.h"
#include "SceneLogin/LayerLoginAccountRegeditCps.h"
#include "SceneLogin/LayerLoginFindPassword.h"
#include "SceneLogin/SceneLogin.h"
#include "ui/ImageView.h"

using namespace engine;

namespace {
// Slots of the in-memory string attributes that init fills with the saved account.
constexpr LOGIC_STRING kLogicAccountName = 0;
constexpr LOGIC_STRING kLogicAccountPassword = 1;

// Each of these texts serves twice: as the placeholder of its field and as the hint when that
// field is left empty.
constexpr int kTextEnterName = 106;
constexpr int kTextEnterPassword = 107;

constexpr int kEditFontSize = 40;
const Color3B kEditFontColor(253, 232, 176);
}  // namespace

LayerLoginAccountInputCps* LayerLoginAccountInputCps::create() {
    return CreateAutoreleased<LayerLoginAccountInputCps>();
}

bool LayerLoginAccountInputCps::init() {
    CHECKF(initPopupLayout("LayerLoginAccountInputCps", TOUCH_LAYER_POP_MODE_BOTTOM));

    UIHelper::setImageViewButtonListen(
        m_pCsbWidget, "ImageViewEnter", [this](Ref* pSender) { clickOK(pSender); }, false, PRESS_EFFECT_SHRINK);
    UIHelper::setImageViewButtonListen(
        m_pCsbWidget, "ImageViewRegedit", [this](Ref* pSender) { clickRegedit(pSender); }, false,
        PRESS_EFFECT_SHRINK);
    UIHelper::setImageViewButtonListen(
        m_pCsbWidget, "ImageViewForget", [this](Ref* pSender) { clickForget(pSender); }, false,
        PRESS_EFFECT_SHRINK);

    // Either field coming back null ends init, because clickOK cannot work without both.
    ui::EditBox* pNameBox =
        createEditBoxOver(m_pCsbWidget, "ImageViewSubBgName", "editBoxAccountName", kTextEnterName,
                          ui::EditBox::InputFlag::SENSITIVE, ui::EditBox::InputMode::SINGLE_LINE, this);
    CHECKF(pNameBox);
    ui::EditBox* pPwdBox =
        createEditBoxOver(m_pCsbWidget, "ImageViewSubBgPwd", "editBoxAccountPwd", kTextEnterPassword,
                          ui::EditBox::InputFlag::PASSWORD, ui::EditBox::InputMode::SINGLE_LINE, this);
    CHECKF(pPwdBox);

    // The account that logged in or registered last.
    const std::string strName = GetSaveStr(SAVE_DATA_input_account_name);
    const std::string strPwd = GetSaveStr(SAVE_DATA_input_account_pwd);
    // The same saved pair goes to the in-memory attributes and into the fields, so the two agree
    // when the form opens.
    LogicDataMgr::getInstance()->SetMemoryStringAttr(kLogicAccountName, strName);
    LogicDataMgr::getInstance()->SetMemoryStringAttr(kLogicAccountPassword, strPwd);
    pNameBox->setText(strName);
    pPwdBox->setText(strPwd);
    return true;
}

void LayerLoginAccountInputCps::editBoxReturn(ui::EditBox*) {}

// The name is checked before the password, so with both fields empty only the name hint appears.
// Length and character rules are not applied here; the registration form applies them to new
// accounts.
void LayerLoginAccountInputCps::clickOK(Ref*) {
    ui::EditBox* accountNameEditBox = findEditBox(m_pCsbWidget, "editBoxAccountName");
    ui::EditBox* accountPwdEditBox = findEditBox(m_pCsbWidget, "editBoxAccountPwd");
    CHECK(accountNameEditBox && accountPwdEditBox);
    // Copied into local strings, since the edit boxes go away with the form during the login call
    // below.
    const std::string strName = accountNameEditBox->getText();
    const std::string strPwd = accountPwdEditBox->getText();
    if (strName.empty()) {
        AddHint(ReadConfigText(kTextEnterName), nullptr, false);
        return;
    }
    if (strPwd.empty()) {
        AddHint(ReadConfigText(kTextEnterPassword), nullptr, false);
        return;
    }
    SceneLogin* pSceneLogin = Root::getInstance()->getSceneLogin();
    CHECK(pSceneLogin);
    // Saved before the login starts, so the next opening of the form shows this pair whatever the
    // login's outcome.
    SetSaveStr(SAVE_DATA_input_account_name, strName);
    SetSaveStr(SAVE_DATA_input_account_pwd, strPwd);
    // Closes this form: nothing of it may be used after the call.
    pSceneLogin->callbackStartLogin(strName, strPwd);
}

// The new form is added beside this one, not inside it, so this form and the text typed in it are
// still there when the player returns.
void LayerLoginAccountInputCps::clickRegedit(Ref*) {
    Node* pParent = getParent();
    CHECK(pParent);
    LayerLoginAccountRegeditCps* pLayerReg = LayerLoginAccountRegeditCps::create();
    CHECK(pLayerReg);
    pParent->addChild(pLayerReg);
}

void LayerLoginAccountInputCps::clickForget(Ref*) {
    Node* pParent = getParent();
    CHECK(pParent);
    LayerLoginFindPassword* pLayerReg = LayerLoginFindPassword::create();
    CHECK(pLayerReg);
    pParent->addChild(pLayerReg);
}

// The checks on the picture come before the box is created, so a failure leaves the layout as it
// was. The box name must be unique within the layout, because findEditBox looks it up by name.
ui::EditBox* LayerLoginAccountInputCps::createEditBoxOver(Node* pCsbWidget, const std::string& strImageView,
                                                          const std::string& strBoxName, int nPlaceholderText,
                                                          ui::EditBox::InputFlag flag, ui::EditBox::InputMode mode,
                                                          ui::EditBoxDelegate* pDelegate) {
    CHECKF(pCsbWidget);
    auto* pImageView = dynamic_cast<ui::ImageView*>(UIHelper::seekNodeByName(pCsbWidget, strImageView));
    CHECKF(pImageView && pImageView->getParent());
    // The box draws the placeholder's own picture over the placeholder's size (the engine's
    // edit box has no separate transparent nine-slice background).
    const std::string& strPicture = pImageView->getRenderFile();
    CHECKF(!strPicture.empty());
    ui::EditBox* pEditBox =
        ui::EditBox::create(pImageView->getContentSize(), strPicture, pImageView->getRenderFileType());
    CHECKF(pEditBox);
    pEditBox->setName(strBoxName);
    pEditBox->setFontSize(kEditFontSize);
    pEditBox->setFontColor(kEditFontColor);
    pEditBox->setPlaceHolder(ReadConfigText(nPlaceholderText));
    pEditBox->setPlaceholderFontSize(kEditFontSize);
    // The box is centred on the picture's position, and the picture's own anchor is not read. It
    // covers the picture exactly only if that is anchored at its centre too: a 400x60 picture at
    // (300, 200) gives a box from x 100 to 500 and y 170 to 230.
    pEditBox->setAnchorPoint(Vec2(0.5f, 0.5f));
    pEditBox->setPosition(pImageView->getPosition());
    pEditBox->setReturnType(ui::EditBox::KeyboardReturnType::DONE);
    pEditBox->setInputFlag(flag);
    pEditBox->setInputMode(mode);
    pEditBox->setDelegate(pDelegate);
    // The copied position is in the coordinates of the picture's parent, so the box has to join
    // that same parent.
    pImageView->getParent()->addChild(pEditBox);
    // Without this the picture would be drawn as well as the box that uses the same image.
    pImageView->setVisible(false);
    return pEditBox;
}

// The result is null for a null layout, an unknown name or a node that is not an edit box, so
// callers test the pointer before use.
ui::EditBox* LayerLoginAccountInputCps::findEditBox(Node* pCsbWidget, const std::string& strBoxName) {
    return pCsbWidget ? dynamic_cast<ui::EditBox*>(UIHelper::seekNodeByName(pCsbWidget, strBoxName)) : nullptr;
}

// Stops at the first byte of 0x80 or above. In UTF-8 "é" is the bytes C3 A9, so it fails on C3. An
// empty string passes, which is why callers test for emptiness first.
bool LayerLoginAccountInputCps::isSingleByteText(const std::string& strText) {
    // The unsigned type matters: where plain char is signed, bytes from 0x80 up would be negative
    // and the comparison would never be true.
    for (unsigned char c : strText) {
        if (c >= 0x80) return false;
    }
    return true;
}
