#pragma once
#include <cstdint>

#include "Mgr/CommentMgr.h"
#include "Network/NetMsg.h"

enum MSG_BBS_REPLY_ACTION {
    MSG_BBS_REPLY_ACTION_LIST = 1,   // the replies of a post
    MSG_BBS_REPLY_ACTION_REPLY = 2,  // a new reply
};

// 5301: replies to a message-board post (both directions; GM console only).
class CMsgGameBbsReply : public CNetMsg {
public:
    CMsgGameBbsReply();
    ~CMsgGameBbsReply() override;

    bool CreateBbsReplyBase(MSG_BBS_REPLY_ACTION eAction, int64_t idPost);
    // At most 6 records in one message.
    bool AppendBbsReplyInfo(const BBS_REPLY_INFO& info);
    void Process() override;

#pragma pack(push, 1)
    struct MSG_Info {
        int16_t sAction;  // MSG_BBS_REPLY_ACTION
        int16_t sCount;
        int16_t sClear;
        int16_t sReserved;
        int64_t idPost;
        BBS_REPLY_INFO stInfo[(MAX_NETPACKSIZE - 16) / sizeof(BBS_REPLY_INFO)];
    };
#pragma pack(pop)

private:
    MSG_Info* m_pInfo;
};
