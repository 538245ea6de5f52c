/*
 * Builds challenge requests and routes the answers to ChallengeMgr by action. A list answer
 * replaces what the manager holds through a reset, one add per record and a closing call with the
 * summary values. Fight answers carry no records that are used here and count only when the result
 * is success.
 */
#include "Network/Battle/MsgGameChallenge.h"

#include <vector>

#include "Network/Common/MsgListCount.h"

static_assert(offsetof(CMsgGameChallenge::MSG_Info, stInfo) == 24, "5113 records start at 24");
static_assert(sizeof(CMsgGameChallenge::MSG_Info) <= MAX_NETPACKSIZE, "5113 fits the buffer");

namespace {
// The fixed part alone, without records: two 16-bit fields and five 32-bit ones, 2 * 2 + 5 * 4 =
// 24.
constexpr unsigned short kRequestSize = 24;
}

CMsgGameChallenge::CMsgGameChallenge() : m_pInfo(reinterpret_cast<MSG_Info*>(GetBufferData())) {
    m_head.usType = 5113;
    m_head.usSize = kRequestSize;
}

CMsgGameChallenge::~CMsgGameChallenge() = default;

bool CMsgGameChallenge::CreateMsg(short sAction, short sResult, int nParam) {
    // Init comes first because the message object may be reused; type and size are then set again,
    // before the body fields.
    Init();
    m_head.usType = 5113;
    m_head.usSize = kRequestSize;
    m_pInfo->sAction = sAction;
    m_pInfo->sResult = sResult;
    m_pInfo->nParam = nParam;
    return true;
}

void CMsgGameChallenge::Process() {
    ChallengeMgr* pMgr = ChallengeMgr::getInstance();
    const unsigned nCount = GetListCount(*this, offsetof(MSG_Info, stInfo), sizeof(CHALLENGER_INFO), m_pInfo->nCount);
    const bool bOk = m_pInfo->sResult == EMCHALLENGER_SUC;
    switch (m_pInfo->sAction) {
        case EMCHALLENGEA_QUERY_LIST:
            // The order matters: reset, adds, then end. With no records the reset and the end
            // still run, so an empty answer empties the list. The result code is not consulted for
            // lists.
            pMgr->resetChallengeData();
            for (unsigned i = 0; i < nCount; ++i) pMgr->addChallengeData(m_pInfo->stInfo[i]);
            pMgr->endChallengeData(m_pInfo->nData1, m_pInfo->nData2, m_pInfo->nData3);
            break;
        case EMCHALLENGEA_FIGHT:
            if (bOk) pMgr->updateChallengeCount();
            break;
        case EMCHALLENGEA_QUERY_WORLD_RANK_LIST: {
            std::vector<CHALLENGER_INFO> vecInfo(m_pInfo->stInfo, m_pInfo->stInfo + nCount);
            pMgr->updateWorldRankInfo(vecInfo);
            break;
        }
        case EMCHALLENGEA_QUERY_WORLD_LIST:
            pMgr->resetWorldData();
            for (unsigned i = 0; i < nCount; ++i) pMgr->addWorldData(m_pInfo->stInfo[i]);
            pMgr->endWorldData(m_pInfo->nData1, m_pInfo->nData2);
            break;
        case EMCHALLENGEA_FIGHT_WORLD:
            if (bOk) pMgr->updateWorldFightInfo(m_pInfo->nData1);
            break;
        default:
            break;
    }
}
