#pragma once
// One card the player owns: its state exactly as the server last sent it, and the answers the
// card screens need about it (what the next level, star or strengthen costs, whether a growth
// step is allowed, and its power now and after each kind of growth). A card never changes its
// own growth: every step is a request to the server, whose answer brings a new card record.
#include <cstdint>
#include <map>
#include <string>

#include "base/Ref.h"

// One card as the server sends it: 36 bytes, little-endian.
#pragma pack(push, 1)
struct MSG_POKER_INFO {
    int64_t idPoker;
    int16_t sType;  // card type; 99 = the leader card
    int16_t sLev;
    int16_t sStar;
    int16_t sStrengthen;
    int16_t sBreakthrough;
    int16_t sRandomAttr;    // tens: attribute type, units: its value
    int8_t cFightGroup[4];  // slot in fight groups 1..4, 0 = not in it
    int32_t nWeapon;        // leader card: five two-digit weapon ids
    int16_t sGrowFruit;
    int8_t cLock;
    int8_t cFightGroup5;  // slot in fight group 5
    int32_t nExtra;
};
#pragma pack(pop)
static_assert(sizeof(MSG_POKER_INFO) == 36, "MSG_POKER_INFO is 36 bytes on the wire");

// The attributes of a card; the screens pass these keys. Any int converts.
typedef int POKER_ATTR;
enum {
    POKER_ATTR_id = 0,
    POKER_ATTR_type = 1,
    POKER_ATTR_level = 2,
    POKER_ATTR_star = 3,
    POKER_ATTR_strengthen = 4,
    POKER_ATTR_breakthrough = 5,
    POKER_ATTR_randomAttrType = 6,  // 1 attack, 2 defence, 3 dodge, 4 king, 5 luck
    POKER_ATTR_randomAttrData = 7,
    POKER_ATTR_fightGroup1 = 8,  // group g is 7 + g
    POKER_ATTR_fightGroup2 = 9,
    POKER_ATTR_fightGroup3 = 10,
    POKER_ATTR_fightGroup4 = 11,
    POKER_ATTR_fightGroup5 = 12,
    POKER_ATTR_weapon = 13,  // 0 = none made
    POKER_ATTR_growFruit = 14,
    POKER_ATTR_lock = 15,
    POKER_ATTR_extra = 16,
};

// Card colours (rarity), column `color` of poker_type.csv.
enum POKER_COLOR_TYPE {
    POKER_COLOR_TYPE_none = 0,
    POKER_COLOR_TYPE_white = 1,
    POKER_COLOR_TYPE_green = 2,
    POKER_COLOR_TYPE_blue = 3,
    POKER_COLOR_TYPE_violet = 4,
    POKER_COLOR_TYPE_orange = 5,
    POKER_COLOR_TYPE_gold = 6,
};

// Columns of poker_type.csv.
enum POKER_TYPE_DATA {
    POKER_TYPE_DATA_type = 0,
    POKER_TYPE_DATA_name = 1,  // text
    POKER_TYPE_DATA_color = 2,
    POKER_TYPE_DATA_max_star = 3,
    POKER_TYPE_DATA_grow = 4,
    POKER_TYPE_DATA_base_score = 5,
    POKER_TYPE_DATA_magic1 = 6,
    POKER_TYPE_DATA_magic2 = 7,
    POKER_TYPE_DATA_magic3 = 8,
    POKER_TYPE_DATA_equip_atk = 9,
    POKER_TYPE_DATA_equip_def = 10,
    POKER_TYPE_DATA_equip_dodge = 11,
    POKER_TYPE_DATA_equip_king = 12,
    POKER_TYPE_DATA_equip_luck = 13,
    POKER_TYPE_DATA_resolve_price = 14,
    POKER_TYPE_DATA_lottery_weight = 15,
    POKER_TYPE_DATA_holy_base_price = 16,
    POKER_TYPE_DATA_spine_type = 17,
    POKER_TYPE_DATA_equip_icon = 18,
    POKER_TYPE_DATA_equip_name = 19,  // text
    POKER_TYPE_DATA_equip_text = 20,  // text
    POKER_TYPE_DATA_slogan = 21,      // text
    POKER_TYPE_DATA_explain = 22,     // text
    POKER_TYPE_DATA_grade = 23,       // text
    POKER_TYPE_DATA_grow_book = 24,
    POKER_TYPE_DATA_lottery_text = 25,  // text
    POKER_TYPE_DATA_open_flag = 26,
    POKER_TYPE_DATA_come_from_id = 27,
    POKER_TYPE_DATA_come_from_name = 28,  // text
    POKER_TYPE_DATA_create_count = 29,
};

