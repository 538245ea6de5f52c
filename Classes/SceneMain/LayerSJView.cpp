/*
 * Shows chat messages as rows in a ListView, cloned from two templates that init lifts out of the
 * layout. Stored history and later messages both go through addBarrage, which builds a row at once
 * or, while a finger holds the list, parks the message in m_deqCache. The scheduled update feeds
 * that cache back through addBarrage and then trims the list from the top. The on/off button
 * writes logic data 13, and updateBarrageOnOff reads it back for the icon and the flying messages.
 */
#include "SceneMain/LayerSJView.h"

#include <string>
#include <vector>

#include "ConstTable/ConstTableMgr.h"
#include "Global/Check.h"
#include "Global/CreateHelper.h"
#include "Global/TimeHelper.h"
#include "Global/UIHelper.h"
#include "Global/WidgetPress.h"
#include "Mgr/GuideOpenMgr.h"
#include "Mgr/ListBound.h"
#include "Mgr/LogicDataMgr.h"
#include "Network/NetMsg.h"
#include "SceneMain/Barrage/LayerBarrageDialog.h"
#include "SceneMain/SceneMain.h"
#include "SceneMain/Tip/NodeTipAddFriend.h"
#include "SceneMain/WidgetGoods.h"
#include "Spine/SpineModel.h"
#include "ui/ListView.h"
#include "ui/Text.h"

using namespace engine;

namespace {
// Any value above 0 means on; zero and negative values mean off.
constexpr LOGIC_DATA kLogicBarrageOn = 13;
constexpr LOGIC_DATA kLogicUserId = 101;
constexpr int kServerShortName = 1;  // server_list.csv `short_name`
constexpr int64_t kHiddenUpdateMs = 3000;
// Faces are drawn at this share of their figure's size to sit in a row.
constexpr float kFaceScale = 0.4f;
constexpr const char* kCheckOn = "res/Common/CheckOn.png";
constexpr const char* kCheckOff = "res/Common/CheckOff.png";

// Kept for the process: the clock second of the last drain of the waiting messages, and the time
// of the last update while the wall was hidden.
int64_t s_i64LastDrainSecond = 0;
int64_t s_i64LastHiddenUpdateMs = 0;

// Takes the named row template out of the layout, with one reference held.
ui::Widget* takeTemplate(Node* pRoot, const std::string& strName) {
    auto* pTemplate = dynamic_cast<ui::Widget*>(UIHelper::seekNodeByName(pRoot, strName));
    if (!pTemplate) return nullptr;
    // The reference must be taken before the removals below, since the parent may hold the last
    // one. The destructor gives it back.
    pTemplate->retain();
    // A ListView keeps its items in an inner container, so the list is the grandparent of a row.
    // Removing by index keeps its item array in step with its children.
    if (auto* pList = dynamic_cast<ui::ListView*>(pTemplate->getParent() ? pTemplate->getParent()->getParent() : nullptr)) {
        const ssize_t nIndex = pList->getIndex(pTemplate);
        if (nIndex >= 0) pList->removeItem(nIndex);
    }
    pTemplate->removeFromParent();
    return pTemplate;
}
}  // namespace

LayerSJView* LayerSJView::create() { return CreateAutoreleased<LayerSJView>(); }

LayerSJView::~LayerSJView() {
    // The templates are still null when init stopped early, hence the tests.
    if (m_pMyTemplate) m_pMyTemplate->release();
    if (m_pOtherTemplate) m_pOtherTemplate->release();
}

// Looks the list up by name at each call and gives null when the node is missing or is no
// ListView, so callers test the result.
ui::ListView* LayerSJView::getList() const {
    return dynamic_cast<ui::ListView*>(UIHelper::seekNodeByName(m_pCsbWidget, "ListViewBarrage"));
}

bool LayerSJView::init() {
    CHECKF(initMainViewLayout("LayerSJView"));
    CHECKF(UIHelper::setImageViewButtonListen(
        m_pCsbWidget, "ImageViewBarrageOnOff", [this](Ref* p) { clickBarrageOnOff(p); }, true, PRESS_EFFECT_SHRINK));
    CHECKF(UIHelper::setImageViewButtonListen(
        m_pCsbWidget, "ImageViewSendBarrage", [this](Ref* p) { clickSendBarrage(p); }, true, PRESS_EFFECT_SHRINK));
    ui::ListView* pList = getList();
    CHECKF(pList);
    // Both templates have to leave the list before removeAllItems clears it, otherwise they would
    // go with the other items.
    m_pMyTemplate = takeTemplate(m_pCsbWidget, "LayoutMyBarrage");
    m_pOtherTemplate = takeTemplate(m_pCsbWidget, "LayoutBarrage");
    CHECKF(m_pMyTemplate && m_pOtherTemplate);
    pList->removeAllItems();
    // The wall's own forms: nothing is told yet while it is being built.
    LayerSJView::updateBarrageOnOff();

    std::vector<ST_BARRAGE_INFO> vecAll;
    BarrageMgr::getInstance()->getAllBarrage(vecAll);
    // m_bTouching is still false here, so history becomes rows directly and none of it waits in
    // the cache. A history of more than 60 rows is cut by a later update.
    for (ST_BARRAGE_INFO& info : vecAll) LayerSJView::addBarrage(info);
    pList->jumpToBottom();
    pList->addEventListener([this](Ref* pSender, ui::ListView::EventType eType) {
        callbackScrollView(pSender, static_cast<int>(eType));
    });
    m_bTouching = false;
    scheduleUpdate();
    return true;
}

