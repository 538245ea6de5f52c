#pragma once
#include <cstdint>

#include "Network/Common/MsgListCount.h"
#include "Network/NetMsg.h"

#pragma pack(push, 1)
// One gift of the mailbox: 124 bytes.
struct GIFT_INFO {
    int64_t idGift;
    char szTitle[96];
    uint32_t nGiftType;  // goods type
    int64_t i64Count;
    uint32_t unDeleteTime;  // UTC
    int32_t nGetFlag;       // above 0 = taken
};
#pragma pack(pop)
static_assert(sizeof(GIFT_INFO) == 124, "GIFT_INFO is 124 bytes on the wire");

// 5007: gifts (1 asks for the list, 3 takes one).
class CMsgGameGift : public CNetMsg {
public:
    CMsgGameGift();
    ~CMsgGameGift() override;
    // Body 8, all zero but the action.
    bool CreateGiftBase(short sAction);
    // At most eight gifts a message.
    bool AppendGiftInfo(const GIFT_INFO& stInfo);

#pragma pack(push, 1)
    struct MSG_Info {
        MSG_LIST_HEAD stHead;
        GIFT_INFO stInfo[(MAX_NETPACKSIZE - 8) / sizeof(GIFT_INFO)];
    };
#pragma pack(pop)

private:
    MSG_Info* m_pInfo;
};
