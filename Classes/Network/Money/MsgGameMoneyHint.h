#pragma once
#include <cstdint>

#include "Network/NetMsg.h"

// 5103: money the player just received, to show as hints (server to client).
class CMsgGameMoneyHint : public CNetMsg {
public:
    CMsgGameMoneyHint();
    ~CMsgGameMoneyHint() override;
    // Action 1: one floating money hint per record, in order. Action 2: a real-money purchase
    // completed: the month-card text for a month-card package, else the purchase text with a
    // hint of the premium currency received.
    void Process() override;

    enum {
        MSG_MONEY_HINT_ACTION_CREDITED = 1,
        MSG_MONEY_HINT_ACTION_PAY_DONE = 2,
    };

#pragma pack(push, 1)
    // Action 1: one amount credited, 12 bytes.
    struct MONEY_HINT_INFO {
        int32_t nMoneyType;
        int64_t i64Amount;
    };
    // Action 2, from offset 4.
    struct PAY_DONE_INFO {
        uint32_t idPay;  // key of pay_config.csv
        int64_t i64Vas;  // premium currency received
    };
    struct MSG_Info {
        int16_t sAction;
        int16_t sCount;  // action 1: records in stHint
        union {
            MONEY_HINT_INFO stHint[(MAX_NETPACKSIZE - 4) / sizeof(MONEY_HINT_INFO)];
            PAY_DONE_INFO stPay;
        };
    };
#pragma pack(pop)

protected:
    MSG_Info* m_pInfo;

private:
    void processPayDone();
};
