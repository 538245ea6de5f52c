/*
 * Shows a monster and the price of fighting it, and keeps that price current while the dialog is
 * open. Set-up stores the raised price, the base price and the seconds left, then starts a
 * one-second timer. Each tick lowers the countdown, and at zero the base price replaces the raised
 * one; showCost redraws it from m_i64NeedSpend, the same value clickFight checks. loadSentence
 * stands apart: it works on the speech row passed to it and touches none of the dialog's state.
 */
#include "SceneMain/LayerFightDialog.h"

#include <string>

#include "ConstTable/ConstTableMgr.h"
#include "Global/Check.h"
#include "Global/CreateHelper.h"
#include "Global/IconHelper.h"
#include "Global/TimeHelper.h"
#include "Global/UIHelper.h"
#include "Mgr/MoneyMgr.h"
#include "Spine/SpineModel.h"
#include "ui/ImageView.h"
#include "ui/Text.h"

using namespace engine;

namespace {
constexpr int kMonsterName = 1;
constexpr int kMonsterSpine = 13;
constexpr float kMonsterScale = 1.5f;
const Color4B kCostShort(255, 0, 0, 255);
const Color4B kCostNormal(234, 208, 34, 255);
}  // namespace

LayerFightDialog* LayerFightDialog::createWithMonsterType(unsigned idMonsterType, int64_t i64NeedSpend,
                                                          int64_t i64BaseSpend, int nLeftResetTime,
                                                          const std::function<void()>& onFight) {
    auto* p = new (std::nothrow) LayerFightDialog();
    if (!p) return nullptr;
    return finishCreate(p, p->initWithMonsterType(idMonsterType, i64NeedSpend, i64BaseSpend, nLeftResetTime, onFight));
}

LayerFightDialog::~LayerFightDialog() = default;

bool LayerFightDialog::initWithMonsterType(unsigned idMonsterType, int64_t i64NeedSpend, int64_t i64BaseSpend,
                                           int nLeftResetTime, const std::function<void()>& onFight) {
    // Monster type 0 is refused before anything is stored or loaded.
    CHECKF(idMonsterType);
    m_idMonsterType = idMonsterType;
    m_i64NeedSpend = i64NeedSpend;
    m_i64BaseSpend = i64BaseSpend;
    m_nLeftResetTime = nLeftResetTime;
    m_funcFight = onFight;

    // The dialog's priority goes by the dungeon fight's name.
    initTouchPriority("LayerInstanceFight", this);
    CHECKF(initPopupLayout("LayerFightDialog", TOUCH_LAYER_POP_MODE_SCALE));
    CHECKF(UIHelper::setImageViewButtonListen(m_pCsbWidget, "ImageViewFight",
                                              [this](Ref* pSender) { clickFight(pSender); }, true, 1));

    Node* nodeMonster = UIHelper::seekNodeByName(m_pCsbWidget, "NodeMonster");
    CHECKF(nodeMonster);
    ConstTableMgr* pTables = ConstTableMgr::getInstance();
    SpineModel* pMonsterSpine = SpineModel::createWithSpineType(
        static_cast<unsigned>(pTables->GetDataSingle(CONST_TABLE_TYPE_monster_type, static_cast<int>(idMonsterType), kMonsterSpine)),
        false, false);
    CHECKF(pMonsterSpine);
    // Multiplies the model's own scale instead of replacing it: a model at 0.8 ends at 1.2.
    pMonsterSpine->setScale(pMonsterSpine->getScale() * kMonsterScale);
    pMonsterSpine->doAnimation(SPINE_ANIMATION_IDLE, true, nullptr);
    nodeMonster->addChild(pMonsterSpine);

    CHECKF(UIHelper::setStringText(m_pCsbWidget, "TextMonsterName",
                                   pTables->GetStrSingle(CONST_TABLE_TYPE_monster_type, static_cast<int>(idMonsterType), kMonsterName)));
    auto* pCost = dynamic_cast<ui::ImageView*>(UIHelper::seekNodeByName(m_pCsbWidget, "ImageViewCost"));
    CHECKF(pCost);
    pCost->loadTexture(getMoneyIconFileName(USER_MONEY_TYPE_AUTO_MONEY), ui::TextureResType::PLIST);
    CHECKF(UIHelper::setStringText(m_pCsbWidget, "TextMaxCost",
                                   MoneyMgr::getInstance()->getMoneyBigFormat(USER_MONEY_TYPE_AUTO_MONEY)));
    showCost();

    // The countdown texts and the "TextNullTips" text exclude each other; 0 seconds left means
    // there is no raised price to wait out.
    const bool bCountdown = m_nLeftResetTime != 0;
    CHECKF(UIHelper::setVisable(m_pCsbWidget, "TextResetTime_Text", bCountdown));
    CHECKF(UIHelper::setVisable(m_pCsbWidget, "TextResetTime", bCountdown));
    CHECKF(UIHelper::setVisable(m_pCsbWidget, "TextNullTips", !bCountdown));
    CHECKF(UIHelper::setStringText(m_pCsbWidget, "TextResetTime",
                                   getLeftTimeString(static_cast<unsigned>(m_nLeftResetTime), TIME_HOUR)));
    // Started even without a countdown; updateResetTime then returns at once on each tick.
    schedule([this](float) { updateResetTime(); }, 1.0f, "updateTime");
    return true;
}

