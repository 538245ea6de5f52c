/*
 * Asks for the event lottery's ranking and hands the answer to the open screen. Process looks for
 * the screen before it reads any rows, so an answer without a screen leaves nothing behind. The
 * rows then go over together with the player's own score and the first-part flag.
 */
#include "Network/Common/MsgGameLotteryActivityTopList.h"

#include <cstddef>
#include <vector>

#include "Network/Common/MsgListCount.h"
#include "SceneMain/Lottery/LayerLotteryActivity.h"
#include "SceneMain/SceneMain.h"

static_assert(offsetof(CMsgGameLotteryActivityTopList::MSG_Info, stRank) == 12, "5206 records start at 12");
static_assert(sizeof(CMsgGameLotteryActivityTopList::MSG_Info) <= MAX_NETPACKSIZE, "5206 fits the buffer");

namespace {
constexpr unsigned short kType = 5206;
constexpr int16_t kActionRank = 1;
}  // namespace

CMsgGameLotteryActivityTopList::CMsgGameLotteryActivityTopList()
    : m_pInfo(reinterpret_cast<MSG_Info*>(GetBufferData())) {
    m_head.usType = kType;
}

CMsgGameLotteryActivityTopList::~CMsgGameLotteryActivityTopList() = default;

bool CMsgGameLotteryActivityTopList::CreateMsg() {
    Init();
    m_head.usType = kType;
    // The body stops where the rows would start, at 12.
    m_head.usSize = offsetof(MSG_Info, stRank);
    m_pInfo->sAction = kActionRank;
    return true;
}

void CMsgGameLotteryActivityTopList::Process() {
    if (m_pInfo->sAction != kActionRank) return;
    auto* pLayer = SceneMain::findOpenLayer<LayerLotteryActivity>("LayerLotteryActivity");
    if (!pLayer) return;
    const unsigned nCount =
        GetListCount(*this, offsetof(MSG_Info, stRank), sizeof(LOTTERY_ACTIVITY_RANK), m_pInfo->sCount);
    // The rows are copied out of the packet buffer. With no rows the screen is still updated, with
    // the score and the flag.
    std::vector<LOTTERY_ACTIVITY_RANK> vecRank(m_pInfo->stRank, m_pInfo->stRank + nCount);
    pLayer->updateTopList(m_pInfo->nSelfScore, vecRank, m_pInfo->cFirst != 0);
}
