/*
 * Runs the ladder main view: init binds the buttons, draws the player's own data and starts the
 * frame updates, while the opponent tiles stay as laid out until updateListInfo is given a list.
 * That method leaves a model named "SpinePoker" in each tile it draws, with the opponent's user id
 * as its tag. updateListScore later finds the model, reads the id back and asks LadderMgr for the
 * current state. The time stamps that limit the refreshes are static, so a newly created view goes
 * on with those of the one before.
 */
#include "SceneMain/Challenge/LayerLadderList.h"

#include <string>

#include "Global/Check.h"
#include "Global/CreateHelper.h"
#include "Global/IconHelper.h"
#include "Global/TimeHelper.h"
#include "Global/UIHelper.h"
#include "Global/WidgetPress.h"
#include "Mgr/GuideMgr.h"
#include "Mgr/LoginMgr.h"
#include "Mgr/MoneyMgr.h"
#include "Mgr/PokerMgr.h"
#include "Network/Battle/MsgGameLadderHistory.h"
#include "Network/NetworkServe.h"
#include "SceneMain/Ladder/LayerLadderDetail.h"
#include "SceneMain/Ladder/LayerLadderRank.h"
#include "SceneMain/Poker/LayerPokerFightGroup.h"
#include "SceneMain/SceneMain.h"
#include "Spine/SpineModel.h"
#include "layout/LayoutReader.h"
#include "layout/Timeline.h"
#include "ui/ImageView.h"

using namespace engine;

namespace {
constexpr unsigned kLadderGuide = 31001;

// "??????" while the opponent is hidden, else the power.
std::string scoreText(const ST_LADDER_FIGHTER_INFO& stInfo) {
    // A flag of 0 or less hides the power; 1 or more shows it.
    if (stInfo.nFlag < 1) return LayerLadderList::kHiddenScore;
    return MoneyMgr::getBigForamt(stInfo.nScore);
}

// Tiles are numbered from 1, so the first is "LayoutEnemyInfo_1" and callers must not pass 0.
std::string tileName(size_t i) { return "LayoutEnemyInfo_" + std::to_string(i); }
}  // namespace

int64_t LayerLadderList::s_i64LastHiddenMs = 0;
unsigned LayerLadderList::s_unLastLogMarkSecond = 0;

// Forgets both stamps, so a second already used by an earlier view no longer holds back the first
// log-mark check of the next one.
void LayerLadderList::resetClocks() {
    s_i64LastHiddenMs = 0;
    s_unLastLogMarkSecond = 0;
}

LayerLadderList* LayerLadderList::create() { return CreateAutoreleased<LayerLadderList>(); }

bool LayerLadderList::init() {
    CHECKF(initMainViewLayout("LayerLadderList"));
    ActionTimeline* pTimeline = CSLoader::createTimeline("LayerLadderList.csb");
    CHECKF(pTimeline);
    // The timeline advances only as a running action of this layer, so it is attached before it is
    // played.
    runAction(pTimeline);
    pTimeline->play("idle", true);

    Node* pRoot = m_pCsbWidget;
    CHECKF(UIHelper::setImageViewButtonListen(
        pRoot, "ImageViewReturn",
        [](Ref*) {
            // The scene is looked up at the click instead of being captured; with none registered
            // the click does nothing.
            if (SceneMain* pScene = SceneMain::getRegistered()) pScene->loadMainView("LayoutChallenge", true);
        },
        true, PRESS_EFFECT_SHRINK));
    CHECKF(UIHelper::setImageViewButtonListen(
        pRoot, "ImageViewRank", [](Ref*) { SceneMain::addToMainScene(LayerLadderRank::create()); }, true,
        PRESS_EFFECT_SHRINK));
    CHECKF(UIHelper::setImageViewButtonListen(
        pRoot, "ImageViewLog",
        [](Ref*) {
            // The click only asks for the history and opens nothing itself.
            CMsgGameLadderHistory msg;
            CHECK(msg.CreateBaseMsg(MSG_LADDER_HISTORY_ACTION_Query));
            NetworkServe::getInstance()->sendMsg(msg);
        },
        true, PRESS_EFFECT_SHRINK));
    // The view stands without the editor's button.
    UIHelper::setImageViewButtonListen(
        pRoot, "ImageViewFightGroupBg", [](Ref*) { SceneMain::addToMainScene(LayerPokerFightGroup::create()); }, true,
        PRESS_EFFECT_SHRINK);

    CHECKF(updateSelfInfo());
    // Delay 0 still means a later scheduler tick, so the guide is added after init has returned,
    // not while the view is being built.
    scheduleOnce([](float) { GuideMgr::getInstance()->addGuide(kLadderGuide); }, 0, "Guide Ladder");
    updateFightGroupName();
    scheduleUpdate();
    return true;
}

void LayerLadderList::removeFromParent() { removeFromParentAndCleanup(true); }

