/*
 * Shows an activity's text, its running time and a list of award rows, and claims awards.
 * initWithActivityId loads the layout, sets the time box and lets the activity type choose a row
 * template and its loader, which loadList applies to each award key. The rows are owned by the
 * list view, with plain pointers to them kept by award id. A tap goes through clickAward to a
 * request held by the activities manager, and the granted award comes back through awardActivity.
 * Once a second refreshRows renews points, buttons and goods colours from the managers' current
 * values.
 */
#include "SceneMain/Activity/NodeActivityDialog.h"

#include <algorithm>
#include <new>
#include <string>

#include "Global/Check.h"
#include "Global/ConfigText.h"
#include "Global/CreateHelper.h"
#include "Global/IconHelper.h"
#include "Global/TimeHelper.h"
#include "Global/UIHelper.h"
#include "Global/WidgetPress.h"
#include "Mgr/InstanceMgr.h"
#include "Mgr/ItemMgr.h"
#include "Mgr/LoginMgr.h"
#include "Mgr/MaskDataMgr.h"
#include "Mgr/MoneyMgr.h"
#include "Network/Common/MsgGameActivities.h"
#include "SceneMain/Activity/ActivityPageHelper.h"
#include "SceneMain/WidgetGoods.h"
#include "layout/LayoutReader.h"
#include "ui/ImageView.h"
#include "ui/Layout.h"
#include "ui/ListView.h"
#include "ui/Text.h"

using namespace engine;

// Shared by the pages of this class, so a page opened within a second already stamped gets its
// first refresh in the next one; until then it shows the values it was loaded with.
unsigned NodeActivityDialog::s_unLastRefresh = 0;

namespace {
constexpr int kTextServerDay = 129;
constexpr int kTimeTypeCountdown = 3;
constexpr int kTimeTypeForever = 6;
constexpr int kTimeTypeTable = 7;
constexpr int64_t kWholeDayEnd = 235959;
constexpr int64_t kSortOnceRewrite = 1;
// A row with this sort value keeps its claim button after an award, since it may be claimed again.
constexpr int64_t kSortRepeatable = 2;
// The weekly one-time pay offers keep their counts in user masks of this range.
constexpr int64_t kWeekOncePayMaskBegin = 28950;
constexpr int64_t kWeekOncePayMaskEnd = 28960;
constexpr EUSERMASKTYPE kWeekOncePayMaskType = 2;
const char* const kLeftTimeKey = "LayoutLeftTime updateTime";

int64_t awardCell(uint32_t idAward, ACTIVITY_AWARD_DATA eCol) { return ActivitiesMgr::GetAwardData(idAward, eCol); }

// Only currencies show the amount held over the amount needed.
bool isMoneyGoods(int64_t i64Type) {
    // The range is tested before the cast, which would otherwise fold a large value onto a valid
    // type: 4294967297 would become 1.
    return i64Type > 0 && i64Type <= UINT32_MAX &&
           getUserThingType(static_cast<unsigned>(i64Type)) == E_USER_THING_TYPE_MONEY;
}

std::string pointText(int64_t i64Held, int64_t i64Need) {
    return MoneyMgr::getBigForamt(i64Held) + "/" + MoneyMgr::getBigForamt(i64Need);
}
}  // namespace

NodeActivityDialog* NodeActivityDialog::createWithActivityId(uint32_t idActivity) {
    return createActivityPage<NodeActivityDialog>(idActivity);
}

NodeActivityDialog::~NodeActivityDialog() = default;

// Read from the table on each call, so m_idActivity must be set before anything that depends on
// the type.
ACTIVITY_TYPE NodeActivityDialog::type() const {
    return static_cast<ACTIVITY_TYPE>(ActivitiesMgr::GetActivityData(m_idActivity, ACTIVITY_DATA_TYPE));
}

