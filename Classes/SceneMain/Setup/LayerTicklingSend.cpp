#include "SceneMain/Setup/LayerTicklingSend.h"

#include "Common/AddHint.h"
#include "Global/Check.h"
#include "Global/ConfigText.h"
#include "Global/CreateHelper.h"
#include "Global/EffectHelper.h"
#include "Global/TextHelper.h"
#include "Global/UIHelper.h"
#include "Global/WidgetPress.h"
#include "Mgr/CommentMgr.h"
#include "Mgr/WordFilterMgr.h"
#include "Network/Comment/MsgGameTickling.h"
#include "Network/NetworkServe.h"
#include "ui/TextField.h"

using namespace engine;

namespace {
constexpr int kTextFiltered = 76;
}  // namespace

LayerTicklingSend* LayerTicklingSend::create() { return CreateAutoreleased<LayerTicklingSend>(); }

ui::TextField* LayerTicklingSend::getField() const {
    return dynamic_cast<ui::TextField*>(UIHelper::seekNodeByName(m_pCsbWidget, "TextFieldSentence"));
}

bool LayerTicklingSend::init() {
    CHECKF(loadNamedLayout("LayerTicklingSend"));
    CHECKF(getTouchNode());
    initTouchPriority("LayerTicklingSend", this);
    setCloseOutsideListener([this] { close(); });

    ui::TextField* pField = getField();
    CHECKF(pField);
    CHECKF(UIHelper::seekNodeByName(m_pCsbWidget, "TextNum"));
    pField->attachWithIME();
    pField->addEventListener([this](Ref*, ui::TextField::EventType eType) {
        if (eType == ui::TextField::EventType::INSERT_TEXT || eType == ui::TextField::EventType::DELETE_BACKWARD)
            updateLeftCount();
    });
    CHECKF(updateLeftCount());
    CHECKF(UIHelper::setImageViewButtonListen(
        m_pCsbWidget, "ImageViewCancel", [this](Ref*) { close(); }, true, PRESS_EFFECT_SHRINK));
    CHECKF(UIHelper::setImageViewButtonListen(
        m_pCsbWidget, "ImageViewSend", [this](Ref* pSender) { clickSend(pSender); }, true, PRESS_EFFECT_SHRINK));
    setPopLayoutMode(TOUCH_LAYER_POP_MODE_TOP);
    AddBlurScreen(this, true);
    return true;
}

bool LayerTicklingSend::updateLeftCount() {
    ui::TextField* pField = getField();
    CHECKF(pField);
    return UIHelper::setDataText(m_pCsbWidget, "TextNum",
                                 static_cast<int64_t>(pField->getMaxLength()) -
                                     static_cast<int64_t>(pField->getStringLength()));
}

void LayerTicklingSend::close() {
    if (ui::TextField* pField = getField()) pField->detachWithIME();
    removeFromParent();
}

void LayerTicklingSend::clickSend(Ref*) {
    if (isClosing()) return;
    ui::TextField* pField = getField();
    CHECK(pField);
    const std::string strText = pField->getString();
    if (strText.empty()) return;
    const std::string strSafe = WordFilterMgr::getInstance()->getSafeString(strText);
    if (strSafe != strText) {
        AddHint(ReadConfigText(kTextFiltered), nullptr, false);
        pField->setString(strSafe);
        updateLeftCount();
        return;
    }
    TICKLING_INFO info{};
    SafeCopyUtf8(info.szQuestion, strText.c_str(), static_cast<int>(sizeof(info.szQuestion)));
    CMsgGameTickling msg;
    CHECK(msg.CreateBaseMsg(EMTA_NEW));
    CHECK(msg.AppendInfo(info));
    NetworkServe::getInstance()->sendMsg(msg);
    close();
}
