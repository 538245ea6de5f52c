/*
 * Answers questions about one card from a map of attributes: what its next step costs, whether
 * that step is allowed, and what power it has or would have. A server record enters through init
 * or updateInfo, and storeRecord spreads its fields over the map, from which the other methods
 * read. The score methods share one path: scoreBase turns level and star into points, scoreFormula
 * scales them, and calcScoreWithBonus supplies the type's score and the leader card's bonus. The
 * growth tests only read and hint; they change nothing on the card.
 */
#include "Mgr/Poker.h"

#include <algorithm>
#include <limits>

#include "Common/AddHint.h"
#include "ConstTable/ConstTableMgr.h"
#include "Global/Check.h"
#include "Global/CreateHelper.h"
#include "Global/IconHelper.h"
#include "Mgr/GuideOpenMgr.h"
#include "Mgr/MaskDataMgr.h"
#include "Mgr/MoneyMgr.h"
#include "Mgr/UserAttrMgr.h"
#include "Sdk/SdkSupport.h"

namespace {

// The column of lev_exp that holds the cost of leaving a level; the table is keyed by star and
// then level.
constexpr int kLevExpColumn = 2;
constexpr int kConfigGrowPerFruit = 40;
constexpr int kDefaultGrowPerFruit = 100;
constexpr int kMoneyBossScore = 136;
// Added to the strengthen level of the leader card to reach its own table rows, so its level 3
// reads row 103 while other cards read row 3.
constexpr int kBossStrengthenRow = 100;
constexpr int kGuideOpenUpStar = 23;
constexpr int kGuideOpenStrengthen = 24;
constexpr int kMaskBossWeapons = 1;
constexpr uint32_t kMaskBossWeaponsKey = 10001;

// Level cap by star: below its type's top star a card stops at 25.
constexpr int kLevelCap[MAX_POKER_STAR + 1] = {0, 25, 25, 25, 25, 99};
// The last level with a cost on a card at its type's top star: 98 still leads to 99, and 99 costs
// nothing more.
constexpr int kTopLevelBeforeCap = 98;
// Indexed by the star the card has now, not the one it gets: going from star 2 to star 3 costs
// 666000. Entry 0 only fills the place of star 0, which the getters refuse.
constexpr int64_t kUpStarGold[MAX_POKER_STAR] = {0, 6000, 666000, 6000000, 66000000};
// Statues are money type 116.
constexpr int64_t kUpStarStatue[MAX_POKER_STAR] = {0, 0, 1, 3, 5};

constexpr int kStrengthenCapNoWeapon = 20;
constexpr int kStrengthenCapWeapon = 50;
constexpr int kStrengthenCapBoss = 10;
constexpr int kBreakthroughCap = 35;
// Strengthen must be above this to make a weapon, so 20 is the first level that allows it. That is
// also where kStrengthenCapNoWeapon stops a card without one; change the two together or cards can
// get stuck between them.
constexpr int kMakeWeaponStrengthen = 19;

// Hint texts of the refusals.
constexpr int kTextStrengthenNeedWeapon = 118;
constexpr int kTextStrengthenTop = 130;
constexpr int kTextBossStrengthenTop = 131;
constexpr int kTextNeedFiveStars = 132;
constexpr int kTextBreakthroughNotTop = 133;
constexpr int kTextNoWeaponForType = 134;
constexpr int kTextWeaponNeedStrengthen = 135;
constexpr int kTextWeaponMade = 136;
constexpr int kTextStarTop = 137;
constexpr int kTextStarNeedLevel = 138;
constexpr int kTextBreakthroughTop = 139;

// Score rates by star: per level in 1-20, 21-35, 36-80, from 81, and the offset.
struct SCORE_RATE {
    // The bands are 20, 15 and 45 levels wide and the fourth is open-ended; scoreBase has these
    // widths written into its clamps.
    int64_t i64Band1, i64Band2, i64Band3, i64Band4, i64Offset;
};
// The offsets keep a card from losing points when it gains a star and restarts at a low level:
// star 1 at level 25 gives 470, star 2 at level 1 gives 45 + 730 = 775.
constexpr SCORE_RATE kScoreRate[MAX_POKER_STAR + 1] = {
    {0, 0, 0, 0, 0},               // no star
    {20, 14, 6, 4, 0},             // star 1
    {45, 31, 14, 9, 730},          // star 2
    {180, 126, 54, 36, 2200},      // star 3
    {400, 280, 120, 80, 8120},     // star 4
    {1200, 960, 600, 395, 17000},  // star 5
};

constexpr int64_t kInt64Max = std::numeric_limits<int64_t>::max();

// Non-negative arithmetic that stops at the top of the range instead of wrapping.
int64_t addSat(int64_t a, int64_t b) {
    int64_t r = 0;
    // A sum can only overflow when both operands have the same sign, so the sign of b tells which
    // end of the range was passed.
    if (__builtin_add_overflow(a, b, &r)) return b > 0 ? kInt64Max : std::numeric_limits<int64_t>::min();
    return r;
}
int64_t mulDivSat(int64_t a, int64_t b, int64_t d) {
    int64_t r = 0;
    // The test is on the product, before the division, and the result is then the maximum itself,
    // not divided by d. d must not be 0.
    if (__builtin_mul_overflow(a, b, &r)) return kInt64Max;
    return r / d;
}

int64_t clampBand(int64_t v, int64_t lo, int64_t hi) { return std::min(std::max(v, lo), hi); }

// The level/star part of the score.
int64_t scoreBase(int64_t i64Level, int64_t i64Star) {
    // Also guards the index into kScoreRate. A star outside 1 to 5 or a level of 0 gives no points
    // instead of an error, and getNextStarScore can reach this with star 6.
    if (i64Star < 1 || i64Star > MAX_POKER_STAR || i64Level <= 0) return 0;
    const SCORE_RATE& rate = kScoreRate[i64Star];
    // Each band takes only the levels that fall inside it. Level 30 at star 2 gives 45 * 20 + 31 *
    // 10 + 0 + 0 + 730 = 1940.
    return rate.i64Band1 * std::min<int64_t>(i64Level, 20) + rate.i64Band2 * clampBand(i64Level - 20, 0, 15) +
           rate.i64Band3 * clampBand(i64Level - 35, 0, 45) + rate.i64Band4 * std::max<int64_t>(i64Level - 80, 0) +
           rate.i64Offset;
}

// base + type score, scaled by growth, strengthen effect and breakthrough; each step truncates.
int64_t scoreFormula(int64_t B, int64_t T, int64_t G, int64_t E, int64_t K) {
    // Growth below 500 gives no score at all, whatever the other inputs are. The sign tests keep
    // the saturating helpers within their non-negative range.
    if (B < 0 || T < 0 || G < 500 || E < 0 || K < 0) return 0;
    // G and E count in 1/10000, K in whole percent. With B 1940, T 60, G 12000, E 500 and K 2 the
    // steps give 2400, 2520 and 2570 (from 2570.4). Merging the steps or changing their order can
    // shift the truncated result.
    int64_t x = mulDivSat(addSat(B, T), G, 10000);
    x = mulDivSat(x, addSat(E, 10000), 10000);
    x = mulDivSat(x, addSat(mulDivSat(K, 100, 1), 10000), 10000);
    return x;
}

int64_t growPerFruit() {
    return ConstTableMgr::getInstance()->GetConfigData(kConfigGrowPerFruit, kDefaultGrowPerFruit);
}

void hintText(bool bHint, int nTextId) {
    if (bHint) AddHint(ConstTableMgr::getInstance()->GetConfigText(nTextId), nullptr, false);
}

}  // namespace

