#pragma once
#include <cstdint>

#include "Mgr/ItemInfo.h"
#include "Network/NetMsg.h"

enum MSG_ITEM_ACTION {
    MSG_ITEM_ACTION_ADD = 1,        // items added
    MSG_ITEM_ACTION_UPDATE = 2,     // items changed
    MSG_ITEM_ACTION_DEL = 3,        // items removed
    MSG_ITEM_ACTION_USE = 4,        // use an item / the use is done
    MSG_ITEM_ACTION_EXPANSION = 5,  // enlarge the bag / it was enlarged
    MSG_ITEM_ACTION_FULL = 10,      // the bag is full
};

enum MSG_ITEM_RESULT {
    MSG_ITEM_RESULT_SUCC = 0,
    MSG_ITEM_RESULT_FAIL = 1,
};

// 5108: items of the bag (both directions).
class CMsgGameItem : public CNetMsg {
public:
    CMsgGameItem();
    ~CMsgGameItem() override;

    // A request without records: type 5108, body 24. i64Param fills the 64 bits from offset 8,
    // so an item use carries the item's whole id (for an id below 2^32 these are the bytes of a
    // 32-bit id at 8 followed by a zero word at 12).
    //   use:       (MSG_ITEM_ACTION_USE, MSG_ITEM_RESULT_SUCC, 0, idItem)
    //   expansion: (MSG_ITEM_ACTION_EXPANSION, MSG_ITEM_RESULT_SUCC, 0, 0)
    bool CreateMsgItem(MSG_ITEM_ACTION eAction, MSG_ITEM_RESULT eResult, unsigned unParam, int64_t i64Param,
                       int nParam = 0);
    // Applies the server's reply by its action; a failed result also shows the failure text.
    void Process() override;

#pragma pack(push, 1)
    struct MSG_Info {
        int16_t sAction;  // MSG_ITEM_ACTION
        int16_t sResult;  // MSG_ITEM_RESULT
        uint32_t unParam;
        int64_t i64Param;
        int32_t nParam;
        int16_t sCount;
        int16_t reserved;
        ITEM_INFO stItem[(MAX_NETPACKSIZE - 24) / sizeof(ITEM_INFO)];
    };
#pragma pack(pop)

    // How long after a use reply the bag's use lock is released.
    static constexpr float kUnlockUseDelay = 0.05f;

protected:
    MSG_Info* m_pInfo;
};
