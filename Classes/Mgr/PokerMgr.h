#pragma once
// The player's card roster and what surrounds it: how many cards fit, the five fight groups and
// their slots, the catalogue (book) counts and the newly met card types, the holy card shop's
// offer, the fight group name, and the template nodes and catalogue tiles the card screens
// copy. The card messages write into it; every list query answers in one of six fixed orders.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Mgr/Poker.h"
#include "base/Ref.h"

namespace engine {
class Node;
}
class WidgetPokerType;

constexpr int POKER_HOLY_COUNT = 12;

// The orders of the card lists.
enum POKER_SORT_TYPE {
    POKER_SORT_TYPE_none = 0,
    POKER_SORT_TYPE_color = 1,
    POKER_SORT_TYPE_level = 2,
    POKER_SORT_TYPE_upstar = 3,
    POKER_SORT_TYPE_score = 4,
    POKER_SORT_TYPE_resolve = 5,
    POKER_SORT_TYPE_fight = 6,
};

// The tabs of the catalogue: all, one colour, new, and the two lottery grades.
enum POKER_BOOK_TAB {
    POKER_BOOK_TAB_all = 0,
    POKER_BOOK_TAB_white = 1,
    POKER_BOOK_TAB_green = 2,
    POKER_BOOK_TAB_blue = 3,
    POKER_BOOK_TAB_violet = 4,
    POKER_BOOK_TAB_orange = 5,
    POKER_BOOK_TAB_gold = 6,
    POKER_BOOK_TAB_new = 7,
    POKER_BOOK_TAB_ssr = 8,
    POKER_BOOK_TAB_sr = 9,
    POKER_BOOK_TAB_none = 10,
};

// One attribute a skill or a weapon gives: type 1 attack, 2 defence, 3 dodge, 4 king, 5 luck.
struct ST_ATTR_INFO {
    int nAttrType;
    int64_t i64Value;
};

class PokerMgr : public engine::Ref {
public:
    static PokerMgr* getInstance();
    static void destroyInstance();

    ~PokerMgr() override;
    virtual uint32_t getHolyRefreshTime() const { return m_unHolyRefreshTime; }
    virtual uint32_t getHolyCanBuyTime() const { return m_unHolyCanBuyTime; }
    // The templates the card tiles copy (null when their layout could not be loaded).
    virtual engine::Node* getPokerCsbNode() const { return m_pPokerCsbNode; }
    virtual engine::Node* getPokerCsbNodeLockBlock() const { return m_pPokerCsbNodeLockBlock; }
    virtual engine::Node* getPokerCsbNodeEmpty() const { return m_pPokerCsbNodeEmpty; }
    virtual engine::Node* getPokerTypeCsbNode() const { return m_pPokerTypeCsbNode; }
    virtual engine::Node* getPokerMagicCsbNode() const { return m_pPokerMagicCsbNode; }
    virtual const std::string& getFightGroupName() const { return m_strFightGroupName; }
    // Puts config text 227 with the shared fight-group name in the screen's "TextFightGroupName"
    // (nothing when it has none).
    static void showFightGroupName(engine::Node* pScreen);
    virtual void setFightGroupName(const std::string& strName) { m_strFightGroupName = strName; }

    // --- roster -------------------------------------------------------------------------------
    // Adds a new card or updates the known card of that id in place.
    bool updatePokerData(const MSG_POKER_INFO& info);
    void deletePoker(int64_t idPoker);
    Poker* getPoker(int64_t idPoker) const;
    int getPokerCount() const { return static_cast<int>(m_mapPoker.size()); }
    // 50 + extra slots (money 131), 200 more with an active month card.
    int getPokerCountMax() const;
    // Forgets the cards, books, new books and the holy shop; templates, tiles and the group name
    // stay.
    void clearData();
    int getPokerCountByColor(POKER_COLOR_TYPE eFrom, POKER_COLOR_TYPE eTo) const;
    int getPokerTypeHaveCount(uint32_t idPokerType) const;
    int getPokerTypeHaveCountNoFight(uint32_t idPokerType) const;
    int64_t getBossPokerID() const;
    Poker* getBossPoker() const;
    int getBossLookface() const;
    int getBossPokerLev() const;
    // "%d" of star x 100 + level; "" without a leader card.
    std::string getBossPokerStarLevString() const;
    bool isMakeWeapon(int64_t idPoker) const;

