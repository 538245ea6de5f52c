#pragma once
// The gifts the server sends to the mailbox: an award with a title, a count and a deletion time,
// and whether one can be taken now.
#include <cstdint>
#include <vector>

#include "base/Ref.h"

// One gift as the gift message carries it: 124 bytes.
#pragma pack(push, 1)
struct GIFT_INFO {
    int64_t idGift;
    char szTitle[96];
    uint32_t nGiftType;  // the award's goods type
    int64_t i64Count;
    uint32_t unDeleteTime;  // UTC
    int32_t nGetFlag;       // above 0: taken
};
#pragma pack(pop)
static_assert(sizeof(GIFT_INFO) == 124, "GIFT_INFO is 124 bytes on the wire");

class GiftMgr : public engine::Ref {
public:
    static GiftMgr* getInstance();
    static void destroyInstance();
    ~GiftMgr() override;

    void clearInfo() { m_vecGift.clear(); }
    // Both keep at most the deployment's list bound, dropping the oldest gifts.
    void addInfo(const GIFT_INFO& info);
    void notifyNewGift(const GIFT_INFO& info) { addInfo(info); }
    // A gift was taken: the open mailbox moves its row to the end.
    void notifyGetGift(int64_t idGift);
    bool isGet(int64_t idGift) const;
    // The gift can be taken now (a refusal is shown).
    bool isCanGet(int64_t idGift) const;
    void delGet(int64_t idGift);
    // The mailbox dot: some gift is not taken.
    bool getGiftGreenTips() const;

    const std::vector<GIFT_INFO>& getGifts() const { return m_vecGift; }

private:
    GiftMgr() = default;
    const GIFT_INFO* findGift(int64_t idGift) const;

    std::vector<GIFT_INFO> m_vecGift;  // in arrival order
};