// The card comes back autoreleased, so a holder that keeps it must retain it, as
// PokerMgr::updatePokerData does.
Poker* Poker::create(const MSG_POKER_INFO& info) { return CreateAutoreleased<Poker>(info); }

Poker::~Poker() = default;

// Writes everything except the id, which init sets once and updateInfo compares against.
void Poker::storeRecord(const MSG_POKER_INFO& info) {
    SetMemoryDataAttr(POKER_ATTR_type, info.sType);
    SetMemoryDataAttr(POKER_ATTR_level, info.sLev);
    SetMemoryDataAttr(POKER_ATTR_star, info.sStar);
    SetMemoryDataAttr(POKER_ATTR_strengthen, info.sStrengthen);
    SetMemoryDataAttr(POKER_ATTR_breakthrough, info.sBreakthrough);
    // Splits a two-part decimal number: 37 becomes type 3 with value 7.
    SetMemoryDataAttr(POKER_ATTR_randomAttrType, info.sRandomAttr / 10);
    SetMemoryDataAttr(POKER_ATTR_randomAttrData, info.sRandomAttr % 10);
    // Relies on the keys of groups 1 to 4 being consecutive. Group 5 is stored on its own because
    // its slot lies apart from the other four in the record.
    for (int i = 0; i < 4; ++i) SetMemoryDataAttr(POKER_ATTR_fightGroup1 + i, info.cFightGroup[i]);
    SetMemoryDataAttr(POKER_ATTR_fightGroup5, info.cFightGroup5);
    SetMemoryDataAttr(POKER_ATTR_weapon, info.nWeapon);
    SetMemoryDataAttr(POKER_ATTR_growFruit, info.sGrowFruit);
    SetMemoryDataAttr(POKER_ATTR_lock, info.cLock);
    SetMemoryDataAttr(POKER_ATTR_extra, info.nExtra);
}

