#pragma once
// The player's bag: the items the server reports, the bag size and the price of enlarging it,
// the lock that keeps two item uses apart; the reward lists the server announces; and the goods
// type numbers that rewards, costs and shop goods use everywhere.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Mgr/ItemInfo.h"
#include "base/Ref.h"

// One reward or cost: 12 bytes on the wire.
#pragma pack(push, 1)
struct ST_AWARD_INFO {
    uint32_t nAwardType;  // goods type
    int64_t i64Count;
};
#pragma pack(pop)
static_assert(sizeof(ST_AWARD_INFO) == 12, "ST_AWARD_INFO is 12 bytes on the wire");

// The classes of goods type numbers.
enum E_USER_THING_TYPE {
    E_USER_THING_TYPE_NONE = 0,
    E_USER_THING_TYPE_MAGIC = 1,  // 1..98: a skill
    E_USER_THING_TYPE_MONEY = 2,  // 100..999 apart from the cards: a money type
    E_USER_THING_TYPE_POKER = 3,  // 99, 901..919, 1000..9999: a card type (99 the leader card)
    E_USER_THING_TYPE_ITEM = 4,   // 10000..99999: an item type
};
int getUserThingType(unsigned nGoodsType);

// Columns of item_type.csv.
enum ITEM_TYPE_DATA {
    ITEM_TYPE_DATA_ID = 0,
    ITEM_TYPE_DATA_NAME = 1,  // text
    ITEM_TYPE_DATA_COLOR = 2,
    ITEM_TYPE_DATA_ACTION = 3,
    ITEM_TYPE_DATA_MONOPOLY = 4,  // flags; 4: ask before use
    ITEM_TYPE_DATA_DATA = 5,
    ITEM_TYPE_DATA_ICON = 6,
    ITEM_TYPE_DATA_DETAIL = 7,  // text
};

class ItemMgr : public engine::Ref {
public:
    using ITEM_MAP = std::map<int64_t, std::unique_ptr<ItemInfo>>;

    static ItemMgr* getInstance();
    static void destroyInstance();

    ~ItemMgr() override;
    virtual bool getLockUse() const { return m_bLockUse; }
    virtual void setLockUse(bool bLock) { m_bLockUse = bLock; }

    // Keeps an item the server reports, also when the bag looks full (its size is the client's
    // estimate; the server decides). Refused for an id of 0, an id already held or a record
    // that cannot be built. True only when the open bag screen was told.
    bool addItem(const ITEM_INFO& info);
    // Takes the whole 64-bit id (two items may share the low 32 bits). Refused for 0 or an id
    // not held. True only when the open bag screen was told.
    bool delItem(int64_t idItem);
    // Null for 0 or an id not held.
    ItemInfo* getItem(int64_t idItem) const;
    // Empties the bag and releases the use lock.
    void clearItem();

    const ITEM_MAP& getItems() const { return m_mapItem; }
    // Every held id, ascending.
    void queryItemKeyVector(std::vector<int64_t>& vecOut) const;
    // The ids of the held items of a type, ascending.
    void queryItemByType(unsigned idItemType, std::vector<int64_t>& vecOut) const;
    int getItemAmountByType(unsigned idItemType) const;

    // The item type table.
    bool IsExistItemType(unsigned idItemType) const;
    // A number column; 0 for a type not in the table.
    int64_t getDataByType(unsigned idItemType, ITEM_TYPE_DATA eIndex) const;
    // A text column; false for a type not in the table.
    bool getDataStrByType(unsigned idItemType, ITEM_TYPE_DATA eIndex, std::string& strOut) const;
    // Whether using the held item must be confirmed first.
    bool isNeedAskByUse(int64_t idItem) const;

    // Extra slots (money 130) + 10.
    int64_t getPackageSize() const;
    // May be 0 or less.
    int64_t getLeftPackageSize() const;
    // Gold for the next expansion: 100 x 2^(expansions bought).
    int64_t getExpansionSpend() const;
    // No expansion after the 30th.
    bool isLockExpansion() const;
    // The server confirmed an expansion: tells the open bag screen; false without one.
    bool expansionPackage();

    // Rewards the server announced (instance: the won dungeon, 0 for none): cards are left to
    // the card messages; the rest is shown in an award pop-up on the main scene.
    bool updateAwardInfo(const std::vector<ST_AWARD_INFO>& vecInfo, int idInstance, int param);

private:
    ItemMgr() = default;

    ITEM_MAP m_mapItem;
    bool m_bLockUse = false;
};
