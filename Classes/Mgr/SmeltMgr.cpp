/*
 * Holds the furnace run, its monsters and the boss killers, and answers the smelting screens by
 * measuring the stored times against the server heartbeat. Nothing ticks here: status, remaining
 * seconds and cooldown are worked out again at each call. A monster past its leave time stays in
 * the map until it is removed, trimmed or cleared, which is why alive checks compare times instead
 * of testing for presence. Run time, yields and bomb counts come from the constant tables.
 */
#include "Mgr/SmeltMgr.h"

#include <algorithm>
#include <functional>

#include "ConstTable/ConstTableMgr.h"
#include "Global/Check.h"
#include "Mgr/ListBound.h"
#include "Mgr/LoginMgr.h"
#include "Mgr/MaskDataMgr.h"
#include "SceneMain/SceneMain.h"
#include "SceneMain/Smelt/LayerSmeltView.h"

namespace {
SmeltMgr* g_pSmeltMgr = nullptr;

constexpr EUSERMASKTYPE kMaskLasting = 2;
constexpr uint32_t kMaskBossFightTime = 20006;
constexpr int kConfigBossCooldown = 80;
// The result columns give the money types column + 95 (101..117).
constexpr int kResultMoneyOffset = 95;
constexpr int64_t kRunStepSeconds = 300;

const SMELT_MONSTER_INFO kNoMonster{};
const SMELT_BOSS_KILL_INFO kNoBossKill{};

uint32_t serverNow() { return LoginMgr::getInstance()->getHeartbeat(); }
}  // namespace

SmeltMgr* SmeltMgr::getInstance() {
    if (!g_pSmeltMgr) g_pSmeltMgr = new SmeltMgr();
    return g_pSmeltMgr;
}

void SmeltMgr::destroyInstance() { engine::safeRelease(g_pSmeltMgr); }

SmeltMgr::~SmeltMgr() = default;

void SmeltMgr::clearData() {
    m_unBeginTime = 0;
    m_unEndTime = 0;
    m_unTemp = 0;
    m_unOre = 0;
    m_unMonsterLev = 0;
    m_unBossLev = 0;
    m_unNewTemp = 0;
    m_mapMonster.clear();
    m_mapBossKill.clear();
}

void SmeltMgr::updateMonsterInfo(const SMELT_MONSTER_INFO& stInfo) {
    // Records are packed: the key is read by value.
    const int64_t idMonster = stInfo.id;
    m_mapMonster[idMonster] = stInfo;
    // The trim follows the insert, so the record just stored counts toward the row limit and the
    // map cannot grow without bound as records arrive.
    list_bound::trimOldest(m_mapMonster, list_bound::defaultRows(), "smelting monsters");
}

void SmeltMgr::removeMonster(int64_t idMonster) { m_mapMonster.erase(idMonster); }

// The record is stored before the view is told, so a view that asks getBossKillInfo during the
// call gets the new killer.
void SmeltMgr::updateBossKillInfo(const SMELT_BOSS_KILL_INFO& stInfo, bool bNotify) {
    const uint32_t unBossType = stInfo.unBossType;
    m_mapBossKill[static_cast<int32_t>(unBossType)] = stInfo;
    if (!bNotify) return;
    if (auto* pView = SceneMain::findOpenLayer<LayerSmeltView>("LayerSmeltView")) pView->updateBossKillInfo(unBossType);
}

// Returns a reference into the map, valid until that record is erased; later inserts do not move
// it. A miss gives the shared zero record, so a caller can tell it by an id of 0.
const SMELT_MONSTER_INFO& SmeltMgr::getMonsterInfoByID(int64_t idMonster) const {
    auto iter = m_mapMonster.find(idMonster);
    return iter == m_mapMonster.end() ? kNoMonster : iter->second;
}

const SMELT_BOSS_KILL_INFO& SmeltMgr::getBossKillInfo(uint32_t unBossType) const {
    auto iter = m_mapBossKill.find(static_cast<int32_t>(unBossType));
    return iter == m_mapBossKill.end() ? kNoBossKill : iter->second;
}

bool SmeltMgr::isBossType(uint32_t unType) { return unType >= kBossTypeBegin && unType <= kBossTypeEnd; }

int SmeltMgr::getAliveMonsterCount() const {
    const uint32_t unNow = serverNow();
    return static_cast<int>(std::count_if(m_mapMonster.begin(), m_mapMonster.end(),
                                          [unNow](const auto& entry) { return entry.second.unLeaveTime >= unNow; }));
}

int SmeltMgr::getSoldierCount() const {
    return static_cast<int>(std::count_if(m_mapMonster.begin(), m_mapMonster.end(), [](const auto& entry) {
        return entry.second.unMonsterType >= kSoldierTypeBegin && entry.second.unMonsterType <= kSoldierTypeEnd;
    }));
}

bool SmeltMgr::isAlive(int64_t idMonster) const {
    auto iter = m_mapMonster.find(idMonster);
    return iter != m_mapMonster.end() && iter->second.unLeaveTime >= serverNow();
}

// Comparing before subtracting keeps the unsigned difference from wrapping once the leave time has
// passed. At the leave second itself this gives 0 while isAlive still says true; an unknown
// monster gives 0 too.
uint32_t SmeltMgr::getLeftDeleteMonsterSecond(int64_t idMonster) const {
    auto iter = m_mapMonster.find(idMonster);
    if (iter == m_mapMonster.end()) return 0;
    const uint32_t unNow = serverNow();
    return iter->second.unLeaveTime > unNow ? iter->second.unLeaveTime - unNow : 0;
}

