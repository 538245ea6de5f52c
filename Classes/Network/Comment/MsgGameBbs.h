#pragma once
#include <cstdint>

#include "Mgr/CommentMgr.h"
#include "Network/NetMsg.h"

enum MSG_BBS_ACTION {
    MSG_BBS_ACTION_LIST = 1,  // the board
    MSG_BBS_ACTION_POST = 2,  // a new post
};

// 5300: the message board (both directions; only the GM console asks for it).
class CMsgGameBbs : public CNetMsg {
public:
    CMsgGameBbs();
    ~CMsgGameBbs() override;

    bool CreateBbsBase(MSG_BBS_ACTION eAction);
    // At most 3 records in one message.
    bool AppendBbsInfo(const BBS_INFO& info);
    void Process() override;

#pragma pack(push, 1)
    struct MSG_Info {
        int16_t sAction;  // MSG_BBS_ACTION
        int16_t sCount;
        int16_t sClear;
        int16_t sReserved;
        BBS_INFO stInfo[(MAX_NETPACKSIZE - 8) / sizeof(BBS_INFO)];
    };
#pragma pack(pop)

private:
    MSG_Info* m_pInfo;
};
