/*
 * Builds the small requests of message 5003 and dispatches its answers and notices. The builders
 * start from createSmallAction, which resets the body to its 16-byte fixed part; they then set the
 * 64-bit value or append parameters, and the count and body size grow together. Process goes by
 * the action, reads the parameters through getParamVector where it needs them, and passes the
 * outcome to a screen, a manager or a hint.
 */
#include "Network/Common/MsgGameSmallAction.h"

#include <cstddef>
#include <cstring>

#include "Common/AddHint.h"
#include "ConstTable/ConstTableMgr.h"
#include "Global/Check.h"
#include "Mgr/GuideMgr.h"
#include "Global/RequestHold.h"
#include "Mgr/LogicDataMgr.h"
#include "Network/Common/MsgListCount.h"
#include "SceneMain/Lottery/LotteryDraw.h"
#include "SceneMain/Lottery/LayerLotteryFriend.h"
#include "SceneMain/Lottery/LayerLotteryMoney.h"
#include "SceneMain/LayerVip.h"
#include "SceneMain/Lottery/LayerLotteryVas.h"
#include "SceneMain/SceneMain.h"
#include "SceneMain/Shop/LayerMonthCardDetail.h"
#include "SceneMain/Smelt/LayerSmeltView.h"

namespace {
constexpr unsigned short kType = 5003;
// 2 + 2 + 8 + 4 = 16 bytes, without the parameter slot that sizeof(MSG_Info) includes.
constexpr unsigned short kFixedSize = offsetof(CMsgGameSmallAction::MSG_Info, nParam);
constexpr int kTextMonthCardFailed = 79;
constexpr int kTextSmeltItemRefused = 2282;
constexpr int kTextVipRefused = 4805;
constexpr int kLogicLookface = 107;
constexpr int kLogicFightPercent = 14;

// The one parameter of a notice that carries a value; false (logged) for another count.
bool singleParam(const std::vector<int>& vecParam) {
    // Callers read element 0 after this, so an empty list must not pass; a list of two is refused
    // as well.
    if (vecParam.size() == 1) return true;
    GAME_CHECK_LINE("CHECK", "vecParam.size() == 1");
    return false;
}
}  // namespace

CMsgGameSmallAction::CMsgGameSmallAction() : m_pInfo(reinterpret_cast<MSG_Info*>(GetBufferData())) {
    m_head.usType = kType;
}

CMsgGameSmallAction::~CMsgGameSmallAction() = default;

// Must come before appendParam and before the value is set, since it zeroes both the value and the
// parameter count.
bool CMsgGameSmallAction::createSmallAction(int nAction, int nResult) {
    Init();
    m_head.usType = kType;
    m_head.usSize = kFixedSize;
    m_pInfo->sAction = static_cast<int16_t>(nAction);
    m_pInfo->sResult = static_cast<int16_t>(nResult);
    m_pInfo->i64Value = 0;
    m_pInfo->nParamNumber = 0;
    return true;
}

bool CMsgGameSmallAction::appendParam(int nParam) {
    // sizeof(MSG_Info) already includes one slot, so the left side is the body size after this
    // append: with 2 parameters held, 20 + 8 = 28. It has to stay below the limit; reaching it is
    // refused and the message is left unchanged.
    CHECKF(sizeof(MSG_Info) + sizeof(MSG_NUM_4BIT) * m_pInfo->nParamNumber < MAX_CS_NETPACKSIZE);
    const MSG_NUM_4BIT nValue = nParam;
    // The parameters run past the record's one slot, so they are written by offset.
    memcpy(GetBufferData() + kFixedSize + sizeof(MSG_NUM_4BIT) * m_pInfo->nParamNumber, &nValue, sizeof(nValue));
    // Raised after the write, because the old count is the index of the new slot: the third
    // parameter goes to 16 + 8 = 24, then the count becomes 3 and the size 28.
    m_pInfo->nParamNumber = m_pInfo->nParamNumber + 1;
    m_head.usSize = static_cast<unsigned short>(kFixedSize + sizeof(MSG_NUM_4BIT) * m_pInfo->nParamNumber);
    return true;
}

bool CMsgGameSmallAction::createRunServerLua(unsigned idScript, int nParam1, int nParam2, int nParam3, int nParam4,
                                             int nParam5) {
    CHECKF(createSmallAction(MSG_SMALL_ACTION_RunServerLua));
    // The script id travels as the first parameter, ahead of its five arguments, which makes a
    // body of 16 + 24 = 40 bytes. The cast gives the list a single element type. A refused append
    // ends the call with false.
    for (int nParam : {static_cast<int>(idScript), nParam1, nParam2, nParam3, nParam4, nParam5})
        CHECKF(appendParam(nParam));
    return true;
}

bool CMsgGameSmallAction::createBattleReplay(int64_t i64ReplayId) {
    CHECKF(createSmallAction(MSG_SMALL_ACTION_BattleReplay));
    // The value lies in the fixed part, so the body size stays 16.
    m_pInfo->i64Value = i64ReplayId;
    return true;
}

