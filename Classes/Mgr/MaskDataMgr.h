#pragma once
// User masks: small per-player facts the server keeps, each a 64-bit set of flags or a 64-bit
// counter under a category and a key, with an expiry so that daily and weekly facts reset by
// themselves (category 3 holds the server's daily counters).
#include <cstdint>
#include <map>

#include "base/Ref.h"

// Mask categories: 1 to 5 are valid; the bounds lie outside.
typedef int EUSERMASKTYPE;
enum {
    EUMT_Begin = 0,
    EUMT_End = 6,
};

// One mask as the server sends it: 20 bytes.
#pragma pack(push, 1)
struct USERMMASKSTRUCT {
    int32_t nMaskType;  // EUSERMASKTYPE
    uint32_t unKey;
    uint32_t unExpiry;  // UTC seconds; after it the mask reads 0
    int64_t i64Data;    // flag set or counter
};
#pragma pack(pop)
static_assert(sizeof(USERMMASKSTRUCT) == 20, "USERMMASKSTRUCT is 20 bytes on the wire");

class MaskDataMgr : public engine::Ref {
public:
    static MaskDataMgr* getInstance();
    static void destroyInstance();

    ~MaskDataMgr() override;

    // Stores the record under its category and key, replacing an earlier one. False for a
    // category outside 1..5.
    bool UpdateMaskData(const USERMMASKSTRUCT& stMask);
    void ClearData();
    // A record is stored, expired or not.
    bool IsExist(EUSERMASKTYPE unMaskType, uint32_t unKey) const;
    // The data while the record has not expired on the server clock; else 0.
    int64_t GetUserMaskData(EUSERMASKTYPE unMaskType, uint32_t unKey) const;
    // Whether the key holds a set of flags (every other key is a counter).
    static bool IsBitUserMask(uint32_t unKey);
    // A flag key: bit nIdx (0..63). A counter key: whether it is above 0 (nIdx not read).
    bool ChkUserMaskData(EUSERMASKTYPE unMaskType, uint32_t unKey, int nIdx) const;
    // How many of bits 0 .. nEndIndex - 1 are set (nEndIndex 1..64).
    int GetMaskDataBitCount(EUSERMASKTYPE unMaskType, uint32_t unKey, int nEndIndex) const;
    // Changes a mask on the client only (the server learns of it by other means): sets bit
    // nValue of a flag key, or adds nValue to a counter, starting from what GetUserMaskData
    // reads; the result never expires before the server's own update replaces it.
    bool AddUserMaskDataOnlyClient(EUSERMASKTYPE unMaskType, uint32_t unKey, int nValue);

private:
    MaskDataMgr() = default;

    std::map<int, std::map<uint32_t, USERMMASKSTRUCT>> m_mapMask;
};
