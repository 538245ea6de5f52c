/*
 * Builds world boss requests and hands the server's answers to WorldBossMgr. Both create methods
 * write through m_pInfo into the message's own buffer, and Process reads an answer from the same
 * place, choosing by sAction. The boss, buy and fight answers use MSG_Info; the damage list lays
 * MSG_DAMAGE_Info over the same bytes.
 */
#include "Network/Battle/MsgGameWorldBoss.h"

#include <vector>

#include "Common/AddHint.h"
#include "Global/ConfigText.h"
#include "Network/Common/MsgListCount.h"

static_assert(sizeof(CMsgGameWorldBoss::MSG_Info) == 196, "5123 is 196 bytes");
// Packed, the fields before it add up to 2 + 2 + 4 + 8 = 16, which leaves 196 - 16 = 180 bytes for
// BATTLE_FIGHTER_INFO.
static_assert(offsetof(CMsgGameWorldBoss::MSG_Info, stBoss) == 16, "5123 boss at 16");
static_assert(offsetof(CMsgGameWorldBoss::MSG_DAMAGE_Info, stDamage) == 8, "5123 damage rows start at 8");
static_assert(sizeof(CMsgGameWorldBoss::MSG_DAMAGE_Info) <= MAX_NETPACKSIZE, "5123 fits the buffer");

namespace {
constexpr int kTextNotRefresh = 195;
constexpr int kTextFightHint = 196;
}  // namespace

CMsgGameWorldBoss::CMsgGameWorldBoss() : m_pInfo(reinterpret_cast<MSG_Info*>(GetBufferData())) {
    m_head.usType = 5123;
    m_head.usSize = sizeof(MSG_Info);
}

CMsgGameWorldBoss::~CMsgGameWorldBoss() = default;

bool CMsgGameWorldBoss::CreateBaseMsg(EMSGWORLDBOSSACTION eAction) {
    Init();
    m_head.usType = 5123;
    m_head.usSize = sizeof(MSG_Info);
    m_pInfo->sAction = static_cast<int16_t>(eAction);
    return true;
}

bool CMsgGameWorldBoss::CreateFightMsg(unsigned idBoss) {
    CreateBaseMsg(EMWORLDBOSSA_FIGHT);
    // This has to follow CreateBaseMsg, which runs Init and sets the message up anew.
    m_pInfo->stBoss.idUser = idBoss;
    return true;
}

void CMsgGameWorldBoss::Process() {
    WorldBossMgr* pMgr = WorldBossMgr::getInstance();
    switch (m_pInfo->sAction) {
        case EMWORLDBOSSA_QUERY_BOSS: {
            const BATTLE_FIGHTER_INFO stBoss = m_pInfo->stBoss;
            pMgr->queryBossInfo(m_pInfo->nRank, m_pInfo->i64Damage, stBoss);
            break;
        }
        case EMWORLDBOSSA_BUY_COUNT:
            if (m_pInfo->sResult == EMWORLDBOSSR_SUC) pMgr->buyCount();
            break;
        case EMWORLDBOSSA_FIGHT:
            if (m_pInfo->sResult == EMWORLDBOSSR_SUC) {
                pMgr->fight();
            } else if (m_pInfo->sResult == EMWORLDBOSSR_NOT_REFRESH) {
                AddHint(ReadConfigText(kTextNotRefresh), nullptr, false);
            } else if (m_pInfo->sResult == EMWORLDBOSSR_FIGHT_HINT) {
                AddHint(ReadConfigText(kTextFightHint), nullptr, false);
                // Unlike NOT_REFRESH, this result still starts the fight; the hint is the sole
                // difference from success.
                pMgr->fight();
            }
            break;
        case EMWORLDBOSSA_QUERY_DAMAGE_LIST: {
            // sAction lies at offset 0 in both layouts, so the switch can read it through m_pInfo;
            // from offset 4 on they differ, with nCount in the place of nRank.
            const auto* pDamage = reinterpret_cast<const MSG_DAMAGE_Info*>(GetBufferData());
            const unsigned nCount =
                GetListCount(*this, offsetof(MSG_DAMAGE_Info, stDamage), sizeof(ST_WORLDBOSS_DAMAGE), pDamage->nCount);
            std::vector<ST_WORLDBOSS_DAMAGE> vecInfo(pDamage->stDamage, pDamage->stDamage + nCount);
            pMgr->queryDamageList(vecInfo);
            break;
        }
        default:
            break;
    }
}
