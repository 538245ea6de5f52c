/*
 * Sends activity requests and keeps ActivitiesMgr in step with the server's answers. After the
 * result, the body is a union: an activity and award id for claims, or a count and ACTIVITY_INFO
 * records for lists, updates and deletions. Process chooses the member by sAction and must not mix
 * them, as idActivity and nCount share offset 4.
 */
#include "Network/Common/MsgGameActivities.h"

#include <cstddef>

#include "Global/Check.h"
#include "Network/Common/MsgListCount.h"

static_assert(offsetof(CMsgGameActivities::MSG_Info, stList.stInfo) == 8, "5013 records start at 8");
static_assert(sizeof(CMsgGameActivities::MSG_Info) <= MAX_NETPACKSIZE, "5013 fits the buffer");

namespace {
constexpr unsigned short kType = 5013;
constexpr unsigned short kRequestSize = 36;
// Repeats the offset asserted above, which is 2 + 2 + 4 for action, result and nCount; the two
// must change together.
constexpr size_t kRecordsAt = 8;
}  // namespace

CMsgGameActivities::CMsgGameActivities() : m_pInfo(reinterpret_cast<MSG_Info*>(GetBufferData())) {
    m_head.usType = kType;
}

CMsgGameActivities::~CMsgGameActivities() = default;

bool CMsgGameActivities::CreateOperationMsg(MSG_ACTIVITY_ACTION eAction, int idActivity, int idAward) {
    Init();
    m_head.usType = kType;
    m_head.usSize = kRequestSize;
    m_pInfo->sAction = static_cast<int16_t>(eAction);
    m_pInfo->sResult = 0;
    m_pInfo->stOperation.idActivity = idActivity;
    m_pInfo->stOperation.idAward = idAward;
    return true;
}

void CMsgGameActivities::Process() {
    ActivitiesMgr* pMgr = ActivitiesMgr::getInstance();
    switch (m_pInfo->sAction) {
        case MSG_ACTIVITY_ACTION_LIST: {
            // With 3 records the flag below is false, false, true; with none the loop does not run
            // and updateActivity is not called.
            const unsigned nCount = GetListCount(*this, kRecordsAt, sizeof(ACTIVITY_INFO), m_pInfo->stList.nCount);
            // The events screen rebuilds its list once, with the last record.
            for (unsigned i = 0; i < nCount; ++i) pMgr->updateActivity(m_pInfo->stList.stInfo[i], i + 1 == nCount);
            break;
        }
        case MSG_ACTIVITY_ACTION_UPDATE:
            // An update holds one record whatever nCount says, so only its fit in the body is
            // tested.
            CHECK(GetFitCount(kRecordsAt, sizeof(ACTIVITY_INFO), 1) == 1);
            pMgr->updateActivity(m_pInfo->stList.stInfo[0], true);
            break;
        case MSG_ACTIVITY_ACTION_DELETE: {
            // Only the type of each record is read, since deleteActivity goes by type.
            const unsigned nCount = GetListCount(*this, kRecordsAt, sizeof(ACTIVITY_INFO), m_pInfo->stList.nCount);
            for (unsigned i = 0; i < nCount; ++i)
                pMgr->deleteActivity(static_cast<ACTIVITY_TYPE>(m_pInfo->stList.stInfo[i].type));
            break;
        }
        case MSG_ACTIVITY_ACTION_AWARD:
            // Granted or refused, the claim is answered: the next tap may send again.
            pMgr->getAwardHold().release();
            if (m_pInfo->sResult == 0)
                pMgr->awardActivity(static_cast<uint32_t>(m_pInfo->stOperation.idActivity),
                                    static_cast<uint32_t>(m_pInfo->stOperation.idAward));
            break;
        default:
            break;
    }
}
