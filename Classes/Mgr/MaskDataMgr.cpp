/*
 * Stores masks in a map by category and then key, and answers flag and counter queries from it.
 * Reads go through GetUserMaskData, which tests the expiry against LoginMgr's server clock, so an
 * expired record stays stored but counts as 0. Whether a value is flags or a counter depends on
 * the key alone, through IsBitUserMask. Client-side changes build a whole new record and store it
 * by the same UpdateMaskData as any other.
 */
#include "Mgr/MaskDataMgr.h"

#include <limits>

#include "Global/Check.h"
#include "Global/TextHelper.h"
#include "Mgr/LoginMgr.h"

namespace {
MaskDataMgr* g_pMaskDataMgr = nullptr;

// Expiry of a mask changed on the client.
constexpr uint32_t kClientMaskExpiry = 2000000000u;

struct KEY_RANGE {
    uint32_t unFirst, unLast;
};
// Both ends are inclusive: 19219 is a flag key, 19220 a counter.
const KEY_RANGE kBitKeys[] = {
    {10000, 19219},   {30000, 30003},   {50000, 50000},   {70000, 70000},
    {100000, 199998}, {300000, 399998}, {500000, 599998}, {700000, 799998},
};

int64_t addClamped(int64_t i64Data, int nValue) {
    int64_t i64Sum = 0;
    if (!__builtin_add_overflow(i64Data, static_cast<int64_t>(nValue), &i64Sum)) return i64Sum;
    // A sum can only overflow in the direction of nValue, so its sign picks the bound.
    return nValue > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}
}  // namespace

// Every operation that takes a category refuses one outside 1..5.
#define CHECK_MASK_TYPE() CHECKF(unMaskType > EUMT_Begin && unMaskType < EUMT_End)

MaskDataMgr* MaskDataMgr::getInstance() {
    if (!g_pMaskDataMgr) g_pMaskDataMgr = new MaskDataMgr();
    return g_pMaskDataMgr;
}

void MaskDataMgr::destroyInstance() { engine::safeRelease(g_pMaskDataMgr); }

MaskDataMgr::~MaskDataMgr() = default;

bool MaskDataMgr::UpdateMaskData(const USERMMASKSTRUCT& stMask) {
    const EUSERMASKTYPE unMaskType = stMask.nMaskType;
    CHECK_MASK_TYPE();
    m_mapMask[unMaskType][stMask.unKey] = stMask;
    return true;
}

void MaskDataMgr::ClearData() { m_mapMask.clear(); }

bool MaskDataMgr::IsExist(EUSERMASKTYPE unMaskType, uint32_t unKey) const {
    CHECK_MASK_TYPE();
    auto iterType = m_mapMask.find(unMaskType);
    return iterType != m_mapMask.end() && iterType->second.count(unKey) != 0;
}

int64_t MaskDataMgr::GetUserMaskData(EUSERMASKTYPE unMaskType, uint32_t unKey) const {
    CHECK_MASK_TYPE();
    auto iterType = m_mapMask.find(unMaskType);
    if (iterType == m_mapMask.end()) return 0;
    auto iter = iterType->second.find(unKey);
    if (iter == iterType->second.end()) return 0;
    // A mask still counts during the very second of its expiry.
    if (iter->second.unExpiry < LoginMgr::getInstance()->getHeartbeat()) return 0;
    return iter->second.i64Data;
}

bool MaskDataMgr::IsBitUserMask(uint32_t unKey) {
    for (const KEY_RANGE& range : kBitKeys)
        if (unKey >= range.unFirst && unKey <= range.unLast) return true;
    return false;
}

bool MaskDataMgr::ChkUserMaskData(EUSERMASKTYPE unMaskType, uint32_t unKey, int nIdx) const {
    CHECK_MASK_TYPE();
    const int64_t i64Data = GetUserMaskData(unMaskType, unKey);
    if (!IsBitUserMask(unKey)) return i64Data > 0;
    // Checked after the counter case has returned, so a counter accepts any nIdx.
    CHECKF(nIdx >= 0 && nIdx < 64);
    // The unsigned cast makes bit 63 an ordinary bit instead of a sign that the shift would copy
    // down.
    return (static_cast<uint64_t>(i64Data) >> nIdx & 1u) != 0;
}

int MaskDataMgr::GetMaskDataBitCount(EUSERMASKTYPE unMaskType, uint32_t unKey, int nEndIndex) const {
    CHECK_MASK_TYPE();
    CHECKF(nEndIndex > 0 && nEndIndex <= 64);
    return Bit_count(GetUserMaskData(unMaskType, unKey), nEndIndex);
}

bool MaskDataMgr::AddUserMaskDataOnlyClient(EUSERMASKTYPE unMaskType, uint32_t unKey, int nValue) {
    CHECK_MASK_TYPE();
    // Starts from the live value: a counter of 5 that has expired reads 0, so adding 1 stores 1,
    // not 6.
    int64_t i64Data = GetUserMaskData(unMaskType, unKey);
    if (IsBitUserMask(unKey)) {
        const int nIdx = nValue;
        CHECKF(nIdx >= 0 && nIdx < 64);
        // Setting bit 3 on data 1 gives 9; bits already set stay set.
        i64Data = static_cast<int64_t>(static_cast<uint64_t>(i64Data) | (uint64_t(1) << nIdx));
    } else {
        i64Data = addClamped(i64Data, nValue);
    }
    USERMMASKSTRUCT stMask{};
    stMask.nMaskType = unMaskType;
    stMask.unKey = unKey;
    stMask.unExpiry = kClientMaskExpiry;
    stMask.i64Data = i64Data;
    return UpdateMaskData(stMask);
}
