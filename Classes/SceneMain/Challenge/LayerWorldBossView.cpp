/*
 * Runs the world-boss main view from the state that WorldBossMgr holds. On opening, init starts
 * the decorations, binds the buttons and draws boss, rank and fight count at once, then asks for
 * the damage list. Afterwards the frame update repeats only the fight count and its buy button;
 * boss and rank change on screen when their update methods are called again. The fight button
 * sends a request and leaves the counters alone. The two refresh stamps are shared by all
 * instances of the view.
 */
#include "SceneMain/Challenge/LayerWorldBossView.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "Common/AddHint.h"
#include "ConstTable/ConstTableMgr.h"
#include "Global/Check.h"
#include "Global/ConfigText.h"
#include "Global/CreateHelper.h"
#include "Global/TimeHelper.h"
#include "Global/UIHelper.h"
#include "Global/WidgetPress.h"
#include "Mgr/MoneyMgr.h"
#include "Mgr/Poker.h"
#include "Mgr/PokerMgr.h"
#include "Mgr/WorldBossMgr.h"
#include "Network/Battle/MsgGameWorldBoss.h"
#include "Network/NetworkServe.h"
#include "SceneBattle/LayerBattle.h"
#include "SceneMain/Challenge/LayerWorldBossAddCount.h"
#include "SceneMain/Challenge/LayerWorldBossDamage.h"
#include "SceneMain/Poker/LayerPokerFightGroup.h"
#include "SceneMain/SceneMain.h"
#include "Spine/SpineModel.h"
#include "actions/ActionComposite.h"
#include "actions/ActionInterval.h"
#include "layout/LayoutReader.h"
#include "layout/Timeline.h"
#include "ui/LoadingBar.h"

using namespace engine;

namespace {
constexpr int kConfigLifeMultiplier = 34;
constexpr int64_t kDefaultLifeMultiplier = 100;
constexpr int kTextNoFightsLeft = 175;
constexpr int kTextDamage = 197;
constexpr float kRedEyeSeconds = 1.8f;
constexpr float kGreenEyeSeconds = 1.2f;
constexpr int kModelZOrder = 1;
constexpr const char* kModelName = "SpineBoss";

// The view's clocks: one set for the program.
int64_t s_i64LastHiddenMs = 0;
unsigned s_unLastCountSecond = 0;
}  // namespace

LayerWorldBossView* LayerWorldBossView::create() { return CreateAutoreleased<LayerWorldBossView>(); }

LayerWorldBossView::~LayerWorldBossView() = default;

// Sets both stamps back to zero, so that times left by an earlier view do not delay the first
// refresh of the next one.
void LayerWorldBossView::resetClocks() {
    s_i64LastHiddenMs = 0;
    s_unLastCountSecond = 0;
}

bool LayerWorldBossView::init() {
    CHECKF(loadNamedLayout("LayerWorldBossView"));
    // The animation is optional: without a timeline the view still opens, only without its idle
    // movement.
    if (ActionTimeline* pTimeline = CSLoader::createTimeline("LayerWorldBossView.csb")) {
        runAction(pTimeline);
        pTimeline->play("idle", true);
    }
    CHECKF(initEyes());
    CHECKF(bindButtons());
    CHECKF(updateBossInfo());
    CHECKF(updateDamageRankInfo());
    CHECKF(updateLeftFightCount());
    // Its answer reaches only an open damage ranking.
    CMsgGameWorldBoss msg;
    CHECKF(msg.CreateBaseMsg(EMWORLDBOSSA_QUERY_DAMAGE_LIST));
    NetworkServe::getInstance()->sendMsg(msg);
    updateFightGroupName();
    scheduleUpdate();
    return true;
}

bool LayerWorldBossView::initEyes() {
    Node* pInfo = UIHelper::seekNodeByName(m_pCsbWidget, "LayoutBossInfo");
    CHECKF(pInfo);
    const std::pair<const char*, float> kEyes[] = {{"ImageViewAniEyeRed1", kRedEyeSeconds},
                                                   {"ImageViewAniEyeRed2", kRedEyeSeconds},
                                                   {"ImageViewAniEyeGreen1", kGreenEyeSeconds},
                                                   {"ImageViewAniEyeGreen2", kGreenEyeSeconds}};
    for (const auto& eye : kEyes) {
        Node* pEye = UIHelper::seekNodeByName(pInfo, eye.first);
        CHECKF(pEye);
        // Each eye repeats its own fade in and fade out, so the red and green pairs drift in and
        // out of step. The closing nullptr ends the argument list of Sequence::create and must
        // stay.
        pEye->runAction(RepeatForever::create(
            Sequence::create(FadeIn::create(eye.second), FadeOut::create(eye.second), nullptr)));
    }
    return true;
}

