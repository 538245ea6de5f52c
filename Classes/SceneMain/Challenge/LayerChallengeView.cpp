/*
 * Runs the challenge hub: it asks the server for the state of all four modes when it opens, then
 * keeps the entries current from the managers. A per-frame update drives the timed refreshes, each
 * held back by its own static clock, while the rank, boss and ladder texts are set by separate
 * methods once data has come in. Taps first pass the feature's unlock test. World and daily taps
 * can switch the screen directly, whereas boss and ladder taps send a query and leave a flag with
 * their manager.
 */
#include "SceneMain/Challenge/LayerChallengeView.h"

#include <cstring>

#include "ConstTable/ConstTableMgr.h"
#include "Global/Check.h"
#include "Global/ConfigText.h"
#include "Global/CreateHelper.h"
#include "Global/IconHelper.h"
#include "Global/TimeHelper.h"
#include "Global/UIHelper.h"
#include "Global/WidgetPress.h"
#include "Mgr/ChallengeMgr.h"
#include "Mgr/GuideOpenMgr.h"
#include "Mgr/LadderMgr.h"
#include "Mgr/WorldBossMgr.h"
#include "Network/Battle/MsgGameChallenge.h"
#include "Network/Battle/MsgGameLadder.h"
#include "Network/Battle/MsgGameWorldBoss.h"
#include "Network/NetworkServe.h"
#include "Root.h"
#include "SceneMain/Challenge/LayerChallengeRule.h"
#include "SceneMain/SceneMain.h"
#include "SceneMain/Shop/LayerShopPvp.h"
#include "input/EventListener.h"
#include "layout/LayoutReader.h"

using namespace engine;

namespace {
constexpr E_GUIDE_OPEN_TYPE kOpenWorld = 11;
constexpr E_GUIDE_OPEN_TYPE kOpenDaily = 12;
constexpr E_GUIDE_OPEN_TYPE kOpenBoss = 13;
constexpr E_GUIDE_OPEN_TYPE kOpenLadder = 14;

// True means that the message could be built, not that it went out: a send refused for want of a
// link still counts as success, so init does not fail offline.
bool sendChallenge(EMSGCHALLENGEACTION eAction) {
    CMsgGameChallenge msg;
    CHECKF(msg.CreateMsg(eAction, EMCHALLENGER_SUC, 0));
    NetworkServe::getInstance()->sendMsg(msg);  // refused (logged) while the link is down
    return true;
}
bool sendBossQuery() {
    CMsgGameWorldBoss msg;
    CHECKF(msg.CreateBaseMsg(EMWORLDBOSSA_QUERY_BOSS));
    NetworkServe::getInstance()->sendMsg(msg);  // refused (logged) while the link is down
    return true;
}
bool sendLadder(MSG_LADDER_ACTION eAction) {
    CMsgGameLadder msg;
    CHECKF(msg.CreateMsg(eAction));
    NetworkServe::getInstance()->sendMsg(msg);  // refused (logged) while the link is down
    return true;
}
}  // namespace

// Zero makes each refresh due on the first frame. Because the stamps are static, a hub that is
// created again carries on with the old pace until resetClocks is called.
unsigned LayerChallengeView::s_unLastTimeSecond = 0;
unsigned LayerChallengeView::s_unLastTipsSecond = 0;
unsigned LayerChallengeView::s_unLastLadderQuerySecond = 0;
int64_t LayerChallengeView::s_i64LastHiddenMs = 0;

void LayerChallengeView::resetClocks() {
    s_unLastTimeSecond = 0;
    s_unLastTipsSecond = 0;
    s_unLastLadderQuerySecond = 0;
    s_i64LastHiddenMs = 0;
}

LayerChallengeView* LayerChallengeView::create() { return CreateAutoreleased<LayerChallengeView>(); }

LayerChallengeView::~LayerChallengeView() = default;

