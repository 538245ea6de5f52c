/*
 * Fills the mailbox list and keeps it in step with what is taken, read and cleared. init() loads
 * the layout and calls loadMailList(), which orders the gifts, clones a row for each entry and
 * fills it through loadGiftInfo() or loadMailInfo(). Filled rows go into two maps by id, through
 * which sortGiftList(), sortMailList() and clickClear() later find them. The maps' references keep
 * a row alive while it is out of the list, whereas m_pLastMailWidget is a bare pointer that must
 * be reset when its row is dropped. Pressing a gift's button only sends a request; the row itself
 * changes in sortGiftList().
 */
#include "SceneMain/Mail/LayerMail.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "ConstTable/ConstTableMgr.h"
#include "Global/Check.h"
#include "Global/CreateHelper.h"
#include "Global/TimeHelper.h"
#include "Global/UIHelper.h"
#include "Global/WidgetPress.h"
#include "Mgr/LoginMgr.h"
#include "Mgr/MailMgr.h"
#include "Network/Friend/MsgGameGift.h"
#include "Network/NetworkServe.h"
#include "SceneMain/Mail/LayerMailComment.h"
#include "SceneMain/WidgetGoods.h"
#include "ui/ImageView.h"
#include "ui/ListView.h"

using namespace engine;

namespace {
const char* const kPictureAccept = "res/TextBtn/LookAccept.png";
const char* const kPictureLook = "res/TextBtn/Look.png";

// The caption picture of a row's button, from the sprite-frame cache.
bool setCaption(Node* pRow, const char* pszFrame) {
    return UIHelper::setImageViewTexturePlist(pRow, "ImageViewLook", "ImageViewText", pszFrame);
}

// The row goes into its map under `key`, holding a reference (one held before is given back).
template <class Map>
void keepRow(Map& map, typename Map::key_type key, ui::Widget* pRow) {
    // For a new key operator[] makes a null slot, so there is nothing to give back; the reference
    // taken here is released by clickClear() or the destructor.
    ui::Widget*& pSlot = map[key];
    safeRelease(pSlot);
    pRow->retain();
    pSlot = pRow;
}

// A row looks taken: its button grey and its mark hidden.
bool showTaken(Node* pRow) {
    CHECKF(UIHelper::setImageViewEnable(pRow, "ImageViewLook", false));
    CHECKF(UIHelper::setVisable(pRow, "ImageViewLook", "ImageViewMark", false));
    return true;
}
}  // namespace

// Compares the flag first, then the delete time, then the id. A gift with flag 0, time 500 and id
// 9 comes before flag 0, time 500, id 12, and both come before flag 1, time 100. Equal gifts give
// false in both directions, which std::stable_sort requires.
bool GetBatterGiftSort(const GIFT_INFO& a, const GIFT_INFO& b) {
    if (a.nGetFlag != b.nGetFlag) return a.nGetFlag < b.nGetFlag;
    if (a.unDeleteTime != b.unDeleteTime) return a.unDeleteTime < b.unDeleteTime;
    return a.idGift < b.idGift;
}

LayerMail* LayerMail::create() { return CreateAutoreleased<LayerMail>(); }

// Gives back the references taken by keepRow(). m_pLastMailWidget holds none, so it needs no
// release here.
LayerMail::~LayerMail() {
    for (auto& kv : m_mapGiftInfo) safeRelease(kv.second);
    for (auto& kv : m_mapMailInfo) safeRelease(kv.second);
}

bool LayerMail::init() {
    // Must come first: the button lookup and loadMailList() both search below m_pCsbWidget.
    CHECKF(initPopupLayout("LayerMail", TOUCH_LAYER_POP_MODE_LEFT));
    CHECKF(UIHelper::setImageViewButtonListen(m_pCsbWidget, "ImageViewClear", [this](Ref*) { clickClear(); }, true,
                                              PRESS_EFFECT_SHRINK));
    CHECKF(loadMailList());
    return true;
}

ui::ListView* LayerMail::getList() const {
    return dynamic_cast<ui::ListView*>(UIHelper::seekNodeByName(m_pCsbWidget, "ListViewMail"));
}

ui::Widget* LayerMail::appendRow() {
    ui::ListView* pList = getList();
    // Without an item model there is nothing to clone, so loadMailList() has to set it before the
    // first row is appended.
    CHECKF(pList && pList->getItemModel());
    pList->pushBackDefaultItem();
    return pList->getItems().empty() ? nullptr : pList->getItems().back();
}

// The hint shows when the list has no rows, and also when the list itself is not found. Call it
// after any change that can empty or fill the list.
void LayerMail::updateNullHint() {
    ui::ListView* pList = getList();
    UIHelper::setVisable(m_pCsbWidget, "TextNullHint", !pList || pList->getItems().empty());
}

