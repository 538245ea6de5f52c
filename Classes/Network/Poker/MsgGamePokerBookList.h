#pragma once
#include <cstdint>

#include "Network/NetMsg.h"

// 5202: how many of each card type the player has ever had, for the catalogue (server to client).
class CMsgGamePokerBookList : public CNetMsg {
public:
    CMsgGamePokerBookList();
    ~CMsgGamePokerBookList() override;
    // Actions 1 (all) and 2 (changed) store every record; others change nothing.
    void Process() override;

#pragma pack(push, 1)
    struct BOOK_INFO {
        uint32_t idPokerType;
        int32_t nCount;
    };
    struct MSG_Info {
        int16_t sAction;
        int16_t sCount;
        BOOK_INFO stBook[(MAX_NETPACKSIZE - 4) / sizeof(BOOK_INFO)];
    };
#pragma pack(pop)

protected:
    MSG_Info* m_pInfo;
};
