// Fights against the scripted server's default script: each battle is built from the fighters
// of that fight (the pass's monster, the daily or world opponent, the world boss), the side
// left standing wins, a logged fight replays the same rounds, and the role's power is the one
// its cards make wherever it is sent.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <utility>
#include <string>
#include <vector>

#include "Classes/Network/LoginWorld.h"
#include "Mgr/GuideMgr.h"
#include "Root.h"
#include "SceneMain/SceneMain.h"
#include "Mgr/BattleDataMgr.h"
#include "Mgr/ChallengeMgr.h"
#include "Mgr/Poker.h"
#include "Mgr/PokerMgr.h"
#include "Mgr/UserAttrMgr.h"
#include "Mgr/WorldBossMgr.h"
#include "Network/Battle/MsgGameChallenge.h"
#include "Network/Battle/MsgGameInstanceInfo.h"
#include "Network/Battle/MsgGameWorldBoss.h"
#include "Network/NetworkServe.h"
#include "Network/Smelt/MsgGameSmelt.h"
#include "SceneBattle/SceneBattle.h"
#include "app/Director.h"
#include "gameserver/BattleRules.h"

using namespace testing_support;

namespace {

// The script reads its time through player.fnNow, so a fixed value gives the server the same clock
// on every run.
constexpr uint32_t kServerNow = 1907755200u;
// These codes go out as the action of CMsgGameChallenge and decide what its parameter means: the
// daily fight sends a challenger's id from the list, while the world fight here sends 147 and
// meets "Holly 147".
constexpr short kActionDailyFight = 2;
constexpr short kActionWorldFight = 5;

// A copy of one battle's data. It is needed because popping the rounds empties BattleDataMgr's
// queue and the next battle brings other fighters.
struct Fight {
    BATTLE_FIGHTER_INFO attacker, defender;
    bool bWin;
    bool bReplay;
    std::vector<BATTLE_ROUND_INFO> rounds;
};

class BattleRoadTest : public LoginWorld {
protected:
    // A failed ASSERT returns from this function alone, so the calling test still runs on. The
    // script has to be installed before the login scene starts, because the login is answered by
    // it.
    void loginDefault() {
        gameserver::DefaultPlayer player;
        player.fnNow = [] { return kServerNow; };
        gameserver::installDefaultScript(server(), player);
        runLoginScene();
        ASSERT_TRUE(startLogin(0, "ann", "pw"));
        ASSERT_TRUE(runUntil([&] { return logic()->getConnectStatus() == 5 && Root::getInstance()->getSceneMain(); }));
        stepFrames(2);
        GuideMgr::getInstance()->closeGuide(0);
    }
    // Sends the request, waits for its battle, reads it whole and leaves it.
    Fight fight(CNetMsg& msg) {
        // Value-initialised, so a battle that never opens gives zeroed fighters and no rounds.
        Fight f{};
        EXPECT_TRUE(NetworkServe::getInstance()->sendMsg(msg));
        EXPECT_TRUE(runUntil([] { return Root::getInstance()->getSceneBattle() != nullptr; }));
        // EXPECT_TRUE records a failure without leaving the function. Without this return the code
        // would read stale battle data and pop a scene that is not the battle.
        if (!Root::getInstance()->getSceneBattle()) return f;
        BattleDataMgr* pBattle = BattleDataMgr::getInstance();
        f.attacker = pBattle->getAttackerInfo();
        f.defender = pBattle->getDefenderInfo();
        f.bWin = pBattle->getWin();
        f.bReplay = pBattle->getReplay();
        // Popping takes the rounds out in playback order until none is left, so they can be read
        // once per battle.
        BATTLE_ROUND_INFO round;
        while (pBattle->popRoundResult(round)) f.rounds.push_back(round);
        // The wait after the pop matters to the next call: a battle scene still standing would
        // satisfy that call's first wait at once, and it would read the old fight.
        engine::Director::getInstance()->popScene();
        EXPECT_TRUE(runUntil([] { return Root::getInstance()->getSceneBattle() == nullptr; }));
        return f;
    }
    Fight dungeonFight(uint32_t idInstance) {
        CMsgGameInstanceInfo msg;
        EXPECT_TRUE(msg.CreateMsg(EMSGINSTANCEA_SHOW, EMSGINSTANCER_SUC, idInstance));
        return fight(msg);
    }
    Fight challengeFight(short sAction, int nParam) {
        CMsgGameChallenge msg;
        EXPECT_TRUE(msg.CreateMsg(sAction, 0, nParam));
        return fight(msg);
    }
    // The power the card list shows: the sum of the fight group's card scores.
    static int64_t groupPower() {
        int64_t i64Power = 0;
        std::vector<int64_t> vecGroup;
        // Sums the cards of fight group 1; an id without a card adds nothing.
        PokerMgr::getInstance()->queryPokerVectorByFightGroup(vecGroup, 1);
        for (int64_t id : vecGroup)
            if (Poker* p = PokerMgr::getInstance()->getPoker(id)) i64Power += p->getScore();
        return i64Power;
    }
    // The life left to each side after the rounds, as the playback counts it.
    static std::pair<int64_t, int64_t> livesAfter(const Fight& f) {
        // Index 0 is the attacker and 1 the defender. With lives 1000 and 500, an attacker's round
        // that costs 100 and hits for 600 leaves 900 and 0, since losses stop at zero.
        int64_t life[2] = {f.attacker.i64Hp, f.defender.i64Hp};
        for (const BATTLE_ROUND_INFO& r : f.rounds) {
            // Rounds with this magic type are left out of the count entirely, cost and recovery
            // included.
            if (r.idMagicType == 581672943u) continue;
            // The acting side is a and the other is 1 - a. Any id but the attacker's counts as the
            // defender.
            const int a = r.idUser == f.attacker.idUser ? 0 : 1;
            // The cost is paid whether or not the round hits; damage below needs cHit above zero.
            life[a] = std::max<int64_t>(0, life[a] - r.i64Cost);
            if (r.cHit > 0) life[1 - a] = std::max<int64_t>(0, life[1 - a] - r.i64Damage);
            // Target 0 heals the acting side, 1 the other side, and any other value both. Recovery
            // comes after the damage and has no upper limit here.
            if (r.i64Recover > 0) {
                if (r.nRecoverTarget != 1) life[a] += r.i64Recover;
                if (r.nRecoverTarget != 0) life[1 - a] += r.i64Recover;
            }
        }
        return {life[0], life[1]};
    }
};

TEST_F(BattleRoadTest, ADungeonFightMeetsThePassMonsterAndTheStrongerSideWins) {
    loginDefault();
    struct Case {
        uint32_t idInstance;
        const char* pszMonster;
        int32_t nAtk, nDef;
        int64_t i64Life;
        bool bWin;
    };
    // A goblin falls to the starting cards; the stone giant beats them.
    for (const Case& c : {Case{10011, "Goblin", 50, 25, 2000, true}, Case{20011, "Stone giant", 500, 250, 20000, false}}) {
        const Fight f = dungeonFight(c.idInstance);
        EXPECT_EQ(std::string(f.defender.szName), c.pszMonster);
        // The unary plus makes a temporary value, so EXPECT_EQ binds its reference to that and not
        // to the struct's field.
        EXPECT_EQ(+f.defender.nAttrAtk, c.nAtk);
        EXPECT_EQ(+f.defender.nAttrDef, c.nDef);
        EXPECT_EQ(+f.defender.i64Hp, c.i64Life);
        EXPECT_EQ(+f.attacker.i64Hp, groupPower() * 10) << "the role's life follows from its cards";
        EXPECT_EQ(f.bWin, c.bWin) << c.pszMonster;
        // Without rounds livesAfter would hand back the starting lives, and the checks below would
        // say nothing about the fight.
        ASSERT_FALSE(f.rounds.empty());
        // The side left standing won: the loser has no life left, the winner some.
        const auto lives = livesAfter(f);
        EXPECT_EQ(c.bWin ? lives.second : lives.first, 0) << c.pszMonster;
        EXPECT_GT(c.bWin ? lives.first : lives.second, 0) << c.pszMonster;
        for (const BATTLE_ROUND_INFO& r : f.rounds)
            EXPECT_TRUE(r.idUser == f.attacker.idUser || r.idUser == f.defender.idUser);
    }
}

TEST_F(BattleRoadTest, ADailyFightIsAgainstTheChosenChallengerWithItsOwnNameAndTeam) {
    loginDefault();
    ASSERT_TRUE(runUntil([] { return ChallengeMgr::getInstance()->getChallengeList().size() == 3; }));
    // Copied, so the loop keeps its entries whatever the fights do to the manager's list.
    const std::vector<CHALLENGER_INFO> vecList = ChallengeMgr::getInstance()->getChallengeList();
    // The result is judged only when the powers are clearly apart. With a role of 900, a
    // challenger below 600 must lose and one above 1350 must win; in between, only its identity,
    // look and life are checked. Multiplying both sides avoids rounding a fraction.
    int nWeaker = 0, nStronger = 0;
    for (const CHALLENGER_INFO& c : vecList) {
        const Fight f = challengeFight(kActionDailyFight, static_cast<int>(c.id));
        EXPECT_EQ(+f.defender.idUser, +c.id);
        EXPECT_EQ(std::string(f.defender.szName), std::string(c.szName));
        EXPECT_EQ(+f.defender.nLookface, +c.lookface);
        EXPECT_EQ(+f.defender.idPokerType[0], +c.lookface) << "led by its own look";
        EXPECT_EQ(+f.defender.i64Hp, c.i64Score * 10) << "its life from the power the list shows";
        // Much weaker than the role: won; much stronger: lost.
        if (c.i64Score * 3 < groupPower() * 2) {
            EXPECT_TRUE(f.bWin) << c.szName;
            ++nWeaker;
        }
        if (c.i64Score * 2 > groupPower() * 3) {
            EXPECT_FALSE(f.bWin) << c.szName;
            ++nStronger;
        }
    }
    // The counts show that both branches really ran. With three challengers listed, the third
    // falls between the two limits.
    EXPECT_EQ(nWeaker, 1) << "the sample list holds a weaker challenger";
    EXPECT_EQ(nStronger, 1) << "and a stronger one";
}

TEST_F(BattleRoadTest, AWorldFightIsLoggedAndItsReplaySendsTheSameRounds) {
    loginDefault();
    const Fight f = challengeFight(kActionWorldFight, 147);
    EXPECT_EQ(std::string(f.defender.szName), "Holly 147");
    EXPECT_FALSE(f.bReplay);
    ASSERT_FALSE(f.rounds.empty());

    // The log's new line for that fight carries the role's own power and the replay.
    const CHALLENGE_LOG_INFO* pLine = nullptr;
    // The log line may arrive after the battle, so the search is repeated while frames run. If
    // several lines carry the name, the last one in the log's order is kept.
    ASSERT_TRUE(runUntil([&] {
        for (const auto& entry : ChallengeMgr::getInstance()->getChallengeLog())
            if (std::string(entry.second.szChallengerName) == "Holly 147") pLine = &entry.second;
        return pLine != nullptr;
    }));
    EXPECT_EQ(+pLine->i64UserScore, groupPower());
    EXPECT_EQ(pLine->sAtkerWin > 0, f.bWin);
    const int64_t i64Replay = pLine->i64ReplayID;
    ASSERT_GT(i64Replay, 0);

    // The replay is opened by its id, so fight() is not used. That helper has already waited for
    // the first battle to close, so the scene awaited below is the replay's.
    BattleDataMgr::getInstance()->requestReplay(i64Replay);
    ASSERT_TRUE(runUntil([] { return Root::getInstance()->getSceneBattle() != nullptr; }));
    BattleDataMgr* pBattle = BattleDataMgr::getInstance();
    EXPECT_TRUE(pBattle->getReplay());
    EXPECT_EQ(std::string(pBattle->getDefenderInfo().szName), "Holly 147");
    EXPECT_EQ(pBattle->getWin(), f.bWin);
    std::vector<BATTLE_ROUND_INFO> again;
    BATTLE_ROUND_INFO round;
    while (pBattle->popRoundResult(round)) again.push_back(round);
    // Equal sizes must be asserted before the loop, which uses one index for both lists.
    ASSERT_EQ(again.size(), f.rounds.size());
    // The comparison covers all the bytes of a round, so the replay must match even in fields no
    // other check reads.
    for (size_t i = 0; i < again.size(); ++i)
        EXPECT_EQ(std::memcmp(&again[i], &f.rounds[i], sizeof(round)), 0) << "round " << i;
}

TEST_F(BattleRoadTest, TheWorldBossLosesTheDamageDealtInItsFight) {
    loginDefault();
    // A non-zero id means the boss's data has arrived; the life read next and the fight request
    // both depend on it.
    ASSERT_TRUE(runUntil([] { return WorldBossMgr::getInstance()->getBossInfo().idUser != 0; }));
    const int64_t i64LifeBefore = WorldBossMgr::getInstance()->getBossInfo().i64Hp;
    const int64_t i64DamageBefore = WorldBossMgr::getInstance()->getDamage();
    CMsgGameWorldBoss msg;
    ASSERT_TRUE(msg.CreateFightMsg(WorldBossMgr::getInstance()->getBossInfo().idUser));
    const Fight f = fight(msg);
    EXPECT_EQ(std::string(f.defender.szName), "Ember Wyrm");
    EXPECT_EQ(+f.defender.i64Hp, i64LifeBefore) << "the boss as it stood";
    EXPECT_EQ(+f.defender.nAttrAtk, +WorldBossMgr::getInstance()->getBossInfo().nAttrAtk);
    // livesAfter stops at zero, so the damage cannot exceed the life the boss had. A boss going
    // from 5000 to 4200 was dealt 800, which must come off its life and be added to the role's
    // damage.
    const int64_t i64Dealt = i64LifeBefore - livesAfter(f).second;
    EXPECT_GT(i64Dealt, 0);
    // The boss's new life comes apart from the battle. The wait ends on a change, so it relies on
    // the damage being above zero.
    ASSERT_TRUE(runUntil([&] { return WorldBossMgr::getInstance()->getBossInfo().i64Hp != i64LifeBefore; }));
    EXPECT_EQ(WorldBossMgr::getInstance()->getBossInfo().i64Hp, i64LifeBefore - i64Dealt);
    EXPECT_EQ(WorldBossMgr::getInstance()->getDamage(), i64DamageBefore + i64Dealt);
}

TEST_F(BattleRoadTest, ASmeltingFightMeetsTheMonsterOfItsRecord) {
    loginDefault();
    struct Case {
        int64_t idRecord;
        const char* pszMonster;
        int32_t nAtk;
        uint32_t nLook;
    };
    for (const Case& c : {Case{1, "Ore beetle", 80, 200001}, Case{2, "Furnace drake", 240, 211001}}) {
        CMsgGameSmelt msg;
        // The request carries nothing but the record's id, so the monster met must come from that
        // record on the server.
        ASSERT_TRUE(msg.CreateBattle(c.idRecord));
        const Fight f = fight(msg);
        EXPECT_EQ(std::string(f.defender.szName), c.pszMonster);
        EXPECT_EQ(+f.defender.nAttrAtk, c.nAtk);
        EXPECT_EQ(+f.defender.nLookface, c.nLook);
        // Read after the battle scene has gone, so the type has to outlast the scene.
        EXPECT_EQ(BattleDataMgr::getInstance()->getBattleType(), E_BATTLE_TYPE_SMELT);
    }
}

TEST_F(BattleRoadTest, ThePowerSentIsTheOneTheCardsMake) {
    loginDefault();
    // Rules out a match of two zeros in the next check.
    ASSERT_GT(groupPower(), 0);
    EXPECT_EQ(UserAttrMgr::getInstance()->getAttr(USER_ATTR_score), groupPower());
}

}  // namespace
