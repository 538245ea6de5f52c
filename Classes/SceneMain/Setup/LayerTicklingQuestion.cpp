/*
 * Shows one feedback record and reports back on it: a view report when a player opens an unread
 * answer, or the answer a game master types. init wires the buttons by role, then loadTickling has
 * to be called to copy the record into m_stTicklingInfo, which clickSendAnswer later sends with
 * the answer filled in. The layout is stacked by hand: each text wraps to the height it needs, and
 * what lies below is moved down or shortened by the running sum of those heights.
 */
#include "SceneMain/Setup/LayerTicklingQuestion.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "Global/Check.h"
#include "Global/CreateHelper.h"
#include "Global/TextHelper.h"
#include "Global/UIHelper.h"
#include "Global/WidgetPress.h"
#include "Mgr/LogicDataMgr.h"
#include "Network/Comment/MsgGameTickling.h"
#include "Network/NetworkServe.h"
#include "ui/ImageView.h"
#include "ui/Text.h"
#include "ui/TextField.h"

using namespace engine;

namespace {
std::string fixedText(const char* psz, size_t nSize) { return std::string(psz, strnlen(psz, nSize)); }

// The text wraps at its own width and takes the height it needs; that height.
float wrapText(ui::Text* pText, const std::string& strText) {
    // A height of 0 leaves the text free to grow. The width must be fixed before the string is
    // set, otherwise the height read afterwards would not be that of the wrapped text.
    pText->setTextAreaSize(Size(pText->getContentSize().width, 0));
    pText->setString(strText);
    return pText->getContentSize().height;
}

// A message that cannot be built, or cannot take the record, is dropped here and nothing goes out.
void sendRecord(EMSGTICKLINGACTION eAction, const TICKLING_INFO& info) {
    CMsgGameTickling msg;
    CHECK(msg.CreateBaseMsg(eAction));
    CHECK(msg.AppendInfo(info));
    NetworkServe::getInstance()->sendMsg(msg);
}
}  // namespace

LayerTicklingQuestion* LayerTicklingQuestion::create() { return CreateAutoreleased<LayerTicklingQuestion>(); }

bool LayerTicklingQuestion::init() {
    CHECKF(initPopupLayout("LayerTicklingQuestion", TOUCH_LAYER_POP_MODE_TOP));
    // A tap outside goes through close as the buttons do, so the keyboard is detached on this way
    // out as well.
    setCloseOutsideListener([this] { close(); });
    std::memset(&m_stTicklingInfo, 0, sizeof(m_stTicklingInfo));
    // For a game master "ImageViewOk" sends the answer, so a separate close button is needed. For
    // a player the same button just closes, and "ImageViewClose" is hidden.
    if (LogicDataMgr::getInstance()->isGM()) {
        CHECKF(UIHelper::setImageViewButtonListen(
            m_pCsbWidget, "ImageViewClose", [this](Ref*) { close(); }, false, PRESS_EFFECT_SHRINK));
        CHECKF(UIHelper::setImageViewTexturePlist(m_pCsbWidget, "ImageViewOk", "ImageViewOkText",
                                                  "res/TextBtn/SendBack.png"));
        CHECKF(UIHelper::setImageViewButtonListen(
            m_pCsbWidget, "ImageViewOk", [this](Ref*) { clickSendAnswer(); }, true, PRESS_EFFECT_SHRINK));
    } else {
        CHECKF(UIHelper::setVisable(m_pCsbWidget, "ImageViewClose", false));
        CHECKF(UIHelper::setImageViewButtonListen(
            m_pCsbWidget, "ImageViewOk", [this](Ref*) { close(); }, true, PRESS_EFFECT_SHRINK));
    }
    return true;
}

