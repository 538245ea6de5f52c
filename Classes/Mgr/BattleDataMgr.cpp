/*
 * Holds the battle being played and queues those that arrive while a battle scene is up. A battle
 * comes in as fighters, then rounds, then a closing record; the last one decides the winner and
 * opens the scene, or settles the battle at once on the fast path. During playback the rounds are
 * read through a cursor and the fighters' life is changed in place, while the starting life is
 * kept apart for a restart. processBattleEnd reports completion, lets the game mode react to a win
 * and then starts the next waiting battle, which overwrites all of this shared state.
 */
#include "Mgr/BattleDataMgr.h"

#include <cstring>
#include <new>

#include "Common/AddHint.h"
#include "ConstTable/ConstTableMgr.h"
#include "Global/Check.h"
#include "Mgr/ChallengeMgr.h"
#include "Mgr/InstanceMgr.h"
#include "Mgr/ListBound.h"
#include "Mgr/LogicDataMgr.h"
#include "Network/Common/MsgGameSmallAction.h"
#include "Network/NetworkServe.h"
#include "Root.h"
#include "SaveData/SaveData.h"
#include "SceneBattle/SceneBattle.h"
#include "app/Director.h"

namespace {
BattleDataMgr* g_pBattleDataMgr = nullptr;

constexpr int kLogicRoleId = 101;
constexpr int kLogicGmLevel = 103;

// magic_type columns of the cards a skill needs.
constexpr int kMagicNeedPokerTypeFirst = 2;
constexpr int kMagicNeedPokerTypeLast = 7;
constexpr size_t kMaxMagicNeeds = 5;

// Tells the server the playback is over; false when the message could not be built.
bool sendBattleComplete() {
    CMsgGameSmallAction msg;
    if (!msg.createSmallAction(MSG_SMALL_ACTION_Battle_Complete)) {
        GAME_CHECK_LINE("CHECK", "msg.createSmallAction(MSG_SMALL_ACTION_Battle_Complete)");
        return false;
    }
    NetworkServe::getInstance()->sendMsg(msg);
    return true;
}

int64_t floorAtZero(int64_t i64Hp, int64_t i64Loss) {
    // A negative loss is none; what is lost never takes the side below 0.
    if (i64Loss <= 0) return i64Hp;
    // Compared before subtracting, so the result stops at 0: 100 less 30 is 70, 100 less 150 is 0.
    return i64Loss >= i64Hp ? 0 : i64Hp - i64Loss;
}
}  // namespace

BattleDataMgr* BattleDataMgr::getInstance() {
    if (!g_pBattleDataMgr) g_pBattleDataMgr = new BattleDataMgr();
    return g_pBattleDataMgr;
}

void BattleDataMgr::destroyInstance() { engine::safeRelease(g_pBattleDataMgr); }

BattleDataMgr::BattleDataMgr() {
    // The fighter structs have no default values of their own; zeroing them gives the getters
    // defined contents before the first battle arrives.
    memset(&m_stAttacker, 0, sizeof(m_stAttacker));
    memset(&m_stDefender, 0, sizeof(m_stDefender));
}

BattleDataMgr::~BattleDataMgr() = default;

bool BattleDataMgr::initBattleData(E_BATTLE_TYPE eBattleType, int nReplay, const BATTLE_FIGHTER_INFO& stAttacker,
                                   const BATTLE_FIGHTER_INFO& stDefender) {
    CHECKF(eBattleType != E_BATTLE_TYPE_NONE);
    m_eBattleType = eBattleType;
    m_stAttacker = stAttacker;
    m_stDefender = stDefender;
    // The life inside the fighter records changes during playback. These two copies are what
    // playBackBattle and settleAllRounds go back to.
    m_i64InitAttackerHp = stAttacker.i64Hp;
    m_i64InitDefenderHp = stDefender.i64Hp;
    // The old rounds must go before new ones are pushed, as pushRoundResult only appends. The
    // waiting queue is left alone, because startWaitingBattle calls this while further battles may
    // still be in it.
    m_deqRound.clear();
    m_bWin = false;
    m_ePlayState = E_PLAY_STATE_READY;
    m_nPlayRound = 0;
    m_bReplay = nReplay != 0;
    return true;
}

