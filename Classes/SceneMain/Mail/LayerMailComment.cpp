/*
 * Builds the pop-up that shows one letter from the mail tips table. createWithId() allocates the
 * layer and hands the result of initWithId() to finishCreate(). initWithId() checks the id, loads
 * the layout, fits the sentence block to the text and, as its last step, reports the letter as
 * read to MailMgr, so a letter that could not be built stays unread.
 */
#include "SceneMain/Mail/LayerMailComment.h"

#include <new>

#include "ConstTable/ConstTableMgr.h"
#include "Global/Check.h"
#include "Global/CreateHelper.h"
#include "Global/TouchPriority.h"
#include "Global/UIHelper.h"
#include "Mgr/MailMgr.h"
#include "ui/ListView.h"
#include "ui/Text.h"

using namespace engine;

LayerMailComment::~LayerMailComment() = default;

LayerMailComment* LayerMailComment::createWithId(unsigned idMail) {
    auto* pLayer = new (std::nothrow) LayerMailComment();
    if (!pLayer) return nullptr;
    return finishCreate(pLayer, pLayer->initWithId(idMail));
}

bool LayerMailComment::initWithId(unsigned idMail) {
    CHECKF(idMail != 0);
    ConstTableMgr* pTable = ConstTableMgr::getInstance();
    const int nKey = static_cast<int>(idMail);
    // Tested before the layout is loaded, so an unknown id costs no setup and m_idMail keeps its
    // 0.
    CHECKF(pTable->IsExistSingle(CONST_TABLE_TYPE_mail_tips, nKey));
    m_idMail = idMail;

    CHECKF(initPopupLayout("LayerMailComment", TOUCH_LAYER_POP_MODE_SCALE));

    auto* pList = dynamic_cast<ui::ListView*>(UIHelper::seekNodeByName(m_pCsbWidget, "ListViewComment"));
    CHECKF(pList);
    Node* pSentence = UIHelper::seekNodeByName(pList, "LayoutSentence");
    CHECKF(pSentence);
    Node* pTitle = UIHelper::seekNodeByName(pSentence, "TextTitle");
    auto* pText = dynamic_cast<ui::Text*>(UIHelper::seekNodeByName(pSentence, "TextSentence"));
    CHECKF(pTitle && pText);
    CHECKF(UIHelper::setStringText(pTitle, "TextTitle",
                                   pTable->GetStrSingle(CONST_TABLE_TYPE_mail_tips, nKey, MAIL_TIPS_DATA_TITLE)));
    // The letter grows downward under its title by the height of the wrapped text.
    pText->setTextAreaSize(Size(pText->getContentSize().width, 0));
    pText->setString(pTable->GetStrSingle(CONST_TABLE_TYPE_mail_tips, nKey, MAIL_TIPS_DATA_COMMENT));
    // Read only after setString(), because the height depends on how the text wraps at the fixed
    // width.
    const float fHeight = pText->getContentSize().height;
    // Y grows upward, so the title rises and the block grows by the same amount. With a text
    // height of 200, a title at 30 moves to 230 and a block 80 high becomes 280.
    pTitle->setPositionY(pTitle->getPositionY() + fHeight);
    pSentence->setContentSize(Size(pSentence->getContentSize().width, pSentence->getContentSize().height + fHeight));
    // The list has to lay itself out again, as its row changed size after loading.
    pList->refreshView();
    CHECKF(UIHelper::setStringText(m_pCsbWidget, "TextSignature",
                                   pTable->GetStrSingle(CONST_TABLE_TYPE_mail_tips, nKey, MAIL_TIPS_DATA_SIGNATURE)));

    MailMgr* pMailMgr = MailMgr::getInstance();
    // A letter that is already read is not reported again.
    if (!pMailMgr->isLook(idMail)) pMailMgr->lookMail(idMail);
    return true;
}
