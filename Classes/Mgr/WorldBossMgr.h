#pragma once
// The world boss: the player's damage and rank, the boss's fighter record, the daily fight
// allowance and the price of buying more fights.
#include <cstdint>
#include <vector>

#include "Mgr/BattleDataMgr.h"
#include "base/Ref.h"

#pragma pack(push, 1)
// One row of the damage ranking: 68 bytes on the wire. Passed on to the screen, not kept.
struct ST_WORLDBOSS_DAMAGE {
    uint32_t idUser;
    uint32_t lookface;
    char szName[40];
    int64_t i64Damage;
    uint8_t reserved[8];
    int32_t nRank;  // below 1: not ranked
};
#pragma pack(pop)
static_assert(sizeof(ST_WORLDBOSS_DAMAGE) == 68, "ST_WORLDBOSS_DAMAGE is 68 bytes on the wire");

class WorldBossMgr : public engine::Ref {
public:
    static WorldBossMgr* getInstance();
    static void destroyInstance();

    ~WorldBossMgr() override;
    virtual int getRank() const { return m_nRank; }
    virtual int64_t getDamage() const { return m_i64Damage; }
    virtual const BATTLE_FIGHTER_INFO& getBossInfo() const { return m_stBoss; }
    virtual bool getLoadMainView() const { return m_bLoadMainView; }
    virtual void setLoadMainView(bool bLoad) { m_bLoadMainView = bLoad; }

    // Everything zeroed, both flags included.
    void clearData();
    // The boss answer: stored; the first one after clearData only fills the challenge hub.
    void queryBossInfo(int nRank, int64_t i64Damage, const BATTLE_FIGHTER_INFO& stBoss);
    // A fight was bought / a boss fight was accepted: the open boss view shows the fights left.
    // True once the view was told; false without a main scene (logged) or an open view.
    bool buyCount();
    bool fight();
    // The damage ranking goes to the open damage screen.
    void queryDamageList(const std::vector<ST_WORLDBOSS_DAMAGE>& vecInfo);

    // Free fights (config 33) plus those bought minus those made, never below 0.
    int getLeftFightCount() const;
    // No fight left and fewer than five bought today.
    bool isCanBuyCount() const;
    // The price of the next bought fight (config 35 + bought; past the last tier, the last).
    int getBuyCost() const;

    static constexpr int kMaxBuyCount = 5;

private:
    WorldBossMgr();
    bool refreshLeftFightCount();

    int m_nRank = 0;
    int64_t m_i64Damage = 0;
    BATTLE_FIGHTER_INFO m_stBoss{};
    bool m_bLoadMainView = false;
    bool m_bFirstAnswerSeen = false;
};
