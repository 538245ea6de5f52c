/*
 * Keeps the latest world boss answer and passes it to whichever challenge, boss or damage screens
 * are open. The stored rank, damage and boss record change only through queryBossInfo and
 * clearData, while the fight counts are read from the daily masks on each call and never cached
 * here. Screens are looked up each time they are needed, so a closed screen is simply skipped.
 */
#include "Mgr/WorldBossMgr.h"

#include <cstdint>
#include <cstring>

#include "Common/AddHint.h"
#include "ConstTable/ConstTableMgr.h"
#include "Global/Check.h"
#include "Global/ConfigText.h"
#include "Mgr/MaskDataMgr.h"
#include "SceneMain/Challenge/LayerChallengeView.h"
#include "SceneMain/Challenge/LayerWorldBossDamage.h"
#include "SceneMain/Challenge/LayerWorldBossView.h"
#include "SceneMain/SceneMain.h"

namespace {
WorldBossMgr* g_pWorldBossMgr = nullptr;

constexpr EUSERMASKTYPE kMaskDaily = 3;
constexpr uint32_t kMaskBossFightMade = 40007;
constexpr uint32_t kMaskBossFightBought = 40008;
constexpr int kConfigFreeFights = 33;
constexpr int kDefaultFreeFights = 5;

int64_t fightsMade() { return MaskDataMgr::getInstance()->GetUserMaskData(kMaskDaily, kMaskBossFightMade); }
int64_t fightsBought() { return MaskDataMgr::getInstance()->GetUserMaskData(kMaskDaily, kMaskBossFightBought); }
int64_t freeFights() { return ConstTableMgr::getInstance()->GetConfigData(kConfigFreeFights, kDefaultFreeFights); }

LayerWorldBossView* findBossView() { return SceneMain::findOpenLayer<LayerWorldBossView>("LayerWorldBossView"); }
}  // namespace

WorldBossMgr* WorldBossMgr::getInstance() {
    if (!g_pWorldBossMgr) g_pWorldBossMgr = new WorldBossMgr();
    return g_pWorldBossMgr;
}

void WorldBossMgr::destroyInstance() { engine::safeRelease(g_pWorldBossMgr); }

WorldBossMgr::WorldBossMgr() { clearData(); }

WorldBossMgr::~WorldBossMgr() = default;

void WorldBossMgr::clearData() {
    m_nRank = 0;
    m_i64Damage = 0;
    memset(&m_stBoss, 0, sizeof(m_stBoss));
    m_bLoadMainView = false;
    m_bFirstAnswerSeen = false;
}

void WorldBossMgr::queryBossInfo(int nRank, int64_t i64Damage, const BATTLE_FIGHTER_INFO& stBoss) {
    m_nRank = nRank;
    m_i64Damage = i64Damage;
    m_stBoss = stBoss;
    if (auto* pHub = SceneMain::findOpenLayer<LayerChallengeView>("LayerChallengeView")) pHub->updateWorldBossInfo();
    // The hub above is refreshed on every answer, but the first one after clearData stops here,
    // before any hint or view. A pending m_bLoadMainView therefore survives it and is acted on by
    // a later answer.
    if (!m_bFirstAnswerSeen) {
        m_bFirstAnswerSeen = true;
        return;
    }
    // The unsigned id is tested as signed, so 0 and ids above 2147483647 both count as no boss.
    // Returning here leaves m_bLoadMainView set, and the view can still open once an answer brings
    // a boss.
    if (static_cast<int32_t>(m_stBoss.idUser) < 1) {
        AddHint(ReadConfigText(CONFIG_TEXT_ID_BOSS_NOT_REFRESH), nullptr, false);
        return;
    }
    // Loading comes before the lookup below, so that a view opened here is filled from this same
    // answer if it is then found open. The flag is cleared even when no scene is registered, which
    // makes the request one-shot.
    if (m_bLoadMainView) {
        if (SceneMain* pScene = SceneMain::getRegistered()) pScene->loadMainView("LayoutWorldBossView", true);
        m_bLoadMainView = false;
    }
    if (LayerWorldBossView* pView = findBossView()) {
        pView->updateDamageRankInfo();
        pView->updateBossInfo();
    }
}

bool WorldBossMgr::refreshLeftFightCount() {
    CHECKF(SceneMain::getRegistered());
    LayerWorldBossView* pView = findBossView();
    return pView && pView->updateLeftFightCount();
}

bool WorldBossMgr::buyCount() { return refreshLeftFightCount(); }

bool WorldBossMgr::fight() { return refreshLeftFightCount(); }

void WorldBossMgr::queryDamageList(const std::vector<ST_WORLDBOSS_DAMAGE>& vecInfo) {
    if (auto* pDamage = SceneMain::findOpenLayer<LayerWorldBossDamage>("LayerWorldBossDamage"))
        pDamage->updateDamageListInfo(vecInfo);
}

int WorldBossMgr::getLeftFightCount() const {
    // With 5 free fights, 2 bought and 4 made, 3 are left; with 8 made the sum is -1 and the
    // result 0. The 64-bit sum is capped before it is narrowed to int.
    const int64_t i64Left = freeFights() + fightsBought() - fightsMade();
    return i64Left > 0 ? static_cast<int>(i64Left > INT32_MAX ? INT32_MAX : i64Left) : 0;
}

bool WorldBossMgr::isCanBuyCount() const {
    const int64_t i64Bought = fightsBought();
    // With 5 free fights and 2 bought, buying opens once 7 fights are made; after 5 purchases it
    // stays closed whatever the fights made.
    return fightsMade() >= freeFights() + i64Bought && i64Bought < kMaxBuyCount;
}

int WorldBossMgr::getBuyCost() const {
    // A count far outside the tiers (a server value) must not wrap into one of them.
    const int64_t i64Index = CONFIGTYPE_WORLDBOSS_COUNT_COST_BEGIN + fightsBought();
    int nConfigIndex = i64Index >= INT32_MIN && i64Index <= INT32_MAX ? static_cast<int>(i64Index) : INT32_MAX;
    // With 2 bought the index is the first tier's plus 2. An index below the first tier, from a
    // negative count, also ends up at the last tier's price.
    IF_NOT(nConfigIndex >= CONFIGTYPE_WORLDBOSS_COUNT_COST_BEGIN && nConfigIndex <= CONFIGTYPE_WORLDBOSS_COUNT_COST_END) {
        nConfigIndex = CONFIGTYPE_WORLDBOSS_COUNT_COST_END;
    }
    return ConstTableMgr::getInstance()->GetConfigData(nConfigIndex, 0);
}
