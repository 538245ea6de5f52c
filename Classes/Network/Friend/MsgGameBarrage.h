#pragma once
#include <cstdint>

#include "Mgr/BarrageMgr.h"
#include "Network/NetMsg.h"

enum EMSGBARRAGEACTION {
    EMBA_BARRAGE_LIST = 1,  // the barrages of the server (result 1: they replace the held ones)
    EMBA_BARRAGE_NEW = 2,   // new barrages / send one
};

// 5120: barrages (both directions).
class CMsgGameBarrage : public CNetMsg {
public:
    CMsgGameBarrage();
    ~CMsgGameBarrage() override;

    // A request of that action without records (body 8).
    bool CreateBaseMsg(short sAction);
    // One more record; refused past the five a client message holds.
    bool AppendInfo(const ST_BARRAGE_INFO& stInfo);
    void Process() override;

#pragma pack(push, 1)
    struct MSG_Info {
        int16_t sAction;  // EMSGBARRAGEACTION
        int16_t sResult;
        int16_t sReserved;
        int16_t sCount;
        ST_BARRAGE_INFO stInfo[(MAX_NETPACKSIZE - 8) / sizeof(ST_BARRAGE_INFO)];
    };
#pragma pack(pop)

private:
    MSG_Info* m_pInfo;
};
