/*
 * Pins the rules of a single Poker card: unpacking a wire record into attributes, the costs of
 * levels and stars, the growth permissions with their hints, the score and its previews, and the
 * weapon and look of the leader card. Cards are created straight from records and stay outside the
 * manager, so a case depends on the fields it sets, the tables, and for some rules on masks, money
 * or the current fight group. The score fixture installs its own type rows to make the arithmetic
 * easy to follow. Type 99, the leader card, takes its own path through several of these rules.
 */
#include "Mgr/Poker.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Classes/Mgr/PokerWorld.h"
#include "Mgr/MoneyMgr.h"

namespace {

using testing_support::PokerWorld;

// Sample card types: 99 the leader card (max star 5), 1001 (max star 2, no weapon), 3001 (max
// star 4, has a weapon), 4001 and 5001 (max star 5, have weapons).
class PokerTest : public PokerWorld {
protected:
    // A card that is not in the manager.
    static Poker* make(const MSG_POKER_INFO& info) { return Poker::create(info); }
};

// Writes the lowest byte first. Negative values have to be cast to the unsigned type of their
// width by the caller: -23 as 16 bits is 0xFFE9 and is stored as E9 FF. nBytes must not exceed 8,
// the size of v.
void putLE(unsigned char* p, uint64_t v, int nBytes) {
    for (int i = 0; i < nBytes; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}

TEST_F(PokerTest, WireRecordFillsEveryAttributeSignExtended) {
    // The record as it comes off the wire, field by field at its offset.
    unsigned char body[36] = {};
    putLE(body + 0, 0x0000012345678901ull, 8);  // an id above 32 bits stays whole
    putLE(body + 8, 3001, 2);
    putLE(body + 10, 42, 2);
    putLE(body + 12, 4, 2);
    putLE(body + 14, 21, 2);
    putLE(body + 16, 7, 2);
    // The split keeps the sign on both parts, as division toward zero does: -23 / 10 = -2 and -23
    // % 10 = -3. Rounding down would give -3 and 7 instead.
    putLE(body + 18, static_cast<uint16_t>(-23), 2);  // attribute code -23: type -2, value -3
    body[20] = 1;
    body[21] = 0;
    body[22] = 0xFF;  // -1
    body[23] = 25;
    putLE(body + 24, 907031205u, 4);
    putLE(body + 28, 3, 2);
    body[30] = 1;
    body[31] = 9;  // fight group 5 sits after the lock byte
    // Has to arrive as -2 in the 64-bit attribute; widening without the sign would give
    // 4294967294.
    putLE(body + 32, 0xFFFFFFFEu, 4);
    MSG_POKER_INFO info;
    std::memcpy(&info, body, sizeof(info));

    Poker* p = make(info);
    ASSERT_NE(p, nullptr);
    const std::vector<std::pair<POKER_ATTR, int64_t>> expected = {
        {POKER_ATTR_id, 0x0000012345678901ll},
        {POKER_ATTR_type, 3001},
        {POKER_ATTR_level, 42},
        {POKER_ATTR_star, 4},
        {POKER_ATTR_strengthen, 21},
        {POKER_ATTR_breakthrough, 7},
        {POKER_ATTR_randomAttrType, -2},
        {POKER_ATTR_randomAttrData, -3},
        {POKER_ATTR_fightGroup1, 1},
        {POKER_ATTR_fightGroup2, 0},
        {POKER_ATTR_fightGroup3, -1},
        {POKER_ATTR_fightGroup4, 25},
        {POKER_ATTR_fightGroup5, 9},
        {POKER_ATTR_weapon, 907031205},
        {POKER_ATTR_growFruit, 3},
        {POKER_ATTR_lock, 1},
        {POKER_ATTR_extra, -2},
    };
    for (const auto& kv : expected) EXPECT_EQ(p->GetMemoryDataAttr(kv.first), kv.second) << "attribute " << kv.first;
    // A zero field is not stored at all.
    EXPECT_FALSE(p->IsExistMemoryData(POKER_ATTR_fightGroup2));
    EXPECT_TRUE(p->isFight());
}

TEST_F(PokerTest, AttributeStoreKeepsZeroOutOfAbsentSlots) {
    Poker* p = make(card(1, 1001, 1, 1));
    // The call reports success although no slot is created, so its result does not tell whether
    // the attribute is stored.
    EXPECT_TRUE(p->SetMemoryDataAttr(POKER_ATTR_lock, 0));
    EXPECT_FALSE(p->IsExistMemoryData(POKER_ATTR_lock));
    p->AddMemoryDataAttr(POKER_ATTR_growFruit, 5);
    p->DecMemoryDataAttr(POKER_ATTR_growFruit, 2);
    EXPECT_EQ(p->GetMemoryDataAttr(POKER_ATTR_growFruit), 3);
    // A stored slot does take 0.
    EXPECT_TRUE(p->SetMemoryDataAttr(POKER_ATTR_growFruit, 0));
    EXPECT_TRUE(p->IsExistMemoryData(POKER_ATTR_growFruit));
    EXPECT_EQ(p->GetMemoryDataAttr(POKER_ATTR_growFruit), 0);
}

TEST_F(PokerTest, UpdateReplacesEverythingButTheIdAndRefusesAnotherCard) {
    MSG_POKER_INFO first = card(77, 1001, 10, 1);
    first.cFightGroup[0] = 3;
    first.nWeapon = 4;
    Poker* p = make(first);

    // Same id, another type: taken as is; fields now zero are cleared.
    MSG_POKER_INFO second = card(77, 2001, 12, 2);
    ASSERT_TRUE(p->updateInfo(second));
    EXPECT_EQ(p->GetMemoryDataAttr(POKER_ATTR_type), 2001);
    EXPECT_EQ(p->GetMemoryDataAttr(POKER_ATTR_level), 12);
    // The second record leaves this group at zero; keeping the old 3 would leave the card marked
    // as fighting.
    EXPECT_EQ(p->GetMemoryDataAttr(POKER_ATTR_fightGroup1), 0);
    EXPECT_EQ(p->GetMemoryDataAttr(POKER_ATTR_weapon), 0);
    EXPECT_FALSE(p->isFight());

    // Another card's record changes nothing.
    MSG_POKER_INFO other = card(78, 5001, 50, 5);
    EXPECT_FALSE(p->updateInfo(other));
    EXPECT_TRUE(logs().contains("CHECKF(this->GetMemoryDataAttr(POKER_ATTR_id) == info.idPoker)"));
    // The id check has to come before any field is written, or the card would end up with a mix of
    // two records.
    EXPECT_EQ(p->GetMemoryDataAttr(POKER_ATTR_id), 77);
    EXPECT_EQ(p->GetMemoryDataAttr(POKER_ATTR_type), 2001);
    EXPECT_EQ(p->GetMemoryDataAttr(POKER_ATTR_level), 12);
}

TEST_F(PokerTest, LevelUpCostAndPermissionFollowTheStarCap) {
    struct Case {
        const char* what;
        int type, star, level;
        int64_t exp;
    };
    // A level costs 20 x star x (level + 5), so star 1 at level 24 pays 20 x 1 x 29 = 580. The cap
    // is 25 while the card is below the top star of its type and 99 once it is there. A cost of 0
    // means that no further level is possible.
    const Case cases[] = {
        {"first level", 1001, 1, 1, 120},
        {"last level below the cap", 4001, 1, 24, 580},
        {"below the top star the cap is 25", 4001, 1, 25, 0},
        {"below the top star, star 4 too", 4001, 4, 25, 0},
        {"top star 2 levels on past 25", 1001, 2, 25, 20 * 2 * 30},
        {"top star 4 levels on past 25", 3001, 4, 25, 20 * 4 * 30},
        {"top star 4 at level 98", 3001, 4, 98, 20 * 4 * 103},
        {"top star 4 stops at 99", 3001, 4, 99, 0},
        {"star 5 at level 98", 5001, 5, 98, 10300},
        {"star 5 stops at 99", 5001, 5, 99, 0},
        {"the leader card levels like the others", 99, 5, 60, 20 * 5 * 65},
    };
    for (const Case& c : cases) {
        Poker* p = make(card(1, c.type, c.level, c.star));
        EXPECT_EQ(p->getUpLevExp(), c.exp) << c.what;
        // Permission and cost have to agree: a card may level up exactly when the cost is above
        // zero.
        EXPECT_EQ(p->isCanUpLev(true), c.exp > 0) << c.what;
    }
    EXPECT_TRUE(takeHints().empty()) << "level-up refusals show no hint";
}

TEST_F(PokerTest, LevelUpRefusesBadLevelsAndStars) {
    const std::pair<int, int> bad[] = {{0, 1}, {-3, 1}, {10, 0}, {10, 6}};
    for (const auto& levStar : bad) {
        Poker* p = make(card(1, 5001, levStar.first, levStar.second));
        EXPECT_EQ(p->getUpLevExp(), 0) << levStar.first << "/" << levStar.second;
        EXPECT_FALSE(p->isCanUpLev());
    }
    // Four bad pairs, with two calls each that reach the check, make eight logs.
    EXPECT_EQ(logs().count("CHECKF(lev > 0 && star > 0 && star <= MAX_POKER_STAR)"), 8u);
}

TEST_F(PokerTest, LevelUpWithoutATableRowIsLoggedAndRefused) {
    // A test type whose top star is 1: at star 1 it may pass 25, but the level table stops at 24.
    installTables({{"poker_type.csv", typeRow(9004, 1, 1, 1000, 900, 100)}});
    // Star 1 is the top star here, so level 30 is below the cap of 99 and the lookup in the level
    // table is really reached.
    Poker* p = make(card(1, 9004, 30, 1));
    EXPECT_EQ(p->getUpLevExp(), 0);
    EXPECT_TRUE(logs().contains("Poker::getUpLevExp error star[1] lev[30]"));
}

TEST_F(PokerTest, TotalExperienceSumsEveryEarlierStarAndLevel) {
    // Star 1 levels 1..24 cost 20 x (level + 5) each: 8400 in all.
    struct Case {
        int star, level;
        int64_t total;
    };
    // Earlier stars count with all their levels up to 25, the current star only with the levels
    // already passed. Star 2 level 2 is thus 8400 for star 1 plus 20 x 2 x 6 = 240. Star 2 in full
    // costs twice star 1, 16800.
    const Case cases[] = {
        {1, 1, 0}, {1, 3, 120 + 140}, {1, 25, 8400}, {2, 1, 8400}, {2, 2, 8400 + 240}, {3, 1, 8400 + 16800},
    };
    for (const Case& c : cases)
        EXPECT_EQ(make(card(1, 5001, c.level, c.star))->getTotalExp(), c.total) << c.star << "/" << c.level;
    EXPECT_EQ(make(card(1, 5001, 1, 6))->getTotalExp(), 0);
    EXPECT_TRUE(logs().contains("CHECKF(star <= MAX_POKER_STAR)"));
}

TEST_F(PokerTest, StarUpCostsByCurrentStar) {
    struct Case {
        int star;
        int64_t gold, statues;
    };
    // The cost belongs to the step from the current star to the next. Star 5 has no next one and
    // star 0 is invalid, so both give 0.
    const Case cases[] = {{1, 6000, 0}, {2, 666000, 1}, {3, 6000000, 3}, {4, 66000000, 5}, {5, 0, 0}, {0, 0, 0}};
    for (const Case& c : cases) {
        Poker* p = make(card(1, 5001, 25, c.star));
        EXPECT_EQ(p->getUpStarMoney(), c.gold) << "star " << c.star;
        EXPECT_EQ(p->getUpStarStatue(), c.statues) << "star " << c.star;
    }
    // Stars 5 and 0 are each refused once by the gold query and once by the statue query.
    EXPECT_EQ(logs().count("CHECKF(star > 0 && star < MAX_POKER_STAR)"), 4u);
}

// Runs a growth test on a card with the hint asked for, and answers the result and the hint
// texts it showed.
struct HintCase {
    const char* what;
    MSG_POKER_INFO info;
    bool ok;
    int hint;  // config text id, 0 = none
};

class PokerGrowthTest : public PokerTest {
protected:
    void SetUp() override {
        PokerTest::SetUp();
        runMainScene();
    }
    // Runs each case twice on the same card, first silently and then with hints on. The result
    // must not depend on the flag. Reading the hints after the silent run makes sure that those
    // seen later come from the second run.
    template <typename Test>
    void check(const std::vector<HintCase>& cases, Test test) {
        for (const HintCase& c : cases) {
            Poker* p = make(c.info);
            EXPECT_EQ(test(p, false), c.ok) << c.what;
            EXPECT_TRUE(takeHints().empty()) << c.what << ": no hint unless asked";
            EXPECT_EQ(test(p, true), c.ok) << c.what;
            const std::vector<std::string> expected =
                c.hint ? std::vector<std::string>{configText(c.hint)} : std::vector<std::string>{};
            // Compares the whole list, so a second hint fails the case just like a wrong one, and
            // a refusal marked 0 must stay silent.
            EXPECT_EQ(takeHints(), expected) << c.what;
        }
    }
    static MSG_POKER_INFO with(MSG_POKER_INFO info, int nStrengthen, int nBreakthrough, int nWeapon) {
        info.sStrengthen = static_cast<int16_t>(nStrengthen);
        info.sBreakthrough = static_cast<int16_t>(nBreakthrough);
        info.nWeapon = nWeapon;
        return info;
    }
};

TEST_F(PokerGrowthTest, StarUpNeedsLevel25BelowTheTopStar) {
    // The top star is the one of the type: 1001 stops at star 2 and 3001 at star 4, both with hint
    // 137. Star 5 and records without level or star are refused without a hint.
    check(
        {
            {"star 1 at level 25", card(1, 4001, 25, 1), true, 0},
            {"star 4 at level 25", card(1, 4001, 25, 4), true, 0},
            {"level too low", card(1, 4001, 24, 1), false, 138},
            {"at the type's top star", card(1, 1001, 25, 2), false, 137},
            {"top star 4, levelled past 25", card(1, 3001, 60, 4), false, 137},
            {"star 5", card(1, 5001, 99, 5), false, 0},
            {"no level", card(1, 4001, 0, 1), false, 0},
            {"no star", card(1, 4001, 25, 0), false, 0},
        },
        [](Poker* p, bool bHint) { return p->isCanUpStar(bHint); });
}

TEST_F(PokerGrowthTest, StrengthenCapsDependOnTheWeapon) {
    // The limit is exclusive: 20 without a weapon and 50 with one. The same strengthen level of 20
    // is refused or allowed by the weapon alone, and each limit has its own hint.
    check(
        {
            {"19 without weapon", with(card(1, 3001, 30, 3), 19, 0, 0), true, 0},
            {"20 without weapon", with(card(1, 3001, 30, 3), 20, 0, 0), false, 118},
            {"20 with weapon", with(card(1, 3001, 30, 3), 20, 0, 1), true, 0},
            {"49 with weapon", with(card(1, 3001, 30, 3), 49, 0, 1), true, 0},
            {"50 with weapon", with(card(1, 3001, 30, 3), 50, 0, 1), false, 130},
        },
        [](Poker* p, bool bHint) { return p->isCanUpStrengthen(bHint); });
}

TEST_F(PokerGrowthTest, LeaderStrengthenIsCappedByItsUnlockedWeapons) {
    // Three bits are set, so the cap is 3: strengthen 2 may still rise and 3 may not.
    setMask(1, 10001, 0b10101);  // three leader weapons
    check(
        {
            {"below the weapon count", with(card(1, 99, 30, 3), 2, 0, 0), true, 0},
            {"at the weapon count", with(card(1, 99, 30, 3), 3, 0, 0), false, 131},
        },
        [](Poker* p, bool bHint) { return p->isCanUpStrengthen(bHint); });
    setMask(1, 10001, -1);  // all 64 bits: the cap of 10 holds
    check(
        {
            {"9 with every weapon", with(card(1, 99, 30, 3), 9, 0, 0), true, 0},
            {"10 with every weapon", with(card(1, 99, 30, 3), 10, 0, 0), false, 131},
        },
        [](Poker* p, bool bHint) { return p->isCanUpStrengthen(bHint); });
}

TEST_F(PokerGrowthTest, BreakthroughNeedsFiveStarsAndStopsAt35) {
    // This check and the one below complement each other at star 5: up to 34 only the breakthrough
    // itself is allowed, at 35 only the change. Star 4 gets hint 132 from both, and the leader
    // card is refused by both without a hint.
    check(
        {
            {"star 4", with(card(1, 5001, 99, 4), 0, 0, 0), false, 132},
            {"star 5 at 34", with(card(1, 5001, 99, 5), 0, 34, 0), true, 0},
            {"star 5 at 35", with(card(1, 5001, 99, 5), 0, 35, 0), false, 139},
            {"the leader card", with(card(1, 99, 99, 5), 0, 0, 0), false, 0},
        },
        [](Poker* p, bool bHint) { return p->isCanBreakthough(bHint); });
    check(
        {
            {"star 4", with(card(1, 5001, 99, 4), 0, 35, 0), false, 132},
            {"star 5 at 34", with(card(1, 5001, 99, 5), 0, 34, 0), false, 133},
            {"star 5 at 35", with(card(1, 5001, 99, 5), 0, 35, 0), true, 0},
            {"the leader card", with(card(1, 99, 99, 5), 0, 35, 0), false, 0},
        },
        [](Poker* p, bool bHint) { return p->isCanChangeBreakthough(bHint); });
}

TEST_F(PokerGrowthTest, WeaponNeedsATypeWithOneAndStrengthen20) {
    // The first card has strengthen 30, above the required 20, so only its type can be the reason
    // for the refusal. In the same way the last two cards meet the strengthen limit.
    check(
        {
            {"type without weapon", with(card(1, 1001, 25, 2), 30, 0, 0), false, 134},
            {"strengthen 19", with(card(1, 3001, 25, 2), 19, 0, 0), false, 135},
            {"strengthen 20", with(card(1, 3001, 25, 2), 20, 0, 0), true, 0},
            {"already made", with(card(1, 3001, 25, 2), 20, 0, 1), false, 136},
            {"the leader card", with(card(1, 99, 25, 2), 20, 0, 0), false, 0},
        },
        [](Poker* p, bool bHint) { return p->isCanMakeWeapon(bHint); });
    // Only the star matters here: level 1 at star 5 passes and level 99 at star 4 does not.
    EXPECT_TRUE(make(card(1, 5001, 1, 5))->isCanGrowFruit());
    EXPECT_FALSE(make(card(1, 5001, 99, 4))->isCanGrowFruit());
}

// Score tests run on test types: 9001 (base score 1000, growth 1100), 9002 and 9003 (growth 499
// and 500), 9005 (base score 0, growth 10000); strengthen level 2 has the effect 500.
class PokerScoreTest : public PokerTest {
protected:
    void SetUp() override {
        PokerTest::SetUp();
        installTables(
            {{"poker_type.csv", typeRow(9001, 3, 5, 1100, 1000, 33) + typeRow(9002, 1, 5, 499, 1000, 100) +
                                    typeRow(9003, 1, 5, 500, 1000, 100) + typeRow(9005, 1, 5, 10000, 0, 100)}},
            {{"poker_strengthen_type.csv", {{"2", "2,500,96,2,1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0"}}}});
    }
    // Star 3, level 25, one grow fruit (growth 1200), strengthen 2 (effect 500).
    static MSG_POKER_INFO example(int nType = 9001) {
        MSG_POKER_INFO info = card(1, nType, 25, 3);
        // One fruit adds 100 to the growth, which takes type 9001 from 1100 to 1200.
        info.sGrowFruit = 1;
        info.sStrengthen = 2;
        return info;
    }
};

TEST_F(PokerScoreTest, ScoreTruncatesAfterEachFactor) {
    struct Case {
        const char* what;
        MSG_POKER_INFO info;
        int64_t score;
    };
    MSG_POKER_INFO breakthrough = card(1, 9001, 1, 5);
    breakthrough.sGrowFruit = 1;
    // Each breakthrough adds 100 to the factor of 10000, so 3 of them give 10300, and 2304 x 10300
    // / 10000 = 2373.
    breakthrough.sBreakthrough = 3;
    MSG_POKER_INFO missingType = example();
    missingType.sType = 1500;
    // The score is (base + type score) x growth / 10000, then times 10000 plus the effect, divided
    // by 10000 again. Growth below 500 scores nothing: 499 gives 0 and not 50, while 500 gives
    // 1020 x 500 / 10000 = 51.
    const Case cases[] = {
        // (6430 + 1000) x 1200 / 10000 = 891, x 10500 / 10000 = 935 (936 with one division).
        {"star 3, level 25, growth 1200, effect 500", example(), 935},
        // base(25, 1) = 20 x 20 + 14 x 5.
        {"star 1 level 25 alone", card(1, 9005, 25, 1), 470},
        {"growth 499", card(1, 9002, 1, 1), 0},
        {"growth 500", card(1, 9003, 1, 1), (20 + 1000) * 500 / 10000},
        // (18200 + 1000) x 1200 / 10000 = 2304, x 10300 / 10000.
        {"breakthrough 3", breakthrough, 2373},
        {"a type missing from the table", missingType, 0},
        // Every band of the five-star rates: 1200 x 20 + 960 x 15 + 600 x 45 + 395 x 19 + 17000.
        {"star 5 level 99", card(1, 9003, 99, 5), (89905 + 1000) * 500 / 10000},
    };
    for (const Case& c : cases) EXPECT_EQ(make(c.info)->getScore(), c.score) << c.what;
}

TEST_F(PokerScoreTest, PreviewsReplaceOneInput) {
    Poker* p = make(example());
    EXPECT_EQ(p->getGrow(), 1200);
    EXPECT_EQ(p->getScore(), 935);
    EXPECT_EQ(p->getNextLevelScore(), 951);        // base(26, 3)
    // The level falls back to 10 in this preview, because a star-up is compared at the new star's
    // level 10 and not at the current 25.
    EXPECT_EQ(p->getNextStarScore(), 1652);        // base(10, 4)
    // 7430 x 1300 / 10000 = 965, and 965 x 10500 / 10000 = 1013.
    EXPECT_EQ(p->getNextGrowScore(), 1013);        // growth 1300
    // 891 x 10200 / 10000 = 908. The arguments replace the level, star, strengthen and
    // breakthrough of the card, and passing its own values has to give the plain score again.
    EXPECT_EQ(p->getCalcScore(25, 3, 1, 0), 908);  // strengthen row 1: effect 200
    EXPECT_EQ(p->getCalcScore(25, 3, 2, 0), p->getScore());

    // At star 5 the next star previews base(10, 6) = 0.
    MSG_POKER_INFO top = card(1, 9001, 1, 5);
    top.sGrowFruit = 1;
    top.sBreakthrough = 3;
    // With a base of 0 only the type score is left: 1000 x 1200 / 10000 = 120, and 120 x 10300 /
    // 10000 = 123.
    EXPECT_EQ(make(top)->getNextStarScore(), 1000 * 1200 / 10000 * 10300 / 10000);
}

TEST_F(PokerScoreTest, LeaderCardAddsItsMoneyBonusToEveryScore) {
    MoneyMgr::getInstance()->updateMoneyData(136, 77, 0, 0, 0);
    // The leader type: base score 1000, growth 1200; strengthen 0 reads the leader row 100.
    Poker* p = make(card(1, 99, 25, 3));
    // The bonus of 77 is added after the last division, so it is not scaled by growth: 891 + 77 =
    // 968.
    EXPECT_EQ(p->getScore(), 891 + 77);
    EXPECT_EQ(make(card(1, 99, 25, 5))->getNextStarScore(), 1000 * 1200 / 10000 + 77);
    // Without a level and star only the type score counts, and the bonus.
    EXPECT_EQ(make(card(1, 99, 0, 0))->getScore(), 1000 * 1200 / 10000 + 77);
    // Other cards get no bonus.
    EXPECT_EQ(make(card(1, 9001, 25, 3))->getScore(), (6430 + 1000) * 1100 / 10000);
}

TEST_F(PokerTest, LeaderWeaponOfTheCurrentGroup) {
    // Two-digit weapon ids from the right: 05, 12, 03, 07, 09.
    MSG_POKER_INFO info = card(1, 99, 10, 1);
    info.nWeapon = 907031205;
    Poker* pBoss = make(info);
    struct Case {
        int group, weapon, look;
    };
    // Group n takes the n-th pair of digits from the right, and the look is 900 plus that weapon:
    // group 2 reads 12 and looks like 912.
    const Case cases[] = {{1, 5, 905}, {2, 12, 912}, {3, 3, 903}, {4, 7, 907}, {5, 9, 909}};
    for (const Case& c : cases) {
        setCurrentFightGroup(c.group);
        EXPECT_EQ(pBoss->getBossNowWeapon(), c.weapon) << "group " << c.group;
        EXPECT_EQ(pBoss->getPokerLookface(), c.look) << "group " << c.group;
    }
    // Outside 1..5 the whole packed value is the weapon.
    for (int nGroup : {0, 6}) {
        setCurrentFightGroup(nGroup);
        EXPECT_EQ(pBoss->getBossNowWeapon(), 907031205);
    }

    setCurrentFightGroup(2);
    // As a packed value this is 05 for group 1 and 00 for group 2, so without a weapon the look
    // falls back to the type, 99.
    info.nWeapon = 5;  // nothing in group 2
    EXPECT_EQ(make(info)->getPokerLookface(), 99);
    // Another card has no leader weapon and looks like its type.
    info.sType = 3001;
    EXPECT_EQ(make(info)->getBossNowWeapon(), 0);
    EXPECT_EQ(make(info)->getPokerLookface(), 3001);
}

TEST_F(PokerTest, TypeReadsOfAMissingTypeAreLoggedAndEmpty) {
    Poker* p = make(card(1, 1500, 10, 1));
    EXPECT_EQ(p->getTypeData(POKER_TYPE_DATA_color), 0);
    EXPECT_TRUE(logs().contains("Poker::getTypeData type[1500]"));
    EXPECT_EQ(p->getTypeStr(POKER_TYPE_DATA_name), "");
    EXPECT_TRUE(logs().contains("Poker::getTypeStr type[1500]"));
    // A missing type has growth 0, which is also why such a card scores 0.
    EXPECT_EQ(p->getGrow(), 0);

    Poker* pKnown = make(card(1, 3001, 10, 1));
    EXPECT_EQ(pKnown->getTypeStr(POKER_TYPE_DATA_name), "Knight");
    EXPECT_EQ(pKnown->getTypeData(POKER_TYPE_DATA_max_star), 4);
    // Strengthen rows: the card's level, the leader card's level + 100; a missing row reads 0.
    MSG_POKER_INFO info = card(1, 3001, 10, 1);
    info.sStrengthen = 3;
    EXPECT_EQ(make(info)->getStrengthenTypeData(POKER_STRENGTHEN_TYPE_DATA_effect), 600);
    // The same strengthen level now reads row 103 and no longer row 3. Both rows hold the effect
    // 600.
    info.sType = 99;
    EXPECT_EQ(make(info)->getStrengthenTypeData(POKER_STRENGTHEN_TYPE_DATA_effect), 600);
    // The leader card would need row 111 here, which does not exist, so the effect is 0.
    info.sStrengthen = 11;
    EXPECT_EQ(make(info)->getStrengthenTypeData(POKER_STRENGTHEN_TYPE_DATA_effect), 0);
}

}  // namespace
