/*
 * Builds the gift-code request and turns the reply into a hint, with one body layout laid over the
 * packet buffer for both directions. CreateUseMsg() fills that body for sending; Process() reads
 * the result from it, releases the code hold in ActivitiesMgr and looks up the text.
 */
#include "Network/NewCard/MsgGameNewCard.h"

#include "Common/AddHint.h"
#include "ConstTable/ConstTableMgr.h"
#include "Global/Check.h"
#include "Global/TextHelper.h"
#include "Mgr/ActivitiesMgr.h"

static_assert(sizeof(CMsgGameNewCard::MSG_Info) == 68, "5015 body is 68 bytes");

CMsgGameNewCard::CMsgGameNewCard() : m_pInfo(reinterpret_cast<MSG_Info*>(GetBufferData())) {
    m_head.usType = 5015;
    m_head.usSize = sizeof(MSG_Info);
}

CMsgGameNewCard::~CMsgGameNewCard() = default;

bool CMsgGameNewCard::CreateUseMsg(short sAction, const char* pszCard) {
    CHECKF(pszCard);
    Init();
    m_head.usType = 5015;
    m_head.usSize = sizeof(MSG_Info);
    m_pInfo->sAction = sAction;
    m_pInfo->sResult = 0;
    SafeCopy(m_pInfo->szCard, pszCard, static_cast<int>(sizeof(m_pInfo->szCard)));
    return true;
}

int CMsgGameNewCard::GetResultTextId(uint16_t usResult) {
    static const int kText[] = {180, 79, 181, 182, 168, 183, 184, 187, 188, 81, 79, 79, 79};
    // The unsigned parameter turns a negative result such as -1 into 65535, so this single bound
    // covers both ends; result 4 gives text 168, result 13 falls back to 70.
    if (usResult >= sizeof(kText) / sizeof(kText[0])) return 70;
    return kText[usResult];
}

void CMsgGameNewCard::Process() {
    if (m_pInfo->sAction != MSG_NEW_CARD_ACTION_use) return;
    ActivitiesMgr::getInstance()->getCodeHold().release();
    const int nText = GetResultTextId(static_cast<uint16_t>(m_pInfo->sResult));
    AddHint(ConstTableMgr::getInstance()->GetConfigText(nText), nullptr, false);
}
