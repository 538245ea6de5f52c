/*
 * Turns a battle held in memory into the frames a client replays: one with both fighters, then the
 * rounds in groups, then one that ends the battle. The small builders fill records, the body
 * functions lay them out field by field, and recordedBattleSteps puts the frames in order for a
 * ScriptedServer rule. A fixed dungeon battle with a win and a loss ending is included as sample
 * data.
 */
#include "gameserver/RecordedBattle.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

namespace gameserver {

namespace {

constexpr int16_t kActionRounds = 1;
constexpr int16_t kActionEnd = 2;
constexpr size_t kRoundsPerFrame = 25;

// The order and widths of the fields are the wire layout; a change here shifts everything the
// reader takes after it.
void writeRound(BodyWriter& w, const RecordedRound& r) {
    w.u32(r.idUser).u32(r.idMagicType).i16(r.sRound).i8(r.cHit).i8(r.cIndex);
    w.i64(r.i64Cost).i64(r.i64Damage).i64(r.i64Recover).i32(r.nRecoverTarget);
}

// Round groups and the end share this layout and differ in sAction. pRounds must point to at least
// nCount records.
std::vector<uint8_t> resultBody(const RecordedBattle& battle, int16_t sAction, const RecordedRound* pRounds,
                                size_t nCount) {
    BodyWriter w;
    w.i16(sAction).i16(static_cast<int16_t>(battle.unBattleType)).i32(static_cast<int32_t>(nCount));
    for (size_t i = 0; i < nCount; ++i) writeRound(w, pRounds[i]);
    return w.take();
}

// A side whose power is its life; attributes attack, defence, dodge, king, luck.
RecordedFighter fighter(uint32_t idUser, const char* pszName, uint32_t nLookface, int64_t i64Hp,
                        const std::array<int32_t, 5>& attr, std::initializer_list<uint32_t> cards) {
    RecordedFighter f;
    f.idUser = idUser;
    f.strName = pszName;
    f.nLookface = nLookface;
    f.i64Hp = f.i64Score = i64Hp;
    f.nAttrAtk = attr[0], f.nAttrDef = attr[1], f.nAttrDodge = attr[2], f.nAttrKing = attr[3], f.nAttrLuck = attr[4];
    // The list must not be longer than f.cards; slots beyond it keep their defaults, as for the
    // defender below with three cards.
    std::copy(cards.begin(), cards.end(), f.cards.begin());
    return f;
}

// Index, cost, recovery and its target keep their defaults; callers set them afterwards for skills
// and heals.
RecordedRound round(uint32_t idUser, int16_t sRound, uint32_t idMagic, int8_t cHit, int64_t i64Damage) {
    RecordedRound r;
    r.idUser = idUser;
    r.sRound = sRound;
    r.idMagicType = idMagic;
    r.cHit = cHit;
    r.i64Damage = i64Damage;
    return r;
}

}  // namespace

void writeFighter(BodyWriter& w, const RecordedFighter& f) {
    w.u32(f.idUser).text(f.strName, 32).u32(f.nLookface).i64(f.i64Hp).i64(f.i64Score);
    w.i32(f.nAttrAtk).i32(f.nAttrDef).i32(f.nAttrDodge).i32(f.nAttrKing).i32(f.nAttrLuck).u32(f.unSpineVariant);
    // Every slot is written, used or not, so the number of cards does not change the layout.
    for (uint32_t idCard : f.cards) w.u32(idCard);
}

std::vector<uint8_t> battleInfoBody(const RecordedBattle& battle) {
    BodyWriter w;
    // The battle type takes 32 bits here but is narrowed to 16 in the result bodies.
    w.u32(battle.unBattleType).i32(battle.nReplay);
    writeFighter(w, battle.attacker);
    writeFighter(w, battle.defender);
    return w.take();
}

// Splits the rounds in order: 60 rounds give bodies of 25, 25 and 10, and no rounds give no body.
std::vector<std::vector<uint8_t>> battleRoundBodies(const RecordedBattle& battle) {
    std::vector<std::vector<uint8_t>> bodies;
    for (size_t i = 0; i < battle.rounds.size(); i += kRoundsPerFrame) {
        const size_t nCount = battle.rounds.size() - i < kRoundsPerFrame ? battle.rounds.size() - i : kRoundsPerFrame;
        bodies.push_back(resultBody(battle, kActionRounds, battle.rounds.data() + i, nCount));
    }
    return bodies;
}

// battle.last is sent as one record of its own, in addition to the rounds.
std::vector<uint8_t> battleEndBody(const RecordedBattle& battle) { return resultBody(battle, kActionEnd, &battle.last, 1); }

std::vector<Step> recordedBattleSteps(const RecordedBattle& battle) {
    std::vector<Step> steps;
    steps.push_back(frame(kTypeBattleInfo, battleInfoBody(battle)));
    for (std::vector<uint8_t>& body : battleRoundBodies(battle)) steps.push_back(frame(kTypeBattleResult, std::move(body)));
    steps.push_back(frame(kTypeBattleResult, battleEndBody(battle)));
    return steps;
}

// Life starts at 5000 for the attacker and 4000 for the defender, and the notes beside the rounds
// carry the running totals. A changed amount alters every later total, including the life that the
// final blow has to exceed.
RecordedBattle recordedDungeonBattle(uint32_t idRole, bool bWin) {
    RecordedBattle b;
    b.unBattleType = kBattleTypeDungeon;
    b.attacker = fighter(idRole, "Hero", 99, 5000, {120, 80, 15, 10, 5}, {99, 1001, 2001, 3001});
    b.defender = fighter(kRecordedMonsterId, "Cave Troll", 1002, 4000, {100, 60, 10, 5, 5}, {1002, 2002, 3002});
    const uint32_t idA = b.attacker.idUser, idD = b.defender.idUser;
    b.rounds.push_back(round(idA, 1, 0, 1, 600));  // plain hit: defender 3400
    b.rounds.push_back(round(idD, 1, 0, 0, 500));  // dodged: no change
    RecordedRound skill = round(idA, 2, 301, 1, 1200);  // skill with a cost: attacker 4800, defender 2200
    skill.cIndex = 1;
    skill.i64Cost = 200;
    b.rounds.push_back(skill);
    b.rounds.push_back(round(idD, 2, 0, 1, 900));  // attacker 3900
    RecordedRound heal = round(idA, 3, 302, 1, 300);  // defender 1900, attacker heals to 4600
    heal.cIndex = 2;
    // Target 0 gives the 700 to the side that acts, 3900 + 700 = 4600; target 2 further down heals
    // both sides.
    heal.i64Recover = 700;
    heal.nRecoverTarget = 0;
    b.rounds.push_back(heal);
    b.rounds.push_back(round(idA, 3, kMagicAttrChange, 1, 180));  // attack shown 120 -> 180
    RecordedRound healAll = round(idD, 4, 303, 1, 800);  // attacker 3800, both heal 100: 3900 and 2000
    healAll.i64Recover = 100;
    healAll.nRecoverTarget = 2;
    b.rounds.push_back(healAll);
    b.rounds.push_back(round(idD, 5, kMagicAttrChange, 6, 0));  // the round number counts on
    if (bWin) {
        b.rounds.push_back(round(idA, 5, 0, 1, 2500));  // more than the 2000 left: defender 0
        // Names the same fighter and round as the final blow but with damage 0, so the end record
        // takes no life a second time.
        b.last = round(idA, 5, 0, 1, 0);
    } else {
        b.rounds.push_back(round(idD, 5, 0, 1, 6000));  // more than the 3900 left: attacker 0
        b.last = round(idD, 5, 0, 1, 0);
    }
    return b;
}

// The battle is made anew for each request, with the role its link has at that moment. The rule
// holds its own share of the state, so the state lives as long as the rule. fnMake runs under the
// server's lock and must not call the server, and an earlier rule that matches the same request
// wins over this one.
void answerFightWithBattle(ScriptedServer& server, const std::shared_ptr<ScriptState>& pState, uint16_t usType,
                           int nAction, BattleMaker fnMake) {
    server.answer(usType, nAction, [pState, fnMake](const ClientFrame& request) {
        return recordedBattleSteps(fnMake(request, pState->roleOf(request.nLink)));
    });
}

}  // namespace gameserver
