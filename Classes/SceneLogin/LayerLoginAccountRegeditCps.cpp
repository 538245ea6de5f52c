/*
 * Checks a new account's name and password, sends the registration and, once it is accepted, logs
 * in with that account. The HTTP answer goes to LoginMgr and not to this form; regeditSuccess is
 * the step that follows an accepted one. Between the two the account is held in members, so the
 * login uses what was sent even if the fields have been edited since. The text fields are built,
 * found and checked with the static helpers of the login form.
 */
#include "SceneLogin/LayerLoginAccountRegeditCps.h"

#include "Common/AddHint.h"
#include "Common/LayerWaitting.h"
#include "Global/Check.h"
#include "Global/ConfigText.h"
#include "Global/CreateHelper.h"
#include "Global/EffectHelper.h"
#include "Global/UIHelper.h"
#include "Global/WidgetPress.h"
#include "Mgr/LoginMgr.h"
#include "Root.h"
#include "SaveData/SaveData.h"
#include "SceneLogin/LayerLoginAccountInputCps.h"
#include "SceneLogin/SceneLogin.h"
#include "Sdk/SdkSupport.h"
#include "input/EventListener.h"
#include "input/Touch.h"
#include "layout/LayoutReader.h"
#include "net/HttpClient.h"

using namespace engine;

namespace {
constexpr const char* kTagRegedit = "MyCpsRegedit";
// Passwords must be longer than this, in bytes.
constexpr size_t kShortestPasswordBytes = 5;

// Texts 106, 107 and 113 are the placeholders of the three fields; 106 and 107 are also shown as
// hints.
constexpr int kTextRequestFailed = 79;
constexpr int kTextEnterName = 106;
constexpr int kTextEnterPassword = 107;
constexpr int kTextEnterPasswordAgain = 113;
constexpr int kTextPasswordsDiffer = 201;
constexpr int kTextPasswordShort = 206;
constexpr int kTextNameNotSingleByte = 208;
constexpr int kTextPasswordNotSingleByte = 209;

// Returns void so that clickRegedit can show a hint and leave in one statement, "return
// hint(...)".
void hint(int nText) { AddHint(ReadConfigText(nText), nullptr, false); }
}  // namespace

LayerLoginAccountRegeditCps* LayerLoginAccountRegeditCps::create() {
    return CreateAutoreleased<LayerLoginAccountRegeditCps>();
}

bool LayerLoginAccountRegeditCps::init() {
    CHECKF(Layer::init());
    setName("LayerLoginAccountRegeditCps");
    setCascadeOpacityEnabled(true);
    m_pCsbWidget = CSLoader::createNode("LayerLoginAccountRegeditCps.csb");
    CHECKF(m_pCsbWidget);
    addChild(m_pCsbWidget);

    if (initTouchPriority("LayerLoginAccountRegeditCps", this)) {
        EventListenerTouchOneByOne* pListener = EventListenerTouchOneByOne::create();
        pListener->setSwallowTouches(true);
        // Returning true claims the touch, and with swallowing on, a touch outside the panel does
        // not reach listeners behind this one. A touch inside is declined here and stays available
        // to the buttons and fields.
        pListener->onTouchBegan = [this](Touch* pTouch, Event*) { return !isInTouchRect(pTouch->getLocation()); };
        setTouchListener(pListener);
    }

    UIHelper::setImageViewButtonListen(
        m_pCsbWidget, "ImageViewRegedit", [this](Ref* pSender) { clickRegedit(pSender); }, false,
        PRESS_EFFECT_SHRINK);
    UIHelper::setImageViewButtonListen(
        m_pCsbWidget, "ImageViewReturn", [this](Ref* pSender) { clickReturn(pSender); }, false,
        PRESS_EFFECT_SHRINK);

    // The three names given here are the ones clickRegedit looks up. Any field that cannot be
    // built ends init.
    CHECKF(LayerLoginAccountInputCps::createEditBoxOver(m_pCsbWidget, "ImageViewSubBgName", "editBoxAccountName",
                                                        kTextEnterName, ui::EditBox::InputFlag::SENSITIVE,
                                                        ui::EditBox::InputMode::ANY, this));
    CHECKF(LayerLoginAccountInputCps::createEditBoxOver(m_pCsbWidget, "ImageViewSubBgPassword", "editBoxAccountPwd",
                                                        kTextEnterPassword, ui::EditBox::InputFlag::PASSWORD,
                                                        ui::EditBox::InputMode::SINGLE_LINE, this));
    CHECKF(LayerLoginAccountInputCps::createEditBoxOver(
        m_pCsbWidget, "ImageViewSubBgPasswordAg", "editBoxAccountPwdAg", kTextEnterPasswordAgain,
        ui::EditBox::InputFlag::PASSWORD, ui::EditBox::InputMode::SINGLE_LINE, this));

    // The node is only tested here: a layout without it ends init before the pop mode and the blur
    // are set up.
    Node* pLayoutTouch = getTouchNode();
    CHECKF(pLayoutTouch);
    setPopLayoutMode(TOUCH_LAYER_POP_MODE_BOTTOM);
    AddBlurScreen(this, true);
    return true;
}

