/*
 * Shows the comments of one target as list rows and keeps them in step with the server's answers.
 * updateStrategy() rebuilds the list from CommentMgr and sets the shown type; the calls for a new,
 * liked or deleted comment compare their type with it before touching a row. A map from comment id
 * to row lets an answer find its widget, and it holds its own reference to each row beside the
 * list's. Taps send requests or open dialogs, and the rows change when the answer comes.
 */
#include "SceneMain/LayerStrategy.h"

#include <cstring>
#include <string>

#include "Common/ServerGroupLabel.h"
#include "Global/Check.h"
#include "Global/CreateHelper.h"
#include "Global/UIHelper.h"
#include "Global/WidgetPress.h"
#include "Mgr/LogicDataMgr.h"
#include "Network/Comment/MsgCommentOpt.h"
#include "Network/NetworkServe.h"
#include "SceneMain/LayerDelOperation.h"
#include "SceneMain/LayerStrategySend.h"
#include "ui/ImageView.h"
#include "ui/ListView.h"
#include "ui/Text.h"

using namespace engine;

namespace {

// strnlen stops at nSize, so a buffer filled to its last byte without a terminator is still read
// within bounds: 4 bytes "ABCD" give a string of 4 characters.
std::string fixedText(const char* psz, size_t nSize) { return std::string(psz, strnlen(psz, nSize)); }
const char* likePicture(const COMMENT_INFO& info) {
    return info.nGoodFlag >= 1 ? "res/Common/Good.png" : "res/Common/GoodCancel.png";
}
}  // namespace

LayerStrategy* LayerStrategy::create() { return CreateAutoreleased<LayerStrategy>(); }

LayerStrategy::~LayerStrategy() { clearRows(); }

bool LayerStrategy::init() {
    CHECKF(initPopupLayout("LayerStrategy", TOUCH_LAYER_POP_MODE_LEFT));
    CHECKF(UIHelper::setImageViewButtonListen(
        m_pCsbWidget, "ImageViewSend", [this](Ref* pSender) { clickSendNew(pSender); }, true, PRESS_EFFECT_SHRINK));
    CHECKF(getList());
    return true;
}

ui::ListView* LayerStrategy::getList() const {
    return dynamic_cast<ui::ListView*>(UIHelper::seekNodeByName(m_pCsbWidget, "ListViewStrategy"));
}

void LayerStrategy::clearRows() {
    for (auto& entry : m_mapCommentInfo)
        if (entry.second) entry.second->release();
    m_mapCommentInfo.clear();
}

// Takes one reference for the map, which clearRows() or delStrategyById() gives back. The callers
// first make sure the id is absent, because overwriting an entry would lose the old row's pointer
// without its release.
void LayerStrategy::enterRow(int64_t idComment, ui::Widget* pRow) {
    pRow->retain();
    m_mapCommentInfo[idComment] = pRow;
}

bool LayerStrategy::updateStrategy(unsigned idCommentType) {
    CHECKF(idCommentType);
    CHECKF(UIHelper::setImageViewTexturePlist(m_pCsbWidget, "ImageViewStrategyText",
                                              CommentMgr::isInstanceTarget(idCommentType)
                                                  ? "res/Text/InstanceStrategySay.png"
                                                  : "res/Text/PokerStrategySay.png"));
    // The row callbacks read this member when they fire, so it must name the new target before its
    // rows can be tapped.
    m_idCommentType = idCommentType;

    ui::ListView* pList = getList();
    CHECKF(pList);
    // On the first call item 0 is the layout's template row. It becomes the item model before
    // removeAllItems() takes it out of the list; on later calls the model is already set and item
    // 0 may be an ordinary comment.
    if (!pList->getItemModel()) {
        ui::Widget* pTemplate = pList->getItem(0);
        CHECKF(pTemplate && pTemplate->getName() == "LayoutStrategy");
        pList->setItemModel(pTemplate);
    }
    // A fresh list replaces whatever the board showed.
    pList->removeAllItems();
    clearRows();

    CommentMgr* pMgr = CommentMgr::getInstance();
    for (int i = 0; i < pMgr->getCount(); ++i) {
        const COMMENT_INFO& info = pMgr->queryInfo(i);
        // One row per comment: a repeated id would leave a row that no answer can reach.
        CHECKC(!m_mapCommentInfo.count(info.idComment));
        ui::Widget* pRow = pList->getItemModel()->clone();
        CHECKC(pRow);
        // The row is filled before it joins the list and the map, so a comment that cannot be
        // shown is skipped and the rest still appear.
        CHECKC(LoadItemInfo(pRow, info));
        pList->pushBackCustomItem(pRow);
        enterRow(info.idComment, pRow);
    }
    checkViewHint();
    return true;
}

void LayerStrategy::updateStrategyNew(unsigned idCommentType, const COMMENT_INFO& info) {
    CHECK(idCommentType);
    // The shown type starts at 0 and a type of 0 is refused above, so nothing matches before
    // updateStrategy() has set a target. The item model cloned below also comes from there.
    if (idCommentType != m_idCommentType) return;
    ui::ListView* pList = getList();
    CHECK(pList && pList->getItemModel());
    CHECK(!m_mapCommentInfo.count(info.idComment));
    ui::Widget* pRow = pList->getItemModel()->clone();
    CHECK(pRow);
    CHECK(LoadItemInfo(pRow, info));
    pList->insertCustomItem(pRow, 0);
    enterRow(info.idComment, pRow);
    checkViewHint();
}