bool Poker::init(const MSG_POKER_INFO& info) {
    SetMemoryDataAttr(POKER_ATTR_id, info.idPoker);
    storeRecord(info);
    return true;
}

bool Poker::updateInfo(const MSG_POKER_INFO& info) {
    CHECKF(this->GetMemoryDataAttr(POKER_ATTR_id) == info.idPoker);
    // Must be worked out before storeRecord, which overwrites the old level that it compares with.
    const bool bBossLevChange = info.sType == BOSS_POKER_TYPE && info.sLev != GetMemoryDataAttr(POKER_ATTR_level);
    storeRecord(info);
    if (bBossLevChange) SdkSupport::getInstance()->onBossLevChange();
    return true;
}

int64_t Poker::getTypeData(POKER_TYPE_DATA eColumn) const {
    const int64_t i64Type = GetMemoryDataAttr(POKER_ATTR_type);
    ConstTableMgr* pTables = ConstTableMgr::getInstance();
    // A missing row yields 0, and callers build on that: getUpLevExp then sees a top star of 0 and
    // applies the level 99 cap, and isCanMakeWeapon reads it as a type without a weapon.
    IF_NOT(pTables->IsExistSingle(CONST_TABLE_TYPE_poker_type, static_cast<int>(i64Type))) {
        LOG_MSG("Poker::getTypeData type[%lld]", static_cast<long long>(i64Type));
        return 0;
    }
    return pTables->GetDataSingle(CONST_TABLE_TYPE_poker_type, static_cast<int>(i64Type), eColumn);
}

std::string Poker::getTypeStr(POKER_TYPE_DATA eColumn) const {
    const int64_t i64Type = GetMemoryDataAttr(POKER_ATTR_type);
    ConstTableMgr* pTables = ConstTableMgr::getInstance();
    IF_NOT(pTables->IsExistSingle(CONST_TABLE_TYPE_poker_type, static_cast<int>(i64Type))) {
        LOG_MSG("Poker::getTypeStr type[%lld]", static_cast<long long>(i64Type));
        return "";
    }
    return pTables->GetStrSingle(CONST_TABLE_TYPE_poker_type, static_cast<int>(i64Type), eColumn);
}

int64_t Poker::getStrengthenTypeData(POKER_STRENGTHEN_TYPE_DATA eColumn) const {
    int64_t i64Row = GetMemoryDataAttr(POKER_ATTR_strengthen);
    if (isBossPoker()) i64Row += kBossStrengthenRow;
    ConstTableMgr* pTables = ConstTableMgr::getInstance();
    const int nRow = static_cast<int>(i64Row);
    CHECKF(pTables->IsExistSingle(CONST_TABLE_TYPE_poker_strengthen_type, nRow));
    return pTables->GetDataSingle(CONST_TABLE_TYPE_poker_strengthen_type, nRow, eColumn);
}

int64_t Poker::getUpLevExp() const {
    const int lev = static_cast<int>(GetMemoryDataAttr(POKER_ATTR_level));
    const int star = static_cast<int>(GetMemoryDataAttr(POKER_ATTR_star));
    CHECKF(lev > 0 && star > 0 && star <= MAX_POKER_STAR);
    // Below the type's top star the cap is kLevelCap, so a star 3 card of a five-star type stops
    // at level 25 and has to gain a star. At the top star the same card type may go on to 99, even
    // when that top star is lower than 5.
    if (star < getTypeData(POKER_TYPE_DATA_max_star)) {
        if (lev >= kLevelCap[star]) return 0;
    } else if (lev > kTopLevelBeforeCap) {
        return 0;
    }
    ConstTableMgr* pTables = ConstTableMgr::getInstance();
    if (!pTables->IsExistDouble(CONST_TABLE_TYPE_lev_exp, star, lev)) {
        LOG_MSG("Poker::getUpLevExp error star[%d] lev[%d]", star, lev);
        return 0;
    }
    return pTables->GetDataDouble(CONST_TABLE_TYPE_lev_exp, star, lev, kLevExpColumn);
}

