#pragma once
// The scripted server's battle rule: a fight built from the two sides that meet, round by round,
// by a small deterministic rule over their attributes and the skills of their cards, and the
// fighters as the tables and the role's cards make them. The same sides and seed give the same
// battle.
//
// The rule: the sides act in turn, the attacker first, for at most kMaxBattleRounds rounds. An
// actor uses the first skill of its cards whose rate comes up in the seeded draw and whose cost
// it can pay, else a plain attack. A blow takes atk x atk / (atk + def) x 9 from the other side
// (a skill scales it by its damage percent); the target dodges it by a seeded chance of a
// quarter of its dodge, at most 30 in 100. A skill heals its own side, the other or both (a
// side a blow has beaten is healed no more), and may raise
// the actor's attack and defence by its percents (sent as attribute-change rounds). The side
// left standing wins; when both still stand after the last round the defender has held.
#include <cstdint>
#include <string>
#include <vector>

#include "gameserver/RecordedBattle.h"
#include "gameserver/ScriptState.h"

namespace gameserver {

constexpr int kMaxBattleRounds = 30;

// A skill one card of a side brings to the fight.
struct FightSkill {
    uint32_t idMagic = 0;
    int8_t cIndex = 0;  // the card's slot
};

struct FightSide {
    RecordedFighter fighter;
    std::vector<FightSkill> skills;
};

// The battle between the two sides; the seed picks the draws.
RecordedBattle buildBattle(const FightSide& attacker, const FightSide& defender, uint32_t unBattleType,
                           uint32_t unSeed);

// A card's power, as the card list shows it: its level and star score plus its type's base,
// scaled by its growth, its strengthening and its breakthrough.
int64_t cardPower(const ScriptCard& card);
// The role's power: the sum over the cards of its fight group. Every answer that carries the
// role's power sends this.
int64_t rolePower(ScriptState& state, uint32_t idRole);

// The role's side: its fight group's cards (the leader in slot 0), life and attributes from
// those cards, their skills.
FightSide roleSide(ScriptState& state, uint32_t idRole, const std::string& strName);
// A monster of the monster table by id: its name, look, life from its score, its attributes,
// its figures and skills; false when the table has no such monster.
bool monsterSide(uint32_t idMonster, FightSide* pSide);
// Another player known by id, name, look and power: a team led by its look whose life and
// attributes follow from that power.
FightSide playerSide(uint32_t idUser, const std::string& strName, uint32_t nLookface, int64_t i64Power);
// Any side as a fighter record alone, with the skills its cards carry in the card table.
FightSide sideOf(const RecordedFighter& fighter);

// The role against a monster, a player or a boss: the whole battle, seeded by the two ids, the
// battle type and unSalt (a count of fights made, so a rematch differs).
RecordedBattle roleBattle(ScriptState& state, uint32_t idRole, const FightSide& opponent, uint32_t unBattleType,
                          uint32_t unSalt);

// A daily challenger of the sample list by id (ScriptGameModes.cpp); false for another id.
bool dailyOpponentSide(uint32_t idUser, FightSide* pSide);

// A side's life at the battle's end, as the playback reckons it round by round (costs, hits,
// healing, floored at 0).
int64_t lifeAfter(const RecordedBattle& battle, bool bDefender);

// Logged battles, by role and replay id: what a replay request sends again.
void logBattle(ScriptState& state, uint32_t idRole, int64_t i64ReplayId, const RecordedBattle& battle);
const RecordedBattle* loggedBattle(ScriptState& state, uint32_t idRole, int64_t i64ReplayId);

}  // namespace gameserver
