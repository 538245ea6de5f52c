/*
 * Builds the overlay from its layout with the extras hidden, then drives it through the shared
 * play state in BattleDataMgr. showBegin() sets BEGIN, and the end of its fade sets READY, which
 * lets the round pump of SceneBattle start. showEnd() clears what is left of the opening and the
 * floating numbers before it builds the result. The button handlers read the same play state on
 * each tap, so a control acts only in the phase it belongs to.
 */
#include "SceneBattle/NodeBattleShowEnd.h"

#include "Audio/Audio.h"
#include "Global/Check.h"
#include "Global/CreateHelper.h"
#include "Global/UIHelper.h"
#include "Global/WidgetPress.h"
#include "Mgr/BattleDataMgr.h"
#include "Mgr/GuideOpenMgr.h"
#include "Root.h"
#include "SceneBattle/SceneBattle.h"
#include "Spine/SpineModel.h"
#include "actions/Actions.h"
#include "app/Director.h"
#include "layout/LayoutReader.h"
#include "scene/Scene.h"

using namespace engine;

namespace {
// Must stay equal to the tag that NodeBattleShowHp gives itself in its init(), since clearTips()
// finds the floating numbers by this value alone.
constexpr int kTagFloating = 843578;
constexpr unsigned kSpineBegin = 12;
constexpr unsigned kSpineResult = 4;
constexpr unsigned kSpineWinSparkle = 15;
constexpr int kGuideOpenBattleReplay = 33;
constexpr float kBeginSeconds = 2.0f;
constexpr uint8_t kEndShade = 125;
}  // namespace

NodeBattleShowEnd* NodeBattleShowEnd::create() { return CreateAutoreleased<NodeBattleShowEnd>(); }

bool NodeBattleShowEnd::init() {
    CHECKF(Node::init());
    setName("NodeBattleShowEnd");
    setTag(kTag);
    setLocalZOrder(100);
    m_pCsbWidget = CSLoader::createNode("NodeBattleShowEnd.csb");
    CHECKF(m_pCsbWidget);
    addChild(m_pCsbWidget);
    CHECKF(UIHelper::setVisable(m_pCsbWidget, "TextExitHint", false));
    CHECKF(UIHelper::setVisable(m_pCsbWidget, "ImageViewSkip", false));
    CHECKF(UIHelper::setVisable(m_pCsbWidget, "ImageViewPlayBack", false));
    // Read once, while the node is built; a later change of the replay flag does not reach this
    // picture.
    CHECKF(UIHelper::setVisable(m_pCsbWidget, "ImageViewReplay", BattleDataMgr::getInstance()->getReplay()));
    CHECKF(UIHelper::setImageViewButtonListen(
        m_pCsbWidget, "ImageViewSkip",
        [](Ref*) {
            // Once the battle has ended a late tap must do nothing, because endPlay() would run
            // the end of the battle a second time.
            if (BattleDataMgr::getInstance()->getPlayState() == E_PLAY_STATE_BATTELE_END) return;
            SceneBattle* pScene = Root::getInstance()->getSceneBattle();
            if (pScene) pScene->endPlay();
        },
        false, PRESS_EFFECT_SHRINK));
    CHECKF(UIHelper::setImageViewButtonListen(
        m_pCsbWidget, "ImageViewPlayBack",
        [](Ref*) {
            // Replaying is accepted only from the end state, so a tap cannot restart a battle
            // whose rounds are still being played.
            if (BattleDataMgr::getInstance()->getPlayState() == E_PLAY_STATE_BATTELE_END)
                BattleDataMgr::getInstance()->playBackBattle();
        },
        false, PRESS_EFFECT_SHRINK));
    // The whole layout listens for taps at all times, but a tap before the end state, or with no
    // battle scene registered, is ignored.
    CHECKF(UIHelper::setWidgetClickEventListener(m_pCsbWidget, "Layout", [](Ref*) {
        SceneBattle* pScene = Root::getInstance()->getSceneBattle();
        if (BattleDataMgr::getInstance()->getPlayState() != E_PLAY_STATE_BATTELE_END || !pScene) return;
        pScene->leave();
    }));
    return true;
}