bool LayerStrategy::updateStrategyGood(unsigned idCommentType, const COMMENT_INFO& info) {
    CHECKF(m_idCommentType == idCommentType);
    auto it = m_mapCommentInfo.find(info.idComment);
    CHECKF(it != m_mapCommentInfo.end() && it->second);
    CHECKF(UIHelper::setImageViewTexturePlist(it->second, "ImageViewGood", likePicture(info)));
    CHECKF(UIHelper::setImageViewAttr(it->second, "ImageViewGood", true, true, true, PRESS_EFFECT_BURST));
    CHECKF(UIHelper::setDataText(it->second, "TextGoodNum", info.nGoodCount));
    return true;
}

bool LayerStrategy::delStrategy(unsigned idCommentType, unsigned idComment) {
    return delStrategyById(idCommentType, static_cast<int64_t>(idComment));
}

bool LayerStrategy::delStrategyById(unsigned idCommentType, int64_t idComment) {
    CHECKF(m_idCommentType == idCommentType);
    auto it = m_mapCommentInfo.find(idComment);
    CHECKF(it != m_mapCommentInfo.end() && it->second);
    ui::ListView* pList = getList();
    CHECKF(pList);
    const ssize_t nIndex = pList->getIndex(it->second);
    if (nIndex >= 0) pList->removeItem(nIndex);
    // The map's reference keeps the row alive through removeItem(), so it is given back after the
    // list has let go. The entry is erased last because it supplies the pointer.
    it->second->release();
    m_mapCommentInfo.erase(it);
    return true;
}

bool LayerStrategy::LoadItemInfo(ui::Widget* pRow, const COMMENT_INFO& info) {
    CHECKF(pRow);
    auto* pName = dynamic_cast<ui::Text*>(UIHelper::seekNodeByName(pRow, "TextUserName"));
    CHECKF(pName);
    pName->setString(fixedText(info.szName, sizeof(info.szName)));
    CHECKF(ShowServerGroupLabel(pRow, pName, static_cast<int>(info.idServer)));

    auto* pGood = dynamic_cast<ui::ImageView*>(UIHelper::seekNodeByName(pRow, "ImageViewGood"));
    CHECKF(pGood);
    // Copied by value for the callbacks, since info is a reference that need not live until a tap.
    const int64_t idComment = info.idComment;
    UIHelper::setImageViewButtonListen(
        pGood, "ImageViewGood",
        [this, idComment](Ref*) {
            // The server decides whether this adds or takes back the player's like.
            CMsgCommentOpt msg;
            CHECK(msg.CreateCommentOpt(MSG_COMMENT_OPT_ACTION_good, m_idCommentType, idComment));
            NetworkServe::getInstance()->sendMsg(msg);
        },
        true, PRESS_EFFECT_BURST);
    pGood->loadTexture(likePicture(info), ui::TextureResType::PLIST);
    CHECKF(UIHelper::setDataText(pRow, "TextGoodNum", info.nGoodCount));

    auto* pDetail = dynamic_cast<ui::Text*>(UIHelper::seekNodeByName(pRow, "TextDetail"));
    CHECKF(pDetail);
    Node* pHead = UIHelper::seekNodeByName(pRow, "LayoutHead");
    CHECKF(pHead);
    // With the width fixed and the height 0 the text wraps and takes the height it needs, so it is
    // measured after setString(). A template 80 high with 60 of text makes a row of 140, and the
    // head moves up 60 because y counts from the bottom. The additions build on the current sizes,
    // so a clone must be filled just once.
    pDetail->setTextAreaSize(Size(pDetail->getContentSize().width, 0));
    pDetail->setString(fixedText(info.szText, sizeof(info.szText)));
    const float fTextHeight = pDetail->getContentSize().height;
    pRow->setContentSize(Size(pRow->getContentSize().width, pRow->getContentSize().height + fTextHeight));
    pHead->setPositionY(pHead->getPositionY() + fTextHeight);

    if (LogicDataMgr::getInstance()->isGM()) {
        // A game master's row: held long enough, it asks to delete the comment.
        pRow->setSwallowTouches(false);
        WidgetPress::setPressing(
            pRow, [this, idComment](ui::Widget*) { openDelete(idComment); }, nullptr, nullptr, kHoldDeleteMs);
    }
    return true;
}

// Opens the confirmation beside the board, on the same parent. The row itself stays until a delete
// answer reaches the board.
void LayerStrategy::openDelete(int64_t idComment) {
    // The confirmation carries the id's low 32 bits.
    LayerDelOperation* pLayer =
        LayerDelOperation::createWithType(E_DEL_OPERATION_TYPE_comment, m_idCommentType, static_cast<uint32_t>(idComment));
    CHECK(pLayer && getParent());
    getParent()->addChild(pLayer);
}

// A missing list counts as empty, so both hint texts show then too.
void LayerStrategy::checkViewHint() {
    ui::ListView* pList = getList();
    const bool bEmpty = !pList || pList->getItems().empty();
    UIHelper::setVisable(m_pCsbWidget, "TextHint", bEmpty);
    UIHelper::setVisable(m_pCsbWidget, "TextHint_1", bEmpty);
}

void LayerStrategy::clickSendNew(Ref*) {
    LayerStrategySend* pLayer = LayerStrategySend::createWithCommentType(m_idCommentType);
    CHECK(pLayer && getParent());
    getParent()->addChild(pLayer);
}
