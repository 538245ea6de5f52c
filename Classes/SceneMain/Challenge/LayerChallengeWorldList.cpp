/*
 * Shows the world challenge opponents and starts fights against them. Opening prepares the row
 * model and a timer; the rows themselves are built by updateListInfo from the manager's list, so
 * it can be called again whenever that list changes. The timer refreshes the cooldown, fights left
 * and log dot about ten times a second, or far less often while hidden. A tap on a row's fight
 * button passes two local tests before the opponent's rank is sent to the server.
 */
#include "SceneMain/Challenge/LayerChallengeWorldList.h"

#include <cstring>
#include <string>
#include <vector>

#include "Common/AddHint.h"
#include "ConstTable/ConstTableMgr.h"
#include "Global/Check.h"
#include "Global/ConfigText.h"
#include "Global/CreateHelper.h"
#include "Global/TimeHelper.h"
#include "Global/UIHelper.h"
#include "Global/WidgetPress.h"
#include "Mgr/ChallengeMgr.h"
#include "Mgr/MoneyMgr.h"
#include "Mgr/PokerMgr.h"
#include "Network/Battle/MsgGameChallenge.h"
#include "Network/NetworkServe.h"
#include "Root.h"
#include "SceneMain/Challenge/ChallengeHelper.h"
#include "SceneMain/Challenge/LayerChallengeWorldAddCount.h"
#include "SceneMain/Challenge/LayerChallengeWorldLog.h"
#include "SceneMain/Poker/LayerPokerFightGroup.h"
#include "SceneMain/SceneMain.h"
#include "SceneMain/WidgetGoods.h"
#include "ui/ListView.h"

using namespace engine;

namespace {
constexpr int kTextNoFightsLeft = 175;

// Shared by the ranking button, which passes 0, and the fight button, which passes a rank. If the
// message cannot be built, nothing is sent.
void sendWorldChallenge(short sAction, int nParam) {
    CMsgGameChallenge msg;
    CHECK(msg.CreateMsg(sAction, EMCHALLENGER_SUC, nParam));
    NetworkServe::getInstance()->sendMsg(msg);
}
}  // namespace

int64_t LayerChallengeWorldList::s_i64LastHiddenMs = 0;

LayerChallengeWorldList* LayerChallengeWorldList::create() { return CreateAutoreleased<LayerChallengeWorldList>(); }

LayerChallengeWorldList::~LayerChallengeWorldList() = default;

void LayerChallengeWorldList::setVisible(bool bVisible) {
    // Runs on each call with true, even when the view is already visible, and before the base
    // class shows it.
    if (bVisible) ChallengeMgr::getInstance()->checkWorldRank();
    LayerTouchPriorityBase::setVisible(bVisible);
}

bool LayerChallengeWorldList::init() {
    CHECKF(loadNamedLayout("LayerChallengeWorldList"));
    // m_pCsbWidget is usable only after the layout has loaded, so this must follow the call above.
    Node* pRoot = m_pCsbWidget;
    CHECKF(bindReturnToHub(pRoot));
    CHECKF(UIHelper::setImageViewButtonListen(
        pRoot, "ImageViewWorldRank", [](Ref*) { sendWorldChallenge(EMCHALLENGEA_QUERY_WORLD_RANK_LIST, 0); }, true,
        PRESS_EFFECT_SHRINK));
    CHECKF(UIHelper::setImageViewButtonListen(
        pRoot, "ImageViewAddFightCount", [](Ref*) { SceneMain::addToMainScene(LayerChallengeWorldAddCount::create()); },
        true, PRESS_EFFECT_SHRINK));
    CHECKF(UIHelper::setImageViewButtonListen(
        pRoot, "ImageViewWorldLog", [](Ref*) { SceneMain::addToMainScene(LayerChallengeWorldLog::create()); }, true,
        PRESS_EFFECT_SHRINK));
    // The fight-group button is optional in the layout.
    UIHelper::setImageViewButtonListen(
        pRoot, "ImageViewFightGroupBg", [](Ref*) { SceneMain::addToMainScene(LayerPokerFightGroup::create()); }, true,
        PRESS_EFFECT_SHRINK);

    // insertDefaultItem makes rows from the list's item model, so this has to succeed before
    // updateListInfo is first called.
    CHECKF(takeItemModel(pRoot, "ListViewList", "LayoutChalenger"));

    updateFightGroupName();
    // The timer first fires after its interval, so the texts are filled once by hand to avoid
    // showing the layout's own values.
    updateTime();
    schedule([this](float dt) { updateTime(dt); }, kRefreshSeconds, "LayerChallengeWorldList updateTime");
    return true;
}

void LayerChallengeWorldList::removeFromParent() { removeFromParentAndCleanup(true); }

