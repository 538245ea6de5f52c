/*
 * Runs the event lottery's pop-up: a row of cards from the pool, the prices of one and ten draws,
 * the award tiers by rank and the list of ranked players. init() builds the fixed parts from the
 * activity record and the tables. From then on update() recolours the prices, asks for the ranking
 * at intervals and takes the screen away once the event has ended; updateTopList() takes the
 * ranking in, page by page. A tap on a draw button passes clickDraw()'s checks and goes to the
 * lottery helpers, which also keep the draw lock.
 */
#include "SceneMain/Lottery/LayerLotteryActivity.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "Common/AddHint.h"
#include "ConstTable/ConstTableMgr.h"
#include "Global/Check.h"
#include "Global/ConfigText.h"
#include "Global/CreateHelper.h"
#include "Global/TextFormat.h"
#include "Global/TimeHelper.h"
#include "Global/UIHelper.h"
#include "Mgr/ActivitiesMgr.h"
#include "Mgr/LogicDataMgr.h"
#include "Mgr/MoneyMgr.h"
#include "Mgr/PokerMgr.h"
#include "Network/Common/MsgGameSmallAction.h"
#include "Network/NetMsg.h"
#include "Network/NetworkServe.h"
#include "SceneMain/Lottery/LotteryDraw.h"
#include "SceneMain/Poker/LayerPokerBook.h"
#include "SceneMain/Poker/WidgetPokerType.h"
#include "SceneMain/WidgetGoods.h"
#include "ui/ListView.h"
#include "ui/ScrollView.h"

using namespace engine;

namespace {
constexpr ACTIVITY_TYPE kActivity = ACTIVITY_TYPE_Lottery;
// The parameter that marks a premium draw as the event lottery's (the premium lottery sends 1).
constexpr int kParamEventLottery = 2;
// Prices while the event is not running (the premium lottery's).
constexpr int64_t kIdlePriceOne = 100;
constexpr int64_t kIdlePriceTen = 880;
constexpr int kTextEventOver = 79;
constexpr int kTextRank = 225;
constexpr int kPoolSlots = 12;
constexpr int kPokerTypeModulo = 10000;
constexpr float kVisibleTiles = 4.6f;
// Columns of activities.csv and of activity_poker_lottery.csv.
constexpr int kActivityAwardType = 2;
enum {
    RANK_COL_start = 3,
    RANK_COL_end = 4,
    RANK_COL_award_type1 = 5,
};
}  // namespace

// One reward tier of the rank table.
struct LOTTERY_ACTIVITY_AWARD {
    int32_t nRankStart;
    int32_t nRankEnd;
    // Types and counts are paired by index; a pair with either value at 0 or below is not shown.
    int32_t nAwardType[3];
    int32_t nAwardCount[3];
};

int64_t LayerLotteryActivity::s_i64LastVas1 = 0;
int64_t LayerLotteryActivity::s_i64LastVas10 = 0;
unsigned LayerLotteryActivity::s_unLastCheck = 0;

LayerLotteryActivity* LayerLotteryActivity::create() { return CreateAutoreleased<LayerLotteryActivity>(); }

// The lock is kept by the lottery helpers under the same id that clickDraw() passes on, so nothing
// is stored in this layer.
bool LayerLotteryActivity::getLock() const { return lottery::isLocked(lottery::DRAW_LOCK_vas); }

void LayerLotteryActivity::setLock(bool bLock) { lottery::setLocked(lottery::DRAW_LOCK_vas, bLock); }

// param1 is the price of one draw and param2 that of ten. A negative price is refused with
// i64Price left at 0; a price of 0 is accepted.
bool LayerLotteryActivity::getEventPrice(bool bTen, int64_t& i64Price) {
    const ACTIVITY_INFO& info = ActivitiesMgr::getInstance()->GetActivityInfo(kActivity);
    const int32_t nPrice = bTen ? info.param2 : info.param1;
    i64Price = 0;
    CHECKF(nPrice >= 0);
    i64Price = nPrice;
    return true;
}

