/*
 * Lets a player write a text or pick a face and hands it to BarrageMgr for sending. init binds the
 * buttons and fills the counters; after that typing refreshes the left count, and two buttons swap
 * the text and face panels. The text path and the face path each run their own checks and stop at
 * the first that fails. Both end in sendAndClose, which closes the dialog only when the manager
 * accepts the message.
 */
#include "SceneMain/Barrage/LayerBarrageDialog.h"

#include <cstdlib>

#include "Common/AddHint.h"
#include "ConstTable/ConstTableMgr.h"
#include "Global/Check.h"
#include "Global/CreateHelper.h"
#include "Global/EffectHelper.h"
#include "Global/TextHelper.h"
#include "Global/UIHelper.h"
#include "Global/WidgetPress.h"
#include "Mgr/BarrageMgr.h"
#include "Mgr/LogicDataMgr.h"
#include "Mgr/MaskDataMgr.h"
#include "Mgr/MoneyMgr.h"
#include "Mgr/WordFilterMgr.h"
#include "layout/LayoutReader.h"
#include "layout/Timeline.h"
#include "ui/ImageView.h"
#include "ui/TextField.h"

using namespace engine;

namespace {
constexpr int kTextEmpty = 176;
constexpr int kTextFiltered = 76;
constexpr int kTextNoMonthCard = 545;
constexpr int kTextMuted = 120;
constexpr int kTextUserCode = 119;
constexpr USER_MONEY_TYPE kMoneyVas = 998;
// Type and key together address one mask value of the user; a value above zero counts as muted.
constexpr EUSERMASKTYPE kMaskMuteType = 1;
constexpr uint32_t kMaskMuteKey = 20004;
constexpr int kFaceColNeedMonth = 2;
const Color4B kPriceShort(254, 66, 2, 255);
const Color4B kPriceHeld(219, 203, 167, 255);

bool isMuted() { return MaskDataMgr::getInstance()->GetUserMaskData(kMaskMuteType, kMaskMuteKey) > 0; }

// A face type without a row in the table needs no month card. The existence test comes first, so
// the column is read only from a row that is there.
bool faceNeedsMonthCard(int nType) {
    ConstTableMgr* pTables = ConstTableMgr::getInstance();
    return pTables->IsExistSingle(CONST_TABLE_TYPE_face, nType) &&
           pTables->GetDataSingle(CONST_TABLE_TYPE_face, nType, kFaceColNeedMonth) != 0;
}

// A paid message can be afforded (with the not-enough hint otherwise); free ones always can.
bool canPay() {
    BarrageMgr* pMgr = BarrageMgr::getInstance();
    if (pMgr->getLeftFreeCount() > 0) return true;
    return MoneyMgr::getInstance()->isEnough(kMoneyVas, pMgr->GetSendCost(), true);
}
}  // namespace

LayerBarrageDialog* LayerBarrageDialog::create() { return CreateAutoreleased<LayerBarrageDialog>(); }

// Gives back the reference taken in init; the pointer is still null when init failed before the
// timeline was loaded.
LayerBarrageDialog::~LayerBarrageDialog() {
    if (m_pAction) m_pAction->release();
}

// Searched by name at each call instead of being cached. The result is null when the widget is
// missing or of another class, so callers test it.
ui::TextField* LayerBarrageDialog::getField() const {
    return dynamic_cast<ui::TextField*>(UIHelper::seekNodeByName(m_pCsbWidget, "TextFieldSentence"));
}