bool LayerTicklingQuestion::loadTickling(long long idTickling) {
    TicklingMgr* pMgr = TicklingMgr::getInstance();
    // The layer works on its own copy, so later changes in the feedback manager do not alter what
    // is shown or sent. An unknown id fails here, before any widget is touched.
    CHECKF(pMgr->queryInfoById(idTickling, m_stTicklingInfo));
    const TICKLING_INFO& info = m_stTicklingInfo;
    const bool bGm = LogicDataMgr::getInstance()->isGM();

    auto* pQuestion = dynamic_cast<ui::Text*>(UIHelper::seekNodeByName(m_pCsbWidget, "TextQuestion"));
    CHECKF(pQuestion);
    float fPushed = wrapText(pQuestion, fixedText(info.szQuestion, sizeof(info.szQuestion)));
    // The y axis points up, so subtracting moves the text down. Positions and heights change
    // relative to their present values, which is why a layer is loaded once: a second call would
    // shift everything again.
    pQuestion->setPositionY(pQuestion->getPositionY() - fPushed);

    if (bGm) {
        auto* pAsker = dynamic_cast<ui::Text*>(UIHelper::seekNodeByName(m_pCsbWidget, "TextQuestionerInfo"));
        CHECKF(pAsker);
        char szOther[128] = {0};
        // snprintf cuts a long name to the buffer and still ends it with a zero, so the two parts
        // can be joined without overrunning.
        std::snprintf(szOther, sizeof(szOther), "%s(%lld) - ", fixedText(info.szOtherName, sizeof(info.szOtherName)).c_str(),
                      static_cast<long long>(info.idOther));
        char szUser[96] = {0};
        std::snprintf(szUser, sizeof(szUser), "%s(%lld)", fixedText(info.szUserName, sizeof(info.szUserName)).c_str(),
                      static_cast<long long>(info.idUser));
        fPushed += wrapText(pAsker, std::string(szOther) + szUser);
        pAsker->setPositionY(pAsker->getPositionY() - fPushed);
    }

    Node* pLayoutAsk = UIHelper::seekNodeByName(m_pCsbWidget, "LayoutAsk");
    CHECKF(pLayoutAsk);
    const Size askSize = pLayoutAsk->getContentSize();
    // The answer area gives up the height the texts above have taken: 300 less 80 leaves 220. If
    // they need more than it has, it stops at 0 rather than going negative.
    pLayoutAsk->setContentSize(Size(askSize.width, std::max(0.0f, askSize.height - fPushed)));

    auto* pAsk = dynamic_cast<ui::Text*>(UIHelper::seekNodeByName(m_pCsbWidget, "TextAsk"));
    CHECKF(pAsk);
    Node* pAskerName = UIHelper::seekNodeByName(m_pCsbWidget, "TextAskerName");
    CHECKF(pAskerName);
    auto* pField = dynamic_cast<ui::TextField*>(UIHelper::seekNodeByName(m_pCsbWidget, "TextFieldGmAsk"));
    CHECKF(pField);
    // The game master's path ends here, before the view report, so a game master looking at a
    // question never marks it as read.
    if (bGm) {
        pAsk->setVisible(false);
        pAskerName->setVisible(false);
        const Size fieldSize = pField->getContentSize();
        pField->setContentSize(Size(fieldSize.width, std::max(0.0f, fieldSize.height - fPushed)));
        return true;
    }
    pField->setVisible(false);
    const bool bAnswered = info.i64AskerID > 0;
    pAskerName->setVisible(bAnswered);
    const float fAsk = wrapText(pAsk, fixedText(info.szAsk, sizeof(info.szAsk)));
    pAsk->setPositionY(pAsk->getPositionY() - fPushed - fAsk);
    // Read once: the server's confirmation clears the marks; until it comes, reopening the
    // question does not report it again.
    if (bAnswered && info.nViewFlag == 0 && pMgr->takeViewReport(info.idTickling)) sendRecord(EMTA_VIEW, info);
    return true;
}

void LayerTicklingQuestion::clickSendAnswer() {
    // A layer already on its way out ignores the button, so a second tap cannot send the answer
    // twice. An empty field also sends nothing, but leaves the layer open for typing.
    if (isClosing()) return;
    auto* pField = dynamic_cast<ui::TextField*>(UIHelper::seekNodeByName(m_pCsbWidget, "TextFieldGmAsk"));
    CHECK(pField);
    const std::string strAnswer = pField->getString();
    if (strAnswer.empty()) return;
    // The answer is written into the layer's copy of the record, so the question's id and other
    // fields go back with it unchanged.
    SafeCopyUtf8(m_stTicklingInfo.szAsk, strAnswer.c_str(), static_cast<int>(sizeof(m_stTicklingInfo.szAsk)));
    sendRecord(EMTA_ASK, m_stTicklingInfo);
    close();
}

void LayerTicklingQuestion::close() {
    // The keyboard is detached while the field still exists, since the field goes away together
    // with the layer.
    if (auto* pField = dynamic_cast<ui::TextField*>(UIHelper::seekNodeByName(m_pCsbWidget, "TextFieldGmAsk")))
        pField->detachWithIME();
    removeFromParent();
}
