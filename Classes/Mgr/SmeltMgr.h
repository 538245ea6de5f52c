#pragma once
// The furnace: the recipe ("temp") being smelted, the ore put in, the start and end of the run,
// the monsters the furnace has drawn and who killed each boss; with the rules of the smelting
// screens (status, run time, yielded materials, bombs to finish now, monster life and cooldown).
#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "base/Ref.h"

#pragma pack(push, 1)
// One monster of the furnace: 28 bytes on the wire.
struct SMELT_MONSTER_INFO {
    int64_t id;
    uint32_t unMonsterType;  // 200000..209999 soldiers, 211000..211999 bosses
    uint32_t unLeaveTime;    // UTC: alive while the server clock is at or before it
    uint32_t unAppearTime;   // UTC
    int32_t nDoubleCount;    // doubling count
    int32_t nBasePower;      // base power
};
// Who killed a boss: 64 bytes on the wire.
struct SMELT_BOSS_KILL_INFO {
    uint32_t unBossType;  // the key
    uint8_t reserved[12];
    char szName[48];  // the killer
};
#pragma pack(pop)
static_assert(sizeof(SMELT_MONSTER_INFO) == 28, "SMELT_MONSTER_INFO is 28 bytes on the wire");
static_assert(sizeof(SMELT_BOSS_KILL_INFO) == 64, "SMELT_BOSS_KILL_INFO is 64 bytes on the wire");

// Furnace status.
enum SMELT_STATUS {
    SMELT_STATUS_IDLE = 0,
    SMELT_STATUS_SMELTING = 1,
    SMELT_STATUS_DONE = 2,  // waiting to be collected
};

// Columns of the smelting tables.
enum {
    SMELT_TEMP_DATA_TIME_BASE = 2,
    SMELT_TEMP_DATA_RESULT_BEGIN = 6,  // monster_ore1: money type 101
    SMELT_TEMP_DATA_RESULT_END = 22,   // monster_adva1: money type 117 (monster_adva2 is not read)
    SMELT_ORE_DATA_TIME_PARAM = 1,
    SMELT_SPEEDUP_DATA_NEED_BOMB = 1,
};

class SmeltMgr : public engine::Ref {
public:
    static SmeltMgr* getInstance();
    static void destroyInstance();

    ~SmeltMgr() override;
    virtual uint32_t getSmeltBeginTime() const { return m_unBeginTime; }
    virtual void setSmeltBeginTime(uint32_t unTime) { m_unBeginTime = unTime; }
    virtual uint32_t getSmeltEndTime() const { return m_unEndTime; }
    virtual void setSmeltEndTime(uint32_t unTime) { m_unEndTime = unTime; }
    virtual uint32_t getSmeltTemp() const { return m_unTemp; }
    virtual void setSmeltTemp(uint32_t unTemp) { m_unTemp = unTemp; }
    virtual uint32_t getSmeltOre() const { return m_unOre; }
    virtual void setSmeltOre(uint32_t unOre) { m_unOre = unOre; }
    virtual uint32_t getMonsterLev() const { return m_unMonsterLev; }
    virtual void setMonsterLev(uint32_t unLev) { m_unMonsterLev = unLev; }
    virtual uint32_t getBossLev() const { return m_unBossLev; }
    virtual void setBossLev(uint32_t unLev) { m_unBossLev = unLev; }
    virtual uint32_t getSmeltNewTemp() const { return m_unNewTemp; }
    virtual void setSmeltNewTemp(uint32_t unTemp) { m_unNewTemp = unTemp; }

    // Both maps emptied and the seven furnace values zeroed.
    void clearData();
    void updateMonsterInfo(const SMELT_MONSTER_INFO& stInfo);
    void removeMonster(int64_t idMonster);
    // Stored under its boss type; with bNotify the open smelting view announces it.
    void updateBossKillInfo(const SMELT_BOSS_KILL_INFO& stInfo, bool bNotify);
    // The stored record, or a shared all-zero one.
    const SMELT_MONSTER_INFO& getMonsterInfoByID(int64_t idMonster) const;
    const SMELT_BOSS_KILL_INFO& getBossKillInfo(uint32_t unBossType) const;
    static bool isBossType(uint32_t unType);

    int getAliveMonsterCount() const;
    // Soldiers, alive or not.
    int getSoldierCount() const;
    bool isAlive(int64_t idMonster) const;
    uint32_t getLeftDeleteMonsterSecond(int64_t idMonster) const;
    // Seconds until a boss may be fought again; 0 for others.
    int getLeftFightCDSecond(int64_t idMonster) const;
    void enumMonsterID(std::set<int64_t>& setId, bool bAliveOnly) const;

    // SMELT_STATUS of the furnace, and the seconds left of the run.
    int getSmeltStatus() const;
    int getSmeltLeftSecond() const;
    // Run time of a recipe and ore amount: whole 5-minute steps, rounded down.
    int calcSmeltNeedTime(uint32_t unTemp, uint32_t unOre) const;
    // The money types a recipe yields.
    bool calcSmeltResultType(uint32_t unTemp, std::vector<int>& vecMoneyType) const;
    // Bombs (money 124) that finish the run now.
    int getNeedBombCount() const;

    static constexpr uint32_t kSoldierTypeBegin = 200000;
    static constexpr uint32_t kSoldierTypeEnd = 209999;
    static constexpr uint32_t kBossTypeBegin = 211000;
    static constexpr uint32_t kBossTypeEnd = 211999;

private:
    SmeltMgr() = default;

    uint32_t m_unBeginTime = 0;
    uint32_t m_unEndTime = 0;
    uint32_t m_unTemp = 0;
    uint32_t m_unOre = 0;
    uint32_t m_unMonsterLev = 0;
    uint32_t m_unBossLev = 0;
    uint32_t m_unNewTemp = 0;
    std::map<int64_t, SMELT_MONSTER_INFO> m_mapMonster;
    std::map<int32_t, SMELT_BOSS_KILL_INFO> m_mapBossKill;
};