void LayerFightDialog::showCost() {
    UIHelper::setStringText(m_pCsbWidget, "TextCost", MoneyMgr::getBigForamt(m_i64NeedSpend));
    // Strictly less: holding exactly the price is enough and keeps the normal colour.
    const bool bShort = MoneyMgr::getInstance()->getMoney(USER_MONEY_TYPE_AUTO_MONEY) < m_i64NeedSpend;
    UIHelper::setTextColor(m_pCsbWidget, "TextCost", bShort ? kCostShort : kCostNormal);
}

void LayerFightDialog::updateResetTime() {
    // Stops the count at zero, so the value never goes from 0 to -1 and the base price is put in
    // only once.
    if (m_nLeftResetTime == 0) return;
    --m_nLeftResetTime;
    UIHelper::setStringText(m_pCsbWidget, "TextResetTime",
                            getLeftTimeString(static_cast<unsigned>(m_nLeftResetTime), TIME_HOUR));
    // Opened with 3 seconds left, the dialog reaches this on the third tick. The price must change
    // before showCost, which draws it and picks its colour; that call on each counting tick also
    // picks up a change in the gold held.
    if (m_nLeftResetTime == 0) m_i64NeedSpend = m_i64BaseSpend;
    showCost();
}

void LayerFightDialog::clickFight(Ref*) {
    // Uses the price as it stands now, so after the countdown the base price is what must be held.
    // Too little gold leaves the dialog open.
    if (!MoneyMgr::getInstance()->isEnough(USER_MONEY_TYPE_AUTO_MONEY, m_i64NeedSpend, true)) return;
    // Runs before the close, while the dialog still holds the callback. An empty callback is
    // allowed, and the dialog then simply closes.
    if (m_funcFight) m_funcFight();
    removeFromParent();
}

bool LayerFightDialog::loadSentence(ui::Widget* pWidget, SENTENCE_TYPE eType, const std::string& strText) {
    CHECKF(pWidget);
    const char* pszImage = eType == SENTENCE_TYPE_MY ? "ImageViewMySentence" : "ImageViewMonsterSentence";
    const char* pszText = eType == SENTENCE_TYPE_MY ? "TextMySentence" : "TextMonsterSentence";
    const char* pszOtherImage = eType == SENTENCE_TYPE_MY ? "ImageViewMonsterSentence" : "ImageViewMySentence";
    const char* pszOtherText = eType == SENTENCE_TYPE_MY ? "TextMonsterSentence" : "TextMySentence";
    ui::Text* textSentence = nullptr;
    // Hides the other speaker's bubble and text. Any other type leaves textSentence null, and the
    // check below ends the call with the row unchanged.
    if (eType == SENTENCE_TYPE_MY || eType == SENTENCE_TYPE_MONSTER) {
        UIHelper::setVisable(pWidget, pszOtherImage, false);
        UIHelper::setVisable(pWidget, pszOtherText, false);
        textSentence = dynamic_cast<ui::Text*>(UIHelper::seekNodeByName(pWidget, pszText));
    }
    CHECKF(textSentence);
    // The text widget's present size serves as the template for one line, so the row must still
    // have its layout size; a second call on the same row would measure from the resized one.
    const Size templateSize = textSentence->getContentSize();
    // Lets the widget take the text's natural size, so the width read below is that of the
    // unwrapped line.
    textSentence->ignoreContentAdaptWithSize(true);
    textSentence->setString(strText);
    const float w1 = textSentence->getContentSize().width;
    // A template without width falls back to the text's own width; if both are 0, one line is used
    // and no division by zero occurs.
    const float w0 = templateSize.width > 0 ? templateSize.width : w1;
    // With w0 = 200, a text 500 wide gives 2.5, cut to 2, plus 1: 3 lines. An exact multiple also
    // gets the extra line: 400 gives 3.
    const float fLines = w0 > 0 ? static_cast<float>(static_cast<int>(w1 / w0) + 1) : 1.0f;
    textSentence->ignoreContentAdaptWithSize(false);
    const float fWidth = w1 < w0 ? w1 : w0;
    // With a line height of 20, three lines make the text 200 by 60 and fExtra 40. A text only 120
    // wide keeps one line and narrows to 120.
    textSentence->setContentSize(Size(fWidth, fLines * templateSize.height));
    const float fExtra = fLines * templateSize.height - templateSize.height;
    auto* imageViewSentence = dynamic_cast<ui::Widget*>(UIHelper::seekNodeByName(pWidget, pszImage));
    CHECKF(imageViewSentence);
    const Size imageSize = imageViewSentence->getContentSize();
    // The bubble keeps its margins around the text: in the short example it loses 80 in width, in
    // the long one it gains 40 in height. The row below grows by the same height but keeps its
    // width.
    imageViewSentence->setContentSize(Size(imageSize.width - w0 + fWidth, imageSize.height + fExtra));
    pWidget->setContentSize(Size(pWidget->getContentSize().width, pWidget->getContentSize().height + fExtra));
    return true;
}
