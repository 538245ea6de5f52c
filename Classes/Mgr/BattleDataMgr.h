#pragma once
// The one battle being played back: the two fighters, the rounds the server computed, the life of
// both sides as the playback advances and where the playback stands.
#include <cstdint>
#include <deque>
#include <vector>

#include "base/Ref.h"

// Kinds of battle, as 5111 and 5112 carry them.
enum E_BATTLE_TYPE : uint32_t {
    E_BATTLE_TYPE_NONE = 0,
    E_BATTLE_TYPE_CHALLENGE = 3,        // daily challenge
    E_BATTLE_TYPE_CHALLENGE_WORLD = 4,  // world challenge
    E_BATTLE_TYPE_INSTANCE = 5,         // dungeon
    E_BATTLE_TYPE_SMELT = 6,
};

// Who a round's healing goes to.
enum MAGIC_RECOVER_TARGET {
    MAGIC_RECOVER_TARGET_Self = 0,
    MAGIC_RECOVER_TARGET_Target = 1,
    MAGIC_RECOVER_TARGET_All = 2,
};

constexpr int BATTLE_MAX_FIGHTER_COUNT = 25;

#pragma pack(push, 1)
// One side of a battle: 180 bytes on the wire.
struct BATTLE_FIGHTER_INFO {
    uint32_t idUser;  // player or monster
    char szName[32];
    uint32_t nLookface;  // card type shown as the side's face
    int64_t i64Hp;       // life at the start; the live value during playback
    int64_t i64Score;    // power (the world boss: its full life)
    int32_t nAttrAtk;
    int32_t nAttrDef;
    int32_t nAttrDodge;
    int32_t nAttrKing;
    int32_t nAttrLuck;
    uint32_t unSpineVariant;                        // skeleton variant of the side's model
    uint32_t idPokerType[BATTLE_MAX_FIGHTER_COUNT];  // slot 0 = the leader; 0 = empty
};
// One action of a battle: 40 bytes on the wire.
struct BATTLE_ROUND_INFO {
    uint32_t idUser;       // the acting side's player
    uint32_t idMagicType;  // 0 = plain attack
    int16_t sRound;
    int8_t cHit;    // 0 dodged, above 0 hit; the attribute in an attribute change
    int8_t cIndex;  // slot of the acting card, 0..24
    int64_t i64Cost;
    int64_t i64Damage;
    int64_t i64Recover;
    int32_t nRecoverTarget;  // MAGIC_RECOVER_TARGET
};
#pragma pack(pop)
static_assert(sizeof(BATTLE_FIGHTER_INFO) == 180, "BATTLE_FIGHTER_INFO is 180 bytes on the wire");
static_assert(sizeof(BATTLE_ROUND_INFO) == 40, "BATTLE_ROUND_INFO is 40 bytes on the wire");

enum E_PLAY_FACTION {
    E_PLAY_FACTION_ATK = 0,
    E_PLAY_FACTION_DEF = 1,
};

enum E_PLAY_STATE {
    E_PLAY_STATE_IDLE = 0,
    E_PLAY_STATE_READY = 1,  // ready for the next round
    E_PLAY_STATE_ROUND_PLAYING = 2,
    E_PLAY_STATE_ROUND_END = 3,
    E_PLAY_STATE_BEGIN = 4,  // opening banner
    E_PLAY_STATE_BATTELE_END = 5,  // final
};

class BattleDataMgr : public engine::Ref {
public:
    static BattleDataMgr* getInstance();
    static void destroyInstance();

    ~BattleDataMgr() override;
    virtual E_BATTLE_TYPE getBattleType() const { return m_eBattleType; }
    virtual BATTLE_FIGHTER_INFO getAttackerInfo() const { return m_stAttacker; }
    virtual BATTLE_FIGHTER_INFO getDefenderInfo() const { return m_stDefender; }
    virtual bool getWin() const { return m_bWin; }
    virtual E_PLAY_STATE getPlayState() const { return m_ePlayState; }
    virtual int getPlayRound() const { return m_nPlayRound; }
    virtual void setPlayRound(int nRound) { m_nPlayRound = nRound; }
    virtual int64_t getInitAttackerHp() const { return m_i64InitAttackerHp; }
    virtual int64_t getInitDefenderHp() const { return m_i64InitDefenderHp; }
    virtual bool getReplay() const { return m_bReplay; }

    // A new battle: false (nothing changed) for type 0.
    bool initBattleData(E_BATTLE_TYPE eBattleType, int nReplay, const BATTLE_FIGHTER_INFO& stAttacker,
                        const BATTLE_FIGHTER_INFO& stDefender);
    void pushRoundResult(const BATTLE_ROUND_INFO& stRound);
    // The next round to play; false (the cursor left as it is) when none is left.
    bool popRoundResult(BATTLE_ROUND_INFO& stOut);
    size_t getRoundCount() const { return m_deqRound.size(); }
    // Shows the stored battle again from its first round.
    void playBackBattle();