bool LayerLotteryActivity::init() {
    // Tested first because the tile size below is measured from this node.
    CHECKF(PokerMgr::getInstance()->getPokerTypeCsbNode());
    CHECKF(initPopupLayout("LayerLotteryActivity", TOUCH_LAYER_POP_MODE_SCALE));
    // With the stamp at 0 the first update() while the screen is shown asks for the ranking at
    // once.
    m_unUpdateSecond = 0;

    auto* pScroll = dynamic_cast<ui::ScrollView*>(UIHelper::seekNodeByName(m_pCsbWidget, "ScrollViewPokerList"));
    CHECKF(pScroll);
    const ACTIVITY_INFO& info = ActivitiesMgr::getInstance()->GetActivityInfo(kActivity);
    const int nRow = static_cast<int>(info.nId);
    ConstTableMgr* pTables = ConstTableMgr::getInstance();
    const int nAwardType = pTables->IsExistSingle(CONST_TABLE_TYPE_activity, nRow)
                               ? static_cast<int>(pTables->GetDataSingle(CONST_TABLE_TYPE_activity, nRow, kActivityAwardType))
                               : 0;
    std::vector<int> vecPool;
    CHECKF(ActivitiesMgr::getInstance()->getLotteryActivityAwardWeight(nAwardType, vecPool));
    auto* pTile = dynamic_cast<ui::Widget*>(PokerMgr::getInstance()->getPokerTypeCsbNode()->getChildByName("Layout"));
    CHECKF(pTile);
    const Size tile = pTile->getContentSize();
    int nIcons = 0;
    // Looks at the first 12 pool entries at most. The position uses nIcons and not i, so a skipped
    // entry leaves no gap.
    for (int i = 0; i < static_cast<int>(vecPool.size()) && i < kPoolSlots; ++i) {
        // Keeps the last four decimal digits: 1026001 % 10000 = 6001. Entries that come to 0 or
        // below are skipped.
        const int nPokerType = vecPool[static_cast<size_t>(i)] % kPokerTypeModulo;
        if (nPokerType <= 0) continue;
        WidgetPokerType* pIcon = WidgetPokerType::createWithPokerTypeOnlyIcon(static_cast<uint32_t>(nPokerType), false);
        CHECKC(pIcon);
        pIcon->addClickEventListener([this](Ref* pSender) { clickPokerIcon(pSender); });
        pIcon->setAnchorPoint(Vec2(0.5f, 0.5f));
        pIcon->setPosition(Vec2(static_cast<float>(nIcons) * tile.width + tile.width / 2, tile.height / 2));
        pScroll->addChild(pIcon);
        ++nIcons;
    }
    // Up to four icons the view is as wide as they are. From five on it is 4.6 tiles wide: 12
    // icons of width 100 give a view of 460 over a content of 1200, with the fifth tile cut off.
    const float fWidth = nIcons > 4 ? tile.width * kVisibleTiles : tile.width * static_cast<float>(nIcons);
    // The row stays centred where the layout puts it.
    const float fCentreX = pScroll->getPositionX() + pScroll->getContentSize().width * (0.5f - pScroll->getAnchorPoint().x);
    // The centre above depends on the old width, so it must be worked out before this resize. For
    // x 100, width 400 and anchor x 0 the centre is 300; at a new width of 460, x becomes 300 -
    // 230 = 70.
    pScroll->setContentSize(Size(fWidth, tile.height));
    pScroll->setPositionX(fCentreX - fWidth * (0.5f - pScroll->getAnchorPoint().x));
    pScroll->setInnerContainerSize(Size(tile.width * static_cast<float>(nIcons), tile.height));
    pScroll->setScrollBarWidth(1);

    // The price texts are written once here, and update() deals with their colour after that. A
    // refused price shows as a dash and does not stop the screen from opening.
    for (bool bTen : {false, true}) {
        int64_t i64Price = 0;
        const bool bPrice = getEventPrice(bTen, i64Price);
        CHECKF(UIHelper::setStringText(m_pCsbWidget, bTen ? "TextNeedVas10" : "TextNeedVas1",
                                       bPrice ? std::to_string(i64Price) : std::string("-")));
    }
    CHECKF(lottery::bindDrawButtons(m_pCsbWidget,
                                    {{"LayoutVas1", "ImageViewOk", [this](Ref* p) { clickVas1(p); }},
                                     {"LayoutVas10", "ImageViewOk", [this](Ref* p) { clickVas10(p); }}}));
    CHECKF(loadAwardList());
    std::vector<LOTTERY_ACTIVITY_RANK> vecNone;
    updateTopList(0, vecNone, true);
    scheduleUpdate();
    return true;
}

