#pragma once
#include <cstdint>

#include "Mgr/FriendMgr.h"
#include "Network/NetMsg.h"

enum EMSGFRIENDACTION {
    EMFA_LIST = 1,               // the friend list
    EMFA_UPDATE = 2,             // one friend changed
    EMFA_RECOMMEND = 3,          // recommended players
    EMFA_AUTO_REFUSE_APPLY = 4,  // switch the automatic refusal of requests
    EMFA_SEARCH = 5,             // search by id or name
    EMFA_ADD = 6,                // user id
    EMFA_DELETE = 7,             // user id
    EMFA_SEND_GIFT = 8,          // user id
    EMFA_RECV_GIFT = 9,          // user id
    EMFA_FIGHT_FRIENDLY = 10,    // user id
    EMFA_INVITE_AWARD = 11,      // invitation code
};

// 5109: friends (both directions).
class CMsgGameFriend : public CNetMsg {
public:
    CMsgGameFriend();
    ~CMsgGameFriend() override;

    // Requests of 68 bytes: the action, result 0 and a value at 4.
    bool CreateOperationMsg(short sAction, int nValue);
    // Action 5 with the typed id or name in 32 bytes at 4 (cut at a character's boundary).
    bool CreateSearchMsg(const char* pSearchId);
    // Action 11 with the invitation code in 32 bytes at 4.
    bool CreateInviteAwardMsg(const char* pInviteCode);
    void Process() override;

#pragma pack(push, 1)
    struct MSG_Info {
        int16_t sAction;  // EMSGFRIENDACTION
        int16_t sResult;  // 0 success
        union {
            int32_t nValue;  // a user id, a count or a value
            char szText[32];
        };
    };
#pragma pack(pop)

private:
    bool createTextMsg(short sAction, const char* pszText);

    MSG_Info* m_pInfo;
};