// Columns of poker_strengthen_type.csv (keyed by strengthen level; the leader card's rows are
// 100 and up).
enum POKER_STRENGTHEN_TYPE_DATA {
    POKER_STRENGTHEN_TYPE_DATA_lev = 0,
    POKER_STRENGTHEN_TYPE_DATA_effect = 1,  // score bonus in 1/10000
    POKER_STRENGTHEN_TYPE_DATA_percent = 2,
    POKER_STRENGTHEN_TYPE_DATA_ore1 = 3,
    POKER_STRENGTHEN_TYPE_DATA_gem1 = 8,
    POKER_STRENGTHEN_TYPE_DATA_soul1 = 13,
    POKER_STRENGTHEN_TYPE_DATA_statue = 18,
    POKER_STRENGTHEN_TYPE_DATA_adva1 = 19,
    POKER_STRENGTHEN_TYPE_DATA_adva2 = 20,
};

constexpr int MAX_POKER_STAR = 5;
constexpr int MAX_POKER_FIGHT_GROUP = 5;
constexpr int64_t BOSS_POKER_TYPE = 99;

class Poker : public engine::Ref {
public:
    // Never null for a record: init does not fail.
    static Poker* create(const MSG_POKER_INFO& info);

    ~Poker() override;

    // Stores every field of the record.
    virtual bool init(const MSG_POKER_INFO& info);
    // Rewrites every attribute but the id from a newer record of the same card; refuses (and
    // changes nothing) for a record of another card. A new leader-card level is reported to the
    // channel SDK once everything is stored.
    virtual bool updateInfo(const MSG_POKER_INFO& info);

    // A column of the card's type row; 0 / "" (logged) without the row.
    virtual int64_t getTypeData(POKER_TYPE_DATA eColumn) const;
    virtual std::string getTypeStr(POKER_TYPE_DATA eColumn) const;
    // A column of the row of the card's strengthen level; 0 (logged) without the row.
    virtual int64_t getStrengthenTypeData(POKER_STRENGTHEN_TYPE_DATA eColumn) const;

    // Experience the next level costs; 0 at the level cap.
    virtual int64_t getUpLevExp() const;
    // Experience already spent on the card's stars and levels.
    virtual int64_t getTotalExp() const;
    // Gold and statues for the next star; 0 (logged) at star 5 or for a bad star.
    virtual int64_t getUpStarMoney() const;
    virtual int64_t getUpStarStatue() const;
    // The type's growth plus the grow fruits eaten.
    virtual int64_t getGrow() const;

    // Power now (the leader card adds its money bonus).
    virtual int64_t getScore() const;
    // Power with the given level, star, strengthen level and breakthrough.
    virtual int64_t getCalcScore(int nLevel, int nStar, int nStrengthen, int nBreakthrough) const;
    // Power after one more level, after the next star (shown at level 10 of it), after one more
    // grow fruit.
    virtual int64_t getNextLevelScore() const;
    virtual int64_t getNextStarScore() const;
    virtual int64_t getNextGrowScore() const;

    // The weapon the leader card carries in the current fight group; 0 for other cards.
    virtual int getBossNowWeapon() const;
    // The look id of the card's picture and figure.
    virtual int getPokerLookface() const;

    virtual bool IsExistMemoryData(POKER_ATTR eAttr) const;
    // 0 when absent.
    virtual int64_t GetMemoryDataAttr(POKER_ATTR eAttr) const;
    // Storing 0 into an absent attribute stores nothing. Always true.
    virtual bool SetMemoryDataAttr(POKER_ATTR eAttr, int64_t i64Value);
    virtual void AddMemoryDataAttr(POKER_ATTR eAttr, int64_t i64Delta);
    virtual void DecMemoryDataAttr(POKER_ATTR eAttr, int64_t i64Delta);

    // The growth tests; with bHint a refusal shows its reason as a floating hint.
    bool isBossPoker(bool bHint = false) const;
    bool isCanUpLev(bool bHint = false) const;
    bool isCanUpStar(bool bHint = false) const;
    bool isCanUpStrengthen(bool bHint = false) const;
    bool isCanBreakthough(bool bHint = false) const;
    bool isCanChangeBreakthough(bool bHint = false) const;
    bool isCanMakeWeapon(bool bHint = false) const;
    // In any fight group.
    bool isFight() const;
    bool isCanGrowFruit() const;

protected:
    Poker() = default;
    template <typename T, typename... Args>
    friend T* CreateAutoreleased(Args&&... args);

private:
    void storeRecord(const MSG_POKER_INFO& info);
    // The score formula over a level/star base, with the current type score, and the leader
    // card's money bonus added.
    int64_t calcScoreWithBonus(int64_t i64Base, int64_t i64Grow, int64_t i64Effect, int64_t i64Breakthrough) const;

    std::map<POKER_ATTR, int64_t> m_mapAttr;
};
