/*
 * Shows an activity that has nothing to claim: its description and dates, plus an extra block that
 * depends on its type. Setup hides the optional blocks, strips the sample row from the list, and
 * then a switch on m_nType fills in the lottery card pool, a countdown or a discount with its
 * hours. After that, update refreshes the stopped mark and the countdown about once a second from
 * the managers. The rest of the page is fixed once built.
 */
#include "SceneMain/Activity/NodeActivityNote.h"

#include <new>
#include <string>
#include <vector>

#include "ConstTable/ConstTableMgr.h"
#include "Global/Check.h"
#include "Global/CreateHelper.h"
#include "Global/TextFormat.h"
#include "Global/TimeHelper.h"
#include "Global/UIHelper.h"
#include "Mgr/ActivitiesMgr.h"
#include "Mgr/LoginMgr.h"
#include "SceneMain/Activity/ActivityPageHelper.h"
#include "SceneMain/WidgetGoods.h"
#include "layout/LayoutReader.h"
#include "ui/Layout.h"
#include "ui/ListView.h"
#include "ui/Text.h"

using namespace engine;

unsigned NodeActivityNote::s_unLastRefresh = 0;

namespace {
constexpr int kTimeTypeForever = 6;
constexpr int kPoolCardMod = 10000;
constexpr int kPokerTypeExplain = 22;
}  // namespace

NodeActivityNote* NodeActivityNote::createWithActivityId(uint32_t idActivity) {
    return createActivityPage<NodeActivityNote>(idActivity);
}

NodeActivityNote::~NodeActivityNote() = default;

bool NodeActivityNote::initWithActivityId(uint32_t idActivity) {
    CHECKF(idActivity);
    CHECKF(Node::init());
    m_idActivity = idActivity;
    m_nType = static_cast<int>(ActivitiesMgr::GetActivityData(idActivity, ACTIVITY_DATA_TYPE));
    CHECKF(loadPageLayout(this, "NodeActivityNote"));
    auto* pDetail = dynamic_cast<ui::Text*>(UIHelper::seekNodeByName(this, "TextDetail"));
    CHECKF(pDetail);
    pDetail->setString(ActivitiesMgr::GetActivityText(idActivity, ACTIVITY_DATA_COMMENT));
    if (ActivitiesMgr::GetActivityData(idActivity, ACTIVITY_DATA_TIME_TYPE) == kTimeTypeForever) {
        // A permanent activity has no dates: the description takes the date box's place.
        auto* pTime = dynamic_cast<ui::Layout*>(UIHelper::seekNodeByName(this, "LayoutTime"));
        CHECKF(pTime);
        pTime->setVisible(false);
        // Adding the height to the box's position lifts the text to the box's top edge: a box at y
        // 300 and 40 high puts the text at 340.
        pDetail->setPositionY(pTime->getPositionY() + pTime->getContentSize().height);
    } else {
        CHECKF(setActivityTime());
    }
    // Both optional blocks start hidden, and the switch below shows at most one of them.
    CHECKF(UIHelper::setVisable(this, "LayoutDistractFree", false));
    CHECKF(UIHelper::setVisable(this, "LayoutStrengthenCost", false));
    auto* pList = dynamic_cast<ui::ListView*>(UIHelper::seekNodeByName(this, "ListViewPokerType"));
    CHECKF(pList);
    ui::Widget* pTemplate = pList->getItem(0);
    CHECKF(dynamic_cast<ui::Layout*>(pTemplate) && pTemplate->getName() == "LayoutGood");
    // Done for every type, so a page without a card pool shows an empty list and not the sample
    // row. loadLotteryPool relies on the model set here.
    pList->setItemModel(pTemplate);
    pList->removeItem(0);

    switch (m_nType) {
        case ACTIVITY_TYPE_Lottery:
            CHECKF(loadLotteryPool());
            break;
        case ACTIVITY_TYPE_Table_1022:
            CHECKF(UIHelper::setVisable(this, "LayoutDistractFree", true));
            CHECKF(updateDistractFree());
            break;
        case ACTIVITY_TYPE_Table_1023: {
            Node* pCost = UIHelper::seekNodeByName(this, "LayoutStrengthenCost");
            CHECKF(pCost);
            pCost->setVisible(true);
            // The parameter counts thousandths of the number shown, which is then rounded to a
            // whole: 8000 shows as 8.
            const float fDiscount =
                static_cast<float>(ActivitiesMgr::GetActivityData(idActivity, ACTIVITY_DATA_PARAM1)) / 1000.0f;
            CHECKF(UIHelper::setStringTextBMFont(pCost, "TextBMFontDiscount", FormatTableText("%.0f", fDiscount)));
            const int64_t i64Begin = ActivitiesMgr::GetActivityData(idActivity, ACTIVITY_DATA_BEGIN_TIME);
            const int64_t i64End = ActivitiesMgr::GetActivityData(idActivity, ACTIVITY_DATA_END_TIME);
            // Times of day are packed as hours, minutes and seconds in decimal digits. 193000 /
            // 10000 gives 19 and 193000 % 10000 / 100 gives 30, shown as 19:30; the seconds are
            // dropped.
            CHECKF(UIHelper::setStringText(
                pCost, "TextTime",
                FormatTableText("%02d:%02d - %02d:%02d", static_cast<int>(i64Begin / 10000),
                                static_cast<int>(i64Begin % 10000 / 100), static_cast<int>(i64End / 10000),
                                static_cast<int>(i64End % 10000 / 100))));
            break;
        }
        default:
            break;
    }
    // Called once here so that the mark is right before the first per-second refresh.
    updateStopped();
    scheduleUpdate();
    return true;
}

