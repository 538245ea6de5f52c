/*
 * Builds the 5109 friend requests and applies the answers to FriendMgr. Requests go through
 * CreateOperationMsg, which sets the type, size and action; the text requests then write their
 * text over its value. Process switches on the action and reads nValue as a count, a user id or a
 * number to suit. Actions that leave the switch by break go on to the refusal table, which turns
 * some results into a hint, while the gift actions return before it.
 */
#include "Network/Friend/MsgGameFriend.h"

#include <cstddef>

#include "Common/AddHint.h"
#include "ConstTable/ConstTableMgr.h"
#include "Global/Check.h"
#include "Global/TextHelper.h"
#include "Mgr/ActivitiesMgr.h"
#include "Network/Common/MsgListCount.h"

// Two 16-bit fields and the 32-byte union: 2 + 2 + 32 = 36.
static_assert(sizeof(CMsgGameFriend::MSG_Info) == 36, "5109 head");

namespace {
constexpr unsigned short kType = 5109;
// A request is sent 32 bytes longer than MSG_Info, which ends at 36.
constexpr unsigned short kRequestSize = 68;
// Records follow nValue directly, so in an answer they lie over szText from its fifth byte on.
constexpr size_t kRecordsAt = 8;

// Texts of a refused friend request, by result.
struct FRIEND_REFUSAL {
    int16_t sResult;
    int nText;
};
const FRIEND_REFUSAL kRefusals[] = {{2, 160},  {3, 161},  {4, 162},  {5, 163},  {6, 164},
                                    {10, 165}, {11, 166}, {12, 167}, {13, 168}, {14, 169}};
}  // namespace

CMsgGameFriend::CMsgGameFriend() : m_pInfo(reinterpret_cast<MSG_Info*>(GetBufferData())) { m_head.usType = kType; }

CMsgGameFriend::~CMsgGameFriend() = default;

bool CMsgGameFriend::CreateOperationMsg(short sAction, int nValue) {
    Init();
    m_head.usType = kType;
    m_head.usSize = kRequestSize;
    m_pInfo->sAction = sAction;
    m_pInfo->nValue = nValue;
    return true;
}

// The 0 passed as value does not survive: szText shares its bytes with nValue, so the text has to
// be copied after CreateOperationMsg.
bool CMsgGameFriend::createTextMsg(short sAction, const char* pszText) {
    CHECKF(CreateOperationMsg(sAction, 0));
    SafeCopyUtf8(m_pInfo->szText, pszText, sizeof(m_pInfo->szText));
    return true;
}

bool CMsgGameFriend::CreateSearchMsg(const char* pSearchId) {
    CHECKF(pSearchId);
    return createTextMsg(EMFA_SEARCH, pSearchId);
}

bool CMsgGameFriend::CreateInviteAwardMsg(const char* pInviteCode) {
    CHECKF(pInviteCode);
    return createTextMsg(EMFA_INVITE_AWARD, pInviteCode);
}

void CMsgGameFriend::Process() {
    FriendMgr* pMgr = FriendMgr::getInstance();
    const char* pRecords = GetBufferData() + kRecordsAt;
    // The one record of a single-record answer, copied out of the body; false when it is short.
    const bool bFriendFits = GetFitCount(kRecordsAt, sizeof(ST_FRIEDN_INFO), 1) == 1;
    // Both fits are worked out for whatever action came, but tested only in the cases that read a
    // single record; the list cases bound their own count.
    const bool bRecommendFits = GetFitCount(kRecordsAt, sizeof(ST_FRIEDN_RECOMMEND_INFO), 1) == 1;
    const auto* pFriend = reinterpret_cast<const ST_FRIEDN_INFO*>(pRecords);
    const auto* pRecommend = reinterpret_cast<const ST_FRIEDN_RECOMMEND_INFO*>(pRecords);
    const bool bOk = m_pInfo->sResult == 0;
    switch (m_pInfo->sAction) {
        case EMFA_LIST: {
            const unsigned nCount = GetListCount(*this, kRecordsAt, sizeof(ST_FRIEDN_INFO), m_pInfo->nValue);
            for (unsigned i = 0; i < nCount; ++i) pMgr->addFriendInfo(pFriend[i]);
            break;
        }
        case EMFA_UPDATE:
            CHECK(bFriendFits);
            pMgr->updateFriendInfo(*pFriend);
            break;
        case EMFA_RECOMMEND: {
            // Cleared even when the answer holds no records, so an empty answer still replaces the
            // earlier recommendations; endRecommendInfo follows once the last one is added.
            pMgr->clearRecommendInfo();
            const unsigned nCount =
                GetListCount(*this, kRecordsAt, sizeof(ST_FRIEDN_RECOMMEND_INFO), m_pInfo->nValue);
            for (unsigned i = 0; i < nCount; ++i) pMgr->addRecommendInfo(pRecommend[i]);
            pMgr->endRecommendInfo();
            break;
        }
        case EMFA_AUTO_REFUSE_APPLY:
            pMgr->updateAutoRefuse();
            break;
        case EMFA_SEARCH:
            if (bOk) {
                CHECK(bRecommendFits);
                pMgr->updateSearchInfo(*pRecommend);
            }
            break;
        case EMFA_ADD:
            // Released before the result is looked at, so a refusal or a short body frees the
            // request as well.
            pMgr->releaseAddRequest();
            if (bOk) {
                CHECK(bFriendFits);
                pMgr->addFriend(*pFriend);
            }
            break;
        case EMFA_DELETE:
            // Here nValue is the id of the deleted friend, taken as unsigned.
            if (bOk) pMgr->delFriend(static_cast<uint32_t>(m_pInfo->nValue));
            break;
        case EMFA_INVITE_AWARD:
            // The invite code's answer frees the events screen's code field.
            ActivitiesMgr::getInstance()->getCodeHold().release();
            if (bOk) pMgr->updateInviteCount(m_pInfo->nValue);
            break;
        case EMFA_SEND_GIFT:
        case EMFA_RECV_GIFT:
            // A refused gift shows nothing.
            if (!bOk) return;
            CHECK(bFriendFits);
            pMgr->updateGift(*pFriend);
            return;
        default:
            break;
    }
    // Looks the result up whatever the action was: result 3 shows text 161, while 0 and results
    // without a row, such as 7, show nothing.
    for (const FRIEND_REFUSAL& refusal : kRefusals)
        if (refusal.sResult == m_pInfo->sResult)
            AddHint(ConstTableMgr::getInstance()->GetConfigText(refusal.nText), nullptr, false);
}
