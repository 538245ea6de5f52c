/*
 * Builds the sign-in requests and applies the answers to SignMgr. A list answer replaces the
 * stored prizes in a fixed order: clear, add each record, then close with the day number. A
 * sign-in answer first frees the button, then either records the success or shows the text of the
 * refusal.
 */
#include "Network/Common/MsgGameSign.h"

#include <cstddef>

#include "Common/AddHint.h"
#include "ConstTable/ConstTableMgr.h"
#include "Network/Common/MsgListCount.h"
#include "SceneMain/Sign/LayerSign.h"

static_assert(offsetof(CMsgGameSign::MSG_Info, stInfo) == 12, "5014 records start at 12");
static_assert(sizeof(CMsgGameSign::MSG_Info) <= MAX_NETPACKSIZE, "5014 fits the buffer");

namespace {
constexpr unsigned short kType = 5014;
constexpr unsigned short kRequestSize = 12;

// Refusals of a sign-in and their texts.
struct SIGN_REFUSAL {
    int16_t sResult;
    int nText;
};
// Pairs of result and text: result 2 shows text 103. A result other than 0 that is not listed here
// shows no hint.
const SIGN_REFUSAL kRefusals[] = {{1, 79}, {2, 103}, {3, 81}};
}  // namespace

CMsgGameSign::CMsgGameSign() : m_pInfo(reinterpret_cast<MSG_Info*>(GetBufferData())) { m_head.usType = kType; }

CMsgGameSign::~CMsgGameSign() = default;

bool CMsgGameSign::CreateMsg(short sAction, short sResult, int nParam) {
    Init();
    m_head.usType = kType;
    m_head.usSize = kRequestSize;
    m_pInfo->sAction = sAction;
    m_pInfo->sResult = sResult;
    m_pInfo->nParam = nParam;
    m_pInfo->nCount = 0;
    return true;
}

void CMsgGameSign::Process() {
    SignMgr* pMgr = SignMgr::getInstance();
    switch (m_pInfo->sAction) {
        case EMSA_QUERY_SIGN_INFO: {
            // Without this the new records would be added to those of an earlier answer.
            pMgr->clearData();
            const unsigned nCount =
                GetListCount(*this, offsetof(MSG_Info, stInfo), sizeof(ST_SIGN_AWARD_INFO), m_pInfo->nCount);
            for (unsigned i = 0; i < nCount; ++i) pMgr->addData(m_pInfo->stInfo[i]);
            // Called even when no record came, so an empty list is closed with its day number too.
            pMgr->endData(m_pInfo->nParam);
            break;
        }
        case EMSA_SIGN:
            // The answer or the refusal frees the sign-in button.
            LayerSign::releaseSignHold();
            if (m_pInfo->sResult == EMSR_SUC) {
                pMgr->signSuc();
                break;
            }
            for (const SIGN_REFUSAL& refusal : kRefusals)
                if (refusal.sResult == m_pInfo->sResult)
                    AddHint(ConstTableMgr::getInstance()->GetConfigText(refusal.nText), nullptr, false);
            break;
        default:
            break;
    }
}