int64_t Poker::getTotalExp() const {
    const int64_t star = GetMemoryDataAttr(POKER_ATTR_star);
    const int64_t lev = GetMemoryDataAttr(POKER_ATTR_level);
    // Keeps the loop over earlier stars inside kLevelCap.
    CHECKF(star <= MAX_POKER_STAR);
    ConstTableMgr* pTables = ConstTableMgr::getInstance();
    int64_t i64Total = 0;
    // Row l holds the cost of going from l to l + 1, so each finished star counts levels 1 to 24.
    // A star 3 card at level 10 sums 24 rows of star 1, 24 rows of star 2 and rows 1 to 9 of star
    // 3.
    for (int s = 1; s < star; ++s)
        for (int l = 1; l < kLevelCap[s]; ++l)
            i64Total = addSat(i64Total, pTables->GetDataDouble(CONST_TABLE_TYPE_lev_exp, s, l, kLevExpColumn));
    for (int64_t l = 1; l < lev; ++l)
        i64Total = addSat(i64Total, pTables->GetDataDouble(CONST_TABLE_TYPE_lev_exp, static_cast<int>(star),
                                                           static_cast<int>(l), kLevExpColumn));
    return i64Total;
}

int64_t Poker::getUpStarMoney() const {
    const int64_t star = GetMemoryDataAttr(POKER_ATTR_star);
    CHECKF(star > 0 && star < MAX_POKER_STAR);
    return kUpStarGold[star];
}

// The first star step needs no statue: star 1 gives 0, star 2 gives 1, star 3 gives 3 and star 4
// gives 5.
int64_t Poker::getUpStarStatue() const {
    const int64_t star = GetMemoryDataAttr(POKER_ATTR_star);
    CHECKF(star > 0 && star < MAX_POKER_STAR);
    return kUpStarStatue[star];
}

int64_t Poker::getGrow() const {
    // Growth is in 1/10000 of the score. At 100 per fruit, a type growth of 10000 with 5 fruits
    // gives 10500, which is a factor of 1.05.
    return addSat(getTypeData(POKER_TYPE_DATA_grow), GetMemoryDataAttr(POKER_ATTR_growFruit) * growPerFruit());
}

int64_t Poker::calcScoreWithBonus(int64_t i64Base, int64_t i64Grow, int64_t i64Effect, int64_t i64Breakthrough) const {
    int64_t i64Score =
        scoreFormula(i64Base, getTypeData(POKER_TYPE_DATA_base_score), i64Grow, i64Effect, i64Breakthrough);
    // The leader card's bonus is added after all scaling, so growth, strengthen and breakthrough
    // do not multiply it.
    if (isBossPoker()) i64Score = addSat(i64Score, MoneyMgr::getInstance()->getMoney(kMoneyBossScore));
    return i64Score;
}

int64_t Poker::getScore() const {
    return calcScoreWithBonus(scoreBase(GetMemoryDataAttr(POKER_ATTR_level), GetMemoryDataAttr(POKER_ATTR_star)),
                              getGrow(), getStrengthenTypeData(POKER_STRENGTHEN_TYPE_DATA_effect),
                              GetMemoryDataAttr(POKER_ATTR_breakthrough));
}

// Only the four arguments are replaced; growth and type score stay those of this card. The
// strengthen row is built from the argument with the same leader offset as in
// getStrengthenTypeData, which could only read the card's present level.
int64_t Poker::getCalcScore(int nLevel, int nStar, int nStrengthen, int nBreakthrough) const {
    int64_t i64Row = nStrengthen;
    if (isBossPoker()) i64Row += kBossStrengthenRow;
    const int64_t i64Effect = ConstTableMgr::getInstance()->GetDataSingle(
        CONST_TABLE_TYPE_poker_strengthen_type, static_cast<int>(i64Row), POKER_STRENGTHEN_TYPE_DATA_effect);
    return calcScoreWithBonus(scoreBase(nLevel, nStar), getGrow(), i64Effect, nBreakthrough);
}

// Does not look at the level cap: a star 1 card at level 25 is scored as level 26, which makes a
// base of 484. Whether the step is possible is for isCanUpLev to tell.
int64_t Poker::getNextLevelScore() const {
    return calcScoreWithBonus(scoreBase(GetMemoryDataAttr(POKER_ATTR_level) + 1, GetMemoryDataAttr(POKER_ATTR_star)),
                              getGrow(), getStrengthenTypeData(POKER_STRENGTHEN_TYPE_DATA_effect),
                              GetMemoryDataAttr(POKER_ATTR_breakthrough));
}