    // --- fight groups (1..MAX_POKER_FIGHT_GROUP) -------------------------------------------------
    int getPokerFightCount(int nFightGroup) const;
    int getPokerTypeFightCount(uint32_t idPokerType, int nFightGroup) const;
    // Open slots per group at the player's dungeon progress.
    int getPokerFightMax() const;
    // The dungeon that opens the next slot; 0 (and both 0) when every slot is open.
    int getPokerNextFightOpen(int& nChapter, int& nStage) const;
    bool isComboMagicVaild(uint32_t idMagicType, int nFightGroup) const;
    bool IsComboMagic(uint32_t idMagicType) const;
    // Red dot of the card tab: the current group has free slots and cards to put there.
    bool getPokerTips() const;
    // Tells the open screens that show the group name.
    void updateFightGroupName();

    // --- catalogue ------------------------------------------------------------------------------
    bool updateBookData(uint32_t idPokerType, int nCount);
    int getBookCount(uint32_t idPokerType) const;
    bool isHaveBook(uint32_t idPokerType) const;
    int getBookCountByColor(POKER_COLOR_TYPE eFrom, POKER_COLOR_TYPE eTo) const;
    void awardNewBook(uint32_t idPokerType) { m_setNewBook.insert(idPokerType); }
    void deleteNewBook(uint32_t idPokerType) { m_setNewBook.erase(idPokerType); }
    bool isNewBook(uint32_t idPokerType) const { return m_setNewBook.count(idPokerType) != 0; }
    bool isHaveNewBook() const { return !m_setNewBook.empty(); }
    // The card types of one catalogue tab (POKER_BOOK_TAB), colour descending then type.
    bool queryPokerTypeVectorByColor(std::vector<int64_t>& vecOut, int nColor) const;
    // The cached tile of a type, made on first use.
    WidgetPokerType* getWidgetPokerType(uint32_t idPokerType);
    bool getMagicAttr(uint32_t idMagicType, std::vector<ST_ATTR_INFO>& vecOut) const;
    bool getPokerTypeEquipAttr(uint32_t idPokerType, std::vector<ST_ATTR_INFO>& vecOut) const;

    // --- holy card shop -------------------------------------------------------------------------
    void updateHolyData(uint32_t unRefreshTime, uint32_t unCanBuyTime, const uint32_t unTypes[POKER_HOLY_COUNT],
                        const uint32_t unPrices[POKER_HOLY_COUNT]);
    bool isHolyCanBuy() const { return m_unHolyCanBuyTime < m_unHolyRefreshTime; }
    int getHolyPokerPrice(int nIndex) const;
    void qeuryHolyPokerType(std::vector<int64_t>& vecOut) const;

    // --- ordered lists of card ids --------------------------------------------------------------
    bool queryPokerVectorBySort(std::vector<int64_t>& vecOut, POKER_SORT_TYPE eSort) const;
    // False (out untouched) for a bad group or when every card is in it.
    bool queryPokerVectorByNotInFightGroup(std::vector<int64_t>& vecOut, int nFightGroup, POKER_SORT_TYPE eSort) const;
    // Slot order; false (out untouched) for a bad or empty group.
    bool queryPokerVectorByFightGroup(std::vector<int64_t>& vecOut, int nFightGroup) const;
    // Every card but the leader, in dismantling order.
    bool queryPokerVectorByDelete(std::vector<int64_t>& vecOut) const;
    bool queryPokerVectorByType(std::vector<int64_t>& vecOut, uint32_t idPokerType) const;
    // Orders outside 1..6 leave the vector as it is.
    static void sortPokerVector(POKER_SORT_TYPE eSort, std::vector<Poker*>& vecPoker);

private:
    PokerMgr();
    void loadTemplates();
    static void fillIds(const std::vector<Poker*>& vecPoker, std::vector<int64_t>& vecOut);

    std::map<uint32_t, WidgetPokerType*> m_mapWidgetPokerType;  // holds a reference on each tile
    std::map<int64_t, Poker*> m_mapPoker;                       // holds a reference on each card
    std::map<uint32_t, int32_t> m_mapBook;
    std::set<uint32_t> m_setNewBook;
    uint32_t m_unHolyRefreshTime = 0;
    uint32_t m_unHolyCanBuyTime = 0;
    engine::Node* m_pPokerCsbNode = nullptr;
    engine::Node* m_pPokerCsbNodeLockBlock = nullptr;
    engine::Node* m_pPokerCsbNodeEmpty = nullptr;
    engine::Node* m_pPokerTypeCsbNode = nullptr;
    engine::Node* m_pPokerMagicCsbNode = nullptr;
    std::string m_strFightGroupName;
    uint32_t m_unHolyPokerType[POKER_HOLY_COUNT] = {};
    uint32_t m_unHolyPokerPrice[POKER_HOLY_COUNT] = {};
};
