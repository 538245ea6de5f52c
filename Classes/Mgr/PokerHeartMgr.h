#pragma once
// The heart tower of every card: three floors, each a boss fight that, once won, gives the card
// a bonus attribute. Kept per card as the server reports it; the open card screens are told when
// a floor fight was won.
#include <cstdint>
#include <map>

#include "base/Ref.h"

constexpr int POKER_HEART_FLOOR_COUNT = 3;

#pragma pack(push, 1)
// One floor: the boss life left and the attribute won (type x 1000 + value; above 0 = cleared).
// Life 0 with attribute 0: never fought.
struct ST_HEART_FLOOR_INFO {
    int64_t i64BossLife;
    int32_t nAttr;
};
// One card's tower: 44 bytes on the wire.
struct ST_HEART_INFO {
    int64_t idPoker;
    ST_HEART_FLOOR_INFO stFloor[POKER_HEART_FLOOR_COUNT];  // floors 1..3
};
#pragma pack(pop)
static_assert(sizeof(ST_HEART_INFO) == 44, "ST_HEART_INFO is 44 bytes on the wire");

class PokerHeartMgr : public engine::Ref {
public:
    static PokerHeartMgr* getInstance();
    static void destroyInstance();

    ~PokerHeartMgr() override;

    void clearData() { m_mapHeart.clear(); }
    // Stores or replaces the card's record.
    void AddHeartInfo(const ST_HEART_INFO& info);
    // Copies the card's record into out; without one, out is left as it was.
    void getHeartInfo(int64_t idPoker, ST_HEART_INFO& out) const;
    // The highest cleared floor, 0 when none (or no record).
    int getHeartMaxFloor(int64_t idPoker) const;
    // A floor fight was won: tells the open tower screen and card lists. False for a bad card
    // or floor, or without the main scene. The record changes only with the next AddHeartInfo.
    bool updateHeartFloor(int64_t idPoker, int nFloor);

private:
    PokerHeartMgr() = default;

    std::map<int64_t, ST_HEART_INFO> m_mapHeart;
};
