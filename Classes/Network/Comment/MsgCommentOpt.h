#pragma once
#include <cstdint>

#include "Network/NetMsg.h"

typedef int32_t MSG_COMMENT_OPT_ACTION;
enum {
    MSG_COMMENT_OPT_ACTION_querylist = 1,  // ask for the comments of a target (answered by 5051)
    MSG_COMMENT_OPT_ACTION_good = 2,       // like a comment
    MSG_COMMENT_OPT_ACTION_good_add = 3,   // a like was counted
    MSG_COMMENT_OPT_ACTION_good_del = 4,   // a like was withdrawn
    MSG_COMMENT_OPT_ACTION_count = 5,      // the number of comments of a target
    MSG_COMMENT_OPT_ACTION_del = 6,        // delete a comment (game masters)
};

// 5050: operations on strategy comments (both directions, 16 bytes).
class CMsgCommentOpt : public CNetMsg {
public:
    CMsgCommentOpt();
    ~CMsgCommentOpt() override;

    bool CreateCommentOpt(MSG_COMMENT_OPT_ACTION eAction, unsigned idCommentType, int64_t idComment);
    bool CreateQueryCount(unsigned idCommentType);
    void Process() override;

#pragma pack(push, 1)
    struct MSG_Info {
        int32_t nAction;  // MSG_COMMENT_OPT_ACTION
        uint32_t idCommentType;
        union {
            int64_t idComment;
            int32_t nCount;  // the count answer
        };
    };
#pragma pack(pop)

private:
    MSG_Info* m_pInfo;
};