int SmeltMgr::getLeftFightCDSecond(int64_t idMonster) const {
    auto iter = m_mapMonster.find(idMonster);
    if (iter == m_mapMonster.end() || !isBossType(iter->second.unMonsterType)) return 0;
    // One mask value holds the fight time for all bosses, so the cooldown is shared and idMonster
    // only decides whether the rule applies. With a stored time of 1000, a cooldown of 600 and the
    // clock at 1200, 400 seconds are left. Without a configured cooldown the default of 0 adds
    // nothing.
    const int64_t i64End = MaskDataMgr::getInstance()->GetUserMaskData(kMaskLasting, kMaskBossFightTime) +
                           ConstTableMgr::getInstance()->GetConfigData(kConfigBossCooldown, 0);
    const int64_t i64Now = serverNow();
    return i64Now < i64End ? static_cast<int>(std::min<int64_t>(i64End - i64Now, INT32_MAX)) : 0;
}

void SmeltMgr::enumMonsterID(std::set<int64_t>& setId, bool bAliveOnly) const {
    setId.clear();
    const uint32_t unNow = serverNow();
    for (const auto& entry : m_mapMonster)
        if (!bAliveOnly || entry.second.unLeaveTime >= unNow) setId.insert(entry.first);
}

int SmeltMgr::getSmeltStatus() const {
    // Recipe and ore decide idleness before the times are looked at, so a leftover end time does
    // not matter. Once both are set, the run is done from the end second onward.
    if (m_unTemp == 0 || m_unOre == 0) return SMELT_STATUS_IDLE;
    return serverNow() < m_unEndTime ? SMELT_STATUS_SMELTING : SMELT_STATUS_DONE;
}

int SmeltMgr::getSmeltLeftSecond() const {
    const uint32_t unNow = serverNow();
    return m_unEndTime > unNow ? static_cast<int>(m_unEndTime - unNow) : 0;
}

int SmeltMgr::calcSmeltNeedTime(uint32_t unTemp, uint32_t unOre) const {
    if (unTemp == 0 || unOre == 0) return 0;
    ConstTableMgr* pTables = ConstTableMgr::getInstance();
    // The ore amount serves twice: as the row key of the ore table here and as a factor of the
    // product below. An amount without its own row therefore has no run time.
    CHECKF(ConstTableMgr::getInstance()->IsExistSingle(CONST_TABLE_TYPE_smelt_temp, unTemp) && ConstTableMgr::getInstance()->IsExistSingle(CONST_TABLE_TYPE_smelt_ore, unOre));
    const int64_t i64TimeBase = pTables->GetDataSingle(CONST_TABLE_TYPE_smelt_temp, static_cast<int>(unTemp),
                                                       SMELT_TEMP_DATA_TIME_BASE);
    const int64_t i64TimeParam =
        pTables->GetDataSingle(CONST_TABLE_TYPE_smelt_ore, static_cast<int>(unOre), SMELT_ORE_DATA_TIME_PARAM);
    int64_t x = 0;
    // Table values so large that the product leaves 64 bits give no run time.
    IF_NOT(!__builtin_mul_overflow(i64TimeBase, i64TimeParam, &x) &&
           !__builtin_mul_overflow(x, static_cast<int64_t>(unOre), &x)) {
        return 0;
    }
    // The product is scaled down by 10000, then cut to whole steps. Base 20, parameter 5000 and
    // ore 100 give 10000000, then 1000 seconds, then 3 steps, so 900. Anything under 300 seconds
    // comes out as 0.
    return static_cast<int>(static_cast<int32_t>((x / 10000) / kRunStepSeconds * kRunStepSeconds));
}

bool SmeltMgr::calcSmeltResultType(uint32_t unTemp, std::vector<int>& vecMoneyType) const {
    // Cleared before the check, so a recipe that is not in the table leaves an empty list and not
    // the previous recipe's types.
    vecMoneyType.clear();
    ConstTableMgr* pTables = ConstTableMgr::getInstance();
    CHECKF(unTemp > 0 && ConstTableMgr::getInstance()->IsExistSingle(CONST_TABLE_TYPE_smelt_temp, unTemp));
    // The column's position names the money type and its value only says whether the recipe yields
    // it: a positive value in column 8 adds 103, while the amount itself is not passed on.
    for (int nColumn = SMELT_TEMP_DATA_RESULT_BEGIN; nColumn <= SMELT_TEMP_DATA_RESULT_END; ++nColumn)
        if (pTables->GetDataSingle(CONST_TABLE_TYPE_smelt_temp, static_cast<int>(unTemp), nColumn) > 0)
            vecMoneyType.push_back(nColumn + kResultMoneyOffset);
    return true;
}

int SmeltMgr::getNeedBombCount() const {
    const uint32_t unNow = serverNow();
    // No bombs are needed when there is no run, which includes the cleared state where both times
    // are 0, or when the run is already over.
    if (m_unBeginTime >= m_unEndTime || unNow >= m_unEndTime) return 0;
    const int64_t i64Left = m_unEndTime - unNow;
    std::vector<int64_t> vecKey;
    ConstTableMgr* pTables = ConstTableMgr::getInstance();
    if (!pTables->EnumKey(CONST_TABLE_TYPE_smelt_speedup, vecKey)) return 1;
    // Keys are seconds, and the largest one strictly below the time left sets the price, hence the
    // descending order. With keys 300, 600 and 1800, 700 seconds left uses row 600, exactly 600
    // uses row 300, and 200 matches no row and costs 1 bomb.
    std::sort(vecKey.begin(), vecKey.end(), std::greater<int64_t>());
    for (int64_t i64Key : vecKey)
        if (i64Key < i64Left)
            return static_cast<int>(
                pTables->GetDataSingle(CONST_TABLE_TYPE_smelt_speedup, static_cast<int>(i64Key), SMELT_SPEEDUP_DATA_NEED_BOMB));
    return 1;
}