bool LayerBarrageDialog::init() {
    CHECKF(loadNamedLayout("LayerBarrageDialog"));
    m_pAction = CSLoader::createTimeline("LayerBarrageDialog.csb");
    CHECKF(m_pAction);
    // clickBack and clickToFace play this timeline long after init, so the dialog keeps a
    // reference of its own.
    m_pAction->retain();
    runAction(m_pAction);
    CHECKF(getTouchNode());
    initTouchPriority("LayerBarrageDialog", this);
    setCloseOutsideListener([this] { close(); });

    ui::TextField* pField = getField();
    CHECKF(pField);
    pField->attachWithIME();
    // Only typing and deleting reach the counter this way; clickSend replaces the text from code
    // and therefore refreshes the count itself.
    pField->addEventListener([this](Ref*, ui::TextField::EventType eType) {
        if (eType == ui::TextField::EventType::INSERT_TEXT || eType == ui::TextField::EventType::DELETE_BACKWARD)
            updateLeftCount();
    });
    CHECKF(updateLeftCount());

    CHECKF(UIHelper::setImageViewButtonListen(
        m_pCsbWidget, "ImageViewCancel", [this](Ref* p) { clickCancel(p); }, true, PRESS_EFFECT_SHRINK));
    CHECKF(UIHelper::setImageViewButtonListen(
        m_pCsbWidget, "ImageViewSend", [this](Ref* p) { clickSend(p); }, true, PRESS_EFFECT_SHRINK));
    CHECKF(UIHelper::setImageViewButtonListen(
        m_pCsbWidget, "ImageViewBackTalk", [this](Ref* p) { clickBack(p); }, true, PRESS_EFFECT_SHRINK));
    CHECKF(UIHelper::setImageViewButtonListen(
        m_pCsbWidget, "LayoutText", "ImageViewFace", [this](Ref* p) { clickToFace(p); }, true, PRESS_EFFECT_SHRINK));

    Node* pFaces = UIHelper::seekNodeByName(m_pCsbWidget, "LayoutFaceBtn");
    CHECKF(pFaces);
    // Read once for the lock icons. clickSendFace asks again at the tap, so a card gained while
    // the dialog is open counts even though the lock still shows.
    const bool bMonthCard = MoneyMgr::getInstance()->isMonthcard();
    for (Node* pChild : pFaces->getChildren()) {
        const std::string& strName = pChild->getName();
        // A face button's name is 19 characters long and ends in six digits: 13 characters
        // followed by 001234 give face type 1234. The length test also keeps the substr below from
        // starting before the name. A child with another kind of name is skipped.
        CHECKC(strName.size() == static_cast<size_t>(kFaceButtonNameLength));
        const std::string strDigits = strName.substr(strName.size() - 6);
        // atoi would turn stray letters into 0 or a shortened number without complaint, so only
        // pure digits pass; six of them fit an int.
        CHECKC(strDigits.find_first_not_of("0123456789") == std::string::npos);
        const int nType = std::atoi(strDigits.c_str());
        // The tag carries the face type to clickSendFace, which receives nothing but the sender.
        pChild->setTag(nType);
        CHECKC(UIHelper::setImageViewButtonListen(
            pChild->getParent(), strName, [this](Ref* p) { clickSendFace(p); }, true, PRESS_EFFECT_SHRINK));
        UIHelper::setVisable(pChild, "ImageViewLock", faceNeedsMonthCard(nType) && !bMonthCard);
    }
    CHECKF(UIHelper::setVisable(m_pCsbWidget, "LayoutFace", false));

    CHECKF(updateFreeCount());
    setPopLayoutMode(TOUCH_LAYER_POP_MODE_TOP);
    AddBlurScreen(this, true);
    return true;
}

// Shows the smaller of two remainders. With a field limit of 50 and 40 three-byte characters
// typed, 10 characters and 7 of the 127 bytes are left, so 7 is shown.
bool LayerBarrageDialog::updateLeftCount() {
    ui::TextField* pField = getField();
    CHECKF(pField);
    const std::string& strText = pField->getString();
    // Multi-byte characters fill the record's bytes before the field's limit: the count says what
    // still fits in both.
    const int64_t i64ByChars = static_cast<int64_t>(pField->getMaxLength()) - static_cast<int64_t>(pField->getStringLength());
    // Both sides are made signed first, because an unsigned subtraction would wrap to a huge
    // number once the text exceeds 127 bytes.
    const int64_t i64ByBytes = static_cast<int64_t>(kTextBytes) - static_cast<int64_t>(strText.size());
    int64_t i64Left = i64ByChars < i64ByBytes ? i64ByChars : i64ByBytes;
    // The field limits characters, not bytes, so 45 three-byte characters (135 bytes) give -8,
    // which is shown as 0.
    if (i64Left < 0) i64Left = 0;
    return UIHelper::setDataText(m_pCsbWidget, "TextNum", i64Left);
}

