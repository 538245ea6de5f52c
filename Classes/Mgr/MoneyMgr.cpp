/*
 * Holds one record per money type and works out its present value on demand. updateMoneyData
 * stores an amount with its base time, gain and expiry; getMoney then applies growth, cap, floor
 * and expiry against LoginMgr's server clock without changing the record. isEnough and the
 * header's format helpers start from getMoney, so they follow the same rules. The two text formats
 * are static and depend only on the number passed in.
 */
#include "Mgr/MoneyMgr.h"

#include <cinttypes>
#include <cstdio>
#include <limits>

#include "Common/AddHint.h"
#include "ConstTable/ConstTableMgr.h"
#include "Mgr/LoginMgr.h"

namespace {
MoneyMgr* g_pMoneyMgr = nullptr;

constexpr int64_t kInt64Max = std::numeric_limits<int64_t>::max();

constexpr int kMoneyOreLevel = 133;
constexpr int kMoneyRecipeLevel = 138;
constexpr int kMoneyBlessPoint = 140;
constexpr int kMoneyOre = 503;
// Types 500 to 503 stop growing at their cap.
constexpr int kCappedBegin = 500;
constexpr int kCappedEnd = 503;

constexpr int kRecipeLevelMin = 500;
constexpr int64_t kRecipeLevelMax = 3000;
constexpr int kConfigBlessPointMax = 24;
constexpr int kBlessPointMaxDefault = 10000;
constexpr int64_t kOreParts = 120;  // ore is counted in 120ths
constexpr int64_t kOreBaseLevels = 40;
constexpr int64_t kNoCap = 10000000000000000LL;  // 10^16

constexpr int kMoneyInfoNotEnough = 4;

// amount + gain, never past the top of the 64-bit range. The unsigned headroom is exact for a
// negative amount too.
int64_t addSaturated(int64_t i64Amount, uint64_t u64Gain) {
    // For an amount of -5 the unsigned subtraction wraps to the maximum plus 5, which is the true
    // distance to the top.
    const uint64_t u64Headroom = static_cast<uint64_t>(kInt64Max) - static_cast<uint64_t>(i64Amount);
    if (u64Gain >= u64Headroom) return kInt64Max;
    return static_cast<int64_t>(static_cast<uint64_t>(i64Amount) + u64Gain);
}

}  // namespace

MoneyMgr* MoneyMgr::getInstance() {
    if (!g_pMoneyMgr) g_pMoneyMgr = new MoneyMgr();
    return g_pMoneyMgr;
}

void MoneyMgr::destroyInstance() { engine::safeRelease(g_pMoneyMgr); }

MoneyMgr::~MoneyMgr() = default;

void MoneyMgr::updateMoneyData(USER_MONEY_TYPE eType, int64_t i64Amount, uint32_t unBaseTime,
                               uint32_t unGainPerSecond, uint32_t unExpiry) {
    MONEY_INFO& info = m_mapMoney[eType];
    info.i64Amount = i64Amount;
    info.unBaseTime = unBaseTime;
    info.unGainPerSecond = unGainPerSecond;
    info.unExpiry = unExpiry;
}

void MoneyMgr::clearMoneyData() { m_mapMoney.clear(); }

// Tells only that a record is stored; an expired one counts too.
bool MoneyMgr::isGotMoney(USER_MONEY_TYPE eType) const { return m_mapMoney.count(eType) != 0; }

int64_t MoneyMgr::getMin(USER_MONEY_TYPE eType) const { return eType == kMoneyRecipeLevel ? kRecipeLevelMin : 0; }

// getMoney applies this limit to types 500 to 503 only, so those of 138 and 140 do not hold back
// the value it returns.
int64_t MoneyMgr::getMax(USER_MONEY_TYPE eType) const {
    switch (eType) {
    case kMoneyRecipeLevel:
        return kRecipeLevelMax;
    case kMoneyBlessPoint:
        return ConstTableMgr::getInstance()->GetConfigData(kConfigBlessPointMax, kBlessPointMaxDefault);
    case kMoneyOre: {
        // getMoney calls getMax for the capped types and getMax calls getMoney here. The recursion
        // ends because type 133 lies outside 500 to 503; moving it into that range would need
        // care.
        const int64_t i64Level = getMoney(kMoneyOreLevel);
        // Tests before multiplying, so that the product below cannot overflow.
        if (i64Level > kInt64Max / kOreParts - kOreBaseLevels) return kInt64Max;
        // Level 10 gives (10 + 40) x 120 = 6000 parts, which is 50 whole ores.
        return (i64Level + kOreBaseLevels) * kOreParts;
    }
    default:
        return kNoCap;
    }
}

