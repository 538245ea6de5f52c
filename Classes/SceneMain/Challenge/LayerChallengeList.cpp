/*
 * Shows the opponents held by ChallengeMgr, with the wins, the fights left and the time to the
 * next refresh. init prepares the row template, and updateListInfo then makes a row for each
 * opponent and files it in m_mapChallenger by id. winFight uses that map to mark one row as beaten
 * without rebuilding the list. A row's fight button only sends a request and leaves the row as it
 * is. The map owns one reference per row, which clearRows gives back.
 */
#include "SceneMain/Challenge/LayerChallengeList.h"

#include <cstring>
#include <string>

#include "Common/AddHint.h"
#include "Global/Check.h"
#include "Global/ConfigText.h"
#include "Global/CreateHelper.h"
#include "Global/TimeHelper.h"
#include "Global/UIHelper.h"
#include "Global/WidgetPress.h"
#include "Mgr/ChallengeMgr.h"
#include "Mgr/GuideOpenMgr.h"
#include "Mgr/MoneyMgr.h"
#include "Mgr/PokerMgr.h"
#include "Network/Battle/MsgGameChallenge.h"
#include "Network/NetworkServe.h"
#include "Root.h"
#include "SceneMain/Challenge/ChallengeHelper.h"
#include "SceneMain/Poker/LayerPokerFightGroup.h"
#include "SceneMain/SceneMain.h"
#include "SceneMain/Shop/ShopGoods.h"
#include "SceneMain/Shop/LayerMonthCardTips.h"
#include "SceneMain/WidgetGoods.h"
#include "layout/LayoutReader.h"
#include "scene/SpriteFrame.h"
#include "ui/ImageView.h"
#include "ui/ListView.h"

using namespace engine;

namespace {
constexpr int kTextNoFightsLeft = 175;
}  // namespace

// Time of the last countdown refresh made while hidden, shared by all instances. Starting at 0
// lets the first hidden tick refresh at once.
int64_t LayerChallengeList::s_i64LastHiddenMs = 0;

LayerChallengeList* LayerChallengeList::create() { return CreateAutoreleased<LayerChallengeList>(); }

LayerChallengeList::~LayerChallengeList() { clearRows(); }

// Gives back the references taken in updateListInfo, then empties the map so that no released
// pointer stays behind.
void LayerChallengeList::clearRows() {
    for (auto& entry : m_mapChallenger)
        if (entry.second) entry.second->release();
    m_mapChallenger.clear();
}

bool LayerChallengeList::init() {
    CHECKF(Layer::init());
    setName("LayerChallengeList");
    setCascadeOpacityEnabled(true);
    m_pCsbWidget = CSLoader::createNode("LayerChallengeList.csb");
    CHECKF(m_pCsbWidget);
    addChild(m_pCsbWidget);
    // The beaten rows' frame lives in the shared frame sheet.
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile("new_ui_box_choose.plist");

    Node* pRoot = m_pCsbWidget;
    CHECKF(bindReturnToHub(pRoot));
    CHECKF(UIHelper::setImageViewButtonListen(pRoot, "ImageViewRefresh", [](Ref*) {}, true, PRESS_EFFECT_SHRINK));
    CHECKF(UIHelper::setImageViewButtonListen(
        pRoot, "ImageViewFightCount", [this](Ref*) { clickFightCount(); }, true, PRESS_EFFECT_SHRINK));
    // The fight-group editor opens over the list, as from the other mode lists.
    UIHelper::setImageViewButtonListen(
        pRoot, "ImageViewFightGroupBg", [](Ref*) { SceneMain::addToMainScene(LayerPokerFightGroup::create()); }, true,
        PRESS_EFFECT_SHRINK);

    clearRows();
    // Must come before updateListInfo, whose insertDefaultItem builds each row from this model.
    CHECKF(takeItemModel(pRoot, "ListViewList", "LayoutChalenger"));

    CHECKF(updateListInfo());
    updateFightGroupName();
    // Called once directly, because the timer first fires after a second and the label would show
    // the layout's text until then.
    updateTime();
    schedule([this](float dt) { updateTime(dt); }, 1.0f, "updateTime");
    return true;
}

bool LayerChallengeList::updateListInfo() {
    clearRows();
    auto* pList = dynamic_cast<ui::ListView*>(UIHelper::seekNodeByName(m_pCsbWidget, "ListViewList"));
    CHECKF(pList);
    pList->removeAllItems();
    const std::vector<CHALLENGER_INFO>& vecList = ChallengeMgr::getInstance()->getChallengeList();
    for (size_t i = 0; i < vecList.size(); ++i) {
        const CHALLENGER_INFO& info = vecList[i];
        // The row is inserted before it is filled, so one that fails to load keeps its place and
        // the index stays right for the next. Such a row is not entered in the map, and winFight
        // won't find it.
        pList->insertDefaultItem(static_cast<ssize_t>(i));
        ui::Widget* pRow = pList->getItem(static_cast<ssize_t>(i));
        CHECKC(pRow);
        CHECKC(loadChallengeInfo(pRow, info));
        // If an id occurs twice, the earlier row's reference is released before its entry is
        // overwritten; both rows stay in the list, but the map knows only the later one.
        auto it = m_mapChallenger.find(info.id);
        if (it != m_mapChallenger.end() && it->second) it->second->release();
        pRow->retain();
        m_mapChallenger[info.id] = pRow;
    }
    checkWinCount();
    updateFightLeftCount();
    return true;
}