int64_t Poker::getNextStarScore() const {
    // From star 1 the base is 45 * 10 + 730 = 1180. At star 5 the base becomes 0 and only the type
    // score is left to scale.
    return calcScoreWithBonus(scoreBase(10, GetMemoryDataAttr(POKER_ATTR_star) + 1), getGrow(),
                              getStrengthenTypeData(POKER_STRENGTHEN_TYPE_DATA_effect),
                              GetMemoryDataAttr(POKER_ATTR_breakthrough));
}

int64_t Poker::getNextGrowScore() const {
    return calcScoreWithBonus(scoreBase(GetMemoryDataAttr(POKER_ATTR_level), GetMemoryDataAttr(POKER_ATTR_star)),
                              addSat(getGrow(), growPerFruit()),
                              getStrengthenTypeData(POKER_STRENGTHEN_TYPE_DATA_effect),
                              GetMemoryDataAttr(POKER_ATTR_breakthrough));
}

int Poker::getBossNowWeapon() const {
    if (!isBossPoker()) return 0;
    const int64_t g = UserAttrMgr::getInstance()->getAttr(USER_ATTR_fight_index);
    const int32_t w = static_cast<int32_t>(GetMemoryDataAttr(POKER_ATTR_weapon));
    // With no valid current group there is no digit pair to pick, so the whole stored number is
    // returned.
    if (g < 1 || g > MAX_POKER_FIGHT_GROUP) return w;
    int32_t nDivisor = 1;
    // Group 1 sits in the lowest two digits and each further group two digits higher. For
    // 504030201 and group 2 the divisor is 100, 504030201 / 100 is 5040302, and the remainder by
    // 100 is weapon 2.
    for (int64_t i = 1; i < g; ++i) nDivisor *= 100;
    return (w / nDivisor) % 100;
}

// The leader card's look follows the weapon of the current fight group, so it can change without a
// new record when the player switches group.
int Poker::getPokerLookface() const {
    if (isBossPoker())
        return static_cast<int>(GetPokerSpineType(static_cast<unsigned>(BOSS_POKER_TYPE), getBossNowWeapon()));
    return static_cast<int>(GetMemoryDataAttr(POKER_ATTR_type));
}

bool Poker::IsExistMemoryData(POKER_ATTR eAttr) const { return m_mapAttr.count(eAttr) != 0; }

int64_t Poker::GetMemoryDataAttr(POKER_ATTR eAttr) const {
    auto iter = m_mapAttr.find(eAttr);
    return iter == m_mapAttr.end() ? 0 : iter->second;
}

bool Poker::SetMemoryDataAttr(POKER_ATTR eAttr, int64_t i64Value) {
    // Only an absent key skips the zero. An existing value must be overwritten, or a newer record
    // could not take a card out of a fight group or unlock it.
    if (i64Value == 0 && !IsExistMemoryData(eAttr)) return true;
    m_mapAttr[eAttr] = i64Value;
    return true;
}

void Poker::AddMemoryDataAttr(POKER_ATTR eAttr, int64_t i64Delta) {
    SetMemoryDataAttr(eAttr, addSat(GetMemoryDataAttr(eAttr), i64Delta));
}

void Poker::DecMemoryDataAttr(POKER_ATTR eAttr, int64_t i64Delta) {
    int64_t i64Value = 0;
    // Subtracts directly instead of passing the negated delta to addSat, because the lowest int64
    // value cannot be negated.
    if (__builtin_sub_overflow(GetMemoryDataAttr(eAttr), i64Delta, &i64Value))
        i64Value = i64Delta > 0 ? std::numeric_limits<int64_t>::min() : kInt64Max;
    SetMemoryDataAttr(eAttr, i64Value);
}

bool Poker::isBossPoker(bool) const { return GetMemoryDataAttr(POKER_ATTR_type) == BOSS_POKER_TYPE; }

// A cost of 0 stands for no: at the cap, for a bad star and when the cost row is missing.
bool Poker::isCanUpLev(bool) const { return getUpLevExp() > 0; }