// The buy and return buttons are required and fail init when they cannot be bound. The results for
// damage rank, fight group and fight are ignored, so a layout without them still opens.
bool LayerWorldBossView::bindButtons() {
    Node* pRoot = m_pCsbWidget;
    UIHelper::setImageViewButtonListen(
        pRoot, "ImageViewDamageRank", [](Ref*) { SceneMain::addToMainScene(LayerWorldBossDamage::create()); }, true,
        PRESS_EFFECT_SHRINK);
    CHECKF(UIHelper::setImageViewButtonListen(
        pRoot, "ImageViewAddFightCount",
        [](Ref*) {
            LayerWorldBossAddCount* pBuy = LayerWorldBossAddCount::create();
            CHECK(pBuy);
            SceneMain::addToMainScene(pBuy);
        },
        true, PRESS_EFFECT_SHRINK));
    UIHelper::setImageViewButtonListen(
        pRoot, "ImageViewFightGroup", [](Ref*) { SceneMain::addToMainScene(LayerPokerFightGroup::create()); }, true,
        PRESS_EFFECT_SHRINK);
    CHECKF(UIHelper::setImageViewButtonListen(
        pRoot, "ImageViewReturn",
        [](Ref*) {
            if (SceneMain* pScene = SceneMain::getRegistered()) pScene->loadMainView("LayoutChallenge", true);
        },
        true, PRESS_EFFECT_SHRINK));
    UIHelper::setImageViewButtonListen(pRoot, "ImageViewFight", [this](Ref* pSender) { clickFight(pSender); }, true,
                                       PRESS_EFFECT_SHRINK);
    return true;
}

void LayerWorldBossView::update(float dt) {
    LayerTouchPriorityBase::update(dt);
    if (!isVisible()) {
        const int64_t i64Now = GetUtcMillisecond();
        // Returns without moving the stamp, so the wait is measured from the last hidden refresh
        // and not from the last frame.
        if (i64Now - s_i64LastHiddenMs < kHiddenRefreshMs) return;
        s_i64LastHiddenMs = i64Now;
    }
    const unsigned unNow = TimeGet(1);
    // Lets one refresh through per second: with 100 stored, a frame in second 100 returns and the
    // first frame in second 101 goes on. A hidden view has to pass this test as well as the one
    // above.
    if (unNow < s_unLastCountSecond + 1) return;
    s_unLastCountSecond = unNow;
    updateLeftFightCount();
}

// The full life is not stored but derived as score times the configured multiplier. With a score
// of 5000 and a multiplier of 100 it is 500000, so 125000 life left gives 25 percent. A score of 0
// or less gives 0.
float LayerWorldBossView::leftLifePercent(int64_t i64Hp, int64_t i64Score) {
    if (i64Score <= 0) return 0.0f;
    const int64_t i64Multiplier = ConstTableMgr::getInstance()->GetConfigData(kConfigLifeMultiplier, kDefaultLifeMultiplier);
    // The full life wraps like the server's 64-bit product for absurd values; it never divides by 0.
    const int64_t i64Full = static_cast<int64_t>(static_cast<uint64_t>(i64Score) * static_cast<uint64_t>(i64Multiplier));
    // A positive score can still end up here, with a multiplier of 0 or a product that wraps to
    // exactly 0.
    if (i64Full == 0) return 0.0f;
    return static_cast<float>(i64Hp) * 100.0f / static_cast<float>(i64Full);
}

bool LayerWorldBossView::updateBossInfo() {
    const BATTLE_FIGHTER_INFO& stBoss = WorldBossMgr::getInstance()->getBossInfo();
    Node* pData = UIHelper::seekNodeByName(m_pCsbWidget, "LayoutBossData");
    CHECKF(pData);
    CHECKF(UIHelper::setStringText(pData, "TextScore", MoneyMgr::getBigForamt(stBoss.i64Score)));
    CHECKF(LayerBattle::showFighterAttrs(pData, stBoss));

    const float fPercent = leftLifePercent(stBoss.i64Hp, stBoss.i64Score);
    auto* pBar = dynamic_cast<ui::LoadingBar*>(UIHelper::seekNodeByName(m_pCsbWidget, "LoadingBarBossLife"));
    CHECKF(pBar);
    pBar->setPercent(fPercent);
    char szLife[96];
    // Bar and text use the same percentage. A doubled percent sign prints one, so 25 percent ends
    // the text with "(25.00%)".
    snprintf(szLife, sizeof(szLife), "%s(%.2f%%)", MoneyMgr::getBigForamt(stBoss.i64Hp).c_str(), fPercent);
    CHECKF(UIHelper::setStringTextBMFont(m_pCsbWidget, "TextBMFontBossLife", szLife));

    Node* pNodeBoss = UIHelper::seekNodeByName(m_pCsbWidget, "NodeBoss");
    CHECKF(pNodeBoss);
    // Decides only the name and the model. The score, attributes and life above are drawn from the
    // record whether or not there is a boss. The id is judged as signed, as in clickFight.
    if (static_cast<int32_t>(stBoss.idUser) > 0) {
        CHECKF(UIHelper::setStringText(m_pCsbWidget, "TextBossName",
                                       std::string(stBoss.szName, strnlen(stBoss.szName, sizeof(stBoss.szName)))));
        return updateBossModel(pNodeBoss, stBoss.nLookface);
    }
    CHECKF(UIHelper::setStringText(m_pCsbWidget, "TextBossName", ReadConfigText(CONFIG_TEXT_ID_BOSS_NOT_REFRESH)));
    // Takes the last boss's model away, so the next boss finds no old one and gets a new model.
    pNodeBoss->removeAllChildren();
    return true;
}

