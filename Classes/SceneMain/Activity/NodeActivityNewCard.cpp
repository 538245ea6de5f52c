/*
 * Turns one typed code into one of two server requests, chosen purely by its length. A tap on the
 * exchange button reads the edit box, upper-cases the text, checks its characters and then its
 * length, and sends the matching message through the code hold that both kinds share. The page
 * keeps no state of its own beyond the text in the box.
 */
#include "SceneMain/Activity/NodeActivityNewCard.h"

#include "Common/AddHint.h"
#include "Global/Check.h"
#include "Global/CreateHelper.h"
#include "Global/NameEditBox.h"
#include "Global/UIHelper.h"
#include "Global/WidgetPress.h"
#include "Mgr/ActivitiesMgr.h"
#include "Network/Friend/MsgGameFriend.h"
#include "Network/NewCard/MsgGameNewCard.h"
#include "SceneMain/Activity/ActivityPageHelper.h"
#include "Sdk/SdkSupport.h"
#include "layout/LayoutReader.h"
#include "ui/ImageView.h"

using namespace engine;

namespace {
constexpr int kTextCodePlaceholder = 115;
constexpr int kTextCodeLength = 182;
constexpr int kTextCodeCharacters = 185;
constexpr size_t kGiftCodeLength = 10;
// The two lengths must stay different, since nothing else tells a gift code from an invite code.
constexpr size_t kInviteCodeLength = 6;
}  // namespace

NodeActivityNewCard* NodeActivityNewCard::create() { return CreateAutoreleased<NodeActivityNewCard>(); }

NodeActivityNewCard::~NodeActivityNewCard() = default;

bool NodeActivityNewCard::init() {
    CHECKF(Node::init());
    CHECKF(loadPageLayout(this, "NodeActivityNewCard"));
    CHECKF(UIHelper::setImageViewButtonListen(
        this, "ImageViewExchange", [this](Ref* pSender) { clickAwardNewCard(pSender); }, true, PRESS_EFFECT_SHRINK));
    auto* pCardBg = dynamic_cast<ui::ImageView*>(UIHelper::seekNodeByName(this, "ImageViewCardBg"));
    CHECKF(pCardBg);
    // The name given here is the one clickAwardNewCard searches for. The capitals flag is a
    // keyboard hint and does not guarantee upper-case text, so the code is still normalised on the
    // tap.
    CHECKF(createFieldEditBox(pCardBg, this, "editBoxCard", kTextCodePlaceholder,
                              ui::EditBox::InputFlag::INITIAL_CAPS_ALL_CHARACTERS));
    CHECKF(UIHelper::setVisable(this, "LayoutWeixin", SdkSupport::getInstance()->isShowWeixin()));
    return true;
}

// The delegate callbacks stay empty because nothing reacts to typing; the text is read when the
// button is tapped.
void NodeActivityNewCard::editBoxEditingDidBegin(ui::EditBox*) {}
void NodeActivityNewCard::editBoxEditingDidEnd(ui::EditBox*) {}
void NodeActivityNewCard::editBoxTextChanged(ui::EditBox*, const std::string&) {}
void NodeActivityNewCard::editBoxReturn(ui::EditBox*) {}

// "ab12cd" becomes "AB12CD". Spaces are not trimmed, so a code with a stray blank is later refused
// by isCodeText.
std::string NodeActivityNewCard::normaliseCode(const std::string& strTyped) {
    std::string strCode = strTyped;
    for (char& c : strCode)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return strCode;
}

// Works on bytes, so any byte of a multi-byte UTF-8 character fails both ranges. An empty string
// passes, which is why the caller rules it out first.
bool NodeActivityNewCard::isCodeText(const std::string& strCode) {
    for (char c : strCode)
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
    return true;
}

void NodeActivityNewCard::clickAwardNewCard(Ref* /*pSender*/) {
    auto* pEditBox = dynamic_cast<ui::EditBox*>(UIHelper::seekNodeByName(this, "editBoxCard"));
    CHECK(pEditBox);
    const std::string strCode = normaliseCode(pEditBox->getText());
    if (strCode.empty()) return;
    // Characters are judged before length: "AB-1" gets the character hint although its length is
    // wrong too. After this check one byte is one character, so size() below is the true code
    // length.
    if (!isCodeText(strCode)) {
        AddConfigTextHint(kTextCodeCharacters);
        return;
    }
    RequestHold& hold = ActivitiesMgr::getInstance()->getCodeHold();
    if (strCode.size() == kGiftCodeLength) {
        CMsgGameNewCard msg;
        CHECK(msg.CreateUseMsg(MSG_NEW_CARD_ACTION_use, strCode.c_str()));
        hold.send(msg);
    } else if (strCode.size() == kInviteCodeLength) {
        CMsgGameFriend msg;
        CHECK(msg.CreateInviteAwardMsg(strCode.c_str()));
        hold.send(msg);
    } else {
        AddConfigTextHint(kTextCodeLength);
    }
}