bool LayerLotteryActivity::loadAwardList() {
    auto* pList = dynamic_cast<ui::ListView*>(UIHelper::seekNodeByName(m_pCsbWidget, "ListViewAwardList"));
    CHECKF(pList);
    auto* pTemplate = dynamic_cast<ui::Layout*>(UIHelper::seekNodeByName(pList, "LayoutAwardInfo"));
    CHECKF(pTemplate);
    // The template is inside the list it serves, so it is made the item model before
    // removeAllItems() clears it out; the rows below are cloned from it.
    pList->setItemModel(pTemplate);
    pList->removeAllItems();
    pList->setScrollBarEnabled(false);

    ConstTableMgr* pTables = ConstTableMgr::getInstance();
    std::vector<int64_t> vecKey;
    CHECKF(pTables->EnumKey(CONST_TABLE_TYPE_activity_poker_lottery, vecKey));
    std::vector<LOTTERY_ACTIVITY_AWARD> vecTier;
    for (int64_t i64Key : vecKey) {
        const int nKey = static_cast<int>(i64Key);
        auto cell = [&](int nCol) {
            return static_cast<int32_t>(pTables->GetDataSingle(CONST_TABLE_TYPE_activity_poker_lottery, nKey, nCol));
        };
        LOTTERY_ACTIVITY_AWARD tier{};
        tier.nRankStart = cell(RANK_COL_start);
        tier.nRankEnd = cell(RANK_COL_end);
        for (int i = 0; i < 3; ++i) {
            // Type and count columns alternate from column 5: award 0 is in 5 and 6, award 1 in 7
            // and 8, award 2 in 9 and 10.
            tier.nAwardType[i] = cell(RANK_COL_award_type1 + 2 * i);
            tier.nAwardCount[i] = cell(RANK_COL_award_type1 + 2 * i + 1);
        }
        vecTier.push_back(tier);
    }
    // Orders the tiers by first rank, whatever order the keys came in; tiers with an equal start
    // keep the key order.
    std::stable_sort(vecTier.begin(), vecTier.end(), [](const LOTTERY_ACTIVITY_AWARD& a, const LOTTERY_ACTIVITY_AWARD& b) {
        return a.nRankStart < b.nRankStart;
    });
    for (const LOTTERY_ACTIVITY_AWARD& tier : vecTier) {
        ui::Widget* pRow = pTemplate->clone();
        CHECKC(pRow);
        char szRank[32];
        // A tier from 1 to 1 reads "1" and a tier from 4 to 10 reads "4-10".
        if (tier.nRankStart == tier.nRankEnd)
            std::snprintf(szRank, sizeof(szRank), "%d", tier.nRankStart);
        else
            std::snprintf(szRank, sizeof(szRank), "%d-%d", tier.nRankStart, tier.nRankEnd);
        CHECKC(UIHelper::setStringText(pRow, "TextRank", FormatTableText(ReadConfigText(kTextRank), szRank)));
        auto* pAwards = dynamic_cast<ui::ListView*>(UIHelper::seekNodeByName(pRow, "ListViewAward"));
        CHECKC(pAwards);
        pAwards->setScrollBarEnabled(false);
        for (int i = 0; i < 3; ++i) {
            if (tier.nAwardType[i] <= 0 || tier.nAwardCount[i] <= 0) continue;
            WidgetGoods* pGoods = WidgetGoods::create(tier.nAwardType[i], tier.nAwardCount[i], false, true, false, false);
            CHECKC(pGoods);
            pAwards->pushBackCustomItem(pGoods);
        }
        pList->pushBackCustomItem(pRow);
    }
    return true;
}

// The first page starts over: it clears the old rows, puts the player's own entry at index 0 and
// fills the separate "LayoutMyInfo" line. Later pages are appended to what is there and leave that
// line alone, so nSelfScore counts on the first page and is ignored afterwards.
void LayerLotteryActivity::updateTopList(int nSelfScore, std::vector<LOTTERY_ACTIVITY_RANK>& vecRank, bool bFirst) {
    const std::string strSelf = LogicDataMgr::getInstance()->GetMemoryStringAttr(LOGIC_STRING_UserName);
    if (bFirst) {
        m_vecRow.clear();
        m_vecRow.push_back({strSelf, nSelfScore});
    }
    // Taken after the own entry is in, so on a first page it is 1 and the loop below does not draw
    // the player's own line as a row. With 1 + 20 entries held, the next page starts at index 21.
    const size_t nFirstNew = m_vecRow.size();
    for (const LOTTERY_ACTIVITY_RANK& stRank : vecRank)
        m_vecRow.push_back({std::to_string(stRank.nRank) + "." + CNetMsg::GetFixedText(stRank.szName), stRank.nScore});

    Node* pTop = UIHelper::seekNodeByName(m_pCsbWidget, "LayoutTopList");
    CHECK(pTop);
    auto* pList = dynamic_cast<ui::ListView*>(UIHelper::seekNodeByName(pTop, "ListViewRank"));
    CHECK(pList);
    auto* pTemplate = dynamic_cast<ui::Widget*>(UIHelper::seekNodeByName(m_pCsbWidget, "LayoutRankInfo"));
    CHECK(pTemplate);
    pTemplate->setVisible(false);
    if (bFirst) {
        CHECK(UIHelper::setStringText(pTop, "LayoutMyInfo", "TextRankName", strSelf));
        CHECK(UIHelper::setStringText(pTop, "LayoutMyInfo", "TextScore", std::to_string(nSelfScore)));
        pList->removeAllItems();
        pList->setScrollBarEnabled(false);
    }
    for (size_t i = nFirstNew; i < m_vecRow.size(); ++i) {
        ui::Widget* pRow = pTemplate->clone();
        CHECKC(pRow);
        pRow->setVisible(true);
        CHECKC(UIHelper::setStringText(pRow, "TextRankName", m_vecRow[i].strName));
        CHECKC(UIHelper::setStringText(pRow, "TextScore", std::to_string(m_vecRow[i].nScore)));
        pList->pushBackCustomItem(pRow);
    }
}

