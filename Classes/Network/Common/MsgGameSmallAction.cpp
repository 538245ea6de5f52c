#include "Network/Common/MsgGameSmallAction.h"

#include <cstddef>
#include <cstring>

#include "Global/Check.h"

namespace {
constexpr unsigned short kType = 5003;
constexpr unsigned short kFixedSize = offsetof(CMsgGameSmallAction::MSG_Info, nParam);
constexpr int kActionRunServerScript = 1;
}  // namespace

CMsgGameSmallAction::CMsgGameSmallAction() : m_pInfo(reinterpret_cast<MSG_Info*>(GetBufferData())) {
    m_head.usType = kType;
}

CMsgGameSmallAction::~CMsgGameSmallAction() = default;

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
    CHECKF(sizeof(MSG_Info) + sizeof(MSG_NUM_4BIT) * m_pInfo->nParamNumber < MAX_CS_NETPACKSIZE);
    const MSG_NUM_4BIT nValue = nParam;
    // The parameters run past the record's one slot, so they are written by offset.
    memcpy(GetBufferData() + kFixedSize + sizeof(MSG_NUM_4BIT) * m_pInfo->nParamNumber, &nValue, sizeof(nValue));
    m_pInfo->nParamNumber = m_pInfo->nParamNumber + 1;
    m_head.usSize = static_cast<unsigned short>(kFixedSize + sizeof(MSG_NUM_4BIT) * m_pInfo->nParamNumber);
    return true;
}

bool CMsgGameSmallAction::createRunServerLua(unsigned idScript, int nParam1, int nParam2, int nParam3, int nParam4,
                                             int nParam5) {
    CHECKF(createSmallAction(kActionRunServerScript));
    for (int nParam : {static_cast<int>(idScript), nParam1, nParam2, nParam3, nParam4, nParam5})
        CHECKF(appendParam(nParam));
    return true;
}
