/*
 * Runs the events pop-up: a list of activity rows on one side and the page of the chosen activity
 * on the other. loadActivityList fills three stores that must stay in step: the list view, the map
 * of retained rows by activity id, and the vector that keeps the order. A tap goes through
 * clickActivity to selectActivity, which swaps the page and remembers the shown id. closeActivity
 * and awardActivity bring in later changes from outside, while update keeps the red marks current.
 */
#include "SceneMain/Activity/LayerActivityView.h"

#include <algorithm>
#include <set>

#include "Global/Check.h"
#include "Global/CreateHelper.h"
#include "Global/IconHelper.h"
#include "Global/TimeHelper.h"
#include "Global/UIHelper.h"
#include "Global/WidgetPress.h"
#include "SceneMain/Activity/NodeActivityDialog.h"
#include "SceneMain/Activity/NodeActivityFirstPay.h"
#include "SceneMain/Activity/NodeActivityNewCard.h"
#include "SceneMain/Activity/NodeActivityNote.h"
#include "ui/ImageView.h"
#include "ui/Layout.h"
#include "ui/ListView.h"

using namespace engine;

int64_t LayerActivityView::s_i64LastHiddenTips = 0;

namespace {
constexpr int64_t kHiddenTipsMs = 3000;
const Color3B kShownRow(255, 214, 120);
const Color3B kOtherRow(255, 255, 255);

ui::ListView* activityList(Node* pRoot) {
    return dynamic_cast<ui::ListView*>(UIHelper::seekNodeByName(pRoot, "ListViewActivityItem"));
}

ACTIVITY_TYPE typeOf(uint32_t idActivity) {
    return static_cast<ACTIVITY_TYPE>(ActivitiesMgr::GetActivityData(idActivity, ACTIVITY_DATA_TYPE));
}

// The page of an activity by its type and award type; null when it cannot be built.
Node* createPage(uint32_t idActivity) {
    // Activity 0 is not looked up in the table; its type and award type count as 0.
    const ACTIVITY_TYPE eType = idActivity ? typeOf(idActivity) : 0;
    const int64_t i64AwardType = idActivity ? ActivitiesMgr::GetActivityData(idActivity, ACTIVITY_DATA_AWARD_TYPE) : 0;
    // The order of the tests decides: the code and first-pay types are picked out before the award
    // type is looked at, so such an activity without award rows still gets its own page and not
    // the note.
    if (eType == ACTIVITY_TYPE_Login) return NodeActivityNewCard::create();
    if (eType == ACTIVITY_TYPE_Forever_First_Pay) return NodeActivityFirstPay::createWithActivityId(idActivity);
    if (i64AwardType == 0 || eType == ACTIVITY_TYPE_Lottery) return NodeActivityNote::createWithActivityId(idActivity);
    return NodeActivityDialog::createWithActivityId(idActivity);
}
}  // namespace

LayerActivityView* LayerActivityView::create() { return CreateAutoreleased<LayerActivityView>(); }

LayerActivityView::~LayerActivityView() { releaseRows(); }

// Gives back the map's references only; rows still in the list view stay alive through the list.
void LayerActivityView::releaseRows() {
    for (auto& kv : m_mapActivityInfo) safeRelease(kv.second);
    m_mapActivityInfo.clear();
}

bool LayerActivityView::init() {
    CHECKF(initPopupLayout("LayerActivityView", TOUCH_LAYER_POP_MODE_LEFT));
    // With no id shown, the first selectActivity for a real activity cannot return early and so
    // builds its page.
    m_idShown = 0;
    ui::ListView* pList = activityList(m_pCsbWidget);
    CHECKF(pList);
    ui::Widget* pTemplate = pList->getItem(0);
    // The first item of the layout's list serves as the row template; type and name are checked so
    // that a changed layout fails the set-up and is not cloned by mistake.
    CHECKF(dynamic_cast<ui::Layout*>(pTemplate) && pTemplate->getName() == "LayoutActivity");
    // Must come before the removal, which drops the list's reference to the template.
    pList->setItemModel(pTemplate);
    pList->removeItem(0);
    pList->setScrollBarEnabled(false);
    CHECKF(loadActivityList());
    scheduleUpdate();
    return true;
}

