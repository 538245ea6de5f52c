#pragma once
#include <cstdint>

#include "Mgr/ToplistMgr.h"
#include "Network/NetMsg.h"

enum EMSGTOPLISTACTION {
    EMTOPLISTA_QUERY_LIST = 1,            // one page of a ranking from a start rank
    EMTOPLISTA_QUERY_ALL_SELF_LIST = 2,   // the player's entries in every own-server ranking
    EMTOPLISTA_QUERY_ALL_CROSS_LIST = 3,  // the same for the cross-server rankings
};

// 5119: rankings (both directions).
class CMsgGameToplist : public CNetMsg {
public:
    CMsgGameToplist();
    ~CMsgGameToplist() override;

    // Body 16: the action, the list and the start rank.
    bool CreateBaseMsg(EMSGTOPLISTACTION eAction, TOP_LIST_TYPE eType, int nStartRank);
    // Hands the records on when the flag at 4 is 1; any other message is dropped.
    void Process() override;

#pragma pack(push, 1)
    struct MSG_Info {
        int16_t sAction;  // EMSGTOPLISTACTION
        int16_t sReserved;
        int16_t sFlag;
        int16_t sCount;
        int32_t nType;  // TOP_LIST_TYPE
        int32_t nStartRank;
        ST_TOPLIST_INFO stInfo[(MAX_NETPACKSIZE - 16) / sizeof(ST_TOPLIST_INFO)];
    };
#pragma pack(pop)

private:
    MSG_Info* m_pInfo;
};
