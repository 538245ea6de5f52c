/*
 * Sends achievement requests and applies the answers to AchivementMgr. The four bytes at offset 4
 * are a union, so sAction decides their meaning: sLast and sCount for a list, nParam for progress
 * and awards. List parts add their records as they come, and the last one triggers
 * initProcessInfo.
 */
#include "Network/Common/MsgGameAchivement.h"

#include <cstddef>

#include "Network/Common/MsgListCount.h"
#include "SceneMain/Achivement/LayerAchivement.h"

static_assert(offsetof(CMsgGameAchivement::MSG_Info, stInfo) == 8, "5117 records start at 8");
static_assert(sizeof(CMsgGameAchivement::MSG_Info) <= MAX_NETPACKSIZE, "5117 fits the buffer");

namespace {
constexpr unsigned short kType = 5117;
// The 8-byte head plus 8 bytes of the record area, which a request does not use.
constexpr unsigned short kRequestSize = 16;
}  // namespace

CMsgGameAchivement::CMsgGameAchivement() : m_pInfo(reinterpret_cast<MSG_Info*>(GetBufferData())) {
    m_head.usType = kType;
}

CMsgGameAchivement::~CMsgGameAchivement() = default;

bool CMsgGameAchivement::CreateOperationMsg(short sAction, int idAchivement) {
    Init();
    m_head.usType = kType;
    m_head.usSize = kRequestSize;
    m_pInfo->sAction = sAction;
    m_pInfo->nParam = idAchivement;
    return true;
}

void CMsgGameAchivement::Process() {
    AchivementMgr* pMgr = AchivementMgr::getInstance();
    switch (m_pInfo->sAction) {
        case MSG_ACHIVEMENT_ACTION_LIST: {
            const unsigned nCount =
                GetListCount(*this, offsetof(MSG_Info, stInfo), sizeof(ST_USER_ACHIVEMENT), m_pInfo->stList.sCount);
            for (unsigned i = 0; i < nCount; ++i) pMgr->addData(m_pInfo->stInfo[i]);
            // The counts are built once the last part is in.
            if (m_pInfo->stList.sLast > 0) pMgr->initProcessInfo();
            break;
        }
        case MSG_ACHIVEMENT_ACTION_PROCESS:
            // Here nParam is the kind whose progress changed, not an achievement id.
            pMgr->checkProcessInfo(m_pInfo->nParam);
            break;
        case MSG_ACHIVEMENT_ACTION_AWARD:
            // The grant or the refusal frees the award buttons.
            LayerAchivement::releaseClaimHold();
            // After a refusal the award data stays as it was; only the buttons are freed.
            if (m_pInfo->sResult == 0) pMgr->updateAchivementAward(static_cast<uint32_t>(m_pInfo->nParam));
            break;
        default:
            break;
    }
}