ui::Widget* LayerActivityView::getRow(uint32_t idActivity) const {
    auto iter = m_mapActivityInfo.find(idActivity);
    return iter == m_mapActivityInfo.end() ? nullptr : iter->second;
}

// Leaves m_idShown alone, so that a page already showing the new first activity survives the
// rebuild.
bool LayerActivityView::loadActivityList() {
    ui::ListView* pList = activityList(m_pCsbWidget);
    CHECKF(pList && pList->getItemModel());
    pList->removeAllItems();
    releaseRows();
    m_vecActivity.clear();
    std::vector<ACTIVITY_INFO> vecInfo;
    CHECKF(ActivitiesMgr::getInstance()->enumActivityType(vecInfo));
    LOG_MSG("LayerActivityView::loadActivityList [%u]", static_cast<unsigned>(vecInfo.size()));
    for (const ACTIVITY_INFO& info : vecInfo) {
        // The count before the insertion is the new row's index: with 3 rows present the next one
        // is row 3.
        const ssize_t nAt = static_cast<ssize_t>(pList->getItems().size());
        pList->insertDefaultItem(nAt);
        ui::Widget* pRow = pList->getItem(nAt);
        CHECKC(pRow);
        // A row that cannot be filled leaves the list again.
        const bool bFilled =
            UIHelper::setStringText(pRow, "TextName", ActivitiesMgr::GetActivityText(info.nId, ACTIVITY_DATA_TITLE)) &&
            UIHelper::setVisable(pRow, "TextClose", static_cast<uint32_t>(info.nRunning) == 0) &&
            UIHelper::setImageViewTexturePlist(pRow, "ImageViewIcon", getActivityIconFileName(info.type)) &&
            UIHelper::setImageViewButtonListen(
                pRow, "ImageViewSelectBg", [this](Ref* pSender) { clickActivity(pSender); }, false,
                PRESS_EFFECT_SHRINK);
        if (!bFilled) {
            // The row is already in the list at this point, so it has to be taken out before the
            // loop goes on; the map and the vector have not seen it yet.
            pList->removeItem(pList->getIndex(pRow));
            CHECKC(bFilled);
        }
        // clickActivity reads the activity id back from this tag and refuses a tag of 0.
        pRow->setTag(static_cast<int>(info.nId));
        // Rows are kept by activity id: two activities of one type keep a row each.
        ui::Widget*& pSlot = m_mapActivityInfo[info.nId];
        // Should an id be listed twice, the reference to its earlier row is given back before the
        // slot is overwritten.
        safeRelease(pSlot);
        pRow->retain();
        pSlot = pRow;
        m_vecActivity.push_back(info);
    }
    updateGreenTips();
    CHECKF(selectActivity(m_vecActivity.empty() ? 0 : m_vecActivity.front().nId));
    // Not redundant: selectActivity returns early if the first activity is already shown, and the
    // rows just rebuilt would then keep the template's colour.
    markShownRow();
    return true;
}

bool LayerActivityView::selectActivity(uint32_t idActivity) {
    if (idActivity == m_idShown) return true;
    CHECKF(UIHelper::setStringText(m_pCsbWidget, "TextActivityTitle",
                                   idActivity ? ActivitiesMgr::GetActivityText(idActivity, ACTIVITY_DATA_TITLE) : ""));
    CHECKF(loadActivityDialog(idActivity));
    // Set only after the title and the page holder were dealt with, so a failed switch can be
    // tried again by another tap.
    m_idShown = idActivity;
    markShownRow();
    return true;
}

// Recolours every row in the map and not just the new one, which also resets the row shown before.
void LayerActivityView::markShownRow() {
    for (const auto& kv : m_mapActivityInfo)
        UIHelper::setColor(kv.second, "ImageViewSelectBg", kv.first == m_idShown ? kShownRow : kOtherRow);
}

bool LayerActivityView::loadActivityDialog(uint32_t idActivity) {
    auto* pHolder = dynamic_cast<ui::Layout*>(UIHelper::seekNodeByName(m_pCsbWidget, "LayoutChild"));
    CHECKF(pHolder);
    pHolder->removeAllChildren();
    if (idActivity == 0) return true;
    // A page whose set-up failed has logged why; the holder stays empty.
    if (Node* pPage = createPage(idActivity)) pHolder->addChild(pPage);
    return true;
}