bool LayerChallengeWorldList::updateListInfo() {
    auto* pList = dynamic_cast<ui::ListView*>(UIHelper::seekNodeByName(m_pCsbWidget, "ListViewList"));
    CHECKF(pList);
    // Old rows go first; otherwise each refresh would add the new opponents to the ones already
    // there.
    pList->removeAllItems();
    const std::vector<CHALLENGER_INFO>& vecList = ChallengeMgr::getInstance()->getWorldList();
    for (size_t i = 0; i < vecList.size(); ++i) {
        // The row is inserted before it is filled, so row i of the list stays opponent i of the
        // vector even when filling one of them fails.
        pList->insertDefaultItem(static_cast<ssize_t>(i));
        ui::Widget* pRow = pList->getItem(static_cast<ssize_t>(i));
        CHECKC(pRow);
        CHECKC(loadChallengeInfo(pRow, vecList[i]));
    }
    pList->jumpToBottom();
    CHECKF(updateSelfRankInfo());
    return true;
}

bool LayerChallengeWorldList::loadChallengeInfo(ui::Widget* pRow, const CHALLENGER_INFO& info) {
    CHECKF(fillChallengerRow(pRow, info));
    CHECKF(UIHelper::setDataText(pRow, "TextUserRank", info.nData1));
    // The tag is how the rank reaches clickFight, because the listener itself captures no row
    // data. For an opponent ranked 37 the row shows 37, the button carries tag 37, and the fight
    // request is sent with 37.
    CHECKF(UIHelper::setTag(pRow, "ImageViewFight", info.nData1));
    CHECKF(UIHelper::setImageViewButtonListen(
        pRow, "ImageViewFight", [this](Ref* pSender) { clickFight(pSender); }, true, PRESS_EFFECT_SHRINK));
    return true;
}

bool LayerChallengeWorldList::updateSelfRankInfo() {
    // Read once so that the rank text and the king badges belong to the same rank.
    const int nRank = ChallengeMgr::getInstance()->getWorldRank();
    CHECKF(UIHelper::setStringText(m_pCsbWidget, "LayoutRank", "TextMyRank", ChallengeMgr::getRankText(nRank)));
    CHECKF(UIHelper::setDataText(m_pCsbWidget, "LayoutRank", "TextKingBadgeNum", ChallengeMgr::getKingBadgeByRank(nRank)));
    return true;
}

void LayerChallengeWorldList::updateTime(float) {
    // The timer keeps firing while the view is hidden, roughly 30 times in 3 s; this lets one of
    // those calls through and drops the rest.
    if (!isVisible()) {
        const int64_t i64Now = GetUtcMillisecond();
        if (i64Now - s_i64LastHiddenMs < kHiddenRefreshMs) return;
        s_i64LastHiddenMs = i64Now;
    }
    const ChallengeMgr* pMgr = ChallengeMgr::getInstance();
    const unsigned unCooldown = static_cast<unsigned>(pMgr->getWorldFightLeftTime());
    CHECK(UIHelper::setStringText(m_pCsbWidget, "LayoutRank", "TextTime", getLeftTimeString(unCooldown, TIME_MINUTE)));
    const int nLeft = pMgr->getWorldFightLeftCount();
    CHECK(UIHelper::setDataText(m_pCsbWidget, "TextFightCount", nLeft));
    // The buy button appears only when no fights are left. A missing node here does not end the
    // refresh, unlike the two texts above.
    UIHelper::setVisable(m_pCsbWidget, "ImageViewAddFightCount", nLeft < 1);
    UIHelper::setVisable(m_pCsbWidget, "ImageViewWorldLog", "ImageViewMark", pMgr->getLogTips());
}

void LayerChallengeWorldList::updateFightGroupName() { PokerMgr::showFightGroupName(this); }

void LayerChallengeWorldList::clickFight(Ref* pSender) {
    // The listener hands over a plain Ref, which has no tag, so the cast to Node is needed to read
    // the rank.
    auto* pButton = dynamic_cast<Node*>(pSender);
    CHECK(pButton);
    const ChallengeMgr* pMgr = ChallengeMgr::getInstance();
    // The count is tested before the cooldown, so a player with neither a fight left nor a
    // finished cooldown is told about the fights, as waiting would not help.
    if (pMgr->getWorldFightLeftCount() == 0) {
        AddHint(ReadConfigText(kTextNoFightsLeft), nullptr, false);
        return;
    }
    if (pMgr->getWorldFightLeftTime() >= 1) {
        AddHint(ReadConfigText(CONFIG_TEXT_ID_CD), nullptr, false);
        return;
    }
    sendWorldChallenge(EMCHALLENGEA_FIGHT_WORLD, pButton->getTag());
}