// Rounds come before the battle is played, so dropping the oldest never moves the one on screen.
void BattleDataMgr::pushRoundResult(const BATTLE_ROUND_INFO& stRound) {
    m_deqRound.push_back(stRound);
    list_bound::trimOldest(m_deqRound, list_bound::defaultRows(), "battle rounds");
}

bool BattleDataMgr::popRoundResult(BATTLE_ROUND_INFO& stOut) {
    // The cursor can be set from outside through setPlayRound, so a negative value is turned away
    // before the cast to size_t. Rounds are read and not removed, which lets the same battle be
    // played again.
    if (m_nPlayRound < 0 || static_cast<size_t>(m_nPlayRound) >= m_deqRound.size()) return false;
    stOut = m_deqRound[static_cast<size_t>(m_nPlayRound)];
    ++m_nPlayRound;
    return true;
}

// Rounds and result stay as they are; only life, state and cursor return to the start. Without a
// battle scene the data is still rewound.
void BattleDataMgr::playBackBattle() {
    m_stAttacker.i64Hp = m_i64InitAttackerHp;
    m_stDefender.i64Hp = m_i64InitDefenderHp;
    m_ePlayState = E_PLAY_STATE_READY;
    m_nPlayRound = 0;
    SceneBattle* pSceneBattle = Root::getInstance()->getSceneBattle();
    if (pSceneBattle) pSceneBattle->playBack();
}

E_PLAY_FACTION BattleDataMgr::getTargetFaction(E_PLAY_FACTION eFaction) {
    return eFaction == E_PLAY_FACTION_ATK ? E_PLAY_FACTION_DEF : E_PLAY_FACTION_ATK;
}

uint32_t BattleDataMgr::getFighterPokerLeader(E_PLAY_FACTION eFaction) const { return fighter(eFaction).idPokerType[0]; }

void BattleDataMgr::updateFighterHpByCost(E_PLAY_FACTION eFaction, int64_t i64Cost) {
    BATTLE_FIGHTER_INFO& stFighter = fighter(eFaction);
    stFighter.i64Hp = floorAtZero(stFighter.i64Hp, i64Cost);
}

void BattleDataMgr::updateFighterHpByDamage(E_PLAY_FACTION eFaction, int64_t i64Damage) {
    // eFaction is the side that strikes, not the one that is hurt, unlike in the cost and recover
    // methods, where it is the side that changes.
    BATTLE_FIGHTER_INFO& stTarget = fighter(getTargetFaction(eFaction));
    stTarget.i64Hp = floorAtZero(stTarget.i64Hp, i64Damage);
}

void BattleDataMgr::updateFighterHpByRecover(E_PLAY_FACTION eFaction, int64_t i64Recover) {
    BATTLE_FIGHTER_INFO& stFighter = fighter(eFaction);
    if (i64Recover <= 0) return;
    // Compared before adding, so a huge amount cannot overflow.
    stFighter.i64Hp = i64Recover >= kMaxHp - stFighter.i64Hp ? kMaxHp : stFighter.i64Hp + i64Recover;
}

void BattleDataMgr::updatePlayState(E_PLAY_STATE eState) {
    // The end state is left only by the direct assignments in initBattleData, playBackBattle and
    // processBattleEnd, so a late update from the playback cannot reopen a finished battle.
    if (m_ePlayState == E_PLAY_STATE_BATTELE_END) return;
    m_ePlayState = eState;
}

