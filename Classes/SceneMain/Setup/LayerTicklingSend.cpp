/*
 * Takes one typed question through the word filter and sends it as a new feedback record. init
 * binds the field to its character count and wires the buttons; clickSend checks for a closing
 * layer, an empty text and filtered words, in that order, and closes only after sending. Every way
 * out runs through close, which lets go of the keyboard first.
 */
#include "SceneMain/Setup/LayerTicklingSend.h"

#include "Common/ComposeField.h"
#include "Global/Check.h"
#include "Global/CreateHelper.h"
#include "Global/EffectHelper.h"
#include "Global/TextHelper.h"
#include "Global/UIHelper.h"
#include "Global/WidgetPress.h"
#include "Mgr/CommentMgr.h"
#include "Network/Comment/MsgGameTickling.h"
#include "Network/NetworkServe.h"
#include "ui/TextField.h"

using namespace engine;

LayerTicklingSend* LayerTicklingSend::create() { return CreateAutoreleased<LayerTicklingSend>(); }

ui::TextField* LayerTicklingSend::getField() const {
    return dynamic_cast<ui::TextField*>(UIHelper::seekNodeByName(m_pCsbWidget, "TextFieldSentence"));
}

bool LayerTicklingSend::init() {
    CHECKF(loadNamedLayout("LayerTicklingSend"));
    CHECKF(getTouchNode());
    initTouchPriority("LayerTicklingSend", this);
    setCloseOutsideListener([this] { close(); });

    CHECKF(BindComposeField(getField(), m_pCsbWidget, "TextNum"));
    CHECKF(UIHelper::setImageViewButtonListen(
        m_pCsbWidget, "ImageViewCancel", [this](Ref*) { close(); }, true, PRESS_EFFECT_SHRINK));
    CHECKF(UIHelper::setImageViewButtonListen(
        m_pCsbWidget, "ImageViewSend", [this](Ref* pSender) { clickSend(pSender); }, true, PRESS_EFFECT_SHRINK));
    setPopLayoutMode(TOUCH_LAYER_POP_MODE_TOP);
    AddBlurScreen(this, true);
    return true;
}

void LayerTicklingSend::close() {
    // The field must give up the keyboard before it is removed with the layer.
    if (ui::TextField* pField = getField()) pField->detachWithIME();
    removeFromParent();
}

void LayerTicklingSend::clickSend(Ref*) {
    if (isClosing()) return;
    ui::TextField* pField = getField();
    CHECK(pField);
    const std::string strText = pField->getString();
    if (strText.empty()) return;
    // When the filter objects, the layer stays open so that the player can change the text and
    // send again.
    if (!PassComposeFilter(pField, m_pCsbWidget, "TextNum")) return;
    // The braces zero the whole record; only the question is filled in before it is appended.
    TICKLING_INFO info{};
    // strText was read before the filter ran. It can still be used here because a text the filter
    // would change never gets this far.
    SafeCopyUtf8(info.szQuestion, strText.c_str(), static_cast<int>(sizeof(info.szQuestion)));
    CMsgGameTickling msg;
    CHECK(msg.CreateBaseMsg(EMTA_NEW));
    CHECK(msg.AppendInfo(info));
    NetworkServe::getInstance()->sendMsg(msg);
    close();
}
