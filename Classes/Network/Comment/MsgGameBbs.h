#pragma once
#include <cstdint>

#include "Network/Common/MsgListCount.h"
#include "Network/NetMsg.h"

#pragma pack(push, 1)
// One post of the message board: 252 bytes, of which the client reads the text.
struct BBS_INFO {
    uint8_t head[60];
    char szText[192];
};
#pragma pack(pop)
static_assert(sizeof(BBS_INFO) == 252, "BBS_INFO is 252 bytes on the wire");

// 5300: the player message board (1 asks for it, 2 posts).
class CMsgGameBbs : public CNetMsg {
public:
    CMsgGameBbs();
    ~CMsgGameBbs() override;
    // Body 8, all zero but the action.
    bool CreateBbsBase(short sAction);
    // At most three posts a message.
    bool AppendBbsInfo(const BBS_INFO& stInfo);

#pragma pack(push, 1)
    struct MSG_Info {
        MSG_LIST_HEAD stHead;
        BBS_INFO stInfo[(MAX_NETPACKSIZE - 8) / sizeof(BBS_INFO)];
    };
#pragma pack(pop)

private:
    MSG_Info* m_pInfo;
};