bool LayerLadderList::updateSelfInfo() {
    LadderMgr* pLadder = LadderMgr::getInstance();
    Node* pMyInfo = UIHelper::seekNodeByName(m_pCsbWidget, "LayoutMyInfo");
    CHECKF(pMyInfo);
    const int nGroup = pLadder->getLadderGroup();
    CHECKF(UIHelper::setImageViewTexturePlist(pMyInfo, "ImageViewLadderGroup", getLadderIconFileName(nGroup)));
    CHECKF(UIHelper::setImageViewTexturePlist(pMyInfo, "ImageViewLadderGroupName", getLadderTextFileName(nGroup)));
    CHECKF(UIHelper::setDataText(pMyInfo, "TextLadderScore", pLadder->getLadderScore()));
    CHECKF(UIHelper::setDataText(pMyInfo, "TextFightScore", pLadder->getFightScore()));
    const int nZone = LoginMgr::getInstance()->getTimeZoneDeff();
    // The zone offset is added before formatting, so the dates are the player's local ones. A
    // season starting at 20:00 UTC shows the next day's date for an offset of eight hours ahead.
    // The offset must be in the same unit as the stamps.
    const std::string strStart = getTimeString(static_cast<unsigned>(pLadder->getStartUtc() + nZone), TIME_MONTH_DAY);
    const std::string strEnd = getTimeString(static_cast<unsigned>(pLadder->getEndUtc() + nZone), TIME_MONTH_DAY);
    CHECKF(UIHelper::setStringText(pMyInfo, "TextMonthStartToEnd", strStart + " - " + strEnd));
    return true;
}

bool LayerLadderList::updateListInfo(const std::vector<ST_LADDER_FIGHTER_INFO>& vecInfo) {
    // Keeps at most kShownEnemies entries: five offered opponents leave the first three, two leave
    // both. The size test keeps the end iterator inside a shorter list.
    m_vecEnemy.assign(vecInfo.begin(), vecInfo.begin() + static_cast<std::ptrdiff_t>(
                                                             vecInfo.size() < kShownEnemies ? vecInfo.size() : kShownEnemies));
    // i is the tile number, from 1, and the matching entry is i - 1: tile 3 shows vecInfo[2].
    for (size_t i = 1; i <= kShownEnemies && i <= vecInfo.size(); ++i) {
        Node* pTile = UIHelper::seekNodeByName(m_pCsbWidget, tileName(i));
        CHECKC(pTile);
        const ST_LADDER_FIGHTER_INFO& stInfo = vecInfo[i - 1];
        // Copied so that the click handler below holds the id by value; vecInfo may be gone when
        // the player clicks.
        const uint32_t idUser = stInfo.nUserID;
        auto* pImageViewLookface = dynamic_cast<ui::ImageView*>(UIHelper::seekNodeByName(pTile, "ImageViewLookface"));
        CHECKC(pImageViewLookface);
        // Removes the model of the previous opponent. Otherwise models would pile up, and
        // updateListScore could find an old "SpinePoker" with the wrong id.
        pImageViewLookface->removeAllChildren();
        SpineModel* pSpinePoker = SpineModel::createWithPokerType(stInfo.lookface);
        CHECKF(pSpinePoker);
        pSpinePoker->setName("SpinePoker");
        // The tag is the tile's only link to its opponent for updateListScore, which casts it back
        // to the unsigned id.
        pSpinePoker->setTag(static_cast<int>(idUser));
        pSpinePoker->doAnimation(SPINE_ANIMATION_IDLE, true, nullptr);
        const Size& size = pImageViewLookface->getContentSize();
        pSpinePoker->setPosition(Vec2(size.width / 2, size.height / 2));
        pImageViewLookface->addChild(pSpinePoker);
        CHECKC(UIHelper::setImageViewButtonListen(
            pTile, "ImageViewLookface",
            [idUser](Ref*) { SceneMain::addToMainScene(LayerLadderDetail::createWithEnemyInfo(idUser)); }, false,
            PRESS_EFFECT_SHRINK));
        CHECKC(UIHelper::setImageViewTexturePlist(pTile, "ImageViewLadderGroup", getLadderIconFileName(stInfo.nLadderGroup)));
        CHECKC(UIHelper::setStringText(pTile, "TextUserScore", scoreText(stInfo)));
    }
    return true;
}

bool LayerLadderList::updateListScore() {
    for (size_t i = 1; i <= kShownEnemies; ++i) {
        Node* pTile = UIHelper::seekNodeByName(m_pCsbWidget, tileName(i));
        if (!pTile) continue;
        Node* pSpinePoker = UIHelper::seekNodeByName(pTile, "SpinePoker");
        // A tile without a model has not been given an opponent, so there is no id to look up.
        if (!pSpinePoker) continue;
        ST_LADDER_FIGHTER_INFO stInfo{};
        // Read from the manager and not from m_vecEnemy, so a power revealed after the tile was
        // drawn appears without rebuilding the model.
        CHECKC(LadderMgr::getInstance()->getEnemyInfo(static_cast<uint32_t>(pSpinePoker->getTag()), stInfo));
        CHECKC(UIHelper::setStringText(pTile, "TextUserScore", scoreText(stInfo)));
    }
    return true;
}

void LayerLadderList::updateLogMark() {
    const unsigned unNow = TimeGet(1);
    // At 60 frames a second the first frame of a new second does the check and the others return
    // here.
    if (unNow == s_unLastLogMarkSecond) return;
    s_unLastLogMarkSecond = unNow;
    CHECK(UIHelper::setVisable(m_pCsbWidget, "ImageViewLog", "ImageViewMark",
                               LadderMgr::getInstance()->getUnlookHistory() >= 1));
}

void LayerLadderList::update(float dt) {
    LayerTouchPriorityBase::update(dt);
    // A visible view never evaluates passInterval, so its powers are refreshed each frame and the
    // hidden stamp stays untouched. A hidden view goes on only when the interval of 3000 ms has
    // passed.
    if (!isVisible() && !passInterval(s_i64LastHiddenMs, kHiddenRefreshMs)) return;
    updateLogMark();
    updateListScore();
}

void LayerLadderList::updateFightGroupName() { PokerMgr::showFightGroupName(this); }
