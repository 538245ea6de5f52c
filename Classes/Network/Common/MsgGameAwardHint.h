#pragma once
#include <cstdint>

#include "Mgr/ItemMgr.h"
#include "Network/NetMsg.h"

// 5116: rewards the server announces (server to client).
class CMsgGameAwardHint : public CNetMsg {
public:
    CMsgGameAwardHint();
    ~CMsgGameAwardHint() override;
    // Kind 1 is the result of a timed exploration; any other kind goes to the bag's award list.
    void Process() override;

    enum {
        AWARD_HINT_KIND_SEARCHING = 1,
    };

#pragma pack(push, 1)
    struct MSG_Info {
        int32_t nKind;
        int32_t idInstance;  // the dungeon whose win gave the rewards, 0 for none
        int32_t nParam;
        int32_t nCount;
        ST_AWARD_INFO stAward[(MAX_NETPACKSIZE - 16) / sizeof(ST_AWARD_INFO)];
    };
#pragma pack(pop)

protected:
    MSG_Info* m_pInfo;
};
