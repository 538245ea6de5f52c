#pragma once
#include <cstdint>

#include "Network/NetMsg.h"

// 5017: analytics events reported by the server (server to client).
class CMsgGameLogTalkingData : public CNetMsg {
public:
    CMsgGameLogTalkingData();
    ~CMsgGameLogTalkingData() override;
    // Kind 1 a payment, 2 currency awarded, 3 currency spent: passed to the channel bridge's
    // analytics hooks; other kinds are ignored.
    void Process() override;

    enum {
        LOG_TALKING_KIND_PAY_SUCCESS = 1,
        LOG_TALKING_KIND_AWARD_MONEY = 2,
        LOG_TALKING_KIND_SPEND_MONEY = 3,
    };

#pragma pack(push, 1)
    // Kind 1, from offset 4; the currency text runs to the end of the buffer.
    struct PAY_SUCCESS_INFO {
        char szOrder[256];
        int32_t nAmount;
        char szCurrency[MAX_NETPACKSIZE - 264];
    };
    // Kinds 2 and 3, from offset 4; the reason text runs to the end of the buffer.
    struct MONEY_LOG_INFO {
        uint32_t unMoneyType;
        int64_t i64Amount;
        char szReason[MAX_NETPACKSIZE - 16];
    };
    struct MSG_Info {
        int32_t nKind;
        union {
            PAY_SUCCESS_INFO stPay;
            MONEY_LOG_INFO stMoney;
        };
    };
#pragma pack(pop)

protected:
    MSG_Info* m_pInfo;
};
