/*
 * Describes the ladder fight log on the wire: a packed head that a request sends by itself,
 * followed by fight records.
 */
#pragma once
#include <cstdint>

#include "Mgr/LadderMgr.h"
#include "Network/NetMsg.h"

enum MSG_LADDER_HISTORY_ACTION {
    MSG_LADDER_HISTORY_ACTION_Query = 1,
};

// 5303: the ladder fight log (both directions).
class CMsgGameLadderHistory : public CNetMsg {
public:
    CMsgGameLadderHistory();
    ~CMsgGameLadderHistory() override;

    // Body 8: the action alone.
    bool CreateBaseMsg(MSG_LADDER_HISTORY_ACTION eAction);
    void Process() override;

#pragma pack(push, 1)
    struct MSG_Info {
        int16_t sAction;
        int16_t sResult;
        int8_t cData1;
        int8_t cData2;
        int16_t sCount;
        // The head is 2 + 2 + 1 + 1 + 2 = 8 bytes; the division rounds down, so the whole struct
        // stays within MAX_NETPACKSIZE.
        ST_LADDER_HISTORY_INFO stInfo[(MAX_NETPACKSIZE - 8) / sizeof(ST_LADDER_HISTORY_INFO)];
    };
#pragma pack(pop)

protected:
    MSG_Info* m_pInfo;
};