// The order matters: the id comes before the first use of type(), and the layout before the
// lookups by name. Updates are scheduled last, once the rows exist. A failed step makes
// createWithActivityId return null.
bool NodeActivityDialog::initWithActivityId(uint32_t idActivity) {
    CHECKF(idActivity);
    CHECKF(Node::init());
    m_idActivity = idActivity;
    CHECKF(loadPageLayout(this, "NodeActivityDialog"));
    CHECKF(dynamic_cast<ui::Text*>(UIHelper::seekNodeByName(this, "TextDetail")));
    CHECKF(dynamic_cast<ui::ImageView*>(UIHelper::seekNodeByName(this, "ImageViewMoney")));
    CHECKF(
        UIHelper::setStringText(this, "TextDetail", ActivitiesMgr::GetActivityText(idActivity, ACTIVITY_DATA_COMMENT)));
    CHECKF(setActivityTime());
    // The type decides which template the rows are cloned from; types not named here get the plain
    // award rows with points and a claim button.
    switch (type()) {
        case ACTIVITY_TYPE_Code:
            CHECKF(loadAwardViewList());
            break;
        case ACTIVITY_TYPE_Money_1012:
            CHECKF(loadAwardChangeList());
            break;
        case ACTIVITY_TYPE_Exchange:
            CHECKF(loadAwardChangeTurnList());
            break;
        default:
            CHECKF(loadAwardInfoList());
            break;
    }
    // The icon of the currency the progress is counted in; a goods exchange counted in a card or
    // an item shows none rather than the fallback coin.
    const int nMoney = ActivitiesMgr::getInstance()->GetMoneyTypeByActivity(type());
    const bool bMoney = isMoneyGoods(nMoney);
    if (bMoney) CHECKF(UIHelper::setImageViewTexturePlist(this, "ImageViewMoney", getMoneyIconFileName(nMoney)));
    UIHelper::setVisable(this, "ImageViewMoney", bMoney);
    scheduleUpdate();
    return true;
}

// Shows exactly one of four time boxes. Time type 6 shows "LayoutForever" and 3 the countdown; 7
// shows the date range if its daily window runs from 0 to 235959. Type 7 with another window, such
// as one starting at 90000, falls through to "LayoutDayTime", as do the remaining types.
bool NodeActivityDialog::setActivityTime() {
    const int64_t i64TimeType = ActivitiesMgr::GetActivityData(m_idActivity, ACTIVITY_DATA_TIME_TYPE);
    // Kept as a member because the countdown timer reads the end second from it long after this
    // method has returned.
    m_stInfo = ActivitiesMgr::getInstance()->GetActivityInfo(type());
    CHECKF(UIHelper::setVisable(this, "TextOpenServerDay", i64TimeType == kTimeTypeCountdown));
    const bool bDateRange = i64TimeType == kTimeTypeTable &&
                            ActivitiesMgr::GetActivityData(m_idActivity, ACTIVITY_DATA_BEGIN_TIME) == 0 &&
                            ActivitiesMgr::GetActivityData(m_idActivity, ACTIVITY_DATA_END_TIME) == kWholeDayEnd;
    const std::string strBox = i64TimeType == kTimeTypeForever     ? "LayoutForever"
                               : i64TimeType == kTimeTypeCountdown ? "LayoutLeftTime"
                               : bDateRange                        ? "LayoutOpenTime"
                                                                   : "LayoutDayTime";
    // Sets the boxes that are not wanted as well, so the result does not depend on what the layout
    // had visible.
    for (const char* pszName : {"LayoutForever", "LayoutLeftTime", "LayoutOpenTime", "LayoutDayTime"})
        CHECKF(UIHelper::setVisable(this, pszName, strBox == pszName));

    if (i64TimeType == kTimeTypeCountdown) {
        auto writeLeft = [this]() -> bool {
            const uint32_t unNow = LoginMgr::getInstance()->getHeartbeat();
            // The subtraction is unsigned, so a passed end has to be caught first: end 100 at time
            // 130 gives 0 and not 4294967266.
            const uint32_t unLeft = m_stInfo.nEndSecond > unNow ? m_stInfo.nEndSecond - unNow : 0;
            CHECKF(
                UIHelper::setStringText(this, "LayoutLeftTime", "TextLeftTime", getLeftTimeString(unLeft, TIME_DAY)));
            CHECKF(UIHelper::setStringText(
                this, "LayoutLeftTime", "TextOpenServerDay",
                FormatConfigText(kTextServerDay, LoginMgr::getInstance()->GetServerStartDays())));
            return true;
        };
        // Called once directly because the timer first fires after a second. Only this first call
        // can fail the set-up; the timer ignores the result.
        CHECKF(writeLeft());
        schedule([writeLeft](float) { writeLeft(); }, 1.0f, kLeftTimeKey);
    } else if (bDateRange) {
        // Only logged: the page still shows without its dates.
        IF_NOT(
            UIHelper::setStringText(this, "LayoutOpenTime", "TextMonthStartToEnd", activityDateRangeText(m_idActivity)))
        return true;
    } else if (i64TimeType != kTimeTypeForever) {
        // Here the times come from the activity info and not from the table's begin and end cells,
        // which only served to choose the box.
        CHECKF(UIHelper::setStringText(this, "LayoutDayTime", "TextDayTimeStart",
                                       getTimeString(m_stInfo.nStartSecond, TIME_DAYHOUR)));
        CHECKF(UIHelper::setStringText(this, "LayoutDayTime", "TextDayTimeEnd",
                                       getTimeString(m_stInfo.nEndSecond, TIME_DAYHOUR)));
    }
    return true;
}