bool Poker::isCanUpStar(bool bHint) const {
    const int64_t i64Level = GetMemoryDataAttr(POKER_ATTR_level);
    const int64_t i64Star = GetMemoryDataAttr(POKER_ATTR_star);
    // Star 5 and bad values are refused here without a hint. The range test also protects the
    // kLevelCap index further down.
    if (i64Level <= 0 || i64Star < 1 || i64Star >= MAX_POKER_STAR) return false;
    if (!GuideOpenMgr::getInstance()->isOpen(kGuideOpenUpStar, bHint)) return false;
    if (i64Star >= getTypeData(POKER_TYPE_DATA_max_star)) {
        hintText(bHint, kTextStarTop);
        return false;
    }
    if (i64Level < kLevelCap[i64Star]) {
        hintText(bHint, kTextStarNeedLevel);
        return false;
    }
    return true;
}

bool Poker::isCanUpStrengthen(bool bHint) const {
    if (!GuideOpenMgr::getInstance()->isOpen(kGuideOpenStrengthen, bHint)) return false;
    const int64_t i64Strengthen = GetMemoryDataAttr(POKER_ATTR_strengthen);
    if (isBossPoker()) {
        // One strengthen level per unlocked leader weapon, at most 10.
        const int nWeapons = MaskDataMgr::getInstance()->GetMaskDataBitCount(kMaskBossWeapons, kMaskBossWeaponsKey, 64);
        // Both limits must leave room: with 3 weapons unlocked, level 2 may go to 3, and level 3
        // is refused until a fourth weapon is there.
        if (i64Strengthen < kStrengthenCapBoss && i64Strengthen < nWeapons) return true;
        hintText(bHint, kTextBossStrengthenTop);
        return false;
    }
    // Levels 0 to 19 need no weapon, so a bare card can reach 20. From there a weapon opens the
    // levels up to 50.
    if (i64Strengthen < kStrengthenCapNoWeapon) return true;
    if (GetMemoryDataAttr(POKER_ATTR_weapon) == 0) {
        hintText(bHint, kTextStrengthenNeedWeapon);
        return false;
    }
    if (i64Strengthen < kStrengthenCapWeapon) return true;
    hintText(bHint, kTextStrengthenTop);
    return false;
}

bool Poker::isCanBreakthough(bool bHint) const {
    if (isBossPoker()) return false;
    if (GetMemoryDataAttr(POKER_ATTR_star) <= 4) {
        hintText(bHint, kTextNeedFiveStars);
        return false;
    }
    // The opposite of the test in isCanChangeBreakthough: below 35 a five-star card can break
    // through, and from 35 on it can only change, so the two are not true together.
    if (GetMemoryDataAttr(POKER_ATTR_breakthrough) >= kBreakthroughCap) {
        hintText(bHint, kTextBreakthroughTop);
        return false;
    }
    return true;
}

bool Poker::isCanChangeBreakthough(bool bHint) const {
    if (isBossPoker()) return false;
    if (GetMemoryDataAttr(POKER_ATTR_star) <= 4) {
        hintText(bHint, kTextNeedFiveStars);
        return false;
    }
    if (GetMemoryDataAttr(POKER_ATTR_breakthrough) < kBreakthroughCap) {
        hintText(bHint, kTextBreakthroughNotTop);
        return false;
    }
    return true;
}

// The tests run from what cannot change to what can: no weapon for the type, strengthen still
// below 20, weapon already made. The hint shown is that of the first one that fails.
bool Poker::isCanMakeWeapon(bool bHint) const {
    if (isBossPoker()) return false;
    if (getTypeData(POKER_TYPE_DATA_equip_icon) == 0) {
        hintText(bHint, kTextNoWeaponForType);
        return false;
    }
    if (GetMemoryDataAttr(POKER_ATTR_strengthen) <= kMakeWeaponStrengthen) {
        hintText(bHint, kTextWeaponNeedStrengthen);
        return false;
    }
    if (GetMemoryDataAttr(POKER_ATTR_weapon) != 0) {
        hintText(bHint, kTextWeaponMade);
        return false;
    }
    return true;
}

bool Poker::isFight() const {
    // Relies on the five group keys being consecutive, from POKER_ATTR_fightGroup1 to
    // POKER_ATTR_fightGroup5.
    for (int g = 1; g <= MAX_POKER_FIGHT_GROUP; ++g)
        if (GetMemoryDataAttr(POKER_ATTR_fightGroup1 + g - 1) > 0) return true;
    return false;
}

// Needs star 5, the same bar as for breakthrough, but the leader card is not shut out here.
bool Poker::isCanGrowFruit() const { return GetMemoryDataAttr(POKER_ATTR_star) > 4; }