bool NodeActivityNote::setActivityTime() {
    CHECKF(UIHelper::setVisable(this, "LayoutOpenTime", true));
    const std::string strDates = activityDateRangeText(m_idActivity);
    // An empty range fails the whole page, so a dated activity is not shown without its dates.
    CHECKF(!strDates.empty());
    CHECKF(UIHelper::setStringText(this, "LayoutOpenTime", "TextMonthStartToEnd", strDates));
    return true;
}

bool NodeActivityNote::loadLotteryPool() {
    auto* pList = dynamic_cast<ui::ListView*>(UIHelper::seekNodeByName(this, "ListViewPokerType"));
    CHECKF(pList && pList->getItemModel());
    std::vector<int> vecPool;
    CHECKF(ActivitiesMgr::getInstance()->getLotteryActivityAwardWeight(
        static_cast<int>(ActivitiesMgr::GetActivityData(m_idActivity, ACTIVITY_DATA_AWARD_TYPE)), vecPool));
    for (int nNumber : vecPool) {
        // The card type is the last four digits of a pool number: 20135 gives 135.
        const int nCardType = nNumber % kPoolCardMod;
        // Multiples of 10000 leave 0, and a negative number keeps its sign under %, so neither
        // yields a card type.
        if (nCardType <= 0) continue;
        ui::Widget* pRow = pList->getItemModel()->clone();
        CHECKC(pRow);
        Node* pHolder = UIHelper::seekNodeByName(pRow, "LayoutGoodView");
        // The count is 0 because a pool number yields just a card type, no amount.
        WidgetGoods* pGoods = WidgetGoods::create(nCardType, 0, true, true, false, false);
        CHECKC(pHolder && pGoods);
        pGoods->setAnchorPoint(Vec2(0.5f, 0.5f));
        pGoods->setPosition(Vec2(pHolder->getContentSize().width / 2, pHolder->getContentSize().height / 2));
        pHolder->addChild(pGoods);
        CHECKC(UIHelper::setStringText(pRow, "TextGoodName", WidgetGoods::getTypeName(nCardType)));
        // The detail line is read from the card's poker_type row, not from WidgetGoods as the name
        // is.
        CHECKC(UIHelper::setStringText(
            pRow, "TextGoodDetail",
            ConstTableMgr::getInstance()->GetStrSingle(CONST_TABLE_TYPE_poker_type, nCardType, kPokerTypeExplain)));
        pList->pushBackCustomItem(pRow);
    }
    return true;
}

// Both ends are clamped before the cast to unsigned. A close time in the past gives 0 where a
// plain subtraction would wrap to a huge countdown, and a gap too large for 32 bits stops at the
// maximum. Closing at 1000 with the heartbeat at 940 leaves 60 seconds.
bool NodeActivityNote::updateDistractFree() {
    const int64_t i64Close = ActivitiesMgr::getUtcSecondFromMinute(
        static_cast<uint32_t>(ActivitiesMgr::GetActivityData(m_idActivity, ACTIVITY_DATA_CLOSE_TIME)));
    const int64_t i64Now = LoginMgr::getInstance()->getHeartbeat();
    const int64_t i64Left = i64Close > i64Now ? i64Close - i64Now : 0;
    const unsigned unLeft = i64Left > UINT32_MAX ? UINT32_MAX : static_cast<unsigned>(i64Left);
    return UIHelper::setStringText(this, "LayoutDistractFree", "TextTime", getLeftTimeString(unLeft, TIME_DAY));
}

// Types outside these three keep the mark hidden whether or not they run. The manager is asked by
// type, not by activity id, so two activities of one type get the same answer.
void NodeActivityNote::updateStopped() {
    const bool bStoppable =
        m_nType == ACTIVITY_TYPE_Lottery || m_nType == ACTIVITY_TYPE_Official || m_nType == ACTIVITY_TYPE_Table_1023;
    UIHelper::setVisable(this, "ImageViewLotteryStop",
                         bStoppable && !ActivitiesMgr::getInstance()->isActivityRunning(m_nType));
}

void NodeActivityNote::update(float /*dt*/) {
    // Keeps the texts from being rebuilt every frame. The stamp is static, so it carries over from
    // one page to the next.
    if (!isOncePerSecond(s_unLastRefresh)) return;
    updateStopped();
    if (m_nType == ACTIVITY_TYPE_Table_1022) updateDistractFree();
}