bool NodeActivityDialog::loadAwardViewList() { return loadList("LayoutAwardView", &NodeActivityDialog::loadAwardView); }
bool NodeActivityDialog::loadAwardInfoList() { return loadList("LayoutAwardInfo", &NodeActivityDialog::loadAwardInfo); }
bool NodeActivityDialog::loadAwardChangeList() {
    return loadList("LayoutAwardChange", &NodeActivityDialog::loadAwardChange);
}
bool NodeActivityDialog::loadAwardChangeTurnList() {
    return loadList("LayoutAwardChangeTurn", &NodeActivityDialog::loadAwardChangeTurn);
}

// Clones one row per award from the named template and lets fnLoader fill it. The clones keep the
// template's name, and awardActivity and refreshRows rely on it to tell the kinds of rows apart.
bool NodeActivityDialog::loadList(const char* pszTemplate, RowLoader fnLoader) {
    auto* pList = dynamic_cast<ui::ListView*>(UIHelper::seekNodeByName(this, "ListViewDialog"));
    CHECKF(pList);
    ui::Widget* pTemplate = nullptr;
    for (ui::Widget* pItem : pList->getItems())
        if (pItem->getName() == pszTemplate) pTemplate = pItem;
    CHECKF(dynamic_cast<ui::Layout*>(pTemplate));
    // The templates are themselves items of the list, so the chosen one must become the model
    // before the list is emptied.
    pList->setItemModel(pTemplate);
    pList->removeAllItems();
    // The map does not retain its rows, so it has to be emptied together with the list or it would
    // keep dangling pointers.
    m_mapAwardInfo.clear();
    std::vector<int64_t> vecKey;
    const int nAwardType = static_cast<int>(ActivitiesMgr::GetActivityData(m_idActivity, ACTIVITY_DATA_AWARD_TYPE));
    // The rows are found by the activity's award type and not by its id, so activities with the
    // same award type show the same awards.
    CHECKF(ActivitiesMgr::getInstance()->enumActivityAwardKey(nAwardType, vecKey));
    for (int64_t i64Key : vecKey) {
        ui::Widget* pRow = pList->getItemModel()->clone();
        CHECKC(pRow);
        // A row is added only once its loader has succeeded; a failed one is left out and the next
        // award goes on.
        CHECKC((this->*fnLoader)(pRow, i64Key));
        pList->pushBackCustomItem(pRow);
        m_mapAwardInfo[static_cast<uint32_t>(i64Key)] = pRow;
    }
    return true;
}

