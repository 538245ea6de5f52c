#pragma once
// The daily sign-in: the prize list of the current server day and whether one of the day's three
// sign-in slots is open.
#include <cstdint>
#include <vector>

#include "base/Ref.h"

// One prize row as the sign-in message carries it: 28 bytes.
#pragma pack(push, 1)
struct ST_SIGN_AWARD_INFO {
    int32_t nDay;  // offset from today (0 = today)
    struct {
        int32_t nGoodsType;
        int32_t nGoodsCount;
    } stGoods[3];
};
#pragma pack(pop)
static_assert(sizeof(ST_SIGN_AWARD_INFO) == 28, "ST_SIGN_AWARD_INFO is 28 bytes on the wire");

class SignMgr : public engine::Ref {
public:
    static SignMgr* getInstance();
    static void destroyInstance();
    ~SignMgr() override;
    // The server day number (the opening day is 1) the prize list belongs to; 0 for none.
    virtual int getLastSignDays() const { return m_nLastSignDays; }

    void clearData();
    void addData(const ST_SIGN_AWARD_INFO& info);
    // The list of that day is complete: the open sign-in screen shows it.
    void endData(int nDays);
    // A sign-in was accepted: the open sign-in screen marks it. False without a main scene.
    bool signSuc();
    // The list is missing or belongs to another day.
    bool isNeedQueryPrize() const;
    // The current slot of today (0, 1 or 2 by the server's wall clock) is not signed yet.
    bool isCanSign() const;
    // The slot of the server's wall clock now.
    static int getSignSlot();

    const std::vector<ST_SIGN_AWARD_INFO>& getPrizeList() const { return m_vecPrize; }

private:
    SignMgr() = default;

    int m_nLastSignDays = 0;
    std::vector<ST_SIGN_AWARD_INFO> m_vecPrize;
};
