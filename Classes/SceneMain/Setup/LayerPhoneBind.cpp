/*
 * Builds the bind and unbind pop-up and sends its requests. The status picks the captions at
 * set-up and the path in both click handlers: 0 needs a phone and a code, other values a code
 * alone. A handler takes a guard shared by all instances (the code cooldown or the bind hold),
 * then sends through UserAttrMgr; the guard is given back if sending fails. The guards are static,
 * so the answer handlers need no open pop-up.
 */
#include "SceneMain/Setup/LayerPhoneBind.h"

#include <new>

#include "Common/AddHint.h"
#include "Global/Check.h"
#include "Global/ConfigText.h"
#include "Global/CreateHelper.h"
#include "Global/RequestHold.h"
#include "Global/TimeHelper.h"
#include "Global/UIHelper.h"
#include "Global/WidgetPress.h"
#include "Mgr/LogicDataMgr.h"
#include "Mgr/UserAttrMgr.h"
#include "ui/ImageView.h"

using namespace engine;

namespace {
constexpr int kTextBind = 212;
constexpr int kTextUnbind = 213;
constexpr int kTextPhonePlaceholder = 214;
constexpr int kTextCodePlaceholder = 215;
constexpr int kTextEmpty = 79;
constexpr int kTextCodeWait = 9123;
constexpr int kFontSize = 40;
const Color3B kFontColor(253, 232, 176);
constexpr LOGIC_STRING kLogicAccountName = 0;

// The last code request (0: none, or its answer never came), and the bind or unbind in flight.
int64_t s_i64CodeSentMs = 0;
RequestHold s_holdBind;

std::string accountName() { return LogicDataMgr::getInstance()->GetMemoryStringAttr(kLogicAccountName); }

// Takes the code cooldown; false (with its hint) while the last request is recent.
bool takeCodeCooldown() {
    const int64_t i64Now = GetUtcMillisecond();
    // A request at 100000 blocks one at 159999 and lets one at 160000 through. Zero means no
    // cooldown, whatever the clock says.
    if (s_i64CodeSentMs != 0 && i64Now - s_i64CodeSentMs < LayerPhoneBind::kCodeCooldownMs) {
        AddConfigTextHint(kTextCodeWait);
        return false;
    }
    // Taken before the request goes out, so a caller whose send fails has to put it back to 0.
    s_i64CodeSentMs = i64Now;
    return true;
}
}  // namespace

LayerPhoneBind* LayerPhoneBind::createWithStatus(int nStatus) {
    auto* p = new (std::nothrow) LayerPhoneBind();
    if (!p) return nullptr;
    return finishCreate(p, p->initWithStatus(nStatus));
}

LayerPhoneBind* LayerPhoneBind::create() { return createWithStatus(0); }

bool LayerPhoneBind::init() { return initWithStatus(0); }

bool LayerPhoneBind::initWithStatus(int nStatus) {
    // Set first, since the captions below are chosen by it.
    m_nStatus = nStatus;
    CHECKF(initPopupLayout("LayerPhoneBind", TOUCH_LAYER_POP_MODE_LEFT));
    CHECKF(UIHelper::setImageViewButtonListen(
        m_pCsbWidget, "ImageViewSendCode", [this](Ref* pSender) { clickSendCode(pSender); }, false,
        PRESS_EFFECT_SHRINK));
    CHECKF(UIHelper::setImageViewButtonListen(
        m_pCsbWidget, "ImageViewBind", [this](Ref* pSender) { clickDo(pSender); }, false, PRESS_EFFECT_SHRINK));
    CHECKF(createEditBox("ImageViewSubBgPhone", "editBoxPhone", kTextPhonePlaceholder,
                         ui::EditBox::InputMode::PHONE_NUMBER));
    CHECKF(createEditBox("ImageViewSubBgCode", "editBoxCode", kTextCodePlaceholder, ui::EditBox::InputMode::SINGLE_LINE));
    const std::string strCaption = ReadConfigText(m_nStatus == 0 ? kTextBind : kTextUnbind);
    CHECKF(UIHelper::setStringText(m_pCsbWidget, "TextTitle", strCaption));
    CHECKF(UIHelper::setStringText(m_pCsbWidget, "TextDo", strCaption));
    return true;
}