// Fills the part common to the four row kinds: the title and the reward goods. The two flags go to
// the goods widgets, and bShowFullMoney also makes currencies show their updated amount.
bool NodeActivityDialog::loadRowGoods(ui::Widget* pRow, uint32_t idAward, bool bAutoColor, bool bShowFullMoney) {
    CHECKF(pRow && idAward);
    CHECKF(
        UIHelper::setStringText(pRow, "TextTitle", ActivitiesMgr::GetAwardText(idAward, ACTIVITY_AWARD_DATA_COMMENT)));
    auto* pGoodsList = dynamic_cast<ui::ListView*>(UIHelper::seekNodeByName(pRow, "ListViewAward"));
    CHECKF(pGoodsList);
    pGoodsList->setScrollBarEnabled(false);
    // The reward list lies inside a scrolling list; without this, a drag that starts on the goods
    // would not get through to the outer list.
    pGoodsList->setSwallowTouches(false);
    for (int i = 0; i < ACTIVITY_AWARD_DATA_PAIRS; ++i) {
        // Type and count sit in neighbouring columns: pair 0 uses the first pair column and the
        // one after it, pair 1 the two columns after those.
        const int nCol = ACTIVITY_AWARD_DATA_FIRST_PAIR + 2 * i;
        const int64_t i64Type = awardCell(idAward, static_cast<ACTIVITY_AWARD_DATA>(nCol));
        const int64_t i64Count = awardCell(idAward, static_cast<ACTIVITY_AWARD_DATA>(nCol + 1));
        // A zero in either cell means an empty pair. The loop goes on, so a gap does not hide the
        // pairs behind it.
        if (i64Type == 0 || i64Count == 0) continue;
        WidgetGoods* pGoods =
            WidgetGoods::create(static_cast<int>(i64Type), i64Count, bAutoColor, true, false, bShowFullMoney);
        CHECKC(pGoods);
        pGoods->setSwallowTouches(false);
        if (bShowFullMoney && isMoneyGoods(i64Type)) pGoods->updateMoneyNumber();
        pGoodsList->pushBackCustomItem(pGoods);
    }
    return true;
}

// Puts the goods to be paid into "LayoutNeed": the need parameter is read as their type and the
// need point as their count.
bool NodeActivityDialog::loadNeedGoods(ui::Widget* pRow, uint32_t idAward, bool bAutoColor) {
    Node* pNeed = UIHelper::seekNodeByName(pRow, "LayoutNeed");
    CHECKF(pNeed);
    WidgetGoods* pGoods = WidgetGoods::create(static_cast<int>(awardCell(idAward, ACTIVITY_AWARD_DATA_NEED_PARAM)),
                                              awardCell(idAward, ACTIVITY_AWARD_DATA_NEED_POINT), bAutoColor, true);
    CHECKF(pGoods);
    pGoods->setSwallowTouches(false);
    // With the anchor in its middle, the widget is centred at half the holder's size: a holder of
    // 80 by 60 puts it at 40, 30.
    pGoods->setAnchorPoint(Vec2(0.5f, 0.5f));
    pGoods->setPosition(Vec2(pNeed->getContentSize().width / 2, pNeed->getContentSize().height / 2));
    pNeed->addChild(pGoods);
    return true;
}

// Writes the progress of a row, or hides it for exchanges, dungeon awards and weekly pay rows of
// sort 1. It runs on loading, after a claim and in the refresh each second, so it has to give the
// right text from current data alone.
bool NodeActivityDialog::setPointText(ui::Widget* pRow, uint32_t idAward) {
    const ACTIVITY_TYPE eType = type();
    const int64_t i64Sort = awardCell(idAward, ACTIVITY_AWARD_DATA_SORT);
    if (eType == ACTIVITY_TYPE_Exchange || eType == ACTIVITY_TYPE_Instance ||
        (eType == ACTIVITY_TYPE_Week_Once_Pay && i64Sort == kSortOnceRewrite))
        return UIHelper::setVisable(pRow, "TextBMFPoint", false);
    const int64_t i64Progress = ActivitiesMgr::getInstance()->GetActivityProcess(eType, idAward);
    if (eType == ACTIVITY_TYPE_Week_Once_Pay && i64Sort == kSortRepeatable) {
        const int64_t i64Mask = awardCell(idAward, ACTIVITY_AWARD_DATA_MASK_INDEX);
        // Both ends of the range are allowed. A mask index outside it fails the row, which is then
        // left out on loading and skipped by the refresh.
        CHECKF(i64Mask >= kWeekOncePayMaskBegin && i64Mask <= kWeekOncePayMaskEnd);
        const int64_t i64Count =
            MaskDataMgr::getInstance()->GetUserMaskData(kWeekOncePayMaskType, static_cast<uint32_t>(i64Mask));
        // The total is built from the stored count and the open progress: a count of 3 with a
        // progress of 2 puts 3 before the slash and 5 after it.
        return UIHelper::setStringTextBMFont(pRow, "TextBMFPoint", pointText(i64Count, i64Progress + i64Count));
    }
    return UIHelper::setStringTextBMFont(pRow, "TextBMFPoint",
                                         pointText(i64Progress, awardCell(idAward, ACTIVITY_AWARD_DATA_NEED_POINT)));
}

