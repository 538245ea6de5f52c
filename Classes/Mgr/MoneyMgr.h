#pragma once
// The player's currencies and counters as the server keeps them, with their value between two
// server updates (growth by a gain per second, a cap, a floor, an expiry), the premium-shop
// state and the two number formats of the screens.
#include <cstdint>
#include <map>
#include <string>

#include "base/Ref.h"

// Money type numbers (also goods type numbers of the currency class and keys of
// money_info.csv). Only the ones the client names; any int converts.
typedef int USER_MONEY_TYPE;
enum {
    USER_MONEY_TYPE_NONE = 0,
    USER_MONEY_TYPE_poker_chip = 119,  // card chips
    USER_MONEY_TYPE_AUTO_MONEY = 501,  // gold
    USER_MONEY_TYPE_Week_Once_Pay_Begin = 750,
    USER_MONEY_TYPE_Week_Once_Pay_End = 760,
    USER_MONEY_TYPE_VAS = 998,  // premium currency
};

// One money type as the server last reported it.
struct MONEY_INFO {
    int64_t i64Amount = 0;        // value at the base time
    uint32_t unBaseTime = 0;      // UTC seconds from which the gain runs
    uint32_t unGainPerSecond = 0;
    uint32_t unExpiry = 0;        // UTC seconds after which the money reads 0; 0 = never
};

class MoneyMgr : public engine::Ref {
public:
    static MoneyMgr* getInstance();
    static void destroyInstance();

    ~MoneyMgr() override;
    virtual int getVasFirstMask() const { return m_nVasFirstMask; }
    virtual void setVasFirstMask(int nMask) { m_nVasFirstMask = nMask; }
    virtual int getMonthCardID() const { return m_nMonthCardID; }
    virtual void setMonthCardID(int nID) { m_nMonthCardID = nID; }
    virtual bool getMonthCardTodayCanGet() const { return m_bMonthCardTodayCanGet; }
    virtual void setMonthCardTodayCanGet(bool bCanGet) { m_bMonthCardTodayCanGet = bCanGet; }
    virtual int getMonthCardLeftCount() const { return m_nMonthCardLeftCount; }
    virtual void setMonthCardLeftCount(int nCount) { m_nMonthCardLeftCount = nCount; }

    // Replaces the record of the type.
    void updateMoneyData(USER_MONEY_TYPE eType, int64_t i64Amount, uint32_t unBaseTime, uint32_t unGainPerSecond,
                         uint32_t unExpiry);
    // Forgets every money record; the premium-shop fields stay.
    void clearMoneyData();
    bool isGotMoney(USER_MONEY_TYPE eType) const;

    int64_t getMin(USER_MONEY_TYPE eType) const;
    int64_t getMax(USER_MONEY_TYPE eType) const;
    // The value now on the server clock; a growth past the 64-bit range stays at its top.
    int64_t getMoney(USER_MONEY_TYPE eType) const;
    // Whether at least `i64Need` is held (whole ores for ore); when short and `bHint`, shows the
    // currency's not-enough text.
    bool isEnough(USER_MONEY_TYPE eType, int64_t i64Need, bool bHint) const;

    std::string getMoneyBigFormat(USER_MONEY_TYPE eType) const { return getBigForamt(getMoney(eType)); }
    std::string getMoneyDivisionForamt(USER_MONEY_TYPE eType) const { return getDivisionForamt(getMoney(eType)); }
    // Short form with K, M, G and T ("1.05K", "123K", "1.50M").
    static std::string getBigForamt(int64_t i64Value);
    // Comma groups of three digits ("1,234,567").
    static std::string getDivisionForamt(int64_t i64Value);

    // Bit `unBit` (at most 31) of the first-purchase mask: the first-purchase bonus of that pay
    // item was used.
    bool checkVasFirstMask(unsigned unBit) const;
    bool isMonthcard() const { return m_nMonthCardID > 0 && m_nMonthCardLeftCount >= 1; }

private:
    MoneyMgr() = default;

    std::map<int, MONEY_INFO> m_mapMoney;
    int m_nVasFirstMask = 0;
    int m_nMonthCardID = 0;
    bool m_bMonthCardTodayCanGet = false;
    int m_nMonthCardLeftCount = 0;
};