// Builds the list of needed card types from the skill's columns, then gives each need the first
// free slot holding that type. A slot is taken once at most, and a need that no free slot meets is
// skipped, so the result can be shorter than the list. With cards 12, 7, 12 in slots 0 to 2, needs
// 12 and 7, and a cast from slot 2, the result is 2, 1.
std::vector<int> BattleDataMgr::calcMagicShowIndex(E_PLAY_FACTION eFaction, unsigned idMagicType, int nIndex) const {
    std::vector<int> vecIndex;
    ConstTableMgr* pTable = ConstTableMgr::getInstance();
    IF_NOT(ConstTableMgr::getInstance()->IsExistSingle(CONST_TABLE_TYPE_magic_type, idMagicType)) return vecIndex;
    const int nKey = static_cast<int>(idMagicType);

    std::vector<uint32_t> vecNeed;
    for (int nCol = kMagicNeedPokerTypeFirst; nCol <= kMagicNeedPokerTypeLast; ++nCol) {
        const int64_t v = pTable->GetDataSingle(CONST_TABLE_TYPE_magic_type, nKey, nCol);
        if (v >= 1 && v <= 9999) {
            vecNeed.push_back(static_cast<uint32_t>(v));
        } else {
            // A value from 10000 up packs a count and a type: 30012 means three cards of type 12.
            // Zero and negative values add no need, since the count is then not above 0.
            for (int64_t n = v / 10000; n > 0; --n) vecNeed.push_back(static_cast<uint32_t>(v % 10000));
        }
    }

    const BATTLE_FIGHTER_INFO& stFighter = fighter(eFaction);
    bool bTaken[BATTLE_MAX_FIGHTER_COUNT] = {};
    const bool bValidIndex = nIndex >= 0 && nIndex < BATTLE_MAX_FIGHTER_COUNT;
    // A skill whose first column is 0 does not name the caster's card, so the casting slot is put
    // in first and marked as taken. It comes on top of the five needs the loop below handles.
    if (pTable->GetDataSingle(CONST_TABLE_TYPE_magic_type, nKey, kMagicNeedPokerTypeFirst) == 0 && bValidIndex) {
        vecIndex.push_back(nIndex);
        bTaken[nIndex] = true;
    }
    for (size_t i = 0; i < vecNeed.size() && i < kMaxMagicNeeds; ++i) {
        // The first need prefers the casting slot over an earlier slot with the same card, so the
        // caster leads the list whenever its card fits.
        if (i == 0 && bValidIndex && !bTaken[nIndex] && stFighter.idPokerType[nIndex] == vecNeed[i]) {
            vecIndex.push_back(nIndex);
            bTaken[nIndex] = true;
            continue;
        }
        for (int nSlot = 0; nSlot < BATTLE_MAX_FIGHTER_COUNT; ++nSlot) {
            if (bTaken[nSlot] || stFighter.idPokerType[nSlot] != vecNeed[i]) continue;
            vecIndex.push_back(nSlot);
            bTaken[nSlot] = true;
            break;
        }
    }
    return vecIndex;
}

void BattleDataMgr::endBattle(const BATTLE_ROUND_INFO& stLast) {
    LogicDataMgr* pLogic = LogicDataMgr::getInstance();
    // The closing record names the winner in idUser. The result has to be set before either path
    // below, because the hint and followWin read it.
    m_bWin = static_cast<int64_t>(stLast.idUser) == pLogic->GetMemoryDataAttr(kLogicRoleId);
    // With a GM level and the fast battle option on, no scene is made: the result is shown as a
    // hint and the battle is completed at once.
    if (pLogic->GetMemoryDataAttr(kLogicGmLevel) > 0 && GetSaveData(SAVE_DATA_fast_battle)) {
        AddHint(m_bWin ? "YOU WIN!" : "YOU FAILD!", nullptr, false);
        processBattleEnd();
        return;
    }
    SceneBattle* pScene = SceneBattle::create();
    if (!pScene) {
        // The server waits for the end of every battle it sent.
        sendBattleComplete();
        // Each pass takes one battle off the queue, so even if scene after scene cannot be
        // created, the calls end when the queue is empty.
        startWaitingBattle();
        return;
    }
    engine::Director::getInstance()->pushScene(pScene);
}

