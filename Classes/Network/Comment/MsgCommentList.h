#pragma once
#include <cstdint>

#include "Mgr/CommentMgr.h"
#include "Network/NetMsg.h"

// 5051: strategy comments, in list parts or one new comment (both directions).
class CMsgCommentList : public CNetMsg {
public:
    CMsgCommentList();
    ~CMsgCommentList() override;

    // A new comment of the player: action 2, one record with the text and the server group.
    // Refused for target 0 or a null text.
    bool CreateNewComment(unsigned idCommentType, const char* pszText);
    void Process() override;

#pragma pack(push, 1)
    struct MSG_Info {
        int16_t sAction;  // 1 a list part, 2 a new comment
        int16_t sCount;
        uint32_t idCommentType;
        int16_t sReset;  // the first part: the list starts afresh
        int16_t sEnd;    // the last part
        COMMENT_INFO stInfo[(MAX_NETPACKSIZE - 12) / sizeof(COMMENT_INFO)];
    };
#pragma pack(pop)

private:
    MSG_Info* m_pInfo;
};
