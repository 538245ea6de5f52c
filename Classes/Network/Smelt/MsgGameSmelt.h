#pragma once
#include <cstdint>

#include "Network/NetMsg.h"

// What a furnace message asks for or tells.
enum MSG_SMELT_ACTION {
    MSG_SMELT_ACTION_query = 1,       // server: the furnace
    MSG_SMELT_ACTION_begin = 2,       // start a run (temp, ore)
    MSG_SMELT_ACTION_end = 3,         // collect a finished run
    MSG_SMELT_ACTION_battle = 4,      // fight a monster (its id)
    MSG_SMELT_ACTION_finish_now = 5,  // finish the run at once
    MSG_SMELT_ACTION_new_temp = 6,    // server: a new recipe
    MSG_SMELT_ACTION_reset = 7,       // reset (the recipe)
};

// 5008: the smelting furnace (both directions, 28 bytes).
class CMsgGameSmelt : public CNetMsg {
public:
    CMsgGameSmelt();
    ~CMsgGameSmelt() override;

    bool CreateSmeltBegin(unsigned unTemp, unsigned unOre);
    bool CreateSmeltEnd();
    bool CreateBattle(int64_t idMonster);
    bool CreateSmeltFinishNow();
    bool CreateReset(unsigned unTemp);
    // Nothing on a refused answer; else the furnace values into the smelting state.
    void Process() override;

#pragma pack(push, 1)
    struct MSG_Info {
        int16_t sAction;
        int16_t sResult;
        uint32_t unBeginTime;  // UTC; a monster id (int64) from here in a fight request
        uint32_t unEndTime;
        uint32_t unTemp;
        uint32_t unOre;
        uint32_t unMonsterLev;
        uint32_t unBossLev;
    };
#pragma pack(pop)

protected:
    bool createBase(MSG_SMELT_ACTION eAction);
    MSG_Info* m_pInfo;
};