bool CMsgGameSmallAction::createVip(int nAction, int nLevel) {
    CHECKF(createSmallAction(nAction));
    m_pInfo->i64Value = nLevel;
    return true;
}

int CMsgGameSmallAction::getParamVector(std::vector<int>& vecOut) const {
    vecOut.clear();
    constexpr int kMaxParams = (MAX_CS_NETPACKSIZE - 8) / sizeof(int);
    // A negative or too large count is logged and leaves the output empty, since it was cleared
    // above.
    if (!(m_pInfo->nParamNumber >= 0 && m_pInfo->nParamNumber < kMaxParams)) {
        GAME_CHECK_LINE("CHECKF",
                        "m_pInfo->nParamNumber >= 0 && m_pInfo->nParamNumber < (MAX_CS_NETPACKSIZE - 8) / sizeof(int)");
        return 0;
    }
    // A count the received body does not hold gives only the parameters it does.
    const unsigned nCount = GetListCount(*this, kFixedSize, sizeof(MSG_NUM_4BIT), m_pInfo->nParamNumber);
    // With a 24-byte body and a count of 5, (24 - 16) / 4 = 2 parameters are read.
    for (unsigned i = 0; i < nCount; ++i) {
        MSG_NUM_4BIT nValue = 0;
        // Copied by offset, as in appendParam: the record declares one slot, and its packed layout
        // promises no alignment.
        memcpy(&nValue, GetBufferData() + kFixedSize + sizeof(MSG_NUM_4BIT) * i, sizeof(nValue));
        vecOut.push_back(nValue);
    }
    return static_cast<int>(vecOut.size());
}

void CMsgGameSmallAction::Process() {
    // Declared ahead of the switch so that the cases can share it; a jump to a later label may not
    // skip its initialization.
    std::vector<int> vecParam;
    switch (m_pInfo->sAction) {
        case MSG_SMALL_ACTION_GET_MONTH_CARD: {
            if (m_pInfo->sResult == MSG_SMALL_RESULT_FAIL) {
                AddConfigTextHint(kTextMonthCardFailed);
                break;
            }
            auto* pLayer = SceneMain::findOpenLayer<LayerMonthCardDetail>("LayerMonthCardDetail");
            // With the screen closed there is nothing to refresh.
            if (pLayer) pLayer->checkGotState();
            break;
        }
        // A smelting item's use was answered: a refusal is told (the amount held stays).
        case MSG_SMALL_ACTION_UseSmeltItem:
            getParamVector(vecParam);
            // Told before the result is looked at, so a refused use reaches the smelting screen as
            // well. The text below appears for any result but 0, while the month card and VIP
            // cases test for exactly 1.
            if (!vecParam.empty()) LayerSmeltView::onUseAnswered(vecParam[0]);
            if (m_pInfo->sResult != MSG_SMALL_RESULT_SUCC) AddConfigTextHint(kTextSmeltItemRefused);
            break;
        case MSG_SMALL_ACTION_StartGuide:
            getParamVector(vecParam);
            if (singleParam(vecParam)) GuideMgr::getInstance()->addGuide(static_cast<unsigned>(vecParam[0]));
            break;
        case MSG_SMALL_ACTION_Lookface:
            getParamVector(vecParam);
            if (singleParam(vecParam)) LogicDataMgr::getInstance()->SetMemoryDataAttr(kLogicLookface, vecParam[0]);
            break;
        case MSG_SMALL_ACTION_FightPercent:
            getParamVector(vecParam);
            if (singleParam(vecParam)) LogicDataMgr::getInstance()->SetMemoryDataAttr(kLogicFightPercent, vecParam[0]);
            break;
        // A draw was answered (the cards and money came before): its lock is freed, so that its
        // screen takes taps again, open now or opened later. The premium and the event lottery
        // (param 1 or 2) share one lock.
        case MSG_SMALL_ACTION_lottery_money:
        case MSG_SMALL_ACTION_lottery_friend:
        case MSG_SMALL_ACTION_lottery_vas:
        case MSG_SMALL_ACTION_lottery_vas10:
        case MSG_SMALL_ACTION_lottery_bless_color5:
        case MSG_SMALL_ACTION_lottery_bless_color6:
            // The result plays no part here: a refused draw is answered like a successful one,
            // otherwise its lock would stay.
            lottery::answerDraw(m_pInfo->sAction);
            break;
        // A VIP claim was answered: the screen takes taps again (the masks and goods came before).
        case MSG_SMALL_ACTION_VipAward:
        case MSG_SMALL_ACTION_VipSign:
            // Released ahead of the result test, so a failed claim can be tried again.
            LayerVip::claimHold().release();
            if (m_pInfo->sResult == MSG_SMALL_RESULT_FAIL) AddConfigTextHint(kTextVipRefused);
            break;
        // Actions without a case, such as an answer to RunServerLua or BattleReplay, are ignored.
        default:
            break;
    }
}
