/*
 * Exercises the PokerMgr singleton: the card roster and its capacity, fight groups, sort orders
 * and filtered id lists, combination skills, books, the holy shop offer and the tile templates.
 * Most roster tests build a record with card(), place it with inGroup(), pass it to add() and
 * compare the ids or counts the manager answers. The sort and combination fixtures install small
 * tables of their own, so that every expected order can be worked out from a few rows. Refusals
 * are checked by the result and often by the logged check text as well.
 */
#include <gtest/gtest.h>

#include "ui/Text.h"

#include <cstring>
#include <string>
#include <vector>

#include "Classes/Mgr/PokerWorld.h"
#include "Mgr/MoneyMgr.h"
#include "Mgr/PokerMgr.h"
#include "SceneMain/Poker/WidgetPokerType.h"
#include "ui/Widget.h"

namespace {

using testing_support::PokerWorld;
using Ids = std::vector<int64_t>;

class PokerMgrTest : public PokerWorld {
protected:
    static PokerMgr* mgr() { return PokerMgr::getInstance(); }
    // Takes the record by value and returns the changed copy, so calls can be wrapped around
    // card(). Groups 1 to 4 sit in the array at nGroup - 1, for example group 3 at index 2, while
    // group 5 has a field of its own. Any other nGroup would index outside the array.
    static MSG_POKER_INFO inGroup(MSG_POKER_INFO info, int nGroup, int nSlot) {
        if (nGroup == 5)
            info.cFightGroup5 = static_cast<int8_t>(nSlot);
        else
            info.cFightGroup[nGroup - 1] = static_cast<int8_t>(nSlot);
        return info;
    }
};

TEST_F(PokerMgrTest, RosterKeepsOneCardPerWholeId) {
    Poker* p = add(card(0x100000001ll, 1001, 1, 1));
    ASSERT_NE(p, nullptr);
    // Ids that share their low 32 bits are two cards.
    ASSERT_NE(add(card(0x200000001ll, 2001, 1, 1)), nullptr);
    // A roster keyed on the low 32 bits alone would see id 1 twice and hold a single card here.
    EXPECT_EQ(mgr()->getPokerCount(), 2);

    // A second record for a known id updates that card in place.
    EXPECT_TRUE(mgr()->updatePokerData(card(0x100000001ll, 1001, 7, 1)));
    // The address must not change: code that holds the Poker pointer sees the new level through
    // it.
    EXPECT_EQ(mgr()->getPoker(0x100000001ll), p);
    EXPECT_EQ(p->GetMemoryDataAttr(POKER_ATTR_level), 7);
    EXPECT_EQ(mgr()->getPokerCount(), 2);

    EXPECT_FALSE(mgr()->updatePokerData(card(0, 1001, 1, 1)));
    EXPECT_TRUE(logs().contains("CHECKF(rInfo.idPoker)"));
    EXPECT_EQ(mgr()->getPokerCount(), 2);

    mgr()->deletePoker(0x100000001ll);
    EXPECT_EQ(mgr()->getPoker(0x100000001ll), nullptr);
    // Deleting also goes by the whole id, so the card with the same low half survives.
    EXPECT_NE(mgr()->getPoker(0x200000001ll), nullptr);
    mgr()->deletePoker(12345);  // not held: nothing
    mgr()->deletePoker(0);
    EXPECT_TRUE(logs().contains("CHECK(idPoker)"));
    EXPECT_EQ(mgr()->getPokerCount(), 1);
}

TEST_F(PokerMgrTest, RecordsAreTakenStraightFromAMessageBody) {
    // Card records start at offset 4 of a card-list body, so their ids are not 8-byte aligned.
    alignas(8) unsigned char body[4 + 2 * sizeof(MSG_POKER_INFO)] = {};
    const MSG_POKER_INFO first = card(0x500000001ll, 3001, 9, 2);
    const MSG_POKER_INFO second = card(0x500000002ll, 4001, 3, 1);
    std::memcpy(body + 4, &first, sizeof(first));
    std::memcpy(body + 4 + sizeof(first), &second, sizeof(second));
    // The records are read in place, without copying them out first. As body itself is 8-byte
    // aligned, the offset of 4 makes the first id misaligned on every run and not just by chance.
    const auto* pRecords = reinterpret_cast<const MSG_POKER_INFO*>(body + 4);
    EXPECT_TRUE(mgr()->updatePokerData(pRecords[0]));
    EXPECT_TRUE(mgr()->updatePokerData(pRecords[1]));
    // The first record comes a second time after another card, and must be taken as an update,
    // which leaves the count at 2.
    EXPECT_TRUE(mgr()->updatePokerData(pRecords[0]));
    ASSERT_EQ(mgr()->getPokerCount(), 2);
    EXPECT_EQ(mgr()->getPoker(0x500000001ll)->GetMemoryDataAttr(POKER_ATTR_level), 9);
    EXPECT_EQ(mgr()->getPoker(0x500000002ll)->GetMemoryDataAttr(POKER_ATTR_type), 4001);
}

TEST_F(PokerMgrTest, CapacityCountsExtraSlotsAndTheMonthCard) {
    // The limit is a sum: 50 to begin with, plus the 10 stored under money type 131 gives 60, plus
    // 200 for a month card with a count left gives 260.
    EXPECT_EQ(mgr()->getPokerCountMax(), 50);
    MoneyMgr* money = MoneyMgr::getInstance();
    money->updateMoneyData(131, 10, 0, 0, 0);
    EXPECT_EQ(mgr()->getPokerCountMax(), 60);
    money->setMonthCardID(3);
    money->setMonthCardLeftCount(1);
    EXPECT_EQ(mgr()->getPokerCountMax(), 260);
}

TEST_F(PokerMgrTest, FightSlotsOpenWithDungeonProgress) {
    struct Case {
        int64_t progress;
        int slots, chapter, stage;
    };
    // The rows sit on both sides of a threshold. Progress 10031 still has 6 slots and names
    // chapter 3 stage 2 as the next opening; 10032 reaches it and has 9. From 10321 on all 25
    // slots are open, and chapter and stage 0 mean that nothing is left to open.
    const Case cases[] = {
        {0, 6, 3, 2},       {10031, 6, 3, 2},  {10032, 9, 5, 2},  {10084, 16, 10, 1},
        {10320, 24, 32, 1}, {10321, 25, 0, 0}, {99999, 25, 0, 0},
    };
    for (const Case& c : cases) {
        setMask(2, 29014, c.progress);
        // Starting from -1 shows that both outputs are written even when the answer is 0, as in
        // the last two rows.
        int nChapter = -1, nStage = -1;
        EXPECT_EQ(mgr()->getPokerFightMax(), c.slots) << c.progress;
        EXPECT_EQ(mgr()->getPokerNextFightOpen(nChapter, nStage), c.chapter) << c.progress;
        EXPECT_EQ(nChapter, c.chapter) << c.progress;
        EXPECT_EQ(nStage, c.stage) << c.progress;
    }
}

// A roster on test types (all base score 1000) that tells every sort key apart:
//   type  colour  lottery weight  growth
//   9101  3       10              1000
//   9102  3       20              1200
//   9103  3       20              1100
//   9104  5       30              1000
//   9105  3       10              1000
//   99    5       0               1200   (the leader card)
class PokerSortTest : public PokerMgrTest {
protected:
    void SetUp() override {
        PokerMgrTest::SetUp();
        // Types 9101 to 9105 exist only through these rows, so the table goes in before the first
        // card that uses them.
        installTables(
            {{"poker_type.csv", typeRow(9101, 3, 5, 1000, 1000, 10) + typeRow(9102, 3, 5, 1200, 1000, 20) +
                                    typeRow(9103, 3, 5, 1100, 1000, 20) + typeRow(9104, 5, 5, 1000, 1000, 30) +
                                    typeRow(9105, 3, 5, 1000, 1000, 10)}});
        add(inGroup(card(1, 9101, 5, 2), 3, 1));       // score 195
        MSG_POKER_INFO locked = card(2, 9102, 10, 3);  // score 600
        locked.cLock = 1;
        add(locked);
        // Level 10 at star 1 has a base of 200, so the score is (200 + 1000) x 1100 / 10000 = 132.
        add(inGroup(card(3, 9103, 10, 1), 3, 2));  // score 132
        add(card(4, 9104, 5, 1));                  // score 110
        // This card and card 6 tie at 218, having the same growth, level and star, so the score
        // order has to fall back on the type. This one is in group 1 and not in group 3, which
        // keeps "in a group" apart from "in the current group".
        add(inGroup(card(5, 9105, 10, 2), 1, 1));  // score 218
        add(card(6, 9101, 10, 2));                 // score 218
        add(inGroup(card(50, 99, 1, 1), 1, 2));    // score 122
        // The fight order reads the slots of the current group, so its expected list holds only
        // while group 3 is current.
        setCurrentFightGroup(3);
    }
};

TEST_F(PokerSortTest, SixOrders) {
    struct Case {
        POKER_SORT_TYPE sort;
        Ids ids;
    };
    // The colour order traced: the leader card 50, then card 4 with colour 5. Among the colour 3
    // cards, weight 10 comes first with 5 (type 9105) before 1 and 6 (both 9101, by id), and then
    // weight 20 with 3 (type 9103) before 2 (type 9102). The leader card has no privilege in the
    // resolve and fight orders.
    const Case cases[] = {
        // leader; colour down; weight up; type down; id up
        {POKER_SORT_TYPE_color, {50, 4, 5, 1, 6, 3, 2}},
        // leader; level down; weight up; growth down; type down; id up
        {POKER_SORT_TYPE_level, {50, 5, 6, 2, 3, 1, 4}},
        // leader; star down; colour down; weight up; type down; id up
        {POKER_SORT_TYPE_upstar, {50, 2, 5, 1, 6, 4, 3}},
        // leader; score down; colour down; type down; id up
        {POKER_SORT_TYPE_score, {50, 2, 5, 6, 1, 3, 4}},
        // unlocked first; in no group first; colour down; type down; id up
        {POKER_SORT_TYPE_resolve, {4, 6, 50, 5, 3, 1, 2}},
        // slot in the current group (3) up, outside it first; id up
        {POKER_SORT_TYPE_fight, {2, 4, 5, 6, 50, 1, 3}},
    };
    for (const Case& c : cases) {
        // The stale 42 must vanish: the query replaces the list and does not append to it.
        Ids out = {42};
        EXPECT_TRUE(mgr()->queryPokerVectorBySort(out, c.sort));
        EXPECT_EQ(out, c.ids) << "sort " << c.sort;
    }
}

// Cards alike in every key but the id: each order gives them by id, whatever order they come in
// (a list longer than the sort's small-list cut-off, in reverse).
TEST_F(PokerSortTest, EqualCardsKeepTheIdOrderInEveryOrder) {
    std::vector<Poker*> vecTwins;
    for (int64_t id = 140; id >= 100; --id) {
        MSG_POKER_INFO info = card(id, 9101, 7, 2);
        // Ids 101 and 121 both get slot 2, while even ids stay outside the group. This makes real
        // ties inside group 3 as well as among the cards outside it.
        if (id % 2) info = inGroup(info, 3, static_cast<int>(id % 20) + 1);  // equal slots tie in the fight order
        vecTwins.push_back(add(info));
    }
    for (POKER_SORT_TYPE eSort : {POKER_SORT_TYPE_color, POKER_SORT_TYPE_level, POKER_SORT_TYPE_upstar, POKER_SORT_TYPE_score,
                                  POKER_SORT_TYPE_resolve, POKER_SORT_TYPE_fight}) {
        SCOPED_TRACE(eSort);
        std::vector<Poker*> vec = vecTwins;
        PokerMgr::sortPokerVector(eSort, vec);
        // Sorting the exact reverse of the result must lead back to it, which fails as soon as two
        // cards compare as equal and keep their input order.
        std::vector<Poker*> vecAgain(vec.rbegin(), vec.rend());
        PokerMgr::sortPokerVector(eSort, vecAgain);
        EXPECT_EQ(vec, vecAgain) << "one order whatever the input order";
        for (size_t i = 1; i < vec.size(); ++i) {
            const Poker* l = vec[i - 1];
            const Poker* r = vec[i];
            // The fight order may put a higher id first when the slots differ, and the resolve
            // order when only one card is in a group. The id rule is therefore checked only for
            // neighbours that tie on those keys.
            const bool bSameGroupSlot = eSort != POKER_SORT_TYPE_fight ||
                                        l->GetMemoryDataAttr(POKER_ATTR_fightGroup3) == r->GetMemoryDataAttr(POKER_ATTR_fightGroup3);
            const bool bSameGroupState = eSort != POKER_SORT_TYPE_resolve || l->isFight() == r->isFight();
            if (bSameGroupSlot && bSameGroupState) {
                EXPECT_LT(l->GetMemoryDataAttr(POKER_ATTR_id), r->GetMemoryDataAttr(POKER_ATTR_id)) << i;
            }
        }
    }
}

TEST_F(PokerSortTest, SortOfAVectorKeepsUnknownOrdersAndSurvivesNullCards) {
    std::vector<Poker*> vec = {mgr()->getPoker(3), mgr()->getPoker(50), mgr()->getPoker(1)};
    const std::vector<Poker*> before = vec;
    PokerMgr::sortPokerVector(POKER_SORT_TYPE_none, vec);
    EXPECT_EQ(vec, before);
    // Neither the none value nor the out-of-range 7 selects an order, so the vector must keep its
    // sequence, which is deliberately not sorted by id.
    PokerMgr::sortPokerVector(static_cast<POKER_SORT_TYPE>(7), vec);
    EXPECT_EQ(vec, before);

    vec.insert(vec.begin() + 1, nullptr);
    PokerMgr::sortPokerVector(POKER_SORT_TYPE_color, vec);
    // Only the size is checked, not where the null card ends up. The logged condition shows that
    // the comparison met the null pointer and tested for it.
    EXPECT_EQ(vec.size(), 4u);
    EXPECT_TRUE(logs().contains("(l && r)"));
}

TEST_F(PokerSortTest, GroupTypeAndDismantlingLists) {
    Ids out;
    EXPECT_TRUE(mgr()->queryPokerVectorByFightGroup(out, 3));
    EXPECT_EQ(out, (Ids{1, 3}));
    EXPECT_TRUE(mgr()->queryPokerVectorByFightGroup(out, 1));
    EXPECT_EQ(out, (Ids{5, 50}));

    EXPECT_TRUE(mgr()->queryPokerVectorByNotInFightGroup(out, 3, POKER_SORT_TYPE_color));
    // This is the colour order 50, 4, 5, 1, 6, 3, 2 without cards 1 and 3, which are in group 3.
    // Card 5 stays although it is in group 1.
    EXPECT_EQ(out, (Ids{50, 4, 5, 6, 2}));
    EXPECT_TRUE(mgr()->queryPokerVectorByDelete(out));
    // The same as the resolve order 4, 6, 50, 5, 3, 1, 2 with the leader card 50 taken out.
    EXPECT_EQ(out, (Ids{4, 6, 5, 3, 1, 2})) << "every card but the leader, dismantling order";
    EXPECT_TRUE(mgr()->queryPokerVectorByType(out, 9101));
    // Card 6 scores 218 and card 1 scores 195, so the higher id comes first.
    EXPECT_EQ(out, (Ids{6, 1})) << "score order";

    // Refusals leave the caller's list as it was.
    const Ids kept = {42};
    out = kept;
    // Group 2 is a valid number but holds no cards, and an empty result is refused too. Groups 0
    // and 6 fail earlier, on the range check.
    EXPECT_FALSE(mgr()->queryPokerVectorByFightGroup(out, 2));
    EXPECT_TRUE(logs().contains("CHECKF(vecPoker.size() > 0)"));
    EXPECT_FALSE(mgr()->queryPokerVectorByFightGroup(out, 0));
    EXPECT_FALSE(mgr()->queryPokerVectorByNotInFightGroup(out, 6, POKER_SORT_TYPE_color));
    EXPECT_TRUE(logs().contains("CHECKF(nFightGroup > 0 && nFightGroup <= MAX_POKER_FIGHT_GROUP)"));
    EXPECT_FALSE(mgr()->queryPokerVectorByType(out, 0));
    EXPECT_FALSE(mgr()->queryPokerVectorByType(out, 1500));
    EXPECT_EQ(out, kept);
}

TEST_F(PokerSortTest, CountsByTypeColourAndGroup) {
    EXPECT_EQ(mgr()->getPokerFightCount(3), 2);
    EXPECT_EQ(mgr()->getPokerFightCount(1), 2);
    EXPECT_EQ(mgr()->getPokerFightCount(2), 0);
    EXPECT_EQ(mgr()->getPokerFightCount(6), 0);
    EXPECT_EQ(mgr()->getPokerTypeFightCount(9101, 3), 1);
    EXPECT_EQ(mgr()->getPokerTypeFightCount(0, 3), 0);
    EXPECT_TRUE(logs().contains("CHECKF(idPokerType && nFightGroup > 0 && nFightGroup <= MAX_POKER_FIGHT_GROUP)"));
    EXPECT_EQ(mgr()->getPokerTypeHaveCount(9101), 2);
    // Of the two 9101 cards, card 1 is in group 3 and drops out, which leaves card 6.
    EXPECT_EQ(mgr()->getPokerTypeHaveCountNoFight(9101), 1);
    EXPECT_EQ(mgr()->getPokerTypeHaveCount(0), 0);
    // Both ends of the colour range are included. Blue to blue finds cards 1, 2, 3, 5 and 6;
    // violet to gold finds card 4 and the leader card.
    EXPECT_EQ(mgr()->getPokerCountByColor(POKER_COLOR_TYPE_blue, POKER_COLOR_TYPE_blue), 5);
    EXPECT_EQ(mgr()->getPokerCountByColor(POKER_COLOR_TYPE_violet, POKER_COLOR_TYPE_gold), 2);
}

TEST_F(PokerMgrTest, CardTabTipWhenTheGroupHasRoomAndCardsAreLeft) {
    setCurrentFightGroup(1);
    add(inGroup(card(1, 1001, 1, 1), 1, 1));
    EXPECT_FALSE(mgr()->getPokerTips()) << "every card is in the group";
    add(card(2, 1001, 1, 1));
    EXPECT_TRUE(mgr()->getPokerTips());
    // Cards 3 to 7 join card 1 and make six in the group. Card 2 is still outside, so the tip goes
    // off for lack of room and not for lack of cards.
    for (int i = 3; i <= 7; ++i) add(inGroup(card(i, 1001, 1, 1), 1, i));
    EXPECT_FALSE(mgr()->getPokerTips()) << "six slots at the start, all taken";
}

TEST_F(PokerMgrTest, LeaderCardQueries) {
    EXPECT_EQ(mgr()->getBossPokerID(), 0);
    EXPECT_EQ(mgr()->getBossPoker(), nullptr);
    EXPECT_EQ(mgr()->getBossLookface(), 0);
    EXPECT_TRUE(logs().contains("CHECKF(pBoss)"));
    EXPECT_EQ(mgr()->getBossPokerLev(), 0);
    EXPECT_EQ(mgr()->getBossPokerStarLevString(), "");

    add(card(5, 3001, 10, 2));
    MSG_POKER_INFO boss = card(0x300000009ll, 99, 25, 3);
    // The weapon number packs two digits per group, counted from the right: 05 for group 1 and 12
    // for group 2. With group 2 current the look is therefore 900 + 12 = 912.
    boss.nWeapon = 1205;
    add(boss);
    setCurrentFightGroup(2);
    EXPECT_EQ(mgr()->getBossPokerID(), 0x300000009ll);
    EXPECT_EQ(mgr()->getBossLookface(), 912);
    EXPECT_EQ(mgr()->getBossPokerLev(), 25);
    // The text is the star followed directly by the level: 3 and 25 give "325".
    EXPECT_EQ(mgr()->getBossPokerStarLevString(), "325");

    EXPECT_TRUE(mgr()->isMakeWeapon(0x300000009ll));
    EXPECT_FALSE(mgr()->isMakeWeapon(5));
    // Card 6 is not in the roster. The answer is the same as for card 5, which has no weapon, but
    // this case is logged.
    EXPECT_FALSE(mgr()->isMakeWeapon(6));
    EXPECT_TRUE(logs().contains("CHECKF(pPoker)"));
}

// Combination skills on sample types: 901 needs two cards of 1001; 902 one of 1001 (its 10000
// column names no type); 903 one of 1001 and one of 2001.
class PokerComboTest : public PokerMgrTest {
protected:
    void SetUp() override {
        PokerMgrTest::SetUp();
        // A need of 21001 asks for two cards of type 1001, and a plain 1001 asks for one. Group 1
        // below holds one 1001 and one 2001, and group 2 holds two cards of 1001.
        installTables({{"magic_type.csv", magicRow(901, "21001,0,0,0,0,0", "10,0,-5,0,3") +
                                              magicRow(902, "1001,10000,0,0,0,0", "0,0,0,0,0") +
                                              magicRow(903, "1001,0,0,2001,0,0", "0,0,0,0,0")}});
        add(inGroup(card(1, 1001, 1, 1), 1, 1));
        add(inGroup(card(2, 2001, 1, 1), 1, 2));
        add(inGroup(card(3, 1001, 1, 1), 2, 1));
        add(inGroup(card(4, 1001, 1, 1), 2, 2));
    }
    // columns 0..7 (the six card needs), 8..12 (passive attributes), then zeros.
    static std::string magicRow(int nType, const std::string& strNeeds, const std::string& strPassive) {
        std::string strRow = std::to_string(nType) + ",Combo," + strNeeds + "," + strPassive;
        // Columns 0 to 12 are filled above, so 33 zeros bring the row to 46 columns.
        for (int i = 13; i < 46; ++i) strRow += ",0";
        return strRow + "\n";
    }
};

TEST_F(PokerComboTest, CombinationSkillNeedsItsCardsInTheGroup) {
    struct Case {
        uint32_t magic;
        int group;
        bool valid;
    };
    // Skill 901 fails in group 1 because only one 1001 is there, and 903 fails in group 2 because
    // it has no 2001. Cards of other groups do not help.
    const Case cases[] = {
        {901, 1, false}, {901, 2, true}, {902, 1, true}, {902, 2, true}, {903, 1, true}, {903, 2, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(mgr()->isComboMagicVaild(c.magic, c.group), c.valid) << c.magic << "/" << c.group;

    // Group 3 has no cards, 999 has no skill row and 0 is no group; each is answered with false.
    EXPECT_FALSE(mgr()->isComboMagicVaild(901, 3));
    EXPECT_TRUE(logs().contains("CHECKF(vecPokerType.size() > 0)"));
    EXPECT_FALSE(mgr()->isComboMagicVaild(999, 1));
    EXPECT_FALSE(mgr()->isComboMagicVaild(901, 0));

    // No group is passed here, so only the row decides: two cards of one type (901) or of two
    // types (903) make a combination, a single card (902) does not.
    EXPECT_TRUE(mgr()->IsComboMagic(901));
    EXPECT_FALSE(mgr()->IsComboMagic(902));
    EXPECT_TRUE(mgr()->IsComboMagic(903));
}

TEST_F(PokerComboTest, SkillAndWeaponAttributes) {
    std::vector<ST_ATTR_INFO> attrs = {{9, 9}};
    ASSERT_TRUE(mgr()->getMagicAttr(901, attrs));
    // The passive columns read 10, 0, -5, 0, 3. Zeros are left out but still count as positions,
    // so the three results carry the types 1, 3 and 5. A negative value is kept.
    ASSERT_EQ(attrs.size(), 3u);
    EXPECT_EQ(attrs[0].nAttrType, 1);
    EXPECT_EQ(attrs[0].i64Value, 10);
    EXPECT_EQ(attrs[1].nAttrType, 3);
    EXPECT_EQ(attrs[1].i64Value, -5);
    EXPECT_EQ(attrs[2].nAttrType, 5);
    EXPECT_EQ(attrs[2].i64Value, 3);
    EXPECT_FALSE(mgr()->getMagicAttr(999, attrs));
    // Unlike the refused roster lists, a failed attribute query leaves the vector empty.
    EXPECT_TRUE(attrs.empty());

    ASSERT_TRUE(mgr()->getPokerTypeEquipAttr(3001, attrs));
    ASSERT_EQ(attrs.size(), 5u);
    const int64_t expected[] = {15, 12, 6, 3, 3};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(attrs[i].nAttrType, static_cast<int>(i) + 1);
        EXPECT_EQ(attrs[i].i64Value, expected[i]);
    }
    EXPECT_FALSE(mgr()->getPokerTypeEquipAttr(0, attrs));
    EXPECT_FALSE(mgr()->getPokerTypeEquipAttr(1500, attrs));
}

TEST_F(PokerMgrTest, BooksAndNewBooks) {
    EXPECT_FALSE(mgr()->isHaveBook(2001));
    EXPECT_TRUE(mgr()->updateBookData(2001, 0));
    EXPECT_TRUE(mgr()->isHaveBook(2001)) << "listed with a count of 0";
    EXPECT_EQ(mgr()->getBookCount(2001), 0);
    EXPECT_TRUE(mgr()->updateBookData(2001, 5));
    EXPECT_TRUE(mgr()->updateBookData(3001, 7));
    EXPECT_TRUE(mgr()->updateBookData(6001, 100));
    EXPECT_TRUE(mgr()->updateBookData(1500, 1000));  // a type the table lacks has no colour
    EXPECT_EQ(mgr()->getBookCount(2001), 5);
    // Green 2001 with 5 and blue 3001 with 7 make 12. The 100 of type 6001 lies outside the range,
    // and the 1000 of type 1500 belongs to no colour.
    EXPECT_EQ(mgr()->getBookCountByColor(POKER_COLOR_TYPE_green, POKER_COLOR_TYPE_blue), 12);
    EXPECT_FALSE(mgr()->updateBookData(0, 1));
    EXPECT_EQ(mgr()->getBookCount(0), 0);
    EXPECT_FALSE(mgr()->isHaveBook(0));
    // One log each from the update, the count and the ownership test with type 0.
    EXPECT_EQ(logs().count("CHECKF(idPokerType)"), 3u);

    EXPECT_FALSE(mgr()->isHaveNewBook());
    mgr()->awardNewBook(2002);
    EXPECT_TRUE(mgr()->isNewBook(2002));
    EXPECT_TRUE(mgr()->isHaveNewBook());
    mgr()->deleteNewBook(2002);
    EXPECT_FALSE(mgr()->isHaveNewBook());
}

TEST_F(PokerMgrTest, CatalogueTabs) {
    // 99 and the closed type 1002 never show.
    mgr()->awardNewBook(2002);
    mgr()->awardNewBook(1001);
    mgr()->awardNewBook(99);
    mgr()->awardNewBook(1002);
    struct Case {
        int tab;
        Ids types;
    };
    // Higher colours come first, and inside a colour the type ids rise, as in 6001, 6002, 5001,
    // 5002. The tab for new books shows only the awarded types that may be listed, so two of the
    // four remain.
    const Case cases[] = {
        {POKER_BOOK_TAB_all, {6001, 6002, 5001, 5002, 4001, 4002, 3001, 3002, 2001, 2002, 1001}},
        {POKER_BOOK_TAB_white, {1001}},
        {POKER_BOOK_TAB_blue, {3001, 3002}},
        {POKER_BOOK_TAB_gold, {6001, 6002}},
        {POKER_BOOK_TAB_new, {2002, 1001}},
        {POKER_BOOK_TAB_ssr, {6001, 6002}},
        {POKER_BOOK_TAB_sr, {5001, 5002}},
    };
    for (const Case& c : cases) {
        Ids out = {42};
        EXPECT_TRUE(mgr()->queryPokerTypeVectorByColor(out, c.tab));
        EXPECT_EQ(out, c.types) << "tab " << c.tab;
    }
    Ids out;
    // The none value is itself the first one past the valid tabs.
    EXPECT_FALSE(mgr()->queryPokerTypeVectorByColor(out, POKER_BOOK_TAB_none));
    EXPECT_FALSE(mgr()->queryPokerTypeVectorByColor(out, -1));
    EXPECT_EQ(logs().count("CHECKF(nColor >= 0 && nColor < POKER_BOOK_TAB_none)"), 2u);
}

TEST_F(PokerMgrTest, HolyShopOfferAndClearing) {
    uint32_t types[POKER_HOLY_COUNT], prices[POKER_HOLY_COUNT];
    for (int i = 0; i < POKER_HOLY_COUNT; ++i) {
        types[i] = 1001 + static_cast<uint32_t>(i);
        prices[i] = 100u * static_cast<uint32_t>(i + 1);
    }
    // Times compare unsigned: a refresh time past 2^31 is still later.
    mgr()->updateHolyData(0x80000000u, 5, types, prices);
    EXPECT_EQ(mgr()->getHolyRefreshTime(), 0x80000000u);
    EXPECT_EQ(mgr()->getHolyCanBuyTime(), 5u);
    // Read as a signed number, 0x80000000 would be negative and so earlier than 5, and the offer
    // would look closed.
    EXPECT_TRUE(mgr()->isHolyCanBuy());
    EXPECT_EQ(mgr()->getHolyPokerPrice(0), 100);
    EXPECT_EQ(mgr()->getHolyPokerPrice(11), 1200);
    EXPECT_EQ(mgr()->getHolyPokerPrice(12), 0);
    EXPECT_EQ(mgr()->getHolyPokerPrice(-1), 0);
    EXPECT_EQ(logs().count("CHECKF(nIndex >= 0 && nIndex < POKER_HOLY_COUNT)"), 2u);
    Ids out = {1, 2, 3};
    mgr()->qeuryHolyPokerType(out);
    // The three old entries are gone: the list always comes back with one entry per offer
    // position, in offer order.
    ASSERT_EQ(out.size(), 12u);
    EXPECT_EQ(out.front(), 1001);
    EXPECT_EQ(out.back(), 1012);
    // With equal times the offer is closed, so the refresh time has to be strictly later than the
    // buying time.
    mgr()->updateHolyData(100, 100, types, prices);
    EXPECT_FALSE(mgr()->isHolyCanBuy());

    // Clearing for a new login keeps the group name and the templates.
    mgr()->setFightGroupName("Vanguard");
    add(card(1, 1001, 1, 1));
    mgr()->updateBookData(1001, 3);
    mgr()->awardNewBook(1001);
    // Taken before the clearing, so that the comparison at the end proves the same node is still
    // in use and was not loaded again.
    engine::Node* pTemplate = mgr()->getPokerCsbNode();
    mgr()->clearData();
    EXPECT_EQ(mgr()->getPokerCount(), 0);
    EXPECT_FALSE(mgr()->isHaveBook(1001));
    EXPECT_FALSE(mgr()->isHaveNewBook());
    EXPECT_EQ(mgr()->getHolyRefreshTime(), 0u);
    EXPECT_EQ(mgr()->getHolyPokerPrice(3), 0);
    mgr()->qeuryHolyPokerType(out);
    // A cleared offer still has its 12 positions, each holding 0.
    EXPECT_EQ(out, Ids(12, 0));
    EXPECT_EQ(mgr()->getFightGroupName(), "Vanguard");
    EXPECT_EQ(mgr()->getPokerCsbNode(), pTemplate);
}

TEST_F(PokerMgrTest, TemplatesAreStrippedCopiesOfTheTileLayouts) {
    // Passes a missing template on as a null layout, so that the assertions below report it and
    // nothing is called on a null node.
    auto layout = [](engine::Node* pNode) { return pNode ? pNode->getChildByName("Layout") : nullptr; };
    const char* const kCondition[] = {"TextCondition", "TextConditionDetail"};
    const char* const kDetail[] = {"ImageViewMask", "ImageViewDetailBg", "TextBMFontDetail"};

    engine::Node* pCard = layout(mgr()->getPokerCsbNode());
    engine::Node* pLock = layout(mgr()->getPokerCsbNodeLockBlock());
    engine::Node* pEmpty = layout(mgr()->getPokerCsbNodeEmpty());
    ASSERT_NE(pCard, nullptr);
    ASSERT_NE(pLock, nullptr);
    ASSERT_NE(pEmpty, nullptr);
    // The card template drops the condition texts and keeps the detail parts, the locked one does
    // the reverse, and the empty one drops both groups but keeps its icon.
    for (const char* pszName : kCondition) {
        EXPECT_EQ(pCard->getChildByName(pszName), nullptr) << pszName;
        EXPECT_NE(pLock->getChildByName(pszName), nullptr) << pszName;
        EXPECT_EQ(pEmpty->getChildByName(pszName), nullptr) << pszName;
    }
    for (const char* pszName : kDetail) {
        EXPECT_NE(pCard->getChildByName(pszName), nullptr) << pszName;
        EXPECT_EQ(pLock->getChildByName(pszName), nullptr) << pszName;
        EXPECT_EQ(pEmpty->getChildByName(pszName), nullptr) << pszName;
    }
    EXPECT_NE(pEmpty->getChildByName("ImageViewIcon"), nullptr);
    EXPECT_NE(layout(mgr()->getPokerTypeCsbNode()), nullptr);
    EXPECT_NE(layout(mgr()->getPokerMagicCsbNode()), nullptr);
}

TEST_F(PokerMgrTest, TypeTilesAreMadeOncePerType) {
    WidgetPokerType* pTile = mgr()->getWidgetPokerType(3001);
    ASSERT_NE(pTile, nullptr);
    EXPECT_EQ(pTile->getPokerType(), 3001u);
    stepFrames(1);  // the cache keeps it past the frame
    EXPECT_EQ(mgr()->getWidgetPokerType(3001), pTile);
    EXPECT_NE(mgr()->getWidgetPokerType(3002), pTile);
    EXPECT_EQ(mgr()->getWidgetPokerType(0), nullptr);
    EXPECT_TRUE(logs().contains("CHECKF(idPokerType)"));
}

TEST_F(PokerMgrTest, GroupNameRefreshNeedsTheMainScene) {
    mgr()->updateFightGroupName();
    EXPECT_TRUE(logs().contains("CHECK(sceneMain)"));
    SceneMain* pScene = runMainScene();
    // The open smelting and challenge-list views show it; a closed screen is skipped.
    std::vector<engine::ui::Text*> vecText;
    // The challenge list has to be loaded before the loop, which calls addChild on the view it
    // looks up by name.
    ASSERT_TRUE(pScene->loadMainView("LayoutChallengeList", true));
    for (const char* pszView : {"LayerSmeltView", "LayerChallengeList"}) {
        engine::ui::Text* pText = engine::ui::Text::create("", "", 30);
        pText->setName("TextFightGroupName");
        pScene->getChildByName(pszView)->addChild(pText);
        vecText.push_back(pText);
    }
    mgr()->setFightGroupName("Vanguard");
    mgr()->updateFightGroupName();
    // Still the single log from the call made before the scene ran.
    EXPECT_EQ(logs().count("CHECK(sceneMain)"), 1u);
    EXPECT_EQ(mgr()->getFightGroupName(), "Vanguard");
    for (engine::ui::Text* pText : vecText) EXPECT_EQ(pText->getString(), "Group: Vanguard");
}

// Derives from PlayerStateWorld directly, so nothing that PokerWorld prepares is in place here.
class PokerMgrNoLayoutTest : public testing_support::PlayerStateWorld {};

TEST_F(PokerMgrNoLayoutTest, MissingLayoutsLeaveTheTemplatesEmpty) {
    // The search path is narrowed before this test first asks for the manager, so that its layouts
    // cannot be found when it loads them.
    engine::FileUtils::getInstance()->setSearchPaths({writablePath()});
    PokerMgr* pMgr = PokerMgr::getInstance();
    EXPECT_EQ(pMgr->getPokerCsbNode(), nullptr);
    EXPECT_EQ(pMgr->getPokerMagicCsbNode(), nullptr);
    EXPECT_TRUE(logs().contains("IF_OK(m_pPokerCsbNode)"));
    EXPECT_TRUE(logs().contains("IF_OK(m_pPokerMagicCsbNode)"));
    // The roster works without them.
    EXPECT_TRUE(pMgr->updatePokerData(testing_support::makePokerRecord(1, 1001, 1, 1)));
}

}  // namespace
