#pragma once
#include <cstdint>

#include "Network/Common/MsgListCount.h"
#include "Network/NetMsg.h"

#pragma pack(push, 1)
// One reply to a post: 164 bytes, of which the client reads the text.
struct BBS_REPLY_INFO {
    uint8_t head[4];
    char szText[160];
};
#pragma pack(pop)
static_assert(sizeof(BBS_REPLY_INFO) == 164, "BBS_REPLY_INFO is 164 bytes on the wire");

// 5301: the replies to a post (1 asks for them, 2 replies).
class CMsgGameBbsReply : public CNetMsg {
public:
    CMsgGameBbsReply();
    ~CMsgGameBbsReply() override;
    // Body 16: the action and the post.
    bool CreateBbsReplyBase(short sAction, int64_t i64PostId);
    // At most six replies a message.
    bool AppendBbsReplyInfo(const BBS_REPLY_INFO& stInfo);

#pragma pack(push, 1)
    struct MSG_Info {
        MSG_LIST_HEAD stHead;
        int64_t i64PostId;
        BBS_REPLY_INFO stInfo[(MAX_NETPACKSIZE - 16) / sizeof(BBS_REPLY_INFO)];
    };
#pragma pack(pop)

private:
    MSG_Info* m_pInfo;
};