// Hiding the fight button also ends further challenges from this row. The frame comes from the
// sheet loaded in init.
bool LayerChallengeList::setBeaten(ui::Widget* pRow) {
    CHECKF(UIHelper::setVisable(pRow, "ImageViewFight", false));
    CHECKF(UIHelper::setVisable(pRow, "ImageViewWinFlag", true));
    CHECKF(UIHelper::setImageViewTexturePlist(pRow, "ImageViewBack", kBeatenFrame));
    return true;
}

bool LayerChallengeList::loadChallengeInfo(ui::Widget* pRow, const CHALLENGER_INFO& info) {
    CHECKF(fillChallengerRow(pRow, info));
    // An opponent already beaten gets no fight handler at all.
    if (info.nData2 >= 1) return setBeaten(pRow);

    // The id is copied for the handler, since the referenced record belongs to the manager's list,
    // which may have changed by the time of the tap.
    const unsigned idChallenger = info.id;
    CHECKF(UIHelper::setImageViewButtonListen(
        pRow, "ImageViewFight",
        [idChallenger](Ref*) {
            // Asked at the tap, so fights used up since the row was built are counted.
            if (ChallengeMgr::getInstance()->getChallengeLeftCount() == 0) {
                AddHint(ReadConfigText(kTextNoFightsLeft), nullptr, false);
                return;
            }
            CMsgGameChallenge msg;
            CHECK(msg.CreateMsg(EMCHALLENGEA_FIGHT, EMCHALLENGER_SUC, static_cast<int>(idChallenger)));
            NetworkServe::getInstance()->sendMsg(msg);
        },
        true, PRESS_EFFECT_SHRINK));
    return true;
}

// Fails for id 0 and for an opponent without a row in the map; otherwise the row changes first and
// the progress steps follow.
bool LayerChallengeList::winFight(unsigned idChallenger) {
    CHECKF(idChallenger != 0);
    auto it = m_mapChallenger.find(idChallenger);
    CHECKF(it != m_mapChallenger.end());
    CHECKF(it->second);
    CHECKF(setBeaten(it->second));
    return checkWinCount();
}

// With 2 wins, steps 1 and 2 are shown and the loop stops at 3; with 0 wins every step is hidden.
// A count above kWinSteps changes nothing and still succeeds.
bool LayerChallengeList::checkWinCount() {
    const unsigned unWins = static_cast<unsigned>(ChallengeMgr::getInstance()->getChallengeWinCount());
    // A negative count would turn into a huge number through the cast and leave here too.
    if (unWins > kWinSteps) return true;
    for (unsigned i = 1; i <= kWinSteps; ++i) {
        if (unWins != 0 && i > unWins) break;  // steps above the wins stay as they are
        CHECKF(UIHelper::setVisable(m_pCsbWidget, "ImageViewProcess_" + std::to_string(i), unWins != 0));
    }
    return true;
}

void LayerChallengeList::updateFightLeftCount() {
    CHECK(UIHelper::setDataText(m_pCsbWidget, "TextFightCount", ChallengeMgr::getInstance()->getChallengeLeftCount()));
}

void LayerChallengeList::updateTime(float) {
    // Visible, the label is renewed at each tick; hidden, only when kHiddenRefreshMs have passed
    // since the last hidden refresh. The time stamp is neither read nor written while the layer is
    // visible.
    if (!isVisible()) {
        const int64_t i64Now = GetUtcMillisecond();
        if (i64Now - s_i64LastHiddenMs < kHiddenRefreshMs) return;
        s_i64LastHiddenMs = i64Now;
    }
    const unsigned unLeft = static_cast<unsigned>(ChallengeMgr::getInstance()->getChallengeRefreshLeftTime());
    CHECK(UIHelper::setStringText(m_pCsbWidget, "LayoutRank", "TextTime", getLeftTimeString(unLeft, TIME_HOUR)));
}

void LayerChallengeList::updateFightGroupName() { PokerMgr::showFightGroupName(this); }

void LayerChallengeList::clickFightCount() {
    // A holder of the month card has nothing to be offered, so the tap ends here. For others the
    // tips open only if the feature is unlocked.
    if (MoneyMgr::getInstance()->isMonthcard()) return;
    if (!GuideOpenMgr::getInstance()->isOpen(E_GUIDE_OPEN_TYPE_pay_vas)) return;
    SceneMain::addToMainScene(LayerMonthCardTips::create());
}

// Leaves at once; the cleanup also stops the layer's actions and its updateTime timer.
void LayerChallengeList::removeFromParent() { removeFromParentAndCleanup(true); }