// Puts an edit box in place of the picture named strPicture, with its size, image and position,
// then hides the picture. boxText finds the box by strName, so the names passed to both must
// agree.
ui::EditBox* LayerPhoneBind::createEditBox(const std::string& strPicture, const std::string& strName,
                                           int nPlaceholder, ui::EditBox::InputMode eMode) {
    auto* pImageView = dynamic_cast<ui::ImageView*>(UIHelper::seekNodeByName(m_pCsbWidget, strPicture));
    CHECKF(pImageView && pImageView->getParent());
    CHECKF(!pImageView->getRenderFile().empty());
    ui::EditBox* pEditBox =
        ui::EditBox::create(pImageView->getContentSize(), pImageView->getRenderFile(), pImageView->getRenderFileType());
    CHECKF(pEditBox);
    pEditBox->setName(strName);
    pEditBox->setFontSize(kFontSize);
    pEditBox->setFontColor(kFontColor);
    pEditBox->setPlaceHolder(ReadConfigText(nPlaceholder));
    pEditBox->setPlaceholderFontSize(kFontSize);
    pEditBox->setAnchorPoint(Vec2(0.5f, 0.5f));
    pEditBox->setPosition(pImageView->getPosition());
    pEditBox->setReturnType(ui::EditBox::KeyboardReturnType::DONE);
    pEditBox->setInputFlag(ui::EditBox::InputFlag::SENSITIVE);
    pEditBox->setInputMode(eMode);
    pEditBox->setDelegate(this);
    pImageView->getParent()->addChild(pEditBox);
    pImageView->setVisible(false);
    return pEditBox;
}

std::string LayerPhoneBind::boxText(const std::string& strName) const {
    auto* pBox = dynamic_cast<ui::EditBox*>(UIHelper::seekNodeByName(m_pCsbWidget, strName));
    // A missing box reads as empty text, so clickDo stops with the empty-input hint.
    return pBox ? pBox->getText() : std::string();
}

void LayerPhoneBind::clickSendCode(Ref*) {
    if (m_nStatus != 0) {
        // The code goes to the phone already bound.
        if (!takeCodeCooldown()) return;
        if (!UserAttrMgr::getInstance()->reqUnBindCode(accountName())) s_i64CodeSentMs = 0;
        return;
    }
    const std::string strPhone = boxText("editBoxPhone");
    if (strPhone.empty()) {
        AddConfigTextHint(kTextEmpty);
        return;
    }
    // Comes after the empty check, so a tap without a phone number costs no 60 second wait.
    if (!takeCodeCooldown()) return;
    if (!UserAttrMgr::getInstance()->reqBindCode(accountName(), strPhone)) s_i64CodeSentMs = 0;
}

void LayerPhoneBind::clickDo(Ref*) {
    const std::string strCode = boxText("editBoxCode");
    const std::string strPhone = m_nStatus != 0 ? std::string() : boxText("editBoxPhone");
    // The phone counts only in bind mode; when unbinding, strPhone is left empty and is not sent.
    if (strCode.empty() || (m_nStatus == 0 && strPhone.empty())) {
        AddConfigTextHint(kTextEmpty);
        return;
    }
    if (!s_holdBind.take()) return;
    UserAttrMgr* pMgr = UserAttrMgr::getInstance();
    const bool bSent = m_nStatus != 0 ? pMgr->reqUnBind(accountName(), strCode)
                                      : pMgr->reqBind(accountName(), strPhone, strCode);
    // No answer will come for a request that was not sent, so the hold must be released here or
    // later taps would do nothing.
    if (!bSent) s_holdBind.release();
}

void LayerPhoneBind::onCodeAnswer(bool bSucceed) {
    // An answer leaves the cooldown running; a missing one ends it early.
    if (!bSucceed) s_i64CodeSentMs = 0;
}

void LayerPhoneBind::onBindAnswer() { s_holdBind.release(); }

void LayerPhoneBind::resetHolds() {
    s_i64CodeSentMs = 0;
    s_holdBind.release();
}
