#pragma once
#include <cstdint>

constexpr int BATTLE_MAX_FIGHTER_COUNT = 25;

#pragma pack(push, 1)
// One side of a battle: 180 bytes on the wire.
struct BATTLE_FIGHTER_INFO {
    uint32_t idUser;  // player or monster
    char szName[32];
    uint32_t nLookface;  // card type shown as the side's face
    int64_t i64Hp;       // life at the start; the live value during playback
    int64_t i64Score;    // power (the world boss: its full life)
    int32_t nAttrAtk;
    int32_t nAttrDef;
    int32_t nAttrDodge;
    int32_t nAttrKing;
    int32_t nAttrLuck;
    uint32_t unSpineVariant;                        // skeleton variant of the side's model
    uint32_t idPokerType[BATTLE_MAX_FIGHTER_COUNT];  // slot 0 = the leader; 0 = empty
};
#pragma pack(pop)
static_assert(sizeof(BATTLE_FIGHTER_INFO) == 180, "BATTLE_FIGHTER_INFO is 180 bytes on the wire");

// The battle record: rounds received from the server and the play state.
class BattleDataMgr {
public:
    static BattleDataMgr* getInstance();
    static void destroyInstance();
    void processBattleEnd();

private:
    BattleDataMgr() = default;
};