// Decides whether a freshly loaded row starts with its button enabled. After that, awardActivity
// and refreshRows ask the manager's isCanAward instead.
bool NodeActivityDialog::isComplete(uint32_t idAward) const {
    const ACTIVITY_TYPE eType = type();
    const int64_t i64Need = awardCell(idAward, ACTIVITY_AWARD_DATA_NEED_POINT);
    // For this type the need point is the id of a dungeon to be passed and no amount, so it is
    // checked to fit 32 bits before it is narrowed.
    if (eType == ACTIVITY_TYPE_Instance)
        return i64Need > 0 && i64Need <= UINT32_MAX &&
               InstanceMgr::getInstance()->isPass(static_cast<uint32_t>(i64Need));
    if (eType == ACTIVITY_TYPE_Exchange) return ActivitiesMgr::getInstance()->isCanAward(eType, idAward, false);
    const int64_t i64Progress = ActivitiesMgr::getInstance()->GetActivityProcess(eType, idAward);
    // Weekly pay needs only some open progress, whatever the need point says; the types below
    // compare the two, so a need of 0 is complete from the start.
    if (eType == ACTIVITY_TYPE_Week_Once_Pay) return i64Progress > 0;
    return i64Progress >= i64Need;
}

// Taken and complete are separate states: taken swaps the button for the finish picture, while
// complete only enables the button. Each row's listener captures its own award id by value.
bool NodeActivityDialog::loadClaimButton(ui::Widget* pRow, uint32_t idAward, bool bComplete) {
    const bool bTaken = ActivitiesMgr::getInstance()->isAward(type(), idAward);
    CHECKF(UIHelper::setVisable(pRow, "ImageViewAward", !bTaken));
    CHECKF(UIHelper::setVisable(pRow, "ImageViewFinish", bTaken));
    // The button stays wired when taken: should the row come back (a mask reset), a tap claims.
    CHECKF(UIHelper::setImageViewButtonListen(
        pRow, "ImageViewAward", [this, idAward](Ref*) { clickAward(idAward); }, true, PRESS_EFFECT_SHRINK));
    CHECKF(UIHelper::setImageViewEnable(pRow, "ImageViewAward", bComplete));
    return true;
}

// These rows show the goods alone, without points or a claim button, which is why the refresh
// passes over them.
bool NodeActivityDialog::loadAwardView(ui::Widget* pRow, int64_t i64Key) {
    return loadRowGoods(pRow, static_cast<uint32_t>(i64Key), false, false);
}

bool NodeActivityDialog::loadAwardInfo(ui::Widget* pRow, int64_t i64Key) {
    const uint32_t idAward = static_cast<uint32_t>(i64Key);
    CHECKF(loadRowGoods(pRow, idAward, false, false));
    CHECKF(setPointText(pRow, idAward));
    return loadClaimButton(pRow, idAward, isComplete(idAward));
}

// The goods to be paid are coloured automatically here and the rewards are not; refreshRows
// accordingly recolours the "LayoutNeed" goods of these rows.
bool NodeActivityDialog::loadAwardChange(ui::Widget* pRow, int64_t i64Key) {
    const uint32_t idAward = static_cast<uint32_t>(i64Key);
    CHECKF(loadRowGoods(pRow, idAward, false, false));
    CHECKF(setPointText(pRow, idAward));
    CHECKF(loadNeedGoods(pRow, idAward, true));
    return loadClaimButton(pRow, idAward, isComplete(idAward));
}

// The reverse of loadAwardChange: the reward goods get the automatic colour and the full money
// display, and the need goods stay plain. A change of these flags has to be matched in
// refreshRows.
bool NodeActivityDialog::loadAwardChangeTurn(ui::Widget* pRow, int64_t i64Key) {
    const uint32_t idAward = static_cast<uint32_t>(i64Key);
    CHECKF(loadRowGoods(pRow, idAward, true, true));
    CHECKF(setPointText(pRow, idAward));
    CHECKF(loadNeedGoods(pRow, idAward, false));
    return loadClaimButton(pRow, idAward, isComplete(idAward));
}

