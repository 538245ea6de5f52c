/*
 * Shows a battle on screen and plays it one round at a time. init() builds both sides from the
 * layout and the fighter data; playRound() then starts a chain of delayed steps (cut-in, cost,
 * blow, damage, recovery) that finishes by setting the round-end play state. Lives and play state
 * are held by BattleDataMgr: a step changes them there first and redraws from there. Once the play
 * state says the battle is over, steps still pending do nothing, and endPlay() applies what is
 * left and shows the result.
 */
#include "SceneBattle/LayerBattle.h"

#include <cstdio>
#include <memory>

#include "Audio/Audio.h"
#include "Common/LayerExit.h"
#include "ConstTable/ConstTableMgr.h"
#include "Global/Check.h"
#include "Global/CreateHelper.h"
#include "Global/IconHelper.h"
#include "Global/LoadingBarTo.h"
#include "Global/RandHelper.h"
#include "Global/Shake.h"
#include "Global/SpriteWithHue.h"
#include "Global/TextDataTo.h"
#include "Global/TimeHelper.h"
#include "Global/UIHelper.h"
#include "Mgr/GuideOpenMgr.h"
#include "Mgr/InstanceMgr.h"
#include "Mgr/LoginMgr.h"
#include "Mgr/MoneyMgr.h"
#include "Mgr/SmeltMgr.h"
#include "Network/NetMsg.h"
#include "Root.h"
#include "SceneBattle/LayerBattleShowMagic.h"
#include "SceneBattle/NodeBattleShowEnd.h"
#include "SceneBattle/NodeBattleShowHp.h"
#include "SceneBattle/SceneBattle.h"
#include "Sdk/SdkSupport.h"
#include "Spine/SpineModel.h"
#include "actions/Actions.h"
#include "app/Director.h"
#include "input/EventDispatcher.h"
#include "input/EventListener.h"
#include "layout/LayoutReader.h"
#include "layout/Timeline.h"
#include "ui/ImageView.h"
#include "ui/LoadingBar.h"
#include "ui/Text.h"
#include "ui/TextBMFont.h"

using namespace engine;

namespace {
// This and the two instance numbers below are field numbers handed to GetDataSingle(), so they
// must keep matching the data tables.
constexpr int kPokerTypeColor = 2;
constexpr int kInstanceBattleId = 23;
constexpr int kInstanceBattleHue = 24;
// A look below 1000 has no colour row of its own and uses row 99: look 12 reads row 99, look 1001
// reads row 1001.
constexpr unsigned kLeaderCardTypeBelow = 1000;
constexpr unsigned kLeaderCardType = 99;
constexpr unsigned kDefaultSpineType = 1001;
constexpr int kColorCount = 6;
constexpr float kFigureScale = 0.9f;
constexpr float kBigDefenderScale = 1.5f;
constexpr uint32_t kBattleTypeBigDefender = 7;
// The background is scaled to this width whatever the size of its picture.
constexpr float kBackgroundWidth = 1188.0f;
constexpr int kGuideOpenBattleSkip = 32;
// The effect of a blow without magic. It has no row in the magic table, so getEffectIndex()
// returns it directly.
constexpr unsigned kPlainEffect = 100;
constexpr unsigned kRecoverEffectSpine = 400;
constexpr int kMagicEffect = 37;
constexpr int kAudioDodge = 1005;
constexpr int kAudioPlainHit = 1006;
constexpr int kAudioSkillHit = 1008;
// An effect skeleton whose "attack" event never comes ends its step this long after it started:
// well past the longest effect of the battle.
constexpr float kEffectFallbackSeconds = 2.0f;

// Index 0 is the attacker, 1 the defender; the words are parts of node names in the layout.
const char* const kSideName[2] = {"Attacker", "Defender"};

// Builds the name of a side's layout node: the defender with "Data" gives "LayoutDefenderData".
std::string sideNode(E_PLAY_FACTION eFaction, const char* pszSuffix) {
    return std::string("Layout") + kSideName[eFaction == E_PLAY_FACTION_DEF ? 1 : 0] + pszSuffix;
}

// An image view of the portrait takes a picture file.
void setPicture(Node* pRoot, const char* pszName, const std::string& strFile,
                ui::TextureResType eType = ui::TextureResType::LOCAL) {
    // The search goes through "LayoutLookface" first, so a node of the same name elsewhere under
    // the root is not taken. A missing view is logged and skipped, and the rest of the portrait
    // still loads.
    auto* pImage = dynamic_cast<ui::ImageView*>(UIHelper::seekNodeByName(UIHelper::seekNodeByName(pRoot, "LayoutLookface"), pszName));
    if (!pImage) {
        GAME_CHECK_LINE("CHECK", pszName);
        return;
    }
    pImage->loadTexture(strFile, eType);
}

// Returns a copy: it does not follow later life changes, so callers fetch it again after an
// update.
BATTLE_FIGHTER_INFO fighterOf(E_PLAY_FACTION eFaction) {
    BattleDataMgr* pBattle = BattleDataMgr::getInstance();
    return eFaction == E_PLAY_FACTION_ATK ? pBattle->getAttackerInfo() : pBattle->getDefenderInfo();
}

// The background picture of a kind of battle, and its hue; "" for a kind without one.
std::string backgroundOf(uint32_t unType, float& fHue) {
    char szFile[64];
    // Set before the switch, so that the caller has a valid hue for every kind; only an instance
    // battle changes it.
    fHue = 0;
    switch (unType) {
        case 1:
        case 2:
        case 7:
            // One of six pictures by chance, battle1.png to battle6.png: the random number is 0 to
            // 5 and 1 is added.
            snprintf(szFile, sizeof(szFile), "res/BattleBg/battle%d.png", RandGet(6, false) + 1);
            return szFile;
        case E_BATTLE_TYPE_INSTANCE: {
            const unsigned idInstance = InstanceMgr::getInstance()->getCurInstanceID();
            // Without a current instance there is no table row to read, so the result is "" and
            // loadBattleBg() shows no background.
            IF_OK(idInstance) {
                ConstTableMgr* pTable = ConstTableMgr::getInstance();
                const int nKey = static_cast<int>(idInstance);
                snprintf(szFile, sizeof(szFile), "res/BattleBg/battle%lld.png",
                         static_cast<long long>(pTable->GetDataSingle(CONST_TABLE_TYPE_instance, nKey, kInstanceBattleId)));
                fHue = static_cast<float>(pTable->GetDataSingle(CONST_TABLE_TYPE_instance, nKey, kInstanceBattleHue));
                return szFile;
            }
            return std::string();
        }
        case E_BATTLE_TYPE_SMELT:
            return "res/BattleBg/battle_smelt.png";
        case 3:
        case 4:
        case 8:
        case 9:
            return "res/BattleBg/battle_pvp.png";
        default:
            return std::string();
    }
}
}  // namespace