void LayerSJView::callbackScrollView(Ref*, int nEvent) {
    if (nEvent == static_cast<int>(ui::ListView::EventType::ON_SELECTED_ITEM_START)) m_bTouching = true;
    if (nEvent == static_cast<int>(ui::ListView::EventType::ON_SELECTED_ITEM_END)) m_bTouching = false;
}

// m_bTouching alone is not enough: after a drag it can stay true until the next item end event. It
// only opens the way to the live checks of the list and the selected row.
bool LayerSJView::isScroll() const {
    if (!m_bTouching) return false;
    ui::ListView* pList = getList();
    if (!pList) return false;
    if (pList->isHighlighted() || pList->isScrolling()) return true;
    // A finger on a row presses the row; a drag ends with no item event, so the press and the
    // drag decide.
    const ssize_t nSelected = pList->getCurSelectedIndex();
    ui::Widget* pRow = nSelected >= 0 ? pList->getItem(nSelected) : nullptr;
    return pRow && pRow->isHighlighted();
}

void LayerSJView::addBarrage(ST_BARRAGE_INFO& info) {
    // Server notices fly across the overlay only.
    if (info.idUser == 0) return;
    if (isScroll()) {
        // The wall shows no more than its newest rows: no more wait.
        m_deqCache.push_back(info);
        list_bound::trimOldest(m_deqCache, kMaxRows, "message wall");
        return;
    }
    ui::ListView* pList = getList();
    CHECK(pList);
    // The unsigned id is widened to a signed 64-bit value, so large ids do not turn negative in
    // the comparison.
    const bool bMine = static_cast<int64_t>(info.idUser) == LogicDataMgr::getInstance()->GetMemoryDataAttr(kLogicUserId);
    ui::Widget* pTemplate = bMine ? m_pMyTemplate : m_pOtherTemplate;
    CHECK(pTemplate);
    auto* pRow = dynamic_cast<ui::Widget*>(pTemplate->clone());
    CHECK(pRow);
    pRow->setVisible(true);

    const std::string strText = CNetMsg::GetFixedText(info.szText);
    if (BarrageMgr::isFace(strText)) {
        CHECK(UIHelper::setVisable(pRow, "ImageViewFaceBg", true));
        CHECK(UIHelper::setVisable(pRow, "ImageViewTextBg", false));
        CHECK(UIHelper::setVisable(pRow, "TextDetail", false));
        Node* pHolder = UIHelper::seekNodeByName(pRow, "LayoutSpine");
        CHECK(pHolder);
        const int nType = BarrageMgr::getFaceType(strText);
        SpineModel* pFace = nullptr;
        // The test comes before the cast because a negative type would become a huge unsigned
        // number. Without a model the holder stays empty.
        IF_OK(nType > 0) pFace = SpineModel::createWithSpineType(static_cast<unsigned>(nType), false, false);
        IF_OK(pFace) {
            pFace->setPosition(Vec2(pHolder->getContentSize().width / 2, pHolder->getContentSize().height / 2));
            // Multiplies instead of overwriting, so the model's own scale still counts: 0.5
            // becomes 0.2.
            pFace->setScale(pFace->getScale() * kFaceScale);
            pHolder->addChild(pFace);
        }
    } else {
        CHECK(UIHelper::setVisable(pRow, "ImageViewFaceBg", false));
        CHECK(UIHelper::setVisable(pRow, "ImageViewTextBg", true));
        CHECK(UIHelper::setStringText(pRow, "TextDetail", strText));
        CHECK(UIHelper::setTextColor(pRow, "TextDetail", BarrageMgr::getColorByIndex(info.nColor)));
    }

    if (!bMine) {
        Node* pLook = UIHelper::seekNodeByName(pRow, "LayoutLookface");
        CHECK(pLook);
        WidgetGoods* pIcon = WidgetGoods::addPortrait(pLook, info.nLookface);
        CHECK(pIcon);
        // The click comes long after this call, when info may be gone: updateBarrageCache passes
        // elements of a local deque. The callback therefore captures copies.
        const uint32_t idUser = info.idUser;
        const int nLook = static_cast<int>(info.nLookface);
        pIcon->setClickEventListener([this, idUser, nLook](Ref* pSender) {
            auto* pNode = dynamic_cast<Node*>(pSender);
            CHECK(pNode);
            const Rect box = pNode->getWorldBoundingBox();
            NodeTipAddFriend* pTip =
                NodeTipAddFriend::createWithBarrageView(idUser, nLook, Vec2(box.getMidX(), box.getMidY()));
            CHECK(pTip);
            addChild(pTip);
        });
        CHECK(UIHelper::setStringText(pRow, "TextName", CNetMsg::GetFixedText(info.szName)));
        ConstTableMgr* pTables = ConstTableMgr::getInstance();
        // A server number absent from the table leaves the name blank instead of being looked up.
        const std::string strServer = pTables->IsExistSingle(CONST_TABLE_TYPE_server_list, info.nServer)
                                          ? pTables->GetStrSingle(CONST_TABLE_TYPE_server_list, info.nServer, kServerShortName)
                                          : std::string();
        CHECK(UIHelper::setStringText(pRow, "TextServerGroupName", strServer));
    }
    pList->pushBackCustomItem(pRow);
    // Reached only when the list is not held, so the jump to the newest row does not pull it from
    // under a finger.
    pList->jumpToBottom();
}

