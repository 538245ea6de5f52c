#pragma once
#include <cstdint>

#include "Mgr/CommentMgr.h"
#include "Network/NetMsg.h"

enum EMSGTICKLINGACTION {
    EMTA_QUERY_LIST = 1,     // the player's own questions
    EMTA_QUERY_LIST_GM = 2,  // a game master asks for every question (in parts)
    EMTA_NEW = 3,            // a new question
    EMTA_ASK = 4,            // a game master's answer
    EMTA_VIEW = 5,           // a question was opened
};

// 5052: feedback questions (both directions).
class CMsgGameTickling : public CNetMsg {
public:
    CMsgGameTickling();
    ~CMsgGameTickling() override;

    // Body 8, all zero but the action.
    bool CreateBaseMsg(EMSGTICKLINGACTION eAction);
    // One record; a second one does not fit a client message and is refused.
    bool AppendInfo(const TICKLING_INFO& info);
    void Process() override;

#pragma pack(push, 1)
    struct MSG_Info {
        int16_t sAction;  // EMSGTICKLINGACTION
        int16_t sReset;
        int16_t sEnd;
        int16_t sCount;
        TICKLING_INFO stInfo[(MAX_NETPACKSIZE - 8) / sizeof(TICKLING_INFO)];
    };
#pragma pack(pop)

private:
    MSG_Info* m_pInfo;
};