void LayerLotteryActivity::clickVas1(Ref*) { clickDraw(false); }

void LayerLotteryActivity::clickVas10(Ref*) { clickDraw(true); }

// A check that fails returns before anything is sent, in this order: a valid price, enough money,
// room for 1 or 10 cards, a running event. The event is tested here as well because it can end
// before updateCheckActivity() next looks.
void LayerLotteryActivity::clickDraw(bool bTen) {
    int64_t i64Price = 0;
    if (!getEventPrice(bTen, i64Price)) return;
    if (!MoneyMgr::getInstance()->isEnough(USER_MONEY_TYPE_VAS, i64Price, true)) return;
    if (!lottery::hasCardRoom(bTen ? 10 : 1)) return;
    if (!ActivitiesMgr::getInstance()->isActivityRunning(kActivity)) {
        AddConfigTextHint(kTextEventOver);
        return;
    }
    lottery::sendDraw(lottery::DRAW_LOCK_vas, bTen ? s_i64LastVas10 : s_i64LastVas1,
                      bTen ? MSG_SMALL_ACTION_lottery_vas10 : MSG_SMALL_ACTION_lottery_vas, kParamEventLottery);
}

// The tapped icon supplies the card type. The book is added to this layer's parent, so it is a
// sibling and stays if this layer is removed.
void LayerLotteryActivity::clickPokerIcon(Ref* pSender) {
    auto* pIcon = dynamic_cast<WidgetPokerType*>(pSender);
    CHECK(pIcon && pIcon->getPokerType() != 0);
    Node* pParent = getParent();
    CHECK(pParent);
    LayerPokerBook* pBook = LayerPokerBook::createWithPokerType(pIcon->getPokerType(), true);
    CHECK(pBook);
    pParent->addChild(pBook);
}

void LayerLotteryActivity::update(float) {
    const bool bRunning = ActivitiesMgr::getInstance()->isActivityRunning(kActivity);
    int64_t i64One = kIdlePriceOne;
    int64_t i64Ten = kIdlePriceTen;
    if (bRunning) {
        // A price below 0 (refused, and logged once, when shown or tapped) is never affordable.
        const ACTIVITY_INFO& info = ActivitiesMgr::getInstance()->GetActivityInfo(kActivity);
        i64One = info.param1 >= 0 ? info.param1 : INT64_MAX;
        i64Ten = info.param2 >= 0 ? info.param2 : INT64_MAX;
    }
    const int64_t i64Vas = MoneyMgr::getInstance()->getMoney(USER_MONEY_TYPE_VAS);
    lottery::showPriceColour(m_pCsbWidget, "TextNeedVas1", i64Vas >= i64One);
    lottery::showPriceColour(m_pCsbWidget, "TextNeedVas10", i64Vas >= i64Ten);
    updateQueryList();
    // Comes last because it may remove this layer and so free it; no member may be touched after
    // it.
    updateCheckActivity();
}

void LayerLotteryActivity::updateQueryList() {
    // Only while the screen is shown (not while it is closing or hidden behind another).
    if (!isVisible() || isClosing()) return;
    const unsigned unNow = TimeGet(1);
    if (unNow < m_unUpdateSecond + kQuerySeconds) return;
    // Stamped before the message is built, so a failed attempt also waits for the next interval.
    m_unUpdateSecond = unNow;
    CMsgGameLotteryActivityTopList msg;
    CHECK(msg.CreateMsg());
    NetworkServe::getInstance()->sendMsg(msg);
}

void LayerLotteryActivity::updateCheckActivity() {
    const unsigned unNow = TimeGet(1);
    // Holds the test to once a second, and a stamp ahead of the clock does not block it: with a
    // stamp of 100, a call at 100 returns while calls at 101 and at 90 go on.
    if (unNow < s_unLastCheck + 1 && unNow >= s_unLastCheck) return;
    s_unLastCheck = unNow;
    if (isClosing() || ActivitiesMgr::getInstance()->isActivityRunning(kActivity)) return;
    removeFromParent();
}