// The state changes before anything is built, so the pump already holds back the rounds while the
// banner and the black cover are set up.
bool NodeBattleShowEnd::showBegin() {
    BattleDataMgr::getInstance()->updatePlayState(E_PLAY_STATE_BEGIN);
    Node* nodeShowEnd = UIHelper::seekNodeByName(m_pCsbWidget, "NodeShowEnd");
    CHECKF(nodeShowEnd);
    SpineModel* pSpineModel = SpineModel::createWithSpineType(kSpineBegin);
    CHECKF(pSpineModel);
    pSpineModel->setName("SpineBegin");
    pSpineModel->doAnimation(SPINE_ANIMATION_IDLE, false, nullptr);
    nodeShowEnd->addChild(pSpineModel);

    // Starts fully opaque and, at order -1, lies behind the layout, so the banner stays readable
    // while the black fades away.
    LayerColor* pColor = LayerColor::create(Color4B(0, 0, 0, 255));
    CHECKF(pColor);
    pColor->setName("colorBegin");
    addChild(pColor, -1);
    // The callback hangs on the cover's own fade, so both last 2 s. READY comes last, after cover
    // and banner are gone, because from then on the next pump step may take a round.
    pColor->runAction(Sequence::create(FadeOut::create(kBeginSeconds), CallFunc::create([this] {
                                           removeChildByName("colorBegin");
                                           Node* pShowEnd = UIHelper::seekNodeByName(m_pCsbWidget, "NodeShowEnd");
                                           if (pShowEnd) pShowEnd->removeChildByName("SpineBegin");
                                           BattleDataMgr::getInstance()->updatePlayState(E_PLAY_STATE_READY);
                                       })));
    return true;
}

void NodeBattleShowEnd::viewSkip(bool bVisible) { CHECK(UIHelper::setVisable(m_pCsbWidget, "ImageViewSkip", bVisible)); }

// Works at any moment: parts of the opening that are already gone are simply not found. Removing
// colorBegin also takes away the node that runs the opening's sequence, whose last step would set
// READY.
void NodeBattleShowEnd::clearTips() {
    Node* pShowEnd = UIHelper::seekNodeByName(m_pCsbWidget, "NodeShowEnd");
    if (pShowEnd) pShowEnd->removeChildByName("SpineBegin");
    removeChildByName("colorBegin");
    Node* pParent = getParent();
    if (!pParent) return;
    // The matches are gathered first and removed in a second loop, because removing a child
    // changes the very list the first loop walks over.
    std::vector<Node*> vecTip;
    for (Node* pChild : pParent->getChildren())
        if (pChild->getTag() == kTagFloating) vecTip.push_back(pChild);
    for (Node* pTip : vecTip) pTip->removeFromParentAndCleanup(true);
}

// The opening is cleared first so that its banner does not share NodeShowEnd with the result
// figure.
bool NodeBattleShowEnd::showEnd() {
    clearTips();
    viewSkip(false);
    LayerColor* pColor = LayerColor::create(Color4B(0, 0, 0, 0));
    CHECKF(pColor);
    pColor->setName("colorEnd");
    addChild(pColor, -1);
    // From clear to 125 of 255 in one second, so the battlefield stays visible at about half
    // brightness behind the result.
    pColor->runAction(FadeTo::create(1.0f, kEndShade));

    Node* pExitHint = UIHelper::seekNodeByName(m_pCsbWidget, "TextExitHint");
    CHECKF(pExitHint);
    pExitHint->setVisible(true);
    // Half a second in and half a second out, so the hint blinks once a second until the node
    // goes.
    pExitHint->runAction(RepeatForever::create(Sequence::create(FadeIn::create(0.5f), FadeOut::create(0.5f))));
    // While the feature is not open, the button stays hidden as init() left it.
    if (GuideOpenMgr::getInstance()->isOpen(static_cast<E_GUIDE_OPEN_TYPE>(kGuideOpenBattleReplay)))
        UIHelper::setVisable(m_pCsbWidget, "ImageViewPlayBack", true);

    Node* nodeShowEnd = UIHelper::seekNodeByName(m_pCsbWidget, "NodeShowEnd");
    CHECKF(nodeShowEnd);
    // One model serves both results: ATTACK1 is its win animation and ATTACK2 its lose animation.
    // Only a win adds the two sparkle models, which are the same type playing different
    // animations.
    SpineModel* pSpineModel = SpineModel::createWithSpineType(kSpineResult);
    CHECKF(pSpineModel);
    pSpineModel->setName("spineEnd");
    nodeShowEnd->addChild(pSpineModel);
    if (BattleDataMgr::getInstance()->getWin()) {
        Audio::getInstance()->play(AUDIO_ID_BATTLE_WIN, false);
        pSpineModel->doAnimation(SPINE_ANIMATION_ATTACK1, false, nullptr);
        SpineModel* pSpineEffect1 = SpineModel::createWithSpineType(kSpineWinSparkle);
        CHECKF(pSpineEffect1);
        pSpineEffect1->doAnimation(SPINE_ANIMATION_IDLE, false, nullptr);
        nodeShowEnd->addChild(pSpineEffect1);
        SpineModel* pSpineEffect2 = SpineModel::createWithSpineType(kSpineWinSparkle);
        CHECKF(pSpineEffect2);
        pSpineEffect2->doAnimation(SPINE_ANIMATION_ATTACK1, false, nullptr);
        nodeShowEnd->addChild(pSpineEffect2);
    } else {
        Audio::getInstance()->play(AUDIO_ID_BATTLE_LOSE, false);
        pSpineModel->doAnimation(SPINE_ANIMATION_ATTACK2, false, nullptr);
    }
    return true;
}
