// The scripted server's battle rule on its own: the same sides and seed give the same fight, the
// side left standing wins, a fight nobody wins in time is held by the defender, and healing
// never raises a beaten side.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "gameserver/BattleRules.h"

namespace gs = gameserver;

namespace {

bool sameRounds(const gs::RecordedBattle& a, const gs::RecordedBattle& b) {
    if (a.rounds.size() != b.rounds.size()) return false;
    for (size_t i = 0; i < a.rounds.size(); ++i) {
        const gs::RecordedRound& x = a.rounds[i];
        const gs::RecordedRound& y = b.rounds[i];
        if (x.idUser != y.idUser || x.idMagicType != y.idMagicType || x.cHit != y.cHit || x.i64Damage != y.i64Damage ||
            x.i64Cost != y.i64Cost || x.i64Recover != y.i64Recover || x.cIndex != y.cIndex)
            return false;
    }
    return a.last.idUser == b.last.idUser;
}

gs::FightSide monster(uint32_t id) {
    gs::FightSide side;
    EXPECT_TRUE(gs::monsterSide(id, &side)) << id;
    return side;
}

TEST(BattleRules, TheSameSidesAndSeedGiveTheSameFightAndAnotherSeedAnother) {
    const gs::FightSide hero = gs::playerSide(7, "Hero", 99, 400);
    const gs::FightSide troll = monster(113);
    EXPECT_EQ(troll.fighter.strName, "Troll");
    EXPECT_EQ(troll.fighter.nAttrAtk, 120);
    const gs::RecordedBattle a = gs::buildBattle(hero, troll, gs::kBattleTypeDungeon, 11);
    EXPECT_TRUE(sameRounds(a, gs::buildBattle(hero, troll, gs::kBattleTypeDungeon, 11)));
    bool bDiffers = false;
    for (uint32_t seed = 12; seed < 20 && !bDiffers; ++seed)
        bDiffers = !sameRounds(a, gs::buildBattle(hero, troll, gs::kBattleTypeDungeon, seed));
    EXPECT_TRUE(bDiffers) << "dodges and skills follow the seed";
}

TEST(BattleRules, TheSideLeftStandingWinsWhateverTheSeed) {
    struct Case {
        int64_t i64Power;
        uint32_t idMonster;
        bool bHeroWins;
    };
    for (const Case& c : {Case{400, 111, true}, Case{400, 201, false}, Case{3000, 201, true}, Case{60, 123, false}}) {
        for (uint32_t seed = 1; seed <= 20; ++seed) {
            const gs::FightSide hero = gs::playerSide(7, "Hero", 1001, c.i64Power);
            const gs::RecordedBattle b = gs::buildBattle(hero, monster(c.idMonster), gs::kBattleTypeDungeon, seed);
            SCOPED_TRACE(std::to_string(c.i64Power) + " against " + std::to_string(c.idMonster) + ", seed " +
                         std::to_string(seed));
            EXPECT_EQ(b.last.idUser == hero.fighter.idUser, c.bHeroWins);
            const int64_t i64Hero = gs::lifeAfter(b, false), i64Foe = gs::lifeAfter(b, true);
            EXPECT_EQ(c.bHeroWins ? i64Foe : i64Hero, 0) << "the loser has nothing left";
            EXPECT_GT(c.bHeroWins ? i64Hero : i64Foe, 0) << "the winner still stands";
            // Every action belongs to one of the two sides; attribute changes carry their value.
            for (const gs::RecordedRound& r : b.rounds) {
                EXPECT_TRUE(r.idUser == b.attacker.idUser || r.idUser == b.defender.idUser);
                if (r.idMagicType == gs::kMagicAttrChange) {
                    EXPECT_GT(r.i64Damage, 0);
                }
            }
        }
    }
}

TEST(BattleRules, AFightNobodyWinsInTimeIsHeldByTheDefender) {
    // Two walls: neither can fell the other in the rounds there are.
    gs::RecordedFighter wall;
    wall.idUser = 1;
    wall.strName = "Wall";
    wall.i64Hp = wall.i64Score = 1000000;
    wall.nAttrAtk = 1, wall.nAttrDef = 1000;
    gs::RecordedFighter other = wall;
    other.idUser = 2;
    const gs::RecordedBattle b = gs::buildBattle(gs::sideOf(wall), gs::sideOf(other), gs::kBattleTypeDungeon, 3);
    EXPECT_EQ(b.last.idUser, 2u);
    EXPECT_EQ(b.rounds.size(), static_cast<size_t>(2 * gs::kMaxBattleRounds));
    EXPECT_EQ(b.last.sRound, gs::kMaxBattleRounds);
    EXPECT_GT(gs::lifeAfter(b, false), 0);
}

TEST(BattleRules, HealingNeverRaisesABeatenSide) {
    // The trolls' rage heals both sides; on the blow that ends the fight it heals no one else.
    gs::RecordedFighter troll;
    troll.idUser = 5;
    troll.strName = "Trolls";
    troll.i64Hp = troll.i64Score = 100000;
    troll.nAttrAtk = 400, troll.nAttrDef = 50;
    troll.cards[0] = 1002, troll.cards[1] = 2002;  // what the rage needs
    gs::FightSide side = gs::sideOf(troll);
    side.skills = {gs::FightSkill{303, 0}};
    for (uint32_t seed = 1; seed <= 30; ++seed) {
        const gs::RecordedBattle b = gs::buildBattle(side, gs::playerSide(9, "Prey", 1001, 200), gs::kBattleTypeDungeon, seed);
        ASSERT_EQ(b.last.idUser, 5u);
        EXPECT_EQ(gs::lifeAfter(b, true), 0) << "seed " << seed;
        const gs::RecordedRound& blow = b.rounds.back();
        EXPECT_TRUE(blow.i64Recover == 0 || blow.nRecoverTarget == 0) << "seed " << seed;
    }
}

}  // namespace