    static E_PLAY_FACTION getTargetFaction(E_PLAY_FACTION eFaction);
    uint32_t getFighterPokerLeader(E_PLAY_FACTION eFaction) const;
    // The side pays the cost (floored at 0).
    void updateFighterHpByCost(E_PLAY_FACTION eFaction, int64_t i64Cost);
    // The acting side deals damage: the other side loses it (floored at 0).
    void updateFighterHpByDamage(E_PLAY_FACTION eFaction, int64_t i64Damage);
    // The side gains life, up to kMaxHp.
    void updateFighterHpByRecover(E_PLAY_FACTION eFaction, int64_t i64Recover);
    // Stores the state; a battle that reached its end stays there.
    void updatePlayState(E_PLAY_STATE eState);
    // The slots of the side whose cards take part in a skill cast from nIndex, in taking order.
    std::vector<int> calcMagicShowIndex(E_PLAY_FACTION eFaction, unsigned idMagicType, int nIndex) const;

    // The closing round arrived: the playback starts.
    void endBattle(const BATTLE_ROUND_INFO& stLast);

    // A battle that arrives (5111, then its 5112 rounds and closing record) while another is
    // still on screen waits until that one is left, so that each battle is played whole and
    // sends its own completion. These take the messages in arrival order; false when the
    // message belongs to no battle (nothing changed).
    bool receiveBattleInfo(E_BATTLE_TYPE eBattleType, int nReplay, const BATTLE_FIGHTER_INFO& stAttacker,
                           const BATTLE_FIGHTER_INFO& stDefender);
    bool receiveRounds(uint32_t unBattleType, const BATTLE_ROUND_INFO* pRounds, unsigned nCount);
    bool receiveBattleEnd(uint32_t unBattleType, const BATTLE_ROUND_INFO& stLast);
    size_t getWaitingBattleCount() const { return m_deqWaiting.size(); }
    // A link break: the battles still waiting are not played.
    void dropWaitingBattles() { m_deqWaiting.clear(); }

    // Both lives as the battle leaves them: the starting lives with every round's cost, damage
    // and healing applied in order, as the playback applies them.
    void settleAllRounds();
    // The playback is over: the server is told and the game mode that started it reacts.
    void processBattleEnd();
    // Asks the server for a stored battle.
    void requestReplay(int64_t i64ReplayID);

    static constexpr int64_t kMaxHp = 999999999999999LL;
    // The skill of a round that only changes a shown attribute.
    static constexpr uint32_t kMagicAttrChange = 581672943u;

private:
    BattleDataMgr();
    BATTLE_FIGHTER_INFO& fighter(E_PLAY_FACTION eFaction) {
        return eFaction == E_PLAY_FACTION_ATK ? m_stAttacker : m_stDefender;
    }
    const BATTLE_FIGHTER_INFO& fighter(E_PLAY_FACTION eFaction) const {
        return eFaction == E_PLAY_FACTION_ATK ? m_stAttacker : m_stDefender;
    }

    struct WAITING_BATTLE {
        E_BATTLE_TYPE eBattleType = E_BATTLE_TYPE_NONE;
        int nReplay = 0;
        BATTLE_FIGHTER_INFO stAttacker;
        BATTLE_FIGHTER_INFO stDefender;
        std::vector<BATTLE_ROUND_INFO> vecRound;
        bool bClosed = false;
        BATTLE_ROUND_INFO stLast;
    };
    // True while a battle scene is up or battles wait: a new one must wait too.
    bool isBusy() const;
    // The next battle that waits and has its closing record, started.
    void startWaitingBattle();
    void applyRound(const BATTLE_ROUND_INFO& stRound);
    // The game mode that started a won battle reacts.
    void followWin();

    std::deque<WAITING_BATTLE> m_deqWaiting;
    E_BATTLE_TYPE m_eBattleType = E_BATTLE_TYPE_NONE;
    BATTLE_FIGHTER_INFO m_stAttacker;
    BATTLE_FIGHTER_INFO m_stDefender;
    int64_t m_i64InitAttackerHp = 0;
    int64_t m_i64InitDefenderHp = 0;
    std::deque<BATTLE_ROUND_INFO> m_deqRound;
    bool m_bWin = false;
    E_PLAY_STATE m_ePlayState = E_PLAY_STATE_IDLE;
    int m_nPlayRound = 0;
    bool m_bReplay = false;
};