bool LayerWorldBossView::updateBossModel(Node* pNodeBoss, uint32_t unLookface) {
    // Looks are compared by the spine type the table gives them, so two looks with the same type
    // count as the same and the animation is not restarted.
    const int nSpineType = static_cast<int>(ConstTableMgr::getInstance()->GetDataSingle(
        CONST_TABLE_TYPE_poker_type, static_cast<int>(unLookface), POKER_TYPE_DATA_spine_type));
    Node* pOld = pNodeBoss->getChildByName(kModelName);
    // The same look keeps its running model.
    if (pOld && pOld->getTag() == nSpineType) return true;
    // The old model goes before the new one is made. If creation fails the node stays empty, and
    // the next call tries again because it finds nothing to keep.
    if (pOld) pOld->removeFromParent();
    SpineModel* pModel = SpineModel::createWithSpineType(static_cast<unsigned>(nSpineType), false, false);
    CHECKF(pModel);
    pModel->setLocalZOrder(kModelZOrder);
    pModel->setName(kModelName);
    // Name and tag are what the next call reads to decide whether this model can stay; both must
    // be set on every new one.
    pModel->setTag(nSpineType);
    // Multiplies the scale the model was created with instead of replacing it, so sizes set per
    // model keep their proportion.
    pModel->setScale(pModel->getScale() * kModelScale);
    pModel->doAnimation(SPINE_ANIMATION_IDLE, true, nullptr);
    pNodeBoss->addChild(pModel);
    return true;
}

bool LayerWorldBossView::updateDamageRankInfo() {
    WorldBossMgr* pMgr = WorldBossMgr::getInstance();
    // Ranks count from 1; anything lower means the player is not in the ranking and shows a text
    // instead of a number.
    if (pMgr->getRank() < 1)
        CHECKF(UIHelper::setStringText(m_pCsbWidget, "TextMyRank", ReadConfigText(CONFIG_TEXT_ID_NOT_IN_RANK)));
    else
        CHECKF(UIHelper::setDataText(m_pCsbWidget, "TextMyRank", pMgr->getRank()));
    CHECKF(UIHelper::setStringText(m_pCsbWidget, "TextDamageData",
                                   FormatConfigText(kTextDamage, MoneyMgr::getDivisionForamt(pMgr->getDamage()).c_str())));
    return true;
}

bool LayerWorldBossView::updateLeftFightCount() {
    WorldBossMgr* pMgr = WorldBossMgr::getInstance();
    CHECKF(UIHelper::setDataText(m_pCsbWidget, "TextFightCount", pMgr->getLeftFightCount()));
    // The button follows the same condition that LayerWorldBossAddCount::clickBuy tests, so it
    // disappears when a purchase would be refused there.
    CHECKF(UIHelper::setVisable(m_pCsbWidget, "ImageViewAddFightCount", pMgr->isCanBuyCount()));
    return true;
}

void LayerWorldBossView::updateFightGroupName() { PokerMgr::showFightGroupName(this); }

// Checks for a boss first and for fights left second, so with neither the player reads only the
// hint about the boss. Each refusal ends before a message is built.
void LayerWorldBossView::clickFight(Ref*) {
    WorldBossMgr* pMgr = WorldBossMgr::getInstance();
    const uint32_t idBoss = pMgr->getBossInfo().idUser;
    if (static_cast<int32_t>(idBoss) <= 0) {
        AddHint(ReadConfigText(CONFIG_TEXT_ID_BOSS_NOT_REFRESH), nullptr, false);
        return;
    }
    if (pMgr->getLeftFightCount() == 0) {
        AddHint(ReadConfigText(kTextNoFightsLeft), nullptr, false);
        return;
    }
    CMsgGameWorldBoss msg;
    // The request names the boss the manager holds at the moment of the click, not the one last
    // drawn.
    CHECK(msg.CreateFightMsg(idBoss));
    NetworkServe::getInstance()->sendMsg(msg);
}

// Removal with cleanup also stops the eye fades, the timeline and the scheduled update of this
// view.
void LayerWorldBossView::removeFromParent() { removeFromParentAndCleanup(true); }