bool LayerMail::loadMailList() {
    ui::ListView* pList = getList();
    CHECKF(pList);
    ui::Widget* pTemplate = pList->getItem(0);
    CHECKF(pTemplate && pTemplate->getName() == "LayoutMail");
    // The layout's first row becomes the model before it is removed, so the sample row never shows
    // among the real ones.
    pList->setItemModel(pTemplate);
    pList->removeItem(0);

    std::vector<GIFT_INFO> vecGift = GiftMgr::getInstance()->getGifts();
    // Sorted once for both gift passes below: the first picks the untaken gifts, the last the
    // taken ones, and each keeps this order.
    std::stable_sort(vecGift.begin(), vecGift.end(), GetBatterGiftSort);
    // A row that cannot be filled leaves the list again.
    auto addGiftRow = [this, pList](const GIFT_INFO& info) -> bool {
        ui::Widget* pRow = appendRow();
        CHECKF(pRow);
        if (!loadGiftInfo(pRow, info)) {
            pList->removeItem(pList->getIndex(pRow));
            return false;
        }
        // Only a filled row reaches the map, so the ids in it stand for rows that were added to
        // the list.
        keepRow(m_mapGiftInfo, info.idGift, pRow);
        return true;
    };
    for (const GIFT_INFO& info : vecGift)
        if (info.nGetFlag <= 0) CHECKC(addGiftRow(info));

    std::vector<int64_t> vecMail;
    MailMgr::getInstance()->getMailSortKey(vecMail);
    for (int64_t i64Mail : vecMail) {
        // The sort key carries the notice id in its low 32 bits and the cast drops the rest: key
        // 4294967303 (2^32 + 7) gives id 7. The order of the keys is kept as delivered.
        const uint32_t idMail = static_cast<uint32_t>(i64Mail);
        ui::Widget* pRow = appendRow();
        CHECKC(pRow);
        if (!loadMailInfo(pRow, idMail)) {
            pList->removeItem(pList->getIndex(pRow));
            continue;
        }
        keepRow(m_mapMailInfo, idMail, pRow);
    }
    // Taken before the taken gifts are appended, so it marks the end of the notice block. With no
    // notices it is the last untaken gift, or null for an empty list.
    m_pLastMailWidget = pList->getItems().empty() ? nullptr : pList->getItems().back();

    for (const GIFT_INFO& info : vecGift)
        if (info.nGetFlag > 0) CHECKC(addGiftRow(info));
    updateNullHint();
    return true;
}

// Fills a cloned row from the gift. On false the row may be half filled, and addGiftRow takes it
// out of the list.
bool LayerMail::loadGiftInfo(ui::Widget* pRow, const GIFT_INFO& info) {
    CHECKF(pRow);
    Node* pLook = UIHelper::seekNodeByName(pRow, "LayoutLook");
    CHECKF(pLook);
    CHECKF(UIHelper::setVisable(pLook, "LayoutMailLook", false));
    WidgetGoods* pGoods = WidgetGoods::create(static_cast<int>(info.nGiftType), info.i64Count, false, true);
    CHECKF(pGoods);
    pGoods->setAnchorPoint(Vec2(0.5f, 0.5f));
    // With the anchor in its middle, half the holder's width and height centres the goods icon: a
    // 100 by 80 holder puts it at (50, 40).
    pGoods->setPosition(Vec2(pLook->getContentSize().width / 2, pLook->getContentSize().height / 2));
    pLook->addChild(pGoods);

    // strnlen stops at the end of the array, so a title that fills the field without a closing
    // zero is still read within bounds.
    CHECKF(UIHelper::setStringText(pRow, "TextMailTitle", std::string(info.szTitle, strnlen(info.szTitle, sizeof(info.szTitle)))));
    CHECKF(UIHelper::setStringText(pRow, "TextMailTips", WidgetGoods::getTypeName(static_cast<int>(info.nGiftType))));
    CHECKF(UIHelper::setStringText(pRow, "TextLeftTime",
                                   getIntervalTimeString(LoginMgr::getInstance()->getHeartbeat(), info.unDeleteTime)));
    const bool bTaken = info.nGetFlag > 0;
    // A taken gift keeps the template's caption and gets a grey button; only an untaken one
    // receives the accept picture.
    if (bTaken) {
        CHECKF(UIHelper::setImageViewEnable(pRow, "ImageViewLook", false));
    } else {
        CHECKF(setCaption(pRow, kPictureAccept));
    }
    CHECKF(UIHelper::setVisable(pRow, "ImageViewLook", "ImageViewMark", !bTaken));

    // The take request carries the copy the row was built from.
    const GIFT_INFO stGift = info;
    // The handler outlives the local vector in loadMailList() that `info` refers to, so it has to
    // own its copy of the gift.
    CHECKF(UIHelper::setImageViewButtonListen(
        pRow, "ImageViewLook",
        [stGift](Ref*) {
            // Asked at the press, not when the row is built, because the gift's state can change
            // while the mailbox is open.
            if (!GiftMgr::getInstance()->isCanGet(stGift.idGift)) return;
            CMsgGameGift msg;
            CHECK(msg.CreateGiftBase(MSG_GIFT_ACTION_getgift) && msg.AppendGiftInfo(stGift));
            NetworkServe::getInstance()->sendMsg(msg);
        },
        true, PRESS_EFFECT_SHRINK));
    return true;
}