void LayerActivityView::clickActivity(Ref* pSender) {
    auto* pWidget = dynamic_cast<Node*>(pSender);
    CHECK(pWidget);
    // The listener sits on "ImageViewSelectBg", so that image has to be a direct child of the row
    // for the tag to be found.
    auto* pRow = dynamic_cast<ui::Layout*>(pWidget->getParent());
    CHECK(pRow && pRow->getTag() != 0);
    selectActivity(static_cast<uint32_t>(pRow->getTag()));
}

bool LayerActivityView::closeActivity(ACTIVITY_TYPE eType) {
    ui::ListView* pList = activityList(m_pCsbWidget);
    CHECKF(pList);
    std::vector<ACTIVITY_INFO> vecListed;
    CHECKF(ActivitiesMgr::getInstance()->enumActivityType(vecListed));
    std::set<uint32_t> setListed;
    for (const ACTIVITY_INFO& info : vecListed) setListed.insert(info.nId);

    bool bClosed = false;
    for (auto iter = m_mapActivityInfo.begin(); iter != m_mapActivityInfo.end();) {
        const uint32_t idActivity = iter->first;
        // Both tests are needed: with activities 51 and 52 of the closed type and 52 still listed
        // by the manager, only the row of 51 goes.
        if (typeOf(idActivity) != eType || setListed.count(idActivity) != 0) {
            ++iter;
            continue;
        }
        // The row is looked up by pointer while the map still holds it; only then is its reference
        // given back and the entry erased. erase returns the next entry, so the loop must not step
        // on by itself here.
        const ssize_t nIndex = pList->getIndex(iter->second);
        if (nIndex >= 0) pList->removeItem(nIndex);
        safeRelease(iter->second);
        iter = m_mapActivityInfo.erase(iter);
        m_vecActivity.erase(std::remove_if(m_vecActivity.begin(), m_vecActivity.end(),
                                           [idActivity](const ACTIVITY_INFO& info) { return info.nId == idActivity; }),
                            m_vecActivity.end());
        bClosed = true;
    }
    CHECKF(bClosed);
    // Also true if no activity was shown. With no rows left, 0 is selected, which empties the
    // title and the holder.
    if (m_mapActivityInfo.count(m_idShown) == 0)
        CHECKF(selectActivity(m_vecActivity.empty() ? 0 : m_vecActivity.front().nId));
    return true;
}

bool LayerActivityView::awardActivity(uint32_t idActivity, uint32_t idAward) {
    CHECKF(idActivity);
    CHECKF(idAward);
    LOG_MSG("LayerActivityView::awardActivity [%u] [%u]", idActivity, idAward);
    Node* pHolder = UIHelper::seekNodeByName(m_pCsbWidget, "LayoutChild");
    CHECKF(pHolder);
    // First-pay activities have a page class of their own; the rest are looked for as the dialog
    // page. The id is compared as well, since the same page class may be showing another activity.
    if (typeOf(idActivity) == ACTIVITY_TYPE_Forever_First_Pay) {
        auto* pPage = dynamic_cast<NodeActivityFirstPay*>(pHolder->getChildByName("NodeActivityFirstPay"));
        if (pPage && pPage->getActivityID() == idActivity) pPage->awardActivity(idAward);
    } else {
        auto* pPage = dynamic_cast<NodeActivityDialog*>(pHolder->getChildByName("NodeActivityDialog"));
        if (pPage && pPage->getActivityID() == idActivity) pPage->awardActivity(idAward);
    }
    // Done even if another page is open, because the row's mark depends on the award and not on
    // the page.
    updateGreenTips();
    return true;
}

void LayerActivityView::updateGreenTips() {
    const ActivitiesMgr* pMgr = ActivitiesMgr::getInstance();
    for (const auto& kv : m_mapActivityInfo) {
        CHECKC(kv.first != 0 && kv.second);
        UIHelper::setVisable(kv.second, "ImageViewMark", pMgr->checkActivityAward(kv.first));
    }
}

// While visible the marks are renewed each frame; while hidden the 3000 ms interval spares that
// work.
void LayerActivityView::update(float /*dt*/) {
    if (isVisible()) {
        updateGreenTips();
        return;
    }
    if (passInterval(s_i64LastHiddenTips, kHiddenTipsMs)) updateGreenTips();
}
