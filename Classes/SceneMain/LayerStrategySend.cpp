/*
 * Runs the dialog in which the player writes a comment for one target. On opening, the field is
 * filled with the text kept in InstanceMgr; cancelling or tapping outside stores the text there
 * again and closes. Sending runs a chain of checks, and a failed one leaves the dialog open for
 * another try.
 */
#include "SceneMain/LayerStrategySend.h"

#include <new>

#include "Common/AddHint.h"
#include "Common/ComposeField.h"
#include "Global/Check.h"
#include "Global/ConfigText.h"
#include "Global/CreateHelper.h"
#include "Global/TextHelper.h"
#include "Global/UIHelper.h"
#include "Global/WidgetPress.h"
#include "Mgr/InstanceMgr.h"
#include "Mgr/LogicDataMgr.h"
#include "Mgr/MoneyMgr.h"
#include "Network/Comment/MsgCommentList.h"
#include "Network/NetworkServe.h"
#include "ui/TextField.h"

using namespace engine;

namespace {
// Config text ids of the two refusal hints in clickSend(): the text contains the user code, or the
// player has no month card.
constexpr int kTextUserCode = 119;
constexpr int kTextNoMonthCard = 546;
}  // namespace

LayerStrategySend* LayerStrategySend::createWithCommentType(unsigned idCommentType) {
    auto* p = new (std::nothrow) LayerStrategySend();
    if (!p) return nullptr;
    return finishCreate(p, p->initWithCommentType(idCommentType));
}

ui::TextField* LayerStrategySend::getField() const {
    return dynamic_cast<ui::TextField*>(UIHelper::seekNodeByName(m_pCsbWidget, "TextFieldSentence"));
}

bool LayerStrategySend::initWithCommentType(unsigned idCommentType) {
    m_idCommentType = idCommentType;
    CHECKF(loadNamedLayout("LayerStrategySend"));
    CHECKF(getTouchNode());
    initTouchPriority("LayerStrategySend", this);

    setCloseOutsideListener([this] { saveAndClose(); });

    ui::TextField* pField = getField();
    CHECKF(pField);
    pField->setString(InstanceMgr::getInstance()->getStrategyText());
    CHECKF(BindComposeField(pField, m_pCsbWidget, "TextNum"));
    CHECKF(UIHelper::setImageViewButtonListen(
        m_pCsbWidget, "ImageViewCancel", [this](Ref*) { saveAndClose(); }, true, PRESS_EFFECT_SHRINK));
    CHECKF(UIHelper::setImageViewButtonListen(
        m_pCsbWidget, "ImageViewSend", [this](Ref* pSender) { clickSend(pSender); }, true, PRESS_EFFECT_SHRINK));
    setPopLayoutMode(TOUCH_LAYER_POP_MODE_TOP);
    return true;
}

bool LayerStrategySend::updateLeftCount() { return ShowComposeCharsLeft(getField(), m_pCsbWidget, "TextNum"); }

// The keyboard is detached while the field still exists; removeFromParent() comes last because it
// can free this object.
void LayerStrategySend::close() {
    if (ui::TextField* pField = getField()) pField->detachWithIME();
    removeFromParent();
}

// The text is read before close(), which may destroy the field. A missing field skips the saving,
// and the dialog still closes.
void LayerStrategySend::saveAndClose() {
    if (ui::TextField* pField = getField()) InstanceMgr::getInstance()->setStrategyText(pField->getString());
    close();
}

void LayerStrategySend::clickSend(Ref*) {
    ui::TextField* pField = getField();
    CHECK(pField);
    const std::string strText = pField->getString();
    if (strText.empty()) return;

    if (!PassComposeFilter(pField, m_pCsbWidget, "TextNum")) return;
    // The code's characters in order, anything between them, searched as plain text.
    if (LogicDataMgr::getInstance()->isUserCodeInText(strText)) {
        AddHint(ReadConfigText(kTextUserCode), nullptr, false);
        return;
    }
    if (!MoneyMgr::getInstance()->isMonthcard()) {
        AddHint(ReadConfigText(kTextNoMonthCard), nullptr, false);
        return;
    }

    // The message cuts the text to its 191 bytes, never inside a character.
    CMsgCommentList msg;
    // If the message cannot be built, the kept text and the dialog stay as they are.
    CHECK(msg.CreateNewComment(m_idCommentType, strText.c_str()));
    NetworkServe::getInstance()->sendMsg(msg);
    // The send path ends in close() and not in saveAndClose(), which would store the sent text
    // over the value set here.
    InstanceMgr::getInstance()->setStrategyText("");
    close();
}
