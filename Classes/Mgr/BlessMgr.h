#pragma once
// The daily blessing: its level, the kind chosen, the prize of each kind, whether the player may
// bless today and what a blessing costs.
#include <cstdint>
#include <map>

#include "base/Ref.h"

typedef int BLESS_TYPE;
enum {
    BLESS_TYPE_1 = 1,  // the default kind, free
    BLESS_TYPE_2 = 2,
    BLESS_TYPE_3 = 3,
};

// The prize of one kind as the blessing message carries it: 28 bytes.
#pragma pack(push, 1)
struct ST_BLESS_PRIZE {
    int32_t nType;        // BLESS_TYPE
    int64_t i64Money;     // gold (money 501)
    int64_t i64PokerExp;  // card experience (money 502)
    int32_t nPokerChip;   // card chips (goods 119)
    int32_t nLev;
};
#pragma pack(pop)
static_assert(sizeof(ST_BLESS_PRIZE) == 28, "ST_BLESS_PRIZE is 28 bytes on the wire");

class BlessMgr : public engine::Ref {
public:
    static BlessMgr* getInstance();
    static void destroyInstance();
    ~BlessMgr() override;
    virtual int getBlessMaxLev() const { return m_nMaxLev; }
    // Day stamp of the last blessing, (year - 1900) x 10000 + MMDD; 1 before any answer.
    virtual int getBlessDay() const { return m_nBlessDay; }
    virtual BLESS_TYPE getBlessType() const { return m_eType; }

    // The server's answer (a type of 0 is the default kind); the open sign-in screen shows it.
    void query(int nMaxLev, int nDay, int nType);
    // Stores or replaces the prize of its kind.
    void addPrizeInfo(const ST_BLESS_PRIZE& stPrize);
    // The premium currency a blessing of that kind costs.
    int getCost(BLESS_TYPE eType) const;
    bool isNeedQuery() const { return m_nBlessDay == kNotAnswered; }
    // Not blessed yet on today's server day.
    bool isCanBless() const;
    void clear();

    const std::map<BLESS_TYPE, ST_BLESS_PRIZE>& getPrizes() const { return m_mapPrize; }

    static constexpr int kNotAnswered = 1;

private:
    BlessMgr() = default;

    int m_nMaxLev = 0;
    int m_nBlessDay = kNotAnswered;
    BLESS_TYPE m_eType = BLESS_TYPE_1;
    std::map<BLESS_TYPE, ST_BLESS_PRIZE> m_mapPrize;
};
