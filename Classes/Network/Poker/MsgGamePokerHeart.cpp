/*
 * Handles one message with two bodies, told apart by sAction: a list of heart records, or a single
 * fight with a card id and a floor. CreateHeartFightMsg() builds the fight request. Process()
 * hands list records to PokerHeartMgr, and for a fight answer either updates the floor there or
 * shows a hint.
 */
#include "Network/Poker/MsgGamePokerHeart.h"

#include "Common/AddHint.h"
#include "ConstTable/ConstTableMgr.h"
#include "Network/Common/MsgListCount.h"

// GetListCount() and the record loop both depend on this offset; a shifted layout would read
// records from the wrong bytes.
static_assert(offsetof(CMsgGamePokerHeart::MSG_Info, stList.stHeart) == 8, "5205 records start at 8");
static_assert(sizeof(CMsgGamePokerHeart::MSG_Info) <= MAX_NETPACKSIZE, "5205 fits the buffer");

namespace {
constexpr unsigned short kFightSize = 52;
constexpr int kTextLose = 174;
constexpr int kTextLimit = 101;

}  // namespace

CMsgGamePokerHeart::CMsgGamePokerHeart() : m_pInfo(reinterpret_cast<MSG_Info*>(GetBufferData())) {
    m_head.usType = 5205;
    m_head.usSize = kFightSize;
}

CMsgGamePokerHeart::~CMsgGamePokerHeart() = default;

bool CMsgGamePokerHeart::CreateHeartFightMsg(int64_t idPoker, int nFloor) {
    Init();
    m_head.usType = 5205;
    m_head.usSize = kFightSize;
    m_pInfo->sAction = MSG_POKER_HEART_ACTION_fight;
    m_pInfo->sResult = 0;
    m_pInfo->stFight.idPoker = idPoker;
    m_pInfo->stFight.nFloor = nFloor;
    return true;
}

void CMsgGamePokerHeart::Process() {
    PokerHeartMgr* pHeartMgr = PokerHeartMgr::getInstance();
    switch (m_pInfo->sAction) {
        case MSG_POKER_HEART_ACTION_all:
        // A full list takes the same path as an update: records are added one by one and nothing
        // is cleared first.
        case MSG_POKER_HEART_ACTION_update: {
            const unsigned nCount = GetListCount(*this, offsetof(MSG_Info, stList.stHeart), sizeof(ST_HEART_INFO),
                                                 m_pInfo->stList.nCount);
            for (unsigned i = 0; i < nCount; ++i) {
                // A record in the buffer may not be aligned for its fields, so PokerHeartMgr gets
                // an aligned copy.
                alignas(8) const ST_HEART_INFO stHeart = m_pInfo->stList.stHeart[i];
                pHeartMgr->AddHeartInfo(stHeart);
            }
            break;
        }
        case MSG_POKER_HEART_ACTION_fight:
            // Results other than these three change nothing and show no hint.
            if (m_pInfo->sResult == MSG_POKER_HEART_RESULT_succ) {
                const int64_t idPoker = m_pInfo->stFight.idPoker;
                pHeartMgr->updateHeartFloor(idPoker, m_pInfo->stFight.nFloor);
            } else if (m_pInfo->sResult == MSG_POKER_HEART_RESULT_lose) {
                AddConfigTextHint(kTextLose);
            } else if (m_pInfo->sResult == MSG_POKER_HEART_RESULT_limit) {
                AddConfigTextHint(kTextLimit);
            }
            break;
        default:
            break;
    }
}