void LayerLoginAccountRegeditCps::editBoxReturn(ui::EditBox*) {}

// The fields are read once into local strings, and the checks, the request and the stored members
// all use those same values.
void LayerLoginAccountRegeditCps::clickRegedit(Ref*) {
    ui::EditBox* accountNameEditBox = LayerLoginAccountInputCps::findEditBox(m_pCsbWidget, "editBoxAccountName");
    ui::EditBox* accountPwdEditBox = LayerLoginAccountInputCps::findEditBox(m_pCsbWidget, "editBoxAccountPwd");
    ui::EditBox* accountPwdAgEditBox = LayerLoginAccountInputCps::findEditBox(m_pCsbWidget, "editBoxAccountPwdAg");
    CHECK(accountNameEditBox && accountPwdEditBox && accountPwdAgEditBox);
    const std::string strName = accountNameEditBox->getText();
    const std::string strPwd = accountPwdEditBox->getText();
    const std::string strPwdAg = accountPwdAgEditBox->getText();

    if (strName.empty()) return hint(kTextEnterName);
    // One hint covers both password fields, whichever of them is empty.
    if (strPwd.empty() || strPwdAg.empty()) return hint(kTextEnterPassword);
    // Once the two are known to be equal, the checks below need to look at only one of them.
    if (strPwd != strPwdAg) return hint(kTextPasswordsDiffer);
    // Counts bytes, not characters: "abcde" has 5 and is refused, "abcdef" has 6 and passes. Two
    // characters of three bytes each would pass here as well, and are then stopped by the one-byte
    // check on the password.
    if (strPwd.size() <= kShortestPasswordBytes) return hint(kTextPasswordShort);
    if (!LayerLoginAccountInputCps::isSingleByteText(strName)) return hint(kTextNameNotSingleByte);
    if (!LayerLoginAccountInputCps::isSingleByteText(strPwd)) return hint(kTextPasswordNotSingleByte);

    // The callback captures nothing from this form, so an answer that arrives after the form was
    // closed does not touch a deleted object.
    const bool bSent = SdkSupport::getInstance()->reqRegeditCpsAccount(
        strName, strPwd,
        [](HttpClient* pClient, HttpResponse* pResponse) {
            LoginMgr::getInstance()->recvHttpAccountRegeditCps(pClient, pResponse);
        },
        kTagRegedit);
    // Without a request no answer would ever take the indicator down.
    if (!bSent) return hint(kTextRequestFailed);
    // Stored only once the request is out, so input that fails a check or a request that is not
    // sent leaves the members unchanged.
    m_strAccountName = strName;
    m_strAccountPwd = strPwd;
    LayerWaitting::startWaitting(nullptr, true);
}

// Does not cancel a request already sent; its answer still goes to LoginMgr. The removal comes
// last because it can destroy this form.
void LayerLoginAccountRegeditCps::clickReturn(Ref*) {
    LayerWaitting::clearWaitting(nullptr);
    removeFromParent();
}

// Relies on the members filled by clickRegedit, so it belongs after a request that was sent. The
// scene is looked up first, so nothing is saved when there is no scene to log in with.
void LayerLoginAccountRegeditCps::regeditSuccess() {
    SceneLogin* pSceneLogin = Root::getInstance()->getSceneLogin();
    CHECK(pSceneLogin);
    // These are the keys the login form reads in its init, so its next opening shows the new
    // account.
    SetSaveStr(SAVE_DATA_input_account_name, m_strAccountName);
    SetSaveStr(SAVE_DATA_input_account_pwd, m_strAccountPwd);
    // Copies: the call removes this form.
    const std::string strName = m_strAccountName;
    const std::string strPwd = m_strAccountPwd;
    pSceneLogin->callbackStartLogin(strName, strPwd);
}
