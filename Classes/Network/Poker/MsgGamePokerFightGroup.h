#pragma once
#include <cstdint>

#include "Network/NetMsg.h"

enum EMSGPOKERFIGHTGROUPACTION {
    EMPFGA_QUERY = 1,  // another player's team
};

// 5204: another player's fight group (both directions, 188 bytes; the action is 32-bit).
class CMsgGamePokerFightGroup : public CNetMsg {
public:
    CMsgGamePokerFightGroup();
    ~CMsgGamePokerFightGroup() override;

    // Type 5204, body 188: the action and the player asked about.
    bool CreateMsg(EMSGPOKERFIGHTGROUPACTION eAction, unsigned unUserId);
    // Shows the player's team in a detail screen on the main scene.
    void Process() override;

    // The fighter record of the reply (one side of a battle).
    static constexpr size_t kFighterSize = 180;

#pragma pack(push, 1)
    struct MSG_Info {
        int32_t nAction;  // EMSGPOKERFIGHTGROUPACTION
        uint32_t idUser;
        uint8_t fighter[kFighterSize];  // BATTLE_FIGHTER_INFO of the battle messages
    };
#pragma pack(pop)

protected:
    MSG_Info* m_pInfo;
};