bool LayerBarrageDialog::updateFreeCount() {
    // All four labels are hidden first, so the free pair and the price pair can't show together
    // whatever was visible before.
    for (const char* pszName : {"TextFree", "TextFreeCount", "TextCost", "TextCostNum"})
        CHECKF(UIHelper::setVisable(m_pCsbWidget, pszName, false));
    BarrageMgr* pMgr = BarrageMgr::getInstance();
    const int nFree = pMgr->getLeftFreeCount();
    if (nFree > 0) {
        CHECKF(UIHelper::setVisable(m_pCsbWidget, "TextFree", true));
        CHECKF(UIHelper::setVisable(m_pCsbWidget, "TextFreeCount", true));
        return UIHelper::setDataText(m_pCsbWidget, "TextFreeCount", nFree);
    }
    const int nPrice = pMgr->GetSendCost();
    // With no free message and no price, all labels stay hidden, and that counts as success.
    if (nPrice <= 0) return true;
    CHECKF(UIHelper::setVisable(m_pCsbWidget, "TextCost", true));
    CHECKF(UIHelper::setVisable(m_pCsbWidget, "TextCostNum", true));
    CHECKF(UIHelper::setDataText(m_pCsbWidget, "TextCostNum", nPrice));
    // Holding exactly the price is enough: at a price of 10, 9 held gives the short colour and 10
    // the normal one.
    const bool bShort = MoneyMgr::getInstance()->getMoney(kMoneyVas) < nPrice;
    return UIHelper::setTextColor(m_pCsbWidget, "TextCostNum", bShort ? kPriceShort : kPriceHeld);
}

// The keyboard is detached while the field can still be found, before the dialog leaves its
// parent.
void LayerBarrageDialog::close() {
    if (ui::TextField* pField = getField()) pField->detachWithIME();
    removeFromParent();
}

void LayerBarrageDialog::clickCancel(Ref*) { close(); }

void LayerBarrageDialog::clickBack(Ref*) {
    CHECK(m_pAction);
    m_pAction->play("animation_totalk", false);
    UIHelper::setVisable(m_pCsbWidget, "LayoutFace", false);
    UIHelper::setVisable(m_pCsbWidget, "LayoutText", true);
}

// The text field is hidden with its panel, so the keyboard goes too; clickBack does not bring it
// up again.
void LayerBarrageDialog::clickToFace(Ref*) {
    CHECK(m_pAction);
    m_pAction->play("animation_toface", false);
    UIHelper::setVisable(m_pCsbWidget, "LayoutText", false);
    UIHelper::setVisable(m_pCsbWidget, "LayoutFace", true);
    if (ui::TextField* pField = getField()) pField->detachWithIME();
}

// A refused message leaves the dialog open with its text, so the player can tap again.
void LayerBarrageDialog::sendAndClose(const std::string& strText) {
    if (isClosing()) return;
    // A message still out: this tap sends nothing more.
    if (!BarrageMgr::getInstance()->sendBarrage(strText)) return;
    close();
}

void LayerBarrageDialog::clickSend(Ref*) {
    if (isClosing()) return;
    ui::TextField* pField = getField();
    CHECK(pField);
    const std::string strText = pField->getString();
    if (strText.empty()) {
        AddConfigTextHint(kTextEmpty);
        return;
    }
    const std::string strSafe = WordFilterMgr::getInstance()->getSafeString(strText);
    // Any change by the filter stops the send. The field then shows the filtered text, and the
    // player must tap again to send it.
    if (strSafe != strText) {
        AddConfigTextHint(kTextFiltered);
        pField->setString(strSafe);
        updateLeftCount();
        return;
    }
    if (!MoneyMgr::getInstance()->isMonthcard()) {
        AddConfigTextHint(kTextNoMonthCard);
        return;
    }
    if (isMuted()) {
        AddConfigTextHint(kTextMuted);
        return;
    }
    if (LogicDataMgr::getInstance()->isUserCodeInText(strText)) {
        AddConfigTextHint(kTextUserCode);
        return;
    }
    // Tested last because canPay may show a hint of its own; a text stopped earlier gives only its
    // own hint.
    if (!canPay()) return;
    // The cut comes after the checks, which have thus seen the whole text. It is needed because a
    // text within the field's character limit can still be longer than 127 bytes.
    sendAndClose(Utf8CutBytes(strText, kTextBytes));
}

void LayerBarrageDialog::clickSendFace(Ref* pSender) {
    if (isClosing()) return;
    auto* pButton = dynamic_cast<Node*>(pSender);
    CHECK(pButton);
    if (isMuted()) {
        AddConfigTextHint(kTextMuted);
        return;
    }
    if (!canPay()) return;
    // The type stored as the tag in init; an empty face string for it ends the tap with nothing
    // sent.
    const int nType = pButton->getTag();
    const std::string strFace = BarrageMgr::getFaceString(nType);
    CHECK(!strFace.empty());
    // The button shows its lock; the tap does nothing more.
    if (faceNeedsMonthCard(nType) && !MoneyMgr::getInstance()->isMonthcard()) return;
    sendAndClose(strFace);
}
