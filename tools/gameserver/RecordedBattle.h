#pragma once
// Recorded battles: a battle written as the frames the game server sends for it (5111 with both
// fighters, 5112 action 1 with the rounds, 25 to a frame, then 5112 action 2 with the closing
// round, whose actor won). Tests apply them frame by frame; the scripted server plays one back
// when the client asks for a fight.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gameserver/GameServer.h"
#include "gameserver/ScriptState.h"

namespace gameserver {

constexpr uint16_t kTypeBattleInfo = 5111;
constexpr uint16_t kTypeBattleResult = 5112;
constexpr uint32_t kBattleTypeDungeon = 5;
// A round that only changes a shown attribute; the new value is the damage's low 32 bits.
constexpr uint32_t kMagicAttrChange = 581672943u;
constexpr size_t kFighterSlots = 25;

struct RecordedFighter {
    uint32_t idUser = 0;
    std::string strName;
    uint32_t nLookface = 0;
    int64_t i64Hp = 0;
    int64_t i64Score = 0;
    int32_t nAttrAtk = 0, nAttrDef = 0, nAttrDodge = 0, nAttrKing = 0, nAttrLuck = 0;
    uint32_t unSpineVariant = 0;
    std::array<uint32_t, kFighterSlots> cards{};  // slot 0 = the leader
};

struct RecordedRound {
    uint32_t idUser = 0;
    uint32_t idMagicType = 0;  // 0 = plain attack
    int16_t sRound = 0;
    int8_t cHit = 1;  // 0 dodged
    int8_t cIndex = 0;
    int64_t i64Cost = 0;
    int64_t i64Damage = 0;
    int64_t i64Recover = 0;
    int32_t nRecoverTarget = 0;  // 0 self, 1 the other side, 2 both
};

struct RecordedBattle {
    uint32_t unBattleType = kBattleTypeDungeon;
    int32_t nReplay = 0;
    RecordedFighter attacker;
    RecordedFighter defender;
    std::vector<RecordedRound> rounds;
    RecordedRound last;  // its actor is the winner
};

// A fighter record (180 bytes), as the battle and the world boss answers carry it.
void writeFighter(BodyWriter& w, const RecordedFighter& f);
// The bodies the server sends, in order.
std::vector<uint8_t> battleInfoBody(const RecordedBattle& battle);
std::vector<std::vector<uint8_t>> battleRoundBodies(const RecordedBattle& battle);
std::vector<uint8_t> battleEndBody(const RecordedBattle& battle);
// All of it as steps of a scripted answer: 5111, the 5112 rounds, the closing 5112.
std::vector<Step> recordedBattleSteps(const RecordedBattle& battle);

// A sample dungeon fight of the role against a monster: plain hits, a dodge, a skill with a cost
// and its casters, healing of one side and of both, an attribute change, a round-number change,
// and a last blow larger than the life left. The role wins or loses by bWin.
RecordedBattle recordedDungeonBattle(uint32_t idRole, bool bWin);
// The monster's id in the sample battles.
constexpr uint32_t kRecordedMonsterId = 900001;
// Answers every request of this type (and action) with a recorded battle made for the role chosen
// on the request's link: what the dungeon, challenge and other fight requests can share.
using BattleMaker = std::function<RecordedBattle(const ClientFrame& request, uint32_t idRole)>;
void answerFightWithBattle(ScriptedServer& server, const std::shared_ptr<ScriptState>& pState, uint16_t usType,
                           int nAction, BattleMaker fnMake);

}  // namespace gameserver