// The queue counts as well as the scene: a new battle must not overtake those already waiting.
bool BattleDataMgr::isBusy() const { return Root::getInstance()->getSceneBattle() || !m_deqWaiting.empty(); }

bool BattleDataMgr::receiveBattleInfo(E_BATTLE_TYPE eBattleType, int nReplay, const BATTLE_FIGHTER_INFO& stAttacker,
                                      const BATTLE_FIGHTER_INFO& stDefender) {
    if (!isBusy()) return initBattleData(eBattleType, nReplay, stAttacker, stDefender);
    CHECKF(eBattleType != E_BATTLE_TYPE_NONE);
    WAITING_BATTLE stWaiting;
    stWaiting.eBattleType = eBattleType;
    stWaiting.nReplay = nReplay;
    stWaiting.stAttacker = stAttacker;
    stWaiting.stDefender = stDefender;
    // The closing record has no default values and is unknown until receiveBattleEnd stores it;
    // bClosed tells whether it is real.
    memset(&stWaiting.stLast, 0, sizeof(stWaiting.stLast));
    m_deqWaiting.push_back(stWaiting);
    list_bound::trimOldest(m_deqWaiting, list_bound::defaultRows(), "waiting battles");
    return true;
}

bool BattleDataMgr::receiveRounds(uint32_t unBattleType, const BATTLE_ROUND_INFO* pRounds, unsigned nCount) {
    if (!m_deqWaiting.empty()) {
        // Messages come in order, so rounds belong to the battle queued last. Once that one is
        // closed, or when the type differs, they are refused.
        WAITING_BATTLE& stWaiting = m_deqWaiting.back();
        if (stWaiting.bClosed || unBattleType != static_cast<uint32_t>(stWaiting.eBattleType)) return false;
        for (unsigned i = 0; i < nCount; ++i) stWaiting.vecRound.push_back(pRounds[i]);
        list_bound::trimOldest(stWaiting.vecRound, list_bound::defaultRows(), "battle rounds");
        return true;
    }
    // Rounds without an open battle have nothing to be played with.
    if (m_eBattleType == E_BATTLE_TYPE_NONE || unBattleType != static_cast<uint32_t>(m_eBattleType)) return false;
    // The battle on screen is whole: more rounds for it would change what is being played.
    CHECKF(!Root::getInstance()->getSceneBattle());
    for (unsigned i = 0; i < nCount; ++i) pushRoundResult(pRounds[i]);
    return true;
}

bool BattleDataMgr::receiveBattleEnd(uint32_t unBattleType, const BATTLE_ROUND_INFO& stLast) {
    if (!m_deqWaiting.empty()) {
        WAITING_BATTLE& stWaiting = m_deqWaiting.back();
        if (stWaiting.bClosed || unBattleType != static_cast<uint32_t>(stWaiting.eBattleType)) return false;
        // The record is only stored here; startWaitingBattle hands it to endBattle when this
        // battle's turn comes.
        stWaiting.bClosed = true;
        stWaiting.stLast = stLast;
        return true;
    }
    if (m_eBattleType == E_BATTLE_TYPE_NONE || unBattleType != static_cast<uint32_t>(m_eBattleType)) return false;
    // A second closing record of the battle on screen would put a second scene over it.
    CHECKF(!Root::getInstance()->getSceneBattle());
    endBattle(stLast);
    return true;
}

void BattleDataMgr::startWaitingBattle() {
    // While a battle scene is still up the queue stays untouched, and a later call has to start
    // the next battle.
    if (m_deqWaiting.empty() || Root::getInstance()->getSceneBattle()) return;
    // A copy, not a reference: the pop on the next line destroys the queued entry, while its
    // fighters and rounds are still needed below.
    const WAITING_BATTLE stNext = m_deqWaiting.front();
    m_deqWaiting.pop_front();
    if (!initBattleData(stNext.eBattleType, stNext.nReplay, stNext.stAttacker, stNext.stDefender)) return;
    // The battle is now the current one. If it is not closed and nothing waits behind it, its
    // remaining rounds and closing record take the direct path in receiveRounds and
    // receiveBattleEnd.
    for (const BATTLE_ROUND_INFO& stRound : stNext.vecRound) pushRoundResult(stRound);
    // One whose closing record is still to come starts when it comes.
    if (stNext.bClosed) endBattle(stNext.stLast);
}

