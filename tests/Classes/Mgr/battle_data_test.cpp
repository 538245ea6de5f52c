// The battle state fed by recorded battles, frame by frame as the server sends them: fighters,
// rounds in order, the life of both sides, the play state and the skill casters.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Classes/Mgr/PokerWorld.h"
#include "Classes/Mgr/BattleFrames.h"
#include "Mgr/BattleDataMgr.h"
#include "Network/NetMsg.h"
#include "gameserver/RecordedBattle.h"

namespace {

namespace gs = gameserver;
using battle_frames::applyFrame;
using battle_frames::hpOf;

// Feeds recorded battles into the battle state as server frames and checks what BattleDataMgr then
// reports. Each test takes a RecordedBattle, often changes some fields, and has applyOpening send
// one info frame followed by the round frames. The assertions read the BattleDataMgr singleton
// that those frames filled. Rounds leave it by popping, while lives move through the damage, cost
// and recover updates. A closing record is sent just where a test builds one itself.
constexpr uint32_t kRole = 100001;

// The opening and the rounds of a recorded battle, without its closing record.
void applyOpening(const gs::RecordedBattle& battle) {
    // The info frame goes first because it sets the battle type, and round frames of a type other
    // than the current one are ignored.
    applyFrame(gs::kTypeBattleInfo, gs::battleInfoBody(battle));
    for (const std::vector<uint8_t>& body : gs::battleRoundBodies(battle)) applyFrame(gs::kTypeBattleResult, body);
}

class BattleDataTest : public testing_support::PokerWorld {
protected:
    static BattleDataMgr* battle() { return BattleDataMgr::getInstance(); }
};

TEST_F(BattleDataTest, ARecordedBattleGivesTheFightersTheRoundsInOrderAndTheInitialLives) {
    gs::RecordedBattle recorded = gs::recordedDungeonBattle(kRole, true);
    // More rounds than one frame carries: they come in two 5112 frames and keep their order.
    for (int16_t i = 0; i < 30; ++i) {
        // The added rounds are numbered 10 to 39, so a swap or loss where the two frames meet
        // would show in the sRound comparison below.
        gs::RecordedRound extra;
        extra.idUser = kRole;
        extra.sRound = static_cast<int16_t>(10 + i);
        extra.i64Damage = 1;
        recorded.rounds.push_back(extra);
    }
    // Guards the premise: if all rounds fitted into one frame, the test would pass without
    // covering how two frames are joined.
    ASSERT_EQ(gs::battleRoundBodies(recorded).size(), 2u);
    applyOpening(recorded);

    EXPECT_EQ(battle()->getBattleType(), E_BATTLE_TYPE_INSTANCE);
    EXPECT_FALSE(battle()->getReplay());
    const BATTLE_FIGHTER_INFO atk = battle()->getAttackerInfo();
    const BATTLE_FIGHTER_INFO def = battle()->getDefenderInfo();
    // The unary plus hands the macro a promoted copy instead of a reference to the struct field,
    // so narrow fields compare and print as integers.
    EXPECT_EQ(+atk.idUser, kRole);
    EXPECT_STREQ(atk.szName, "Hero");
    EXPECT_EQ(+def.idUser, gs::kRecordedMonsterId);
    EXPECT_EQ(+def.nAttrDodge, 10);
    EXPECT_EQ(+atk.idPokerType[0], 99u);
    EXPECT_EQ(battle()->getFighterPokerLeader(E_PLAY_FACTION_DEF), 1002u);
    EXPECT_EQ(battle()->getInitAttackerHp(), 5000);
    EXPECT_EQ(battle()->getInitDefenderHp(), 4000);
    EXPECT_EQ(battle()->getPlayState(), E_PLAY_STATE_READY);

    // Checked before the loop so that a missing or doubled round stops the test here rather than
    // as a chain of mismatches.
    ASSERT_EQ(battle()->getRoundCount(), recorded.rounds.size());
    BATTLE_ROUND_INFO round{};
    for (const gs::RecordedRound& expected : recorded.rounds) {
        ASSERT_TRUE(battle()->popRoundResult(round));
        EXPECT_EQ(+round.idUser, +expected.idUser);
        EXPECT_EQ(+round.idMagicType, +expected.idMagicType);
        EXPECT_EQ(+round.sRound, +expected.sRound);
        EXPECT_EQ(+round.cHit, +expected.cHit);
        EXPECT_EQ(+round.i64Cost, +expected.i64Cost);
        EXPECT_EQ(+round.i64Damage, +expected.i64Damage);
        EXPECT_EQ(+round.i64Recover, +expected.i64Recover);
        EXPECT_EQ(+round.nRecoverTarget, +expected.nRecoverTarget);
    }
    // Taken after the last successful pop. A pop that finds nothing must return false and also
    // leave the play round where it was.
    const int nEnd = battle()->getPlayRound();
    EXPECT_FALSE(battle()->popRoundResult(round)) << "no round after the last";
    EXPECT_EQ(battle()->getPlayRound(), nEnd);

    // Damage dealt by the attacker comes off the defender, so 4000 falls to 3900 and the return to
    // 4000 after playBackBattle is a real change.
    battle()->updateFighterHpByDamage(E_PLAY_FACTION_ATK, 100);
    battle()->playBackBattle();
    EXPECT_EQ(hpOf(E_PLAY_FACTION_DEF), 4000) << "a replay starts from the initial lives";
    // Popping moves through the rounds without discarding them, which is why a replay can hand
    // them out again.
    ASSERT_TRUE(battle()->popRoundResult(round));
    EXPECT_EQ(+round.sRound, 1) << "and from the first round";
}

TEST_F(BattleDataTest, FramesOfAnotherBattleOrOfTypeZeroChangeNothing) {
    const gs::RecordedBattle recorded = gs::recordedDungeonBattle(kRole, true);
    applyOpening(recorded);
    const size_t nRounds = battle()->getRoundCount();

    gs::RecordedBattle other = recorded;
    // Only the type differs from the battle in progress, so the type alone must be the reason
    // these frames are dropped.
    other.unBattleType = 3;
    for (const std::vector<uint8_t>& body : gs::battleRoundBodies(other)) applyFrame(gs::kTypeBattleResult, body);
    applyFrame(gs::kTypeBattleResult, gs::battleEndBody(other));
    EXPECT_EQ(battle()->getRoundCount(), nRounds);
    EXPECT_EQ(battle()->getPlayState(), E_PLAY_STATE_READY) << "another type's closing record starts nothing";

    gs::RecordedBattle none = recorded;
    none.unBattleType = 0;
    // A life of 1 would replace the initial 5000 if the frame of type 0 were partly applied before
    // its check failed.
    none.attacker.i64Hp = 1;
    applyFrame(gs::kTypeBattleInfo, gs::battleInfoBody(none));
    EXPECT_TRUE(logs().contains("CHECKF(eBattleType != E_BATTLE_TYPE_NONE)"));
    EXPECT_EQ(battle()->getBattleType(), E_BATTLE_TYPE_INSTANCE);
    EXPECT_EQ(battle()->getInitAttackerHp(), 5000);
    EXPECT_EQ(battle()->getRoundCount(), nRounds);
}

TEST_F(BattleDataTest, ABattleWhoseCloseNeverCameLeavesTheNextOneClean) {
    applyOpening(gs::recordedDungeonBattle(kRole, true));
    // Leaves the first battle in its end state. Going back to READY by updatePlayState is refused,
    // so only the next info frame can do it.
    battle()->updatePlayState(E_PLAY_STATE_BATTELE_END);
    battle()->updatePlayState(E_PLAY_STATE_READY);
    EXPECT_EQ(battle()->getPlayState(), E_PLAY_STATE_BATTELE_END) << "the end holds";

    gs::RecordedBattle next = gs::recordedDungeonBattle(kRole, false);
    // Two rounds make leftovers visible: if those of the first battle were kept, the count would
    // be above 2.
    next.rounds.resize(2);
    next.nReplay = 1;
    applyOpening(next);
    EXPECT_EQ(battle()->getPlayState(), E_PLAY_STATE_READY);
    EXPECT_EQ(battle()->getPlayRound(), 0);
    EXPECT_EQ(battle()->getRoundCount(), 2u);
    EXPECT_TRUE(battle()->getReplay());

    // A closing 5112 without its record: nobody won, nothing is played.
    gs::BodyWriter w;
    // The body stops after these three fields, so the check on the count fails and the state stays
    // READY instead of moving on to playing.
    w.i16(2).i16(5).i32(1);
    applyFrame(gs::kTypeBattleResult, w.take());
    EXPECT_TRUE(logs().contains("CHECK(nCount >= 1)"));
    EXPECT_EQ(battle()->getPlayState(), E_PLAY_STATE_READY);
}

TEST_F(BattleDataTest, LifeStaysBetweenZeroAndTheCapInSixtyFourBits) {
    gs::RecordedBattle recorded = gs::recordedDungeonBattle(kRole, true);
    // Cut to 32 bits this would be 410065408, so narrowing anywhere on the way from the frame to
    // the getter would be noticed.
    recorded.attacker.i64Hp = 9000000000LL;  // beyond 32 bits
    recorded.defender.i64Hp = 7000000000LL;
    applyOpening(recorded);
    EXPECT_EQ(battle()->getInitAttackerHp(), 9000000000LL);

    battle()->updateFighterHpByDamage(E_PLAY_FACTION_ATK, 5000000000LL);  // the defender loses it
    EXPECT_EQ(hpOf(E_PLAY_FACTION_DEF), 2000000000LL);
    EXPECT_EQ(hpOf(E_PLAY_FACTION_ATK), 9000000000LL);
    battle()->updateFighterHpByCost(E_PLAY_FACTION_ATK, 4000000000LL);  // the attacker pays it
    EXPECT_EQ(hpOf(E_PLAY_FACTION_ATK), 5000000000LL);
    // A cost far above the 5000000000 left must stop at 0 and not go negative.
    battle()->updateFighterHpByCost(E_PLAY_FACTION_ATK, INT64_MAX);
    EXPECT_EQ(hpOf(E_PLAY_FACTION_ATK), 0);
    battle()->updateFighterHpByDamage(E_PLAY_FACTION_ATK, INT64_MAX);
    EXPECT_EQ(hpOf(E_PLAY_FACTION_DEF), 0);
    // Recovery goes to the faction passed in, unlike damage, which goes to its opponent. It also
    // works from a life of 0.
    battle()->updateFighterHpByRecover(E_PLAY_FACTION_DEF, 123);
    EXPECT_EQ(hpOf(E_PLAY_FACTION_DEF), 123);
    // 123 + INT64_MAX does not fit in 64 bits, so the cap has to hold without the sum wrapping to
    // a negative life.
    battle()->updateFighterHpByRecover(E_PLAY_FACTION_DEF, INT64_MAX);
    EXPECT_EQ(hpOf(E_PLAY_FACTION_DEF), BattleDataMgr::kMaxHp);
    EXPECT_EQ(BattleDataMgr::getTargetFaction(E_PLAY_FACTION_DEF), E_PLAY_FACTION_ATK);
}

TEST_F(BattleDataTest, SkillCastersAreTakenInOrderWithTheCasterFirstWhereItQualifies) {
    // 12, then three more of type 12; a skill whose first need is 0 puts the caster first.
    installTables({{"magic_type.csv",
                    "9101,Test four,12,30012,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,50,1,1,100,0,0,0,0,0,0,0,0,0,0,0,0,"
                    "101,2,101,x,0,0,0,0,0,0,0\n"
                    "9102,Test caster,0,12,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,50,1,1,100,0,0,0,0,0,0,0,0,0,0,0,0,"
                    "101,2,101,x,0,0,0,0,0,0,0\n"}});
    gs::RecordedBattle recorded = gs::recordedDungeonBattle(kRole, true);
    // Empties the recorded card slots first, so only slots 1, 2, 4 and 7 hold type 12 and slot 3
    // holds type 13.
    recorded.attacker.cards = {};
    for (int nSlot : {1, 2, 4, 7}) recorded.attacker.cards[static_cast<size_t>(nSlot)] = 12;
    recorded.attacker.cards[3] = 13;
    applyOpening(recorded);

    struct Case {
        unsigned idMagic;
        int nIndex;
        std::vector<int> expected;
    };
    // Skill 9101 needs four cards of type 12. From slot 4, which holds one, the order is 4 and
    // then the free slots upwards: 1, 2, 7. Slot 3 holds 13, so it is passed over and the order is
    // 1, 2, 4, 7. Skill 9102 takes slot 3 for its need of 0 and then slot 1 for type 12; with
    // index -1 there is no caster to place and slot 1 stands alone.
    const Case kCases[] = {
        {9101, 4, {4, 1, 2, 7}},  // the caster holds the type: first
        {9101, 3, {1, 2, 4, 7}},  // it does not: the lowest free slots
        {9101, 30, {1, 2, 4, 7}},  // a slot outside 0..24 is never placed first
        {9102, 3, {3, 1}},         // need 0: the caster first whatever it holds
        {9102, -1, {1}},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(battle()->calcMagicShowIndex(E_PLAY_FACTION_ATK, c.idMagic, c.nIndex), c.expected)
            << c.idMagic << " from " << c.nIndex;
    // A skill missing from the table gives an empty list and a log line, not a guess at the
    // casters.
    EXPECT_TRUE(battle()->calcMagicShowIndex(E_PLAY_FACTION_ATK, 424242, 1).empty());
    EXPECT_TRUE(logs().contains("IF_NOT(ConstTableMgr::getInstance()->IsExistSingle(CONST_TABLE_TYPE_magic_type, idMagicType))"));
}

}  // namespace