LayerBattle* LayerBattle::create() { return CreateAutoreleased<LayerBattle>(); }

LayerBattle::~LayerBattle() {
    // Null when init() stopped before the listener was made. Otherwise the listener is taken off
    // the dispatcher first, because its callback captures this layer, and then the reference taken
    // in init() is given back.
    if (m_pKeyboardListener) {
        Director::getInstance()->getEventDispatcher()->removeEventListener(m_pKeyboardListener);
        m_pKeyboardListener->release();
    }
}

bool LayerBattle::init() {
    CHECKF(Layer::init());
    // Each layer that gets this far takes the next number, starting at 1. getShown() compares it,
    // so that a callback made for an earlier layer does not act on a newer one of the same name.
    static int s_nBuilds = 0;
    m_nBuild = ++s_nBuilds;
    // getShown() finds the layer on the scene by this name.
    setName("LayerBattle");
    m_pCsbWidget = CSLoader::createNode("LayerBattle.csb");
    CHECKF(m_pCsbWidget);
    // The layout is stretched to the visible size before anything is looked up or placed in it.
    m_pCsbWidget->setContentSize(Director::getInstance()->getVisibleSize());
    addChild(m_pCsbWidget);

    if (initTouchPriority("LayerBattle", this)) {
        EventListenerTouchOneByOne* pListener = EventListenerTouchOneByOne::create();
        pListener->setSwallowTouches(true);
        pListener->onTouchBegan = [this](Touch* pTouch, Event* pEvent) { return onTouchBegan(pTouch, pEvent); };
        pListener->onTouchEnded = [this](Touch* pTouch, Event* pEvent) { onTouchEnded(pTouch, pEvent); };
        setTouchListener(pListener);
    }

    m_pTimeline = CSLoader::createTimeline("LayerBattle.csb");
    CHECKF(m_pTimeline);
    // The timeline has to run as an action of this layer for the later play() calls in
    // playAction() to move anything.
    runAction(m_pTimeline);

    updateTimeShow();
    // The result is ignored on purpose of the flow: a battle without a background picture is still
    // built and played.
    loadBattleBg();

    m_pKeyboardListener = EventListenerKeyboard::create();
    CHECKF(m_pKeyboardListener);
    // The member is a plain pointer that the destructor uses, so the layer holds a reference of
    // its own.
    m_pKeyboardListener->retain();
    m_pKeyboardListener->onKeyPressed = [this](EventKeyboard::KeyCode eCode, Event* pEvent) {
        onKeyPressed(eCode, pEvent);
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(m_pKeyboardListener, this);

    // Needs the layout widget loaded above, since the portraits and figure positions are looked up
    // in it. A side that cannot be filled makes init() fail.
    CHECKF(this->loadFighterGroupData(E_PLAY_FACTION_ATK));
    CHECKF(this->loadFighterGroupData(E_PLAY_FACTION_DEF));

    NodeBattleShowEnd* showEnd = NodeBattleShowEnd::create();
    CHECKF(showEnd);
    addChild(showEnd);
    if (!showEnd->showBegin()) {
        // Without its banner the battle goes on at once, as after a round that cannot be played.
        GAME_CHECK_LINE("CHECK", "showEnd->showBegin()");
        BattleDataMgr::getInstance()->updatePlayState(E_PLAY_STATE_READY);
    }
    // Skipping is offered from the start when the guide has opened it or the player has the month
    // card; either is enough. viewSkip() can turn it on later.
    if (GuideOpenMgr::getInstance()->isOpen(static_cast<E_GUIDE_OPEN_TYPE>(kGuideOpenBattleSkip)) ||
        MoneyMgr::getInstance()->isMonthcard())
        showEnd->viewSkip(true);
    return true;
}

// Looked up by name on each call and not kept, so the result has to be checked by code that cannot
// go on without it.
Node* LayerBattle::fighterData(E_PLAY_FACTION eFaction) const {
    return UIHelper::seekNodeByName(m_pCsbWidget, sideNode(eFaction, "Data"));
}

Node* LayerBattle::fighterGroup(E_PLAY_FACTION eFaction) const {
    return UIHelper::seekNodeByName(m_pCsbWidget, sideNode(eFaction, "FightGroup"));
}

// Picks the picture by battle type and puts it behind the layout. False means that no picture was
// added; init() carries on regardless.
bool LayerBattle::loadBattleBg() {
    float fHue = 0;
    const std::string strFile = backgroundOf(BattleDataMgr::getInstance()->getBattleType(), fHue);
    SpriteWithHue* pSpriteWithHueBg = strFile.empty() ? nullptr : SpriteWithHue::create(strFile);
    CHECKF(pSpriteWithHueBg);
    const Size szNow = pSpriteWithHueBg->getContentSize();
    // Guards the division below: a picture without a real width cannot be scaled.
    CHECKF(szNow.width > 1.f);
    if (fHue != 0) pSpriteWithHueBg->setHueByAngle(fHue);
    // One factor for both directions keeps the proportions: a picture 594 wide is doubled.
    pSpriteWithHueBg->setScale(kBackgroundWidth / szNow.width);
    pSpriteWithHueBg->setPosition(Vec2(540, 960));
    // playBeAtkEffect() finds the background by this name to shake it.
    pSpriteWithHueBg->setName("SpriteWithHueBattleBackground");
    addChild(pSpriteWithHueBg, -1);
    return true;
}

// Fills one side: name, life, attributes, portrait and up to BATTLE_MAX_FIGHTER_COUNT figures. It
// returns at the first missing node, leaving what was already set, and init() then fails as a
// whole.
bool LayerBattle::loadFighterGroupData(E_PLAY_FACTION eFaction) {
    const BATTLE_FIGHTER_INFO stInfo = fighterOf(eFaction);
    Node* layoutFighterData = fighterData(eFaction);
    Node* layoutFighterGroup = fighterGroup(eFaction);
    CHECKF(layoutFighterData && layoutFighterGroup);

    CHECKF(UIHelper::setStringText(layoutFighterData, "TextName", CNetMsg::GetFixedText(stInfo.szName)));
    CHECKF(UIHelper::setStringText(layoutFighterData, "TextLife", MoneyMgr::getDivisionForamt(stInfo.i64Hp)));
    CHECKF(showFighterAttrs(layoutFighterData, stInfo));
    // The arrows stay hidden until playAfterAction() shows an attribute that went up or down.
    for (const char* pszAttr : {"Atk", "Def", "Dodge", "King", "Luck"}) {
        CHECKF(UIHelper::setVisable(layoutFighterData, std::string("ImageView") + pszAttr + "Up", false));
        CHECKF(UIHelper::setVisable(layoutFighterData, std::string("ImageView") + pszAttr + "Down", false));
    }
    // The life bar starts from the life the battle arrived with.
    auto* pBar = dynamic_cast<ui::LoadingBar*>(UIHelper::seekNodeByName(layoutFighterData, "LoadingBarLife"));
    CHECKF(pBar);
    // i64Score serves as the full life: 250 of 1000 gives 25. The sum is done in double because
    // i64Hp * 100 could overflow 64 bits, and a full life of 0 gives an empty bar.
    pBar->setPercent(stInfo.i64Score > 0 ? static_cast<float>(static_cast<double>(stInfo.i64Hp) * 100.0 /
                                                              static_cast<double>(stInfo.i64Score))
                                         : 0.0f);

    const unsigned unLook = stInfo.nLookface;
    const int nColorRow = static_cast<int>(unLook < kLeaderCardTypeBelow ? kLeaderCardType : unLook);
    const int nColor =
        static_cast<int>(ConstTableMgr::getInstance()->GetDataSingle(CONST_TABLE_TYPE_poker_type, nColorRow, kPokerTypeColor));
    // There are frame pictures for colours 1 to 6 only; with another value the portrait keeps the
    // pictures of the layout.
    IF_OK(nColor > 0 && nColor <= kColorCount) {
        char szFile[64];
        snprintf(szFile, sizeof(szFile), "res/ColorFrame/ColorFrameBg%d.png", nColor);
        setPicture(layoutFighterData, "ImageViewBg", szFile);
        snprintf(szFile, sizeof(szFile), "res/ColorFrame/Frame%d.png", nColor);
        setPicture(layoutFighterData, "ImageViewFrame", szFile);
    }
    // Looks are frames of the look sheet.
    setPicture(layoutFighterData, "ImageViewIcon",
               getLookfaceFileName(GetPokerSpineType(unLook, static_cast<int>(stInfo.unSpineVariant))),
               ui::TextureResType::PLIST);

    const bool bBigDefender =
        eFaction == E_PLAY_FACTION_DEF && BattleDataMgr::getInstance()->getBattleType() == kBattleTypeBigDefender;
    // Node names count from 1 and the array from 0: "NodePos_3" holds idPokerType[2].
    for (int i = 1; i <= BATTLE_MAX_FIGHTER_COUNT; ++i) {
        unsigned idSpineType =
            GetPokerSpineType(stInfo.idPokerType[i - 1], static_cast<int>(stInfo.unSpineVariant));
        // An empty place gets no figure, so later searches for its "spineFighter_" name find
        // nothing and must allow for that.
        if (idSpineType == 0) continue;
        // A type missing from the table is shown as figure 1001, so that the place does not stay
        // empty.
        if (!ConstTableMgr::getInstance()->IsExistSingle(CONST_TABLE_TYPE_spine_type, static_cast<int>(idSpineType)))
            idSpineType = kDefaultSpineType;
        char szName[32];
        snprintf(szName, sizeof(szName), "NodePos_%d", i);
        Node* nodeSpine = layoutFighterGroup->getChildByName(szName);
        CHECKF(nodeSpine);
        SpineModel* pSpineModel = SpineModel::createWithSpineType(idSpineType, false, false);
        CHECKF(pSpineModel);
        snprintf(szName, sizeof(szName), "spineFighter_%d", i);
        // Hits, dodges, effects and the final fade all find the figures by this name; number 1 is
        // the one that effects are placed on.
        pSpineModel->setName(szName);
        pSpineModel->doAnimation(SPINE_ANIMATION_IDLE, true, nullptr);
        // Multiplies the scale the model came with, which would be lost if 0.9 were simply set.
        pSpineModel->setScale(pSpineModel->getScale() * kFigureScale);
        // Raises a boss by a fifth of its height, measured after the 0.9 scale but before the
        // enlargement below: a height of 500 gives 100.
        if (SmeltMgr::isBossType(idSpineType))
            pSpineModel->setPositionY(0.2f * pSpineModel->getBoundingBox().size.height);
        // Comes on top of the 0.9 above, so these figures end at 1.35 times the model's own scale.
        if (bBigDefender) pSpineModel->setScale(pSpineModel->getScale() * kBigDefenderScale);
        nodeSpine->addChild(pSpineModel);
    }
    return true;
}

bool LayerBattle::showFighterAttrs(Node* pRoot, const BATTLE_FIGHTER_INFO& stInfo) {
    CHECKF(UIHelper::setDataText(pRoot, "TextAtk", stInfo.nAttrAtk));
    CHECKF(UIHelper::setDataText(pRoot, "TextDodge", stInfo.nAttrDodge));
    CHECKF(UIHelper::setDataText(pRoot, "TextDef", stInfo.nAttrDef));
    CHECKF(UIHelper::setDataText(pRoot, "TextKing", stInfo.nAttrKing));
    CHECKF(UIHelper::setDataText(pRoot, "TextLuck", stInfo.nAttrLuck));
    return true;
}

bool LayerBattle::udpateFighterHp(E_PLAY_FACTION eFaction) { return redrawFighterHp(eFaction, true); }

// Shows the life BattleDataMgr holds now, so the change must be applied there before the call. The
// text jumps to the new value at once; only the bar can glide, over 0.3 s.
bool LayerBattle::redrawFighterHp(E_PLAY_FACTION eFaction, bool bAnimated) {
    const BATTLE_FIGHTER_INFO stInfo = fighterOf(eFaction);
    Node* layoutFighterData = fighterData(eFaction);
    CHECKF(layoutFighterData);
    UIHelper::setStringText(layoutFighterData, "TextLife", MoneyMgr::getDivisionForamt(stInfo.i64Hp));
    auto* loadingBarLife = dynamic_cast<ui::LoadingBar*>(UIHelper::seekNodeByName(layoutFighterData, "LoadingBarLife"));
    CHECKF(loadingBarLife);
    // A full value of 0 shows an empty bar rather than dividing by it.
    const float fPercent = stInfo.i64Score > 0 ? static_cast<float>(static_cast<double>(stInfo.i64Hp) * 100.0 /
                                                                     static_cast<double>(stInfo.i64Score))
                                               : 0.0f;
    if (bAnimated) {
        loadingBarLife->runAction(LoadingBarTo::create(0.3f, fPercent));
    } else {
        // A bar still moving to an older life would leave the wrong one.
        loadingBarLife->stopAllActions();
        loadingBarLife->setPercent(fPercent);
    }
    return true;
}

// Shows hours and minutes. The converted time is read as the digits HHMMSS: 153042 gives 15 from t
// / 10000 and 30 from t / 100 % 100.
void LayerBattle::updateTimeShow() {
    const unsigned t = UtcSecondConvert(LoginMgr::getInstance()->getHeartbeatTimeZone(), 5);
    char szTime[16];
    // The colon shows in the last 381 ms of a second and is a blank before that, so it blinks when
    // this is called often enough.
    const bool bColon = GetUtcMillisecond() % 1000 >= 619;
    snprintf(szTime, sizeof(szTime), bColon ? "%02u:%02u" : "%02u %02u", t / 10000, t / 100 % 100);
    UIHelper::setStringText(m_pCsbWidget, "LayoutAttackerData", "TextTime", szTime);
}

bool LayerBattle::isBattleOver() { return BattleDataMgr::getInstance()->getPlayState() == E_PLAY_STATE_BATTELE_END; }

// Finds the layer now on the battle scene, or null when there is none or it is not the build asked
// for. Callbacks that can outlive their layer use this instead of capturing a pointer.
LayerBattle* LayerBattle::getShown(int nBuild) {
    SceneBattle* pScene = Root::getInstance()->getSceneBattle();
    auto* pLayer = pScene ? dynamic_cast<LayerBattle*>(pScene->getChildByName("LayerBattle")) : nullptr;
    return pLayer && pLayer->m_nBuild == nBuild ? pLayer : nullptr;
}

// Logs the fault and still ends the round: the chain has broken off, and without this state the
// battle would wait for a step that is not coming.
void LayerBattle::endRoundAfterFault(const char* pszWhat) {
    GAME_CHECK_LINE("CHECK", pszWhat);
    BattleDataMgr::getInstance()->updatePlayState(E_PLAY_STATE_ROUND_END);
}

// Runs a step of the round on this layer, after a delay or with none. The actions belong to the
// layer and go with it, which is why steps may capture this.
void LayerBattle::runStep(float fDelay, const std::function<void()>& fnStep) {
    auto fnGuarded = [fnStep] {
        // Asked when the step runs, not when it is queued, because a skip can end the battle
        // during the delay.
        if (!isBattleOver()) fnStep();
    };
    if (fDelay > 0)
        runAction(Sequence::create(DelayTime::create(fDelay), CallFunc::create(fnGuarded)));
    else
        runAction(CallFunc::create(fnGuarded));
}

// Shows a life change beside a side and calls fnDone when the display has finished, unless the
// battle is over by then. On false fnDone will not be called, so the caller has to end the round
// itself.
bool LayerBattle::showNumber(E_PLAY_FACTION eFaction, int eKind, unsigned idMagicType, int64_t i64Value,
                             const std::function<void()>& fnDone) {
    Node* pShowPos = UIHelper::seekNodeByName(m_pCsbWidget, eFaction == E_PLAY_FACTION_ATK ? "NodeAttackerHpShowPos"
                                                                                            : "NodeDefenderHpShowPos");
    if (!pShowPos) return false;
    NodeBattleShowHp* pShowHp = NodeBattleShowHp::create();
    if (!pShowHp) return false;
    CallFunc* pDone = CallFunc::create([fnDone] {
        if (!isBattleOver()) fnDone();
    });
    if (!pShowHp->updateHpState(static_cast<E_HP_STATE_TYPE>(eKind), idMagicType, i64Value, pDone)) return false;
    // The position node sits inside the layout while the number is a child of this layer, so the
    // point goes through world coordinates.
    pShowHp->setPosition(convertToNodeSpace(pShowPos->convertToWorldSpace(Vec2::ZERO)));
    addChild(pShowHp, 50);
    return true;
}

// Entry of a round: marks it as playing, finds the acting side and hands over to one of three
// chains. The chain sets the round-end state later, after this method has returned.
void LayerBattle::playRound(const BATTLE_ROUND_INFO& stRound) {
    BattleDataMgr* pBattle = BattleDataMgr::getInstance();
    if (isBattleOver()) return;
    pBattle->updatePlayState(E_PLAY_STATE_ROUND_PLAYING);
    // Only the attacker's id is compared; any other id counts as the defender.
    const E_PLAY_FACTION eSide =
        stRound.idUser == pBattle->getAttackerInfo().idUser ? E_PLAY_FACTION_ATK : E_PLAY_FACTION_DEF;
    // Tested before the magic check, so that a change of attributes never enters the chain of
    // blows.
    if (stRound.idMagicType == kMagicAttrChange)
        playAfterAction(eSide, stRound);
    else if (stRound.idMagicType != 0)
        playMagic(eSide, stRound);
    else
        playAction(eSide, stRound);
    // The round number is only decoration: when it cannot be set this is logged and the round
    // plays on.
    if (!UIHelper::setDataTextBMFont(m_pCsbWidget, "TextBMFRound", stRound.sRound))
        GAME_CHECK_LINE("CHECK", "TextBMFRound");
}

// Shows the cut-in of the figures that cast the magic, then goes on with the cost or the blow.
// When there is nothing to show, the same continuation runs straight away, so the round takes its
// course either way.
void LayerBattle::playMagic(E_PLAY_FACTION eFaction, const BATTLE_ROUND_INFO& stRound) {
    if (isBattleOver()) return;
    // The continuation runs after this call has returned, when the caller's reference may no
    // longer be valid, so it works on a copy.
    const BATTLE_ROUND_INFO stCopy = stRound;
    const int nBuild = m_nBuild;
    // The cut-in lives on the scene: its continuation finds this layer again, and does nothing
    // once a replay has put another one in its place.
    CallFunc* pContinue = CallFunc::create([nBuild, eFaction, stCopy] {
        LayerBattle* pLayer = getShown(nBuild);
        if (!pLayer || isBattleOver()) return;
        // Only a magic with a cost takes the extra step; playCost() itself goes on to
        // playAction().
        if (stCopy.i64Cost > 0)
            pLayer->playCost(eFaction, stCopy);
        else
            pLayer->playAction(eFaction, stCopy);
    });
    const std::vector<int> vecIndex =
        BattleDataMgr::getInstance()->calcMagicShowIndex(eFaction, stRound.idMagicType, stRound.cIndex);
    if (vecIndex.empty()) {
        runAction(pContinue);
        return;
    }
    const BATTLE_FIGHTER_INFO stInfo = fighterOf(eFaction);
    Node* layoutFighterGroup = fighterGroup(eFaction);
    std::vector<PLAY_MAGIC_INFO> vecInfo;
    // The indexes count from 0 and the node names from 1. The range check protects the array read
    // below as well as the name.
    for (int index : vecIndex) {
        CHECKC(index >= 0 && index < BATTLE_MAX_FIGHTER_COUNT);
        char szName[32];
        snprintf(szName, sizeof(szName), "NodePos_%d", index + 1);
        Node* pNodeSpine = layoutFighterGroup ? layoutFighterGroup->getChildByName(szName) : nullptr;
        CHECKC(pNodeSpine);
        PLAY_MAGIC_INFO info;
        info.unSpineType = GetPokerSpineType(stInfo.idPokerType[index], static_cast<int>(stInfo.unSpineVariant));
        // World coordinates, because the cut-in becomes a child of this layer's parent and does
        // not share this layer's space.
        info.posWorld = pNodeSpine->convertToWorldSpace(Vec2::ZERO);
        vecInfo.push_back(info);
    }
    // Without a parent there is nowhere to add the cut-in; null then leads to the direct
    // continuation below.
    LayerBattleShowMagic* pLayerBattleShowMagic =
        getParent() ? LayerBattleShowMagic::createWithInfo(eFaction, stRound.idMagicType, vecInfo, pContinue) : nullptr;
    IF_NOT(pLayerBattleShowMagic) {
        runAction(pContinue);
        return;
    }
    getParent()->addChild(pLayerBattleShowMagic);
}

// Takes the price of the magic from the caster's own life, shows it, and starts the blow when the
// number has finished. If the number cannot be shown the round ends without the blow.
void LayerBattle::playCost(E_PLAY_FACTION eFaction, const BATTLE_ROUND_INFO& stRound) {
    if (isBattleOver()) return;
    BattleDataMgr::getInstance()->updateFighterHpByCost(eFaction, stRound.i64Cost);
    udpateFighterHp(eFaction);
    const BATTLE_ROUND_INFO stCopy = stRound;
    if (!showNumber(eFaction, E_HP_STATE_TYPE_COST, 0, stRound.i64Cost,
                    [this, eFaction, stCopy] { playAction(eFaction, stCopy); }))
        endRoundAfterFault("pNodeBattleShowHp");
}

// Starts the movement, the effect or dodge, the target's reaction and the sound together. Only
// playActionEffect() and playDodgeEffect() lead on to playDamage(); the others just accompany
// them.
void LayerBattle::playAction(E_PLAY_FACTION eFaction, const BATTLE_ROUND_INFO& stRound) {
    const BATTLE_ROUND_INFO stCopy = stRound;
    runStep(0, [this, eFaction, stCopy] {
        if (m_pTimeline) m_pTimeline->play(getActionName(eFaction, stCopy.idMagicType, stCopy.cHit), false);
        if (stCopy.cHit < 1)
            playDodgeEffect(eFaction, stCopy);
        else
            playActionEffect(eFaction, stCopy);
        playBeAtkEffect(eFaction, stCopy);
        Audio::getInstance()->play(static_cast<AUDIO_ID>(getAudioEffectIndex(stCopy.idMagicType, stCopy.cHit)), false);
    });
}

// Places the effect skeleton on the target's first figure, at the moment the movement reaches it,
// and lets the damage follow from the effect. Each way through that lacks a figure or an effect
// calls playDamage() itself, so the round does not hang.
void LayerBattle::playActionEffect(E_PLAY_FACTION eFaction, const BATTLE_ROUND_INFO& stRound) {
    const E_PLAY_FACTION eTarget = BattleDataMgr::getTargetFaction(eFaction);
    Node* layoutFighterGroup = fighterGroup(eTarget);
    Node* pSpineFighter = layoutFighterGroup ? UIHelper::seekNodeByName(layoutFighterGroup, "spineFighter_1") : nullptr;
    const unsigned idEffect = getEffectIndex(stRound.idMagicType);
    const BATTLE_ROUND_INFO stCopy = stRound;
    if (!pSpineFighter) {
        // Nobody to show the effect on: the blow still lands when the effect would have.
        GAME_CHECK_LINE("CHECK", layoutFighterGroup ? "pSpineFighter" : "layoutFighterGroup");
        runStep(getActionDelatTime(idEffect), [this, eFaction, stCopy] { playDamage(eFaction, stCopy); });
        return;
    }
    runStep(getActionDelatTime(idEffect), [this, eFaction, eTarget, idEffect, stCopy] {
        // A half-transparent black sheet at order 10 dims the scene, with the effect above it at
        // order 20. It fades out after 0.5 s in all but stays a child until it is removed by name.
        LayerColor* pColor = LayerColor::create(Color4B(0, 0, 0, 128));
        if (pColor) {
            pColor->setName("colorEffect");
            pColor->runAction(Sequence::create(DelayTime::create(0.35f), FadeOut::create(0.15f)));
            addChild(pColor, 10);
        }
        // Searched again because the delay has passed since the first check and the figure may be
        // gone.
        Node* pLeader = UIHelper::seekNodeByName(fighterGroup(eTarget), "spineFighter_1");
        SpineModel* pSpineEffect = pLeader ? SpineModel::createWithSpineType(idEffect) : nullptr;
        if (!pSpineEffect) {
            // Without its effect the blow still lands, so the round ends as it would.
            GAME_CHECK_LINE("CHECK", "pSpineEffect");
            removeChildByName("colorEffect");
            playDamage(eFaction, stCopy);
            return;
        }
        pSpineEffect->setName("SpineEffect");
        pSpineEffect->setPosition(convertToNodeSpace(pLeader->convertToWorldSpace(Vec2::ZERO)));
        addChild(pSpineEffect, 20);
        // The blow lands once: on the effect's "attack" event, or when that never comes, after
        // the fallback time.
        auto pLanded = std::make_shared<bool>(false);
        auto fnLand = [this, eFaction, idEffect, stCopy, pSpineEffect, pLanded] {
            if (*pLanded) return;
            *pLanded = true;
            // A blow that lands after the battle ended changes nothing, but the effect and the
            // dark sheet are still cleared away below.
            if (!isBattleOver()) playDamage(eFaction, stCopy);
            char szKey[64];
            snprintf(szKey, sizeof(szKey), "callback remove BattleEffect[%u]", idEffect);
            // Removal is put off through the scheduler, since fnLand is called from the effect's
            // own animation callback or action and the effect should not be destroyed while that
            // is running.
            scheduleOnce(
                [this, pSpineEffect](float) {
                    pSpineEffect->removeFromParentAndCleanup(true);
                    removeChildByName("colorEffect");
                },
                0, szKey);
        };
        pSpineEffect->doAnimation(SPINE_ANIMATION_IDLE, false, [fnLand](int, int) { fnLand(); });
        // Runs on the effect itself, so the fallback disappears along with it once the event has
        // landed the blow.
        pSpineEffect->runAction(Sequence::create(DelayTime::create(kEffectFallbackSeconds), CallFunc::create([fnLand] {
                                                     fnLand();
                                                 })));
    });
}

// Makes the target side flinch and flash and shakes the background. It waits as long as
// playActionEffect() does for the same magic, so both begin together: 19/30 s, about 0.63 s, for a
// plain blow.
void LayerBattle::playBeAtkEffect(E_PLAY_FACTION eFaction, const BATTLE_ROUND_INFO& stRound) {
    const E_PLAY_FACTION eTarget = BattleDataMgr::getTargetFaction(eFaction);
    runStep(getActionDelatTime(getEffectIndex(stRound.idMagicType)), [this, eTarget] {
        Node* layoutFighterGroup = fighterGroup(eTarget);
        for (int i = 1; layoutFighterGroup && i <= BATTLE_MAX_FIGHTER_COUNT; ++i) {
            char szName[32];
            snprintf(szName, sizeof(szName), "spineFighter_%d", i);
            auto* pFigure = dynamic_cast<SpineModel*>(UIHelper::seekNodeByName(layoutFighterGroup, szName));
            // Empty places have no figure; the loop goes on because a later place may be filled.
            if (!pFigure) continue;
            pFigure->playReaction("hit");
            pFigure->setShaderEffect(MY_SHADER_EFFECT_FLASH);
            // The flash is switched off by an action of the figure itself, so it is not called for
            // a figure that has been removed.
            pFigure->runAction(Sequence::create(DelayTime::create(0.3f), CallFunc::create([pFigure] {
                                                    pFigure->setShaderEffect(MY_SHADER_EFFECT_NONE);
                                                })));
        }
        Node* pBackground = getChildByName("SpriteWithHueBattleBackground");
        if (pBackground) {
            // The resting place set in loadBattleBg(). Going back to it first keeps a shake that
            // starts during another from drifting away.
            pBackground->setPosition(Vec2(540, 960));
            pBackground->runAction(Shake::create(0.5f, 100));
        }
    });
}

void LayerBattle::playDodgeEffect(E_PLAY_FACTION eFaction, const BATTLE_ROUND_INFO& stRound) {
    // The target side-steps the blow.
    if (Node* pGroup = fighterGroup(BattleDataMgr::getTargetFaction(eFaction)))
        if (auto* pLeader = dynamic_cast<SpineModel*>(UIHelper::seekNodeByName(pGroup, "spineFighter_1")))
            pLeader->playReaction("dodge");
    const BATTLE_ROUND_INFO stCopy = stRound;
    // The damage step follows after 0.52 + 0.3 = 0.82 s, and the end of the battle is checked
    // after each part of the wait.
    runStep(0.52f, [this, eFaction, stCopy] { runStep(0.3f, [this, eFaction, stCopy] { playDamage(eFaction, stCopy); }); });
}

// eFaction is the side that strikes; the bar and the number belong to its target. What follows
// depends on the number's end: recovery if the round has any, otherwise the end of the round.
void LayerBattle::playDamage(E_PLAY_FACTION eFaction, const BATTLE_ROUND_INFO& stRound) {
    if (isBattleOver()) return;
    const E_PLAY_FACTION eTarget = BattleDataMgr::getTargetFaction(eFaction);
    // A miss takes no life, but the number is still shown, because the round continues from its
    // callback.
    if (stRound.cHit > 0) BattleDataMgr::getInstance()->updateFighterHpByDamage(eFaction, stRound.i64Damage);
    udpateFighterHp(eTarget);
    const BATTLE_ROUND_INFO stCopy = stRound;
    const bool bShown = showNumber(eTarget, E_HP_STATE_TYPE_DAMAGE, stRound.idMagicType, stRound.i64Damage,
                                   [this, eFaction, eTarget, stCopy] {
                                       if (stCopy.i64Recover <= 0) {
                                           BattleDataMgr::getInstance()->updatePlayState(E_PLAY_STATE_ROUND_END);
                                           return;
                                       }
                                       switch (stCopy.nRecoverTarget) {
                                           case MAGIC_RECOVER_TARGET_Self:
                                               playRecorver(eFaction, stCopy);
                                               break;
                                           case MAGIC_RECOVER_TARGET_Target:
                                               playRecorver(eTarget, stCopy);
                                               break;
                                           // Both sides get the full amount, not half each: a
                                           // recovery of 300 gives 300 to either side.
                                           case MAGIC_RECOVER_TARGET_All:
                                               playRecorver(E_PLAY_FACTION_ATK, stCopy);
                                               playRecorver(E_PLAY_FACTION_DEF, stCopy);
                                               break;
                                           default:
                                               endRoundAfterFault("stRoundInfo.nRecoverTarget in 0..2");
                                               break;
                                       }
                                   });
    if (!bShown) endRoundAfterFault("pNodeBattleShowHp");
}

// Adds the recovered life, plays the effect, redraws the bar and ends the round when the number
// has finished. A call without an amount to recover ends the round as a fault.
void LayerBattle::playRecorver(E_PLAY_FACTION eFaction, const BATTLE_ROUND_INFO& stRound) {
    if (isBattleOver()) return;
    if (stRound.i64Recover <= 0) {
        endRoundAfterFault("stRoundInfo.i64Recover > 0");
        return;
    }
    BattleDataMgr::getInstance()->updateFighterHpByRecover(eFaction, stRound.i64Recover);
    playRecorverEffect(eFaction, stRound);
    udpateFighterHp(eFaction);
    if (!showNumber(eFaction, E_HP_STATE_TYPE_RECORVER, 0, stRound.i64Recover,
                    [] { BattleDataMgr::getInstance()->updatePlayState(E_PLAY_STATE_ROUND_END); }))
        endRoundAfterFault("pNodeBattleShowHp");
}

// Decoration only: if a node or the skeleton is missing it returns early, and playRecorver() still
// shows the number and ends the round.
void LayerBattle::playRecorverEffect(E_PLAY_FACTION eFaction, const BATTLE_ROUND_INFO& stRound) {
    if (stRound.i64Recover <= 0) return;
    Node* layoutFighterGroup = fighterGroup(eFaction);
    CHECK(layoutFighterGroup);
    Node* nodeSpine = UIHelper::seekNodeByName(layoutFighterGroup, "spineFighter_1");
    CHECK(nodeSpine);
    SpineModel* pSpineEffect = SpineModel::createWithSpineType(kRecoverEffectSpine);
    CHECK(pSpineEffect);
    pSpineEffect->setName("SpineRecoverEffect");
    Vec2 pos = nodeSpine->convertToWorldSpace(Vec2::ZERO);
    // For the attacker the effect sits half the figure's height above its origin; for the defender
    // it sits at the origin.
    if (eFaction == E_PLAY_FACTION_ATK) pos.y += nodeSpine->getBoundingBox().size.height / 2;
    pSpineEffect->setPosition(convertToNodeSpace(pos));
    addChild(pSpineEffect, 20);
    // Each effect removes itself through its own action on the next frame, so two at once (a
    // healing of both sides) both go; and it goes when its event never comes.
    pSpineEffect->doAnimation(SPINE_ANIMATION_IDLE, false,
                              [pSpineEffect](int, int) { pSpineEffect->runAction(RemoveSelf::create()); });
    pSpineEffect->runAction(Sequence::create(DelayTime::create(kEffectFallbackSeconds), RemoveSelf::create()));
}

// Plays a round that changes a number on screen and strikes no blow. Here cHit says what changes
// and i64Damage carries the new value. The end of the round is queued first, so none of the early
// returns below can hold the battle up.
void LayerBattle::playAfterAction(E_PLAY_FACTION eFaction, const BATTLE_ROUND_INFO& stRound) {
    if (isBattleOver()) return;
    // In every case the round ends 0.2 s later.
    runAction(Sequence::create(DelayTime::create(0.2f), CallFunc::create([] {
                                   BattleDataMgr::getInstance()->updatePlayState(E_PLAY_STATE_ROUND_END);
                               })));
    Node* pLayoutFighterData = fighterData(eFaction);
    CHECK(pLayoutFighterData);
    // Takes the low 32 bits as a signed number, so a negative value survives whatever the upper
    // half holds: 0xFFFFFFFB becomes -5.
    const int nValue = static_cast<int32_t>(static_cast<uint64_t>(stRound.i64Damage) & 0xffffffffu);
    // This case has no attribute: the round counter runs from the number it shows to the round's
    // own.
    if (stRound.cHit == 6) {
        auto* pRound = dynamic_cast<ui::TextBMFont*>(UIHelper::seekNodeByName(m_pCsbWidget, "TextBMFRound"));
        CHECK(pRound);
        pRound->runAction(TextDataTo::create(0.15f, atoi(pRound->getString().c_str()), stRound.sRound));
        return;
    }
    const BATTLE_FIGHTER_INFO stInfo = fighterOf(eFaction);
    struct ATTR_SHOW {
        const char* pszKey;
        int nStart;
    };
    const ATTR_SHOW kAttrs[] = {{"Atk", stInfo.nAttrAtk},
                                {"Def", stInfo.nAttrDef},
                                {"Dodge", stInfo.nAttrDodge},
                                {"King", stInfo.nAttrKing},
                                {"Luck", stInfo.nAttrLuck}};
    // Values 1 to 5 and 11 to 15 choose the same five attributes: both 2 and 12 give entry 2,
    // "Def". Other values show nothing.
    const int nAttr = stRound.cHit > 10 ? stRound.cHit - 10 : stRound.cHit;
    if (nAttr < 1 || nAttr > 5) return;
    const ATTR_SHOW& attr = kAttrs[nAttr - 1];
    auto* pText = dynamic_cast<ui::Text*>(UIHelper::seekNodeByName(pLayoutFighterData, std::string("Text") + attr.pszKey));
    CHECK(pText);
    // The text counts from what is on screen, while the arrows compare with the fighter data. With
    // 100 in the data, 120 on screen and 110 as the new value, the text falls to 110 and the arrow
    // points up. Equal values hide both arrows.
    pText->runAction(TextDataTo::create(0.15f, atoi(pText->getString().c_str()), nValue));
    UIHelper::setVisable(pLayoutFighterData, std::string("ImageView") + attr.pszKey + "Up", attr.nStart < nValue);
    UIHelper::setVisable(pLayoutFighterData, std::string("ImageView") + attr.pszKey + "Down", nValue < attr.nStart);
}

// Gives the name of a timeline animation, which must exist in the layout file. The side is the one
// that strikes, even for a miss: an attacker's miss is "attackerBeDodge", a defender's magic hit
// "defenderAtk2".
std::string LayerBattle::getActionName(E_PLAY_FACTION eFaction, unsigned idMagicType, int nHit) {
    const std::string strSide = eFaction == E_PLAY_FACTION_ATK ? "attacker" : "defender";
    if (nHit == 0) return strSide + "BeDodge";
    return strSide + (idMagicType == 0 ? "Atk1" : "Atk2");
}

int LayerBattle::getAudioEffectIndex(unsigned idMagicType, int nHit) {
    // The miss is tested first, so a dodged magic has the dodge sound and not that of a skill.
    if (nHit == 0) return kAudioDodge;
    return idMagicType != 0 ? kAudioSkillHit : kAudioPlainHit;
}

// Seconds from the start of the movement to the blow, written in thirtieths: 21 of them are 0.7 s.
// playActionEffect() and playBeAtkEffect() both use it and so stay in step; an effect not listed
// waits 20/30 s.
float LayerBattle::getActionDelatTime(unsigned idEffectIndex) {
    switch (idEffectIndex) {
        case 100:
        case 101:
        case 104:
            return 19.0f / 30;
        case 102:
        case 105:
        case 300:
            return 21.0f / 30;
        default:
            return 20.0f / 30;
    }
}

unsigned LayerBattle::getEffectIndex(unsigned idMagicType) {
    if (idMagicType == 0) return kPlainEffect;
    return static_cast<unsigned>(ConstTableMgr::getInstance()->GetDataSingle(CONST_TABLE_TYPE_magic_type,
                                                                              static_cast<int>(idMagicType), kMagicEffect));
}

// Shows the skip control on the node that init() added; without that node the call does nothing
// more.
void LayerBattle::viewSkip() {
    auto* childNode = dynamic_cast<NodeBattleShowEnd*>(getChildByName("NodeBattleShowEnd"));
    CHECK(childNode);
    childNode->viewSkip(true);
}

// Closes the battle on screen. The order matters: the redraw reads the settled lives, and it is
// not animated, so a bar still gliding from the last round cannot end on an older value.
void LayerBattle::endPlay() {
    // A skip leaves rounds unplayed: their life changes are applied at once, so that the end
    // screen shows the lives the battle ended with.
    BattleDataMgr::getInstance()->settleAllRounds();
    redrawFighterHp(E_PLAY_FACTION_ATK, false);
    redrawFighterHp(E_PLAY_FACTION_DEF, false);
    playEndAction();
    auto* childNode = dynamic_cast<NodeBattleShowEnd*>(getChildByName("NodeBattleShowEnd"));
    CHECK(childNode);
    CHECK(childNode->showEnd());
}

// Fades the losing side's figures out for a second, after which each removes itself. Places
// without a figure are passed over.
void LayerBattle::playEndAction() {
    const E_PLAY_FACTION eLoser = BattleDataMgr::getInstance()->getWin() ? E_PLAY_FACTION_DEF : E_PLAY_FACTION_ATK;
    Node* layoutFighterGroup = fighterGroup(eLoser);
    CHECK(layoutFighterGroup);
    for (int i = 1; i <= BATTLE_MAX_FIGHTER_COUNT; ++i) {
        char szName[32];
        snprintf(szName, sizeof(szName), "spineFighter_%d", i);
        Node* pFigure = UIHelper::seekNodeByName(layoutFighterGroup, szName);
        if (pFigure) pFigure->runAction(Sequence::create(FadeOut::create(1.0f), RemoveSelf::create()));
    }
}

// Claims only touches that begin outside the touch rectangle. Together with onTouchEnded() this
// closes the layer when a touch both begins and ends outside it; sliding back in before letting go
// keeps it open.
bool LayerBattle::onTouchBegan(Touch* pTouch, Event*) { return !isInTouchRect(pTouch->getLocation()); }

void LayerBattle::onTouchEnded(Touch* pTouch, Event*) {
    if (!isInTouchRect(pTouch->getLocation())) removeFromParent();
}

void LayerBattle::onKeyPressed(EventKeyboard::KeyCode eCode, Event*) {
    // The keys the other scenes take for back: back, escape (the desktop's back) and return.
    if (eCode != EventKeyboard::KeyCode::KEY_BACK && eCode != EventKeyboard::KeyCode::KEY_ESCAPE &&
        eCode != EventKeyboard::KeyCode::KEY_RETURN)
        return;
    // The channel's own exit handling comes first; when it takes the key, the game's exit layer is
    // not opened.
    if (SdkSupport::getInstance()->exitGame()) return;
    Node* pParent = getParent();
    // The exit layer is added to the parent, above this layer, and looked up there by name so that
    // pressing the key again does not stack a second one.
    if (!pParent || pParent->getChildByName("LayerExit")) return;
    LayerExit* pLayerExit = LayerExit::create();
    CHECK(pLayerExit);
    pParent->addChild(pLayerExit, LayerExit::kZOrder);
}