void BattleDataMgr::applyRound(const BATTLE_ROUND_INFO& stRound) {
    // In such a round cHit holds an attribute, so it must not be read as a hit.
    if (stRound.idMagicType == kMagicAttrChange) return;
    // Anyone who is not the attacker counts as the defender; there is no check against the
    // defender's id.
    const E_PLAY_FACTION eSide = stRound.idUser == m_stAttacker.idUser ? E_PLAY_FACTION_ATK : E_PLAY_FACTION_DEF;
    // Only a skill costs life; a plain attack goes straight to the blow.
    if (stRound.idMagicType != 0 && stRound.i64Cost > 0) updateFighterHpByCost(eSide, stRound.i64Cost);
    // Cost, damage and healing are applied in this order, and the limits at both ends make the
    // order matter. A target with 50 life that takes 80 and is healed by 20 ends at 20; healed
    // first, it would end at 0.
    if (stRound.cHit > 0) updateFighterHpByDamage(eSide, stRound.i64Damage);
    if (stRound.i64Recover <= 0) return;
    switch (stRound.nRecoverTarget) {
        case MAGIC_RECOVER_TARGET_Self:
            updateFighterHpByRecover(eSide, stRound.i64Recover);
            break;
        case MAGIC_RECOVER_TARGET_Target:
            updateFighterHpByRecover(getTargetFaction(eSide), stRound.i64Recover);
            break;
        case MAGIC_RECOVER_TARGET_All:
            updateFighterHpByRecover(E_PLAY_FACTION_ATK, stRound.i64Recover);
            updateFighterHpByRecover(E_PLAY_FACTION_DEF, stRound.i64Recover);
            break;
        default:
            break;
    }
}

void BattleDataMgr::settleAllRounds() {
    // Starting again from the initial life keeps rounds already played from counting twice. The
    // play cursor is not moved.
    m_stAttacker.i64Hp = m_i64InitAttackerHp;
    m_stDefender.i64Hp = m_i64InitDefenderHp;
    for (const BATTLE_ROUND_INFO& stRound : m_deqRound) applyRound(stRound);
}

void BattleDataMgr::processBattleEnd() {
    m_ePlayState = E_PLAY_STATE_IDLE;
    // followWin has to run before the next battle starts, since initBattleData replaces the battle
    // type, the defender and the win flag it depends on. If the completion message could not be
    // built, the win is not followed up, but the queue still moves on.
    if (sendBattleComplete() && m_bWin) followWin();
    // The next battle that arrived meanwhile is played now.
    startWaitingBattle();
}

void BattleDataMgr::followWin() {
    switch (m_eBattleType) {
        case E_BATTLE_TYPE_CHALLENGE_WORLD:
            ChallengeMgr::getInstance()->winWorldFight();
            break;
        case E_BATTLE_TYPE_INSTANCE:
            InstanceMgr::getInstance()->winFight();
            break;
        case E_BATTLE_TYPE_CHALLENGE:
            // The daily challenge needs to know who was beaten, so the defender's id goes along;
            // the other two modes are told only that the fight was won.
            ChallengeMgr::getInstance()->winChallengeFight(m_stDefender.idUser);
            break;
        default:
            break;
    }
}

void BattleDataMgr::requestReplay(int64_t i64ReplayID) {
    CMsgGameSmallAction msg;
    if (!msg.createBattleReplay(i64ReplayID)) {
        GAME_CHECK_LINE("CHECK", "msg.createBattleReplay(i64ReplayID)");
        return;
    }
    NetworkServe::getInstance()->sendMsg(msg);
}