bool LayerChallengeView::init() {
    CHECKF(initMainViewLayout("LayerChallengeView"));

    Node* pRoot = m_pCsbWidget;
    CHECKF(UIHelper::setImageViewButtonListen(
        pRoot, "ImageViewWolrd", [this](Ref* p) { clickWorld(p); }, true, PRESS_EFFECT_SHRINK));
    CHECKF(UIHelper::setImageViewButtonListen(
        pRoot, "ImageViewChallenge", [this](Ref* p) { clickChallenge(p); }, true, PRESS_EFFECT_SHRINK));
    CHECKF(UIHelper::setImageViewButtonListen(
        pRoot, "ImageViewWorldBoss", [this](Ref* p) { clickWorldBoss(p); }, true, PRESS_EFFECT_SHRINK));
    CHECKF(UIHelper::setImageViewButtonListen(
        pRoot, "ImageViewCrossFight", [this](Ref* p) { clickCrossFight(p); }, true, PRESS_EFFECT_SHRINK));
    CHECKF(UIHelper::setImageViewButtonListen(
        pRoot, "ImageViewRule", [](Ref*) { SceneMain::addToMainScene(LayerChallengeRule::create()); }, true,
        PRESS_EFFECT_SHRINK));
    CHECKF(UIHelper::setImageViewButtonListen(
        pRoot, "ImageViewShop",
        [](Ref*) {
            if (GuideOpenMgr::getInstance()->isOpen(E_GUIDE_OPEN_TYPE_shop_pvp, true))
                SceneMain::addToMainScene(LayerShopPvp::create());
        },
        true, PRESS_EFFECT_SHRINK));

    // These only send. The managers may still hold old or empty data when init returns, so nothing
    // below may count on the answers.
    CHECKF(sendChallenge(EMCHALLENGEA_QUERY_LIST));
    CHECKF(sendChallenge(EMCHALLENGEA_QUERY_WORLD_LIST));
    CHECKF(sendBossQuery());
    CHECKF(sendLadder(MSG_LADDER_ACTION_QueryInfo));

    // Without this the engine would not call update, and the countdowns, red dots and ladder query
    // would stand still.
    scheduleUpdate();
    // Done once by hand so that the ladder entry is already right before the first update.
    updateShowLadder();
    return true;
}

bool LayerChallengeView::onTouchBegan(Touch*, Event*) { return false; }

void LayerChallengeView::update(float dt) {
    LayerTouchPriorityBase::update(dt);
    // While hidden, this gate comes before the others: after a refresh at 10000 ms, frames up to
    // 12999 ms return here and the one at 13000 ms goes on. The ladder query therefore continues
    // in the background, its 60 s rounded up to the next hidden refresh.
    if (!isVisible()) {
        const int64_t i64Now = GetUtcMillisecond();
        if (i64Now - s_i64LastHiddenMs < kHiddenRefreshMs) return;
        s_i64LastHiddenMs = i64Now;
    }
    updateTime();
    updateGreenTips();
    updateQuerLadderInfo();
    updateShowLadder();
}

void LayerChallengeView::updateTime() {
    const unsigned unNow = TimeGet(1);
    // Compares whole seconds, so the texts are set once per second at any frame rate: with a stamp
    // of 100, frames in second 100 return and the first one in second 101 passes.
    if (unNow < s_unLastTimeSecond + 1) return;
    s_unLastTimeSecond = unNow;
    CHECK(UIHelper::setStringText(
        m_pCsbWidget, "TextChallengeTime",
        getLeftTimeString(static_cast<unsigned>(ChallengeMgr::getInstance()->getChallengeRefreshLeftTime()), TIME_HOUR)));
    CHECK(UIHelper::setStringText(m_pCsbWidget, "TextLeftTime",
                                  getLeftTimeString(static_cast<unsigned>(LadderMgr::getInstance()->getLeftTime()), TIME_DAY)));
}

void LayerChallengeView::updateGreenTips() {
    const unsigned unNow = TimeGet(1);
    if (unNow < s_unLastTipsSecond + 1) return;
    s_unLastTipsSecond = unNow;
    // Built after the time gate, so the managers are asked once a second and not on each frame.
    // The world and daily entries take a ready answer from their manager, while the boss and
    // ladder dots show as long as a count is above zero.
    const struct {
        const char* pszEntry;
        bool bShow;
    } kMarks[] = {
        {"LayoutPvp", ChallengeMgr::getInstance()->getWorldGreenTips()},
        {"LayoutChallenge", ChallengeMgr::getInstance()->getChallengeGreenTips()},
        {"LayoutWorldBoss", WorldBossMgr::getInstance()->getLeftFightCount() > 0},
        {"LayoutCrossFight", LadderMgr::getInstance()->getFightScore() > 0},
    };
    // All four dots share the node name "ImageViewMark", so each is looked up inside its own
    // entry.
    for (const auto& mark : kMarks) CHECK(UIHelper::setVisable(m_pCsbWidget, mark.pszEntry, "ImageViewMark", mark.bShow));
}

void LayerChallengeView::updateQuerLadderInfo() {
    const unsigned unNow = TimeGet(1);
    if (unNow < s_unLastLadderQuerySecond + kLadderQuerySeconds) return;
    // Stamped before sending and whatever the result, so a query that fails waits the full
    // interval instead of being tried again on each frame. A query at second 1000 is followed by
    // one at 1060.
    s_unLastLadderQuerySecond = unNow;
    sendLadder(MSG_LADDER_ACTION_QueryInfo);
}