// Fills a row from the mail tips table. A notice id with no entry there returns false, and
// loadMailList() drops the row and goes on with the next.
bool LayerMail::loadMailInfo(ui::Widget* pRow, uint32_t idMail) {
    CHECKF(pRow);
    ConstTableMgr* pTable = ConstTableMgr::getInstance();
    const int nKey = static_cast<int>(idMail);
    CHECKF(pTable->IsExistSingle(CONST_TABLE_TYPE_mail_tips, nKey));
    CHECKF(UIHelper::setStringText(pRow, "TextMailTitle",
                                   pTable->GetStrSingle(CONST_TABLE_TYPE_mail_tips, nKey, MAIL_TIPS_DATA_TITLE)));
    CHECKF(UIHelper::setStringText(pRow, "TextMailTips",
                                   pTable->GetStrSingle(CONST_TABLE_TYPE_mail_tips, nKey, MAIL_TIPS_DATA_SIGNATURE)));
    // Notices show no remaining time, so both the label and the value from the shared template are
    // hidden.
    CHECKF(UIHelper::setVisable(pRow, "TextLeftTimeText", false));
    CHECKF(UIHelper::setVisable(pRow, "TextLeftTime", false));
    CHECKF(setCaption(pRow, kPictureLook));
    CHECKF(UIHelper::setVisable(pRow, "ImageViewLook", "ImageViewMark", !MailMgr::getInstance()->isLook(idMail)));
    CHECKF(UIHelper::setImageViewButtonListen(
        pRow, "ImageViewLook",
        [this, idMail](Ref*) {
            LayerMailComment* pLetter = LayerMailComment::createWithId(idMail);
            CHECK(pLetter && getParent());
            // The letter becomes a sibling of the mailbox, not its child, so it does not depend on
            // this layer staying open.
            getParent()->addChild(pLetter);
        },
        true, PRESS_EFFECT_SHRINK));
    return true;
}

void LayerMail::sortGiftList(int64_t idGift) {
    CHECK(idGift != 0);
    auto iter = m_mapGiftInfo.find(idGift);
    CHECK(iter != m_mapGiftInfo.end());
    ui::Widget* pRow = iter->second;
    ui::ListView* pList = getList();
    CHECK(pList && pRow);
    const ssize_t nIndex = pList->getIndex(pRow);
    CHECK(nIndex >= 0);
    // The row has to leave the list before it can be added again; the map's reference keeps it
    // alive in between. The map entry stays, so clickClear() can still find the row.
    pList->removeItem(nIndex);
    CHECK(showTaken(pRow));
    pList->pushBackCustomItem(pRow);
}

void LayerMail::sortMailList(int64_t idMail) {
    CHECK(m_pLastMailWidget);
    auto iter = m_mapMailInfo.find(static_cast<uint32_t>(idMail));
    // The range test guards the narrowing cast above: 4294967303 would find the row of notice 7,
    // but is rejected because it exceeds UINT32_MAX.
    CHECK(idMail > 0 && idMail <= UINT32_MAX && iter != m_mapMailInfo.end());
    ui::Widget* pRow = iter->second;
    ui::ListView* pList = getList();
    CHECK(pList && pRow);
    CHECK(UIHelper::setVisable(pRow, "ImageViewLook", "ImageViewMark", false));
    // Both indexes are read before the removal. With the row at 2 and the last notice at 4,
    // removing the row shifts the last one to 3, and inserting at 4 lands right behind it. If the
    // row is already the last, it returns to its own place.
    const ssize_t nLast = pList->getIndex(m_pLastMailWidget);
    const ssize_t nIndex = pList->getIndex(pRow);
    if (nLast < 0 || nIndex < 0) return;
    pList->removeItem(nIndex);
    pList->insertCustomItem(pRow, nLast);
    m_pLastMailWidget = pRow;
}

void LayerMail::clickClear() {
    if (m_mapGiftInfo.empty() && m_mapMailInfo.empty()) return;
    ui::ListView* pList = getList();
    CHECK(pList);
    // Clears the bare pointer and takes the row out of the list first, since the release at the
    // end may free it.
    auto dropRow = [this, pList](ui::Widget*& pRow) {
        if (pRow == m_pLastMailWidget) m_pLastMailWidget = nullptr;
        const ssize_t nIndex = pList->getIndex(pRow);
        if (nIndex >= 0) pList->removeItem(nIndex);
        safeRelease(pRow);
    };
    for (auto& kv : m_mapMailInfo) dropRow(kv.second);
    m_mapMailInfo.clear();
    MailMgr::getInstance()->clearMail();

    GiftMgr* pGiftMgr = GiftMgr::getInstance();
    // Untaken gifts stay with their rows. erase() returns the next iterator, so the loop advances
    // by hand only when it keeps an entry, and delGet() needs the id before the entry goes.
    for (auto iter = m_mapGiftInfo.begin(); iter != m_mapGiftInfo.end();) {
        if (!pGiftMgr->isGet(iter->first)) {
            ++iter;
            continue;
        }
        dropRow(iter->second);
        pGiftMgr->delGet(iter->first);
        iter = m_mapGiftInfo.erase(iter);
    }
    pList->refreshView();
    updateNullHint();
}