int64_t MoneyMgr::getMoney(USER_MONEY_TYPE eType) const {
    auto iter = m_mapMoney.find(eType);
    // A type without a record reads as its floor: 500 for type 138, 0 for the others.
    if (iter == m_mapMoney.end()) return getMin(eType);
    const MONEY_INFO& info = iter->second;
    const uint32_t unNow = LoginMgr::getInstance()->getHeartbeat();

    const bool bCapped = eType >= kCappedBegin && eType <= kCappedEnd;
    const int64_t i64Cap = bCapped ? getMax(eType) : kNoCap;
    const bool bBelowCap = info.i64Amount < i64Cap;
    // An amount already at or above the cap stops growing but is not cut down: 7000 under a cap of
    // 6000 stays 7000.
    const uint64_t u64Gain = (bCapped && !bBelowCap) ? 0 : info.unGainPerSecond;

    int64_t i64Value = info.i64Amount;
    // The test keeps a base time ahead of the clock from wrapping the unsigned difference into a
    // huge span. The gain is held in 64 bits, so its product with the elapsed seconds, both 32-bit
    // values, always fits.
    if (unNow > info.unBaseTime) i64Value = addSaturated(info.i64Amount, u64Gain * (unNow - info.unBaseTime));
    // From 5900 with a gain of 10 per second, 20 seconds give 6100, cut to a cap of 6000.
    if (bCapped && bBelowCap && i64Value > i64Cap) i64Value = i64Cap;
    const int64_t i64Min = getMin(eType);
    if (i64Value < i64Min) i64Value = i64Min;
    // Comes after the floor, so an expired type 138 reads 0 and not 500.
    if (info.unExpiry != 0 && info.unExpiry < unNow) return 0;
    return i64Value;
}

bool MoneyMgr::isEnough(USER_MONEY_TYPE eType, int64_t i64Need, bool bHint) const {
    int64_t i64Held = getMoney(eType);
    // Ore is held in 120ths but asked for in whole ores: 250 parts count as 2.
    if (eType == kMoneyOre) i64Held /= kOreParts;
    if (i64Held >= i64Need) return true;
    if (bHint) {
        ConstTableMgr* pTables = ConstTableMgr::getInstance();
        if (pTables->IsExistSingle(CONST_TABLE_TYPE_money_info, eType)) {
            AddHint(pTables->GetStrSingle(CONST_TABLE_TYPE_money_info, eType, kMoneyInfoNotEnough), nullptr, false);
        }
    }
    return false;
}

std::string MoneyMgr::getBigForamt(int64_t i64Value) {
    struct STEP {
        int64_t i64From;
        int64_t i64Unit;
        bool bFraction;  // two decimals, left out when both are 0
        char cSuffix;
    };
    // Ordered from the largest down, since the first row whose start is reached decides the form.
    // Each unit has two rows: from 100 units up the decimals are dropped, so 123456 becomes
    // "123K".
    static const STEP kSteps[] = {
        {100000000000000LL, 1000000000000LL, false, 'T'}, {1000000000000LL, 1000000000000LL, true, 'T'},
        {100000000000LL, 1000000000LL, false, 'G'},       {1000000000LL, 1000000000LL, true, 'G'},
        {100000000LL, 1000000LL, false, 'M'},             {1000000LL, 1000000LL, true, 'M'},
        {100000LL, 1000LL, false, 'K'},                   {1000LL, 1000LL, true, 'K'},
    };
    for (const STEP& step : kSteps) {
        if (i64Value < step.i64From) continue;
        const int64_t i64Whole = i64Value / step.i64Unit;
        // Cuts to hundredths without rounding: 1999 leaves 999 / 10 = 99, giving "1.99K", and 1005
        // leaves 0, giving "1K".
        const int64_t i64Part = step.bFraction ? (i64Value % step.i64Unit) / (step.i64Unit / 100) : 0;
        char szText[32];
        if (i64Part == 0)
            std::snprintf(szText, sizeof(szText), "%" PRId64 "%c", i64Whole, step.cSuffix);
        else
            std::snprintf(szText, sizeof(szText), "%" PRId64 ".%02d%c", i64Whole, static_cast<int>(i64Part), step.cSuffix);
        return szText;
    }
    // Reached by values below 1000, negative ones of any size included.
    return std::to_string(i64Value);
}

std::string MoneyMgr::getDivisionForamt(int64_t i64Value) {
    if (i64Value < 1000) return std::to_string(i64Value);
    // The leading group holds everything from 10^12 up.
    int64_t i64Group = 1;
    // Finds the unit of the leading group: 1234567 stops at 1000000. Dividing the value instead of
    // multiplying the group further keeps the comparison free of overflow.
    for (int i = 0; i < 4 && i64Value / 1000 >= i64Group; ++i) i64Group *= 1000;
    std::string strText = std::to_string(i64Value / i64Group);
    for (i64Group /= 1000; i64Group >= 1; i64Group /= 1000) {
        char szGroup[8];
        // The zero padding keeps inner groups at three digits, so 1000050 becomes "1,000,050".
        std::snprintf(szGroup, sizeof(szGroup), ",%03d", static_cast<int>(i64Value / i64Group % 1000));
        strText += szGroup;
    }
    return strText;
}

bool MoneyMgr::checkVasFirstMask(unsigned unBit) const {
    // A larger index reads bit 31, which keeps the shift within the 32-bit width.
    if (unBit > 31) unBit = 31;
    return (static_cast<uint32_t>(m_nVasFirstMask) >> unBit & 1u) != 0;
}