// This has no clock of its own: it runs on each update that gets past the hidden gate, so a change
// of the config value or debug switch shows on the next frame while the hub is visible.
void LayerChallengeView::updateShowLadder() {
    Node* pList = UIHelper::seekNodeByName(m_pCsbWidget, "ListViewList");
    CHECK(pList);
    CHECK(UIHelper::setVisable(pList, "LayoutCrossFight", LayerChallengeRule::isLadderShown()));
}

bool LayerChallengeView::updateWorldRank() {
    const std::string strRank = ChallengeMgr::getRankText(ChallengeMgr::getInstance()->getWorldRank());
    CHECKF(UIHelper::setStringText(m_pCsbWidget, "TextWorldRank", strRank));
    return true;
}

bool LayerChallengeView::updateWorldBossInfo() {
    const BATTLE_FIGHTER_INFO& boss = WorldBossMgr::getInstance()->getBossInfo();
    // The id is read as signed, so 0 and anything negative mean that no boss is there and the "not
    // refreshed" text is shown. strnlen stops at the end of the array, so a name that fills it
    // without a closing zero is still read within bounds.
    const std::string strName = static_cast<int32_t>(boss.idUser) >= 1 ? std::string(boss.szName, strnlen(boss.szName, sizeof(boss.szName)))
                                             : ReadConfigText(CONFIG_TEXT_ID_BOSS_NOT_REFRESH);
    CHECKF(UIHelper::setStringText(m_pCsbWidget, "TextWorldBossName", strName));
    return true;
}

void LayerChallengeView::updateLadderInfo() {
    LadderMgr* pLadder = LadderMgr::getInstance();
    // Status 0 means no season: the "none" text then takes the place of the group picture and the
    // score. The two states must stay opposite, or both would be drawn in the same entry.
    const bool bSeason = pLadder->getLadderStatus() != 0;
    CHECK(UIHelper::setVisable(m_pCsbWidget, "TextCrossFightNone", !bSeason));
    CHECK(UIHelper::setVisable(m_pCsbWidget, "ImageViewLadderGroup", bSeason));
    CHECK(UIHelper::setVisable(m_pCsbWidget, "TextLadderScore", bSeason));
    // Group and score are read only during a season, as their nodes are hidden otherwise.
    if (bSeason) {
        CHECKB(UIHelper::setImageViewTexturePlist(m_pCsbWidget, "ImageViewLadderGroup",
                                                  getLadderIconFileName(pLadder->getLadderGroup())));
        CHECK(UIHelper::setDataText(m_pCsbWidget, "TextLadderScore", pLadder->getLadderScore()));
    }
    // Set in both states and from the same source as in updateTime, so the two writers of this
    // text agree.
    CHECK(UIHelper::setStringText(m_pCsbWidget, "TextLeftTime",
                                  getLeftTimeString(static_cast<unsigned>(pLadder->getLeftTime()), TIME_DAY)));
}

void LayerChallengeView::clickWorld(Ref*) {
    if (!GuideOpenMgr::getInstance()->isOpen(kOpenWorld, true)) return;
    // The query goes out first, but the screen is switched without waiting for the answer, so the
    // world list may open with the rows it already had.
    CHECK(sendChallenge(EMCHALLENGEA_QUERY_WORLD_LIST));
    SceneMain* pScene = Root::getInstance()->getSceneMain();
    CHECK(pScene);
    pScene->loadMainView("LayoutChallengeWorldList", true);
}

void LayerChallengeView::clickChallenge(Ref*) {
    if (!GuideOpenMgr::getInstance()->isOpen(kOpenDaily, true)) return;
    // Time left means that the daily list held by the manager is still valid, so its screen opens
    // without a query. At 0 the list has run out: a new one is requested and this method leaves
    // the hub on screen.
    if (ChallengeMgr::getInstance()->getChallengeRefreshLeftTime() != 0) {
        SceneMain* pScene = Root::getInstance()->getSceneMain();
        CHECK(pScene);
        pScene->loadMainView("LayoutChallengeList", true);
        return;
    }
    CHECK(sendChallenge(EMCHALLENGEA_QUERY_LIST));
}

void LayerChallengeView::clickWorldBoss(Ref*) {
    if (!GuideOpenMgr::getInstance()->isOpen(kOpenBoss, true)) return;
    CHECK(sendBossQuery());
    // Set only once the query has been built, so a failed message leaves no pending request to
    // switch screens. The hub does not change the screen itself here; clickCrossFight works the
    // same way.
    WorldBossMgr::getInstance()->setLoadMainView(true);
}

void LayerChallengeView::clickCrossFight(Ref*) {
    if (!GuideOpenMgr::getInstance()->isOpen(kOpenLadder, true)) return;
    CHECK(sendLadder(MSG_LADDER_ACTION_QueryEnemyList));
    LadderMgr::getInstance()->setLoadMainView(true);
}

void LayerChallengeView::removeFromParent() { removeFromParentAndCleanup(true); }