// Runs on each scheduled tick while shown, but at most once per 3000 ms while hidden. With the
// last hidden run at 10000, a tick at 12999 returns and one at 13000 goes on.
void LayerSJView::update(float) {
    if (!isVisible()) {
        const int64_t i64Now = GetUtcMillisecond();
        if (i64Now - s_i64LastHiddenUpdateMs < kHiddenUpdateMs) return;
        s_i64LastHiddenUpdateMs = i64Now;
    }
    updateBarrageCache();
    updateAutoClear();
}

void LayerSJView::updateBarrageCache() {
    const int64_t i64Second = TimeGet(1);
    if (i64Second == s_i64LastDrainSecond) return;
    // The second is marked as used before the hold test, so a drain refused because of a finger is
    // tried again only in the next second.
    s_i64LastDrainSecond = i64Second;
    if (isScroll() || m_deqCache.empty()) return;
    std::deque<ST_BARRAGE_INFO> deqWaiting;
    // Swapping first leaves m_deqCache empty during the loop. addBarrage may push to it again if
    // the list is held, which would otherwise upset the iteration.
    deqWaiting.swap(m_deqCache);
    for (ST_BARRAGE_INFO& info : deqWaiting) addBarrage(info);
}

void LayerSJView::updateAutoClear() {
    // Shown or hidden, the wall keeps the newest rows; never under the player's finger.
    if (isScroll()) return;
    ui::ListView* pList = getList();
    CHECK(pList);
    const size_t nRows = pList->getItems().size();
    if (nRows <= kMaxRows) return;
    // With 63 rows this removes index 0 three times, as the rest move up after each removal. The
    // return above keeps the unsigned subtraction from wrapping.
    for (size_t i = 0; i < nRows - kMaxRows; ++i) pList->removeItem(0);
}

void LayerSJView::clickBarrageOnOff(Ref*) {
    if (!GuideOpenMgr::getInstance()->isOpen(E_GUIDE_OPEN_TYPE_barrage, true)) return;
    LogicDataMgr* pLogic = LogicDataMgr::getInstance();
    // Flips the switch to exactly 0 or 1: a stored 0 or -1 becomes 1, a stored 5 becomes 0.
    pLogic->SetMemoryDataAttr(kLogicBarrageOn, pLogic->GetMemoryDataAttr(kLogicBarrageOn) <= 0 ? 1 : 0);
    updateBarrageOnOff();
}

void LayerSJView::updateBarrageOnOff() {
    const bool bOn = LogicDataMgr::getInstance()->GetMemoryDataAttr(kLogicBarrageOn) > 0;
    CHECK(UIHelper::setImageViewTexturePlist(m_pCsbWidget, "ImageViewBarrageOnOff", bOn ? kCheckOn : kCheckOff));
    // init also comes through here, so building the wall applies the stored switch to the flying
    // messages too.
    BarrageMgr::getInstance()->visibleBarrageView(bOn);
}

void LayerSJView::clickSendBarrage(Ref*) {
    if (!GuideOpenMgr::getInstance()->isOpen(E_GUIDE_OPEN_TYPE_barrage, true)) return;
    SceneMain* pScene = SceneMain::getRegistered();
    CHECK(pScene);
    LayerBarrageDialog* pDialog = LayerBarrageDialog::create();
    CHECK(pDialog);
    // The dialog becomes a child of the scene, not of this wall, so hiding or removing the wall
    // does not take it along.
    pScene->addChild(pDialog);
}
