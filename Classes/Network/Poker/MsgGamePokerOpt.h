#pragma once
#include <cstdint>

#include "Network/NetMsg.h"

// What a card operation asks for; the reply carries the same action.
enum MSG_POKER_OPT_ACTION {
    MSG_POKER_OPT_ACTION_uplev = 1,             // card id
    MSG_POKER_OPT_ACTION_upstar = 2,            // card id
    MSG_POKER_OPT_ACTION_strengthen = 3,        // card id, data: extra-success boosts added
    MSG_POKER_OPT_ACTION_breakthrough = 4,      // card id
    MSG_POKER_OPT_ACTION_makeweapon = 5,        // card id
    MSG_POKER_OPT_ACTION_changeweapon = 6,      // leader card id, data: magic type of the weapon
    MSG_POKER_OPT_ACTION_distract = 7,          // source card id, data: target card id
    MSG_POKER_OPT_ACTION_goup = 8,              // extras: cards put into the shown group
    MSG_POKER_OPT_ACTION_godown = 9,            // card id
    MSG_POKER_OPT_ACTION_swap = 10,             // card id, data: the other card id
    MSG_POKER_OPT_ACTION_setfightgroup = 11,    // data: group 1..5
    MSG_POKER_OPT_ACTION_recall = 12,           // data: card type
    MSG_POKER_OPT_ACTION_changesort = 13,       // extras: group cards in slot order
    MSG_POKER_OPT_ACTION_delete = 15,           // extras: cards to dismantle, data 1 on a batch's last
    MSG_POKER_OPT_ACTION_change_break = 16,     // card id
    MSG_POKER_OPT_ACTION_change_break_ok = 17,  // card id
    MSG_POKER_OPT_ACTION_award_hint = 18,       // server only: a player obtained a card
    MSG_POKER_OPT_ACTION_grow_fruit = 19,       // card id, data 1
    MSG_POKER_OPT_ACTION_create = 20,           // card id and data: the catalogue's card type
};

// 5201: card operations (both directions). The card data themselves come back in 5200.
class CMsgGamePokerOpt : public CNetMsg {
public:
    CMsgGamePokerOpt();
    ~CMsgGamePokerOpt() override;

    // Type 5201, body 56 (room for one extra id), no extra id yet.
    bool CreatePokerOpt(MSG_POKER_OPT_ACTION eAction, int64_t idPoker, int64_t i64Data = 0);
    // Appends an extra id; refused (message unchanged) when the body would pass 1007 bytes,
    // so at most 119 extras.
    bool AddExData(int64_t i64Id);
    void SetData(int64_t i64Data);

    // A successful reply tells the card screen that asked; nothing without the main scene.
    void Process() override;

    static constexpr int kMaxExData = (MAX_CS_NETPACKSIZE - 1 - 48) / 8;

#pragma pack(push, 1)
    struct MSG_Info {
        int16_t sAction;  // MSG_POKER_OPT_ACTION
        int16_t sResult;  // 0 success
        int64_t idPoker;
        int64_t i64Data;
        uint8_t reserved[24];
        int32_t nExCount;
        int64_t i64ExData[(MAX_NETPACKSIZE - 48) / 8];
    };
#pragma pack(pop)

protected:
    MSG_Info* m_pInfo;
};
