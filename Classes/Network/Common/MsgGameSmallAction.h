#pragma once
#include <cstdint>

#include "Network/NetMsg.h"

// 5003: small actions with a list of parameters.
class CMsgGameSmallAction : public CNetMsg {
public:
    typedef int32_t MSG_NUM_4BIT;

    CMsgGameSmallAction();
    ~CMsgGameSmallAction() override;

    // A request of that action: value 0, no parameters.
    bool createSmallAction(int nAction, int nResult = 0);
    // One more parameter; refused once the body would pass what a client message may carry.
    bool appendParam(int nParam);
    // Asks the server to run one of its scripts (action 1) with five arguments.
    bool createRunServerLua(unsigned idScript, int nParam1, int nParam2, int nParam3, int nParam4, int nParam5);

#pragma pack(push, 1)
    // The fixed part and the first parameter slot; further parameters follow on the wire.
    struct MSG_Info {
        int16_t sAction;
        int16_t sResult;
        int64_t i64Value;
        int32_t nParamNumber;
        MSG_NUM_4BIT nParam[1];
    };
#pragma pack(pop)

private:
    MSG_Info* m_pInfo;
};