// Returns true only if the request went out. The row is left as it is here, since the change
// belongs to awardActivity once the award is granted.
bool NodeActivityDialog::clickAward(uint32_t idAward) {
    CHECKF(idAward);
    ActivitiesMgr* pMgr = ActivitiesMgr::getInstance();
    // A claim already out: this tap sends nothing.
    if (pMgr->getAwardHold().isHeld()) return false;
    if (!pMgr->isCanAward(type(), idAward, true)) return false;
    if (!pMgr->checkAwardPackageSize(idAward)) return false;
    CMsgGameActivities msg;
    CHECKF(
        msg.CreateOperationMsg(MSG_ACTIVITY_ACTION_AWARD, static_cast<int>(m_idActivity), static_cast<int>(idAward)));
    return pMgr->getAwardHold().send(msg);
}

ui::Widget* NodeActivityDialog::getRow(uint32_t idAward) const {
    auto iter = m_mapAwardInfo.find(idAward);
    return iter == m_mapAwardInfo.end() ? nullptr : iter->second;
}

// Updates the row of an award that was granted. False if the award has no row on this page.
bool NodeActivityDialog::awardActivity(uint32_t idAward) {
    CHECKF(idAward);
    ui::Widget* pRow = getRow(idAward);
    CHECKF(pRow);
    const int64_t i64Sort = awardCell(idAward, ACTIVITY_AWARD_DATA_SORT);
    // A repeatable award keeps its button, and the enable call further down decides whether it can
    // be tapped again straight away.
    if (i64Sort != kSortRepeatable) {
        CHECKF(UIHelper::setVisable(pRow, "ImageViewAward", false));
        CHECKF(UIHelper::setVisable(pRow, "ImageViewFinish", true));
    }
    // Only the claimed row changes: the other rows count their own progress.
    if (pRow->getName() == "LayoutAwardView") return true;
    CHECKF(setPointText(pRow, idAward));
    CHECKF(UIHelper::setImageViewEnable(pRow, "ImageViewAward",
                                        ActivitiesMgr::getInstance()->isCanAward(type(), idAward, false)));
    return true;
}

// Brings the rows up to date without rebuilding them, which would lose the scroll position. The
// taken state is read anew too, so a row whose award becomes open again gets its button back.
void NodeActivityDialog::refreshRows() {
    const ACTIVITY_TYPE eType = type();
    ActivitiesMgr* pMgr = ActivitiesMgr::getInstance();
    for (const auto& kv : m_mapAwardInfo) {
        ui::Widget* pRow = kv.second;
        const std::string& strKind = pRow->getName();
        if (strKind == "LayoutAwardView") continue;
        // A row whose points cannot be shown is logged and skipped; the rows after it still refresh.
        CHECKC(setPointText(pRow, kv.first));
        const bool bTaken = pMgr->isAward(eType, kv.first);
        UIHelper::setVisable(pRow, "ImageViewAward", !bTaken);
        UIHelper::setVisable(pRow, "ImageViewFinish", bTaken);
        UIHelper::setImageViewEnable(pRow, "ImageViewAward", pMgr->isCanAward(eType, kv.first, false));
        if (strKind == "LayoutAwardChange") {
            // The search starts inside "LayoutNeed" because the reward list of the same row holds
            // goods widgets as well.
            if (auto* pGoods = dynamic_cast<WidgetGoods*>(
                    UIHelper::seekNodeByName(UIHelper::seekNodeByName(pRow, "LayoutNeed"), "WidgetGoods")))
                pGoods->updateNumberColor();
        } else if (strKind == "LayoutAwardChangeTurn") {
            auto* pGoodsList = dynamic_cast<ui::ListView*>(UIHelper::seekNodeByName(pRow, "ListViewAward"));
            if (!pGoodsList) continue;
            // These rows have their coloured goods in the reward list, so each one is renewed; the
            // money text is limited to currencies by the same test that loadRowGoods uses.
            for (ui::Widget* pItem : pGoodsList->getItems()) {
                auto* pGoods = dynamic_cast<WidgetGoods*>(pItem);
                if (!pGoods) continue;
                pGoods->updateNumberColor();
                if (isMoneyGoods(pGoods->getGoodsType())) pGoods->updateMoneyNumber();
            }
        }
    }
}

void NodeActivityDialog::update(float /*dt*/) {
    // Called every frame, but walking the rows and looking up nodes by name is needed only when
    // the second changes.
    if (!isOncePerSecond(s_unLastRefresh)) return;
    refreshRows();
}
