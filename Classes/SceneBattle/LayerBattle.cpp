#include "SceneBattle/LayerBattle.h"

#include <cstdio>

#include "Common/LayerExit.h"
#include "ConstTable/ConstTableMgr.h"
#include "Global/Check.h"
#include "Global/CreateHelper.h"
#include "Global/IconHelper.h"
#include "Global/LoadingBarTo.h"
#include "Global/RandHelper.h"
#include "Global/SpriteWithHue.h"
#include "Global/TimeHelper.h"
#include "Global/UIHelper.h"
#include "Mgr/GuideOpenMgr.h"
#include "Mgr/InstanceMgr.h"
#include "Mgr/LoginMgr.h"
#include "Mgr/MoneyMgr.h"
#include "Mgr/SmeltMgr.h"
#include "Network/NetMsg.h"
#include "SceneBattle/NodeBattleShowEnd.h"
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

using namespace engine;

namespace {
constexpr int kPokerTypeColor = 2;
constexpr int kInstanceBattleId = 23;
constexpr int kInstanceBattleHue = 24;
constexpr unsigned kLeaderCardTypeBelow = 1000;
constexpr unsigned kLeaderCardType = 99;
constexpr unsigned kDefaultSpineType = 1001;
constexpr int kColorCount = 6;
constexpr float kFigureScale = 0.9f;
constexpr float kBigDefenderScale = 1.5f;
constexpr uint32_t kBattleTypeBigDefender = 7;
constexpr float kBackgroundWidth = 1188.0f;
constexpr int kGuideOpenBattleSkip = 32;
constexpr float kPlainRoundSeconds = 0.2f;
constexpr uint32_t kMagicAttrChange = 581672943u;

const char* const kSideName[2] = {"Attacker", "Defender"};

std::string sideNode(E_PLAY_FACTION eFaction, const char* pszSuffix) {
    return std::string("Layout") + kSideName[eFaction == E_PLAY_FACTION_DEF ? 1 : 0] + pszSuffix;
}

// An image view of the portrait takes a picture file.
void setPicture(Node* pRoot, const char* pszName, const std::string& strFile) {
    auto* pImage = dynamic_cast<ui::ImageView*>(UIHelper::seekNodeByName(UIHelper::seekNodeByName(pRoot, "LayoutLookface"), pszName));
    if (!pImage) {
        GAME_CHECK_LINE("CHECK", pszName);
        return;
    }
    pImage->loadTexture(strFile);
}

BATTLE_FIGHTER_INFO fighterOf(E_PLAY_FACTION eFaction) {
    BattleDataMgr* pBattle = BattleDataMgr::getInstance();
    return eFaction == E_PLAY_FACTION_ATK ? pBattle->getAttackerInfo() : pBattle->getDefenderInfo();
}

// The background picture of a kind of battle, and its hue; "" for a kind without one.
std::string backgroundOf(uint32_t unType, float& fHue) {
    char szFile[64];
    fHue = 0;
    switch (unType) {
        case 1:
        case 2:
        case 7:
            snprintf(szFile, sizeof(szFile), "res/BattleBg/battle%d.png", RandGet(6, false) + 1);
            return szFile;
        case E_BATTLE_TYPE_INSTANCE: {
            const unsigned idInstance = InstanceMgr::getInstance()->getCurInstanceID();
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
    if (m_pKeyboardListener) {
        Director::getInstance()->getEventDispatcher()->removeEventListener(m_pKeyboardListener);
        m_pKeyboardListener->release();
    }
}

bool LayerBattle::init() {
    CHECKF(Layer::init());
    setName("LayerBattle");
    m_pCsbWidget = CSLoader::createNode("LayerBattle.csb");
    CHECKF(m_pCsbWidget);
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
    runAction(m_pTimeline);

    updateTimeShow();
    loadBattleBg();

    m_pKeyboardListener = EventListenerKeyboard::create();
    CHECKF(m_pKeyboardListener);
    m_pKeyboardListener->retain();
    m_pKeyboardListener->onKeyPressed = [this](EventKeyboard::KeyCode eCode, Event* pEvent) {
        onKeyPressed(eCode, pEvent);
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(m_pKeyboardListener, this);

    CHECKF(this->loadFighterGroupData(E_PLAY_FACTION_ATK));
    CHECKF(this->loadFighterGroupData(E_PLAY_FACTION_DEF));

    NodeBattleShowEnd* showEnd = NodeBattleShowEnd::create();
    CHECKF(showEnd);
    addChild(showEnd);
    showEnd->showBegin();
    if (GuideOpenMgr::getInstance()->isOpen(static_cast<E_GUIDE_OPEN_TYPE>(kGuideOpenBattleSkip)) ||
        MoneyMgr::getInstance()->isMonthcard())
        showEnd->viewSkip(true);
    return true;
}

Node* LayerBattle::fighterData(E_PLAY_FACTION eFaction) const {
    return UIHelper::seekNodeByName(m_pCsbWidget, sideNode(eFaction, "Data"));
}

Node* LayerBattle::fighterGroup(E_PLAY_FACTION eFaction) const {
    return UIHelper::seekNodeByName(m_pCsbWidget, sideNode(eFaction, "FightGroup"));
}

bool LayerBattle::loadBattleBg() {
    float fHue = 0;
    const std::string strFile = backgroundOf(BattleDataMgr::getInstance()->getBattleType(), fHue);
    SpriteWithHue* pSpriteWithHueBg = strFile.empty() ? nullptr : SpriteWithHue::create(strFile);
    CHECKF(pSpriteWithHueBg);
    const Size szNow = pSpriteWithHueBg->getContentSize();
    CHECKF(szNow.width > 1.f);
    if (fHue != 0) pSpriteWithHueBg->setHueByAngle(fHue);
    pSpriteWithHueBg->setScale(kBackgroundWidth / szNow.width);
    pSpriteWithHueBg->setPosition(Vec2(540, 960));
    pSpriteWithHueBg->setName("SpriteWithHueBattleBackground");
    addChild(pSpriteWithHueBg, -1);
    return true;
}

bool LayerBattle::loadFighterGroupData(E_PLAY_FACTION eFaction) {
    const BATTLE_FIGHTER_INFO stInfo = fighterOf(eFaction);
    Node* layoutFighterData = fighterData(eFaction);
    Node* layoutFighterGroup = fighterGroup(eFaction);
    CHECKF(layoutFighterData && layoutFighterGroup);

    CHECKF(UIHelper::setStringText(layoutFighterData, "TextName", CNetMsg::GetFixedText(stInfo.szName)));
    CHECKF(UIHelper::setStringText(layoutFighterData, "TextLife", MoneyMgr::getDivisionForamt(stInfo.i64Hp)));
    CHECKF(UIHelper::setDataText(layoutFighterData, "TextAtk", stInfo.nAttrAtk));
    CHECKF(UIHelper::setDataText(layoutFighterData, "TextDodge", stInfo.nAttrDodge));
    CHECKF(UIHelper::setDataText(layoutFighterData, "TextDef", stInfo.nAttrDef));
    CHECKF(UIHelper::setDataText(layoutFighterData, "TextKing", stInfo.nAttrKing));
    CHECKF(UIHelper::setDataText(layoutFighterData, "TextLuck", stInfo.nAttrLuck));
    for (const char* pszAttr : {"Atk", "Def", "Dodge", "King", "Luck"}) {
        CHECKF(UIHelper::setVisable(layoutFighterData, std::string("ImageView") + pszAttr + "Up", false));
        CHECKF(UIHelper::setVisable(layoutFighterData, std::string("ImageView") + pszAttr + "Down", false));
    }
    // The life bar starts from the life the battle arrived with.
    auto* pBar = dynamic_cast<ui::LoadingBar*>(UIHelper::seekNodeByName(layoutFighterData, "LoadingBarLife"));
    CHECKF(pBar);
    pBar->setPercent(stInfo.i64Score > 0 ? static_cast<float>(static_cast<double>(stInfo.i64Hp) * 100.0 /
                                                              static_cast<double>(stInfo.i64Score))
                                         : 0.0f);

    const unsigned unLook = stInfo.nLookface;
    const int nColorRow = static_cast<int>(unLook < kLeaderCardTypeBelow ? kLeaderCardType : unLook);
    const int nColor =
        static_cast<int>(ConstTableMgr::getInstance()->GetDataSingle(CONST_TABLE_TYPE_poker_type, nColorRow, kPokerTypeColor));
    IF_OK(nColor > 0 && nColor <= kColorCount) {
        char szFile[64];
        snprintf(szFile, sizeof(szFile), "res/ColorFrame/ColorFrameBg%d.png", nColor);
        setPicture(layoutFighterData, "ImageViewBg", szFile);
        snprintf(szFile, sizeof(szFile), "res/ColorFrame/Frame%d.png", nColor);
        setPicture(layoutFighterData, "ImageViewFrame", szFile);
    }
    setPicture(layoutFighterData, "ImageViewIcon",
                                  getLookfaceFileName(GetPokerSpineType(unLook, static_cast<int>(stInfo.unSpineVariant))));

    const bool bBigDefender =
        eFaction == E_PLAY_FACTION_DEF && BattleDataMgr::getInstance()->getBattleType() == kBattleTypeBigDefender;
    for (int i = 1; i <= BATTLE_MAX_FIGHTER_COUNT; ++i) {
        unsigned idSpineType =
            GetPokerSpineType(stInfo.idPokerType[i - 1], static_cast<int>(stInfo.unSpineVariant));
        if (idSpineType == 0) continue;
        if (!ConstTableMgr::getInstance()->IsExistSingle(CONST_TABLE_TYPE_spine_type, static_cast<int>(idSpineType)))
            idSpineType = kDefaultSpineType;
        char szName[32];
        snprintf(szName, sizeof(szName), "NodePos_%d", i);
        Node* nodeSpine = layoutFighterGroup->getChildByName(szName);
        CHECKF(nodeSpine);
        SpineModel* pSpineModel = SpineModel::createWithSpineType(idSpineType, false, false);
        CHECKF(pSpineModel);
        snprintf(szName, sizeof(szName), "spineFighter_%d", i);
        pSpineModel->setName(szName);
        pSpineModel->doAnimation(SPINE_ANIMATION_IDLE, true, nullptr);
        pSpineModel->setScale(pSpineModel->getScale() * kFigureScale);
        if (SmeltMgr::isBossType(idSpineType))
            pSpineModel->setPositionY(0.2f * pSpineModel->getBoundingBox().size.height);
        if (bBigDefender) pSpineModel->setScale(pSpineModel->getScale() * kBigDefenderScale);
        nodeSpine->addChild(pSpineModel);
    }
    return true;
}

bool LayerBattle::udpateFighterHp(E_PLAY_FACTION eFaction) {
    const BATTLE_FIGHTER_INFO stInfo = fighterOf(eFaction);
    Node* layoutFighterData = fighterData(eFaction);
    CHECKF(layoutFighterData);
    UIHelper::setStringText(layoutFighterData, "TextLife", MoneyMgr::getDivisionForamt(stInfo.i64Hp));
    Node* loadingBarLife = UIHelper::seekNodeByName(layoutFighterData, "LoadingBarLife");
    CHECKF(loadingBarLife);
    // A full value of 0 shows an empty bar rather than dividing by it.
    const float fPercent = stInfo.i64Score > 0 ? static_cast<float>(static_cast<double>(stInfo.i64Hp) * 100.0 /
                                                                     static_cast<double>(stInfo.i64Score))
                                               : 0.0f;
    loadingBarLife->runAction(LoadingBarTo::create(0.3f, fPercent));
    return true;
}

void LayerBattle::updateTimeShow() {
    const unsigned t = UtcSecondConvert(LoginMgr::getInstance()->getHeartbeatTimeZone(), 5);
    char szTime[16];
    const bool bColon = GetUtcMillisecond() % 1000 >= 619;
    snprintf(szTime, sizeof(szTime), bColon ? "%02u:%02u" : "%02u %02u", t / 10000, t / 100 % 100);
    UIHelper::setStringText(m_pCsbWidget, "LayoutAttackerData", "TextTime", szTime);
}

void LayerBattle::playRound(const BATTLE_ROUND_INFO& stRound) {
    BattleDataMgr* pBattle = BattleDataMgr::getInstance();
    if (pBattle->getPlayState() == E_PLAY_STATE_BATTELE_END) return;
    pBattle->updatePlayState(E_PLAY_STATE_ROUND_PLAYING);
    const E_PLAY_FACTION eSide =
        stRound.idUser == pBattle->getAttackerInfo().idUser ? E_PLAY_FACTION_ATK : E_PLAY_FACTION_DEF;
    const E_PLAY_FACTION eTarget = BattleDataMgr::getTargetFaction(eSide);
    // The round's changes of life at once; the step-by-step playback builds on this.
    if (stRound.idMagicType != kMagicAttrChange) {
        if (stRound.i64Cost > 0) pBattle->updateFighterHpByCost(eSide, stRound.i64Cost);
        if (stRound.cHit > 0) pBattle->updateFighterHpByDamage(eSide, stRound.i64Damage);
        if (stRound.i64Recover > 0) {
            if (stRound.nRecoverTarget == MAGIC_RECOVER_TARGET_Self || stRound.nRecoverTarget == MAGIC_RECOVER_TARGET_All)
                pBattle->updateFighterHpByRecover(eSide, stRound.i64Recover);
            if (stRound.nRecoverTarget == MAGIC_RECOVER_TARGET_Target || stRound.nRecoverTarget == MAGIC_RECOVER_TARGET_All)
                pBattle->updateFighterHpByRecover(eTarget, stRound.i64Recover);
        }
        udpateFighterHp(eSide);
        udpateFighterHp(eTarget);
    }
    if (!UIHelper::setDataTextBMFont(m_pCsbWidget, "TextBMFRound", stRound.sRound))
        GAME_CHECK_LINE("CHECK", "TextBMFRound");
    runAction(Sequence::create(DelayTime::create(kPlainRoundSeconds), CallFunc::create([] {
                                   BattleDataMgr::getInstance()->updatePlayState(E_PLAY_STATE_ROUND_END);
                               })));
}

void LayerBattle::viewSkip() {
    auto* childNode = dynamic_cast<NodeBattleShowEnd*>(getChildByName("NodeBattleShowEnd"));
    CHECK(childNode);
    childNode->viewSkip(true);
}

void LayerBattle::endPlay() {
    playEndAction();
    auto* childNode = dynamic_cast<NodeBattleShowEnd*>(getChildByName("NodeBattleShowEnd"));
    CHECK(childNode);
    CHECK(childNode->showEnd());
}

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

bool LayerBattle::onTouchBegan(Touch* pTouch, Event*) { return !isInTouchRect(pTouch->getLocation()); }

void LayerBattle::onTouchEnded(Touch* pTouch, Event*) {
    if (!isInTouchRect(pTouch->getLocation())) removeFromParent();
}

void LayerBattle::onKeyPressed(EventKeyboard::KeyCode eCode, Event*) {
    if (eCode != EventKeyboard::KeyCode::KEY_BACK && eCode != EventKeyboard::KeyCode::KEY_ESCAPE) return;
    if (SdkSupport::getInstance()->exitGame()) return;
    Node* pParent = getParent();
    if (!pParent || pParent->getChildByName("LayerExit")) return;
    LayerExit* pLayerExit = LayerExit::create();
    CHECK(pLayerExit);
    pParent->addChild(pLayerExit, LayerExit::kZOrder);
}
