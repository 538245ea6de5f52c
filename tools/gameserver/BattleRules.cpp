/*
 * Works out fights for the scripted server from CSV tables and role state. roleSide, monsterSide,
 * playerSide and sideOf turn their sources into a FightSide, and buildBattle plays two of those
 * against each other, writing down what happens as rounds. Its randomness comes from one seeded
 * Draw, so the number and order of draws are part of the result. lifeAfter replays the finished
 * rounds with the same arithmetic and has to stay in step with buildBattle. The tables are cached
 * for the whole process behind a mutex, while logged battles live in the ScriptState passed in.
 */
#include "gameserver/BattleRules.h"

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <utility>

namespace gameserver {

namespace {

// Columns of the sample tables read here.
namespace poker_col {
// Zero-based columns, with the row's id in column 0. First and last are both inclusive, and
// kEquipAtk starts a run of five attribute columns, 9 to 13.
constexpr size_t kGrow = 4, kBaseScore = 5, kMagicFirst = 6, kMagicLast = 8, kEquipAtk = 9;
}
namespace magic_col {
// The six need columns, 2 to 7, name card types the side must hold. The cost counts only when the
// cost type is 1, and the recovery only when the recover type is 1.
constexpr size_t kNeedFirst = 2, kNeedLast = 7, kCostType = 17, kCostData = 18, kRate = 19, kDamageData = 22,
                 kAddAtk = 23, kAddDef = 24, kRecoverType = 32, kRecoverData = 33, kRecoverTarget = 34;
}
namespace monster_col {
// kAtk starts five attribute columns, 3 to 7, read in the order attack, defence, dodge, king,
// luck. The 25 spine columns, 13 to 37, fill card slots 0 to 24.
constexpr size_t kName = 1, kScore = 2, kAtk = 3, kMagicFirst = 8, kMagicLast = 12, kSpineFirst = 13, kSpineLast = 37;
}

// kScoreRate has a row for 0 as well, so a star indexes its row directly. cardPower turns away
// stars outside 1 to 5 before it reads the array.
constexpr int kMaxStar = 5;
// Score rates by star: per level in 1-20, 21-35, 36-80, from 81, and the offset.
constexpr int64_t kScoreRate[kMaxStar + 1][5] = {
    {0, 0, 0, 0, 0}, {20, 14, 6, 4, 0}, {45, 31, 14, 9, 730}, {180, 126, 54, 36, 2200}, {400, 280, 120, 80, 8120},
    {1200, 960, 600, 395, 17000},
};
// Life per point of power, and per point of a monster's score.
constexpr int64_t kLifePerPower = 10;
// A monster's score is multiplied by this where a role's or player's power is multiplied by
// kLifePerPower, so equal figures give a monster less life.
constexpr int64_t kLifePerMonsterScore = 4;
// Applied before the division in blow, so that whole-number rounding costs little.
constexpr int64_t kBlowScale = 9;
// Skills below this are the leader's weapon skills, which need a made weapon; the scripted
// server's cards have none.
constexpr int64_t kFirstCardSkill = 100;
// A percentage, compared with a draw from 0 to 99.
constexpr int kMaxDodgeChance = 30;

using Row = std::vector<std::string>;
using Table = std::map<int64_t, Row>;

// Read once; servers of several tests may ask at the same time.
const Table& table(const char* pszName) {
    // The lock is held while the file is read too, so two threads asking for the same table cannot
    // both fill it. The reference returned outlives the lock: map nodes do not move when other
    // tables are added, and a table is not changed once filled.
    static std::mutex s_mutex;
    static std::map<std::string, Table> s_tables;
    std::lock_guard<std::mutex> lock(s_mutex);
    auto it = s_tables.find(pszName);
    if (it != s_tables.end()) return it->second;
    Table& t = s_tables[pszName];
    // Of rows with the same id the last one wins. A file that yields no rows leaves an empty table
    // in the cache and is not read again.
    for (Row& row : readCsv(pszName))
        if (!row.empty()) t[toInt(row[0])] = std::move(row);
    return t;
}

// Null when the id is not in the table. The pointer stays good for the rest of the run, because
// the cached tables are kept.
const Row* rowOf(const char* pszTable, int64_t idKey) {
    const Table& t = table(pszTable);
    auto it = t.find(idKey);
    return it == t.end() ? nullptr : &it->second;
}

// A null row or a row that is too short reads as 0. Callers lean on this: a missing strengthening
// row means no bonus, and a plain attack passes a null skill row.
int64_t cell(const Row* pRow, size_t nColumn) {
    return pRow && nColumn < pRow->size() ? toInt((*pRow)[nColumn]) : 0;
}

// Cuts out the part of a level that falls in one band: level 40 gives clampBand(40 - 20, 0, 15) =
// 15 for the second band and clampBand(40 - 35, 0, 45) = 5 for the third.
int64_t clampBand(int64_t v, int64_t lo, int64_t hi) { return std::min(std::max(v, lo), hi); }

// A small seeded draw: the same seed gives the same fight.
class Draw {
public:
    // Shifts and xors can never leave a state of 0, so a zero seed is swapped for a fixed one.
    explicit Draw(uint32_t unSeed) : m_un(unSeed ? unSeed : 0x9E3779B9u) {}
    // 0 .. n-1
    int below(int n) {
        // The state moves on even when n is 0 or less, so each call uses up one step of the
        // sequence.
        m_un ^= m_un << 13;
        m_un ^= m_un >> 17;
        m_un ^= m_un << 5;
        return n > 0 ? static_cast<int>(m_un % static_cast<uint32_t>(n)) : 0;
    }

private:
    uint32_t m_un;
};

// A side's changing values during one fight. pSide points at the caller's FightSide, which stays
// untouched and must outlive the fight.
struct Fighting {
    const FightSide* pSide;
    int64_t i64Hp;
    int64_t i64Atk, i64Def;
    int nDodge;
};

// Attack counts as at least 1 and defence as at least 0, so the divisor is never 0 and a blow
// takes at least 1. Attack 100 against defence 50 gives 100 * 100 * 9 / 150 = 600.
int64_t blow(int64_t i64Atk, int64_t i64Def) {
    const int64_t a = std::max<int64_t>(i64Atk, 1), d = std::max<int64_t>(i64Def, 0);
    return std::max<int64_t>(1, a * a * kBlowScale / (a + d));
}

// The skills of a side's cards by the card table, in slot order, each card its own.
std::vector<FightSkill> cardSkills(const RecordedFighter& f) {
    std::vector<FightSkill> skills;
    for (size_t i = 0; i < f.cards.size(); ++i) {
        // An empty slot (0) and a card type the table lacks both give a null row, which the inner
        // loop's condition skips.
        const Row* pCard = f.cards[i] ? rowOf("poker_type.csv", f.cards[i]) : nullptr;
        for (size_t c = poker_col::kMagicFirst; pCard && c <= poker_col::kMagicLast; ++c)
            if (const int64_t idMagic = cell(pCard, c); idMagic >= kFirstCardSkill)
                skills.push_back(FightSkill{static_cast<uint32_t>(idMagic), static_cast<int8_t>(i)});
    }
    return skills;
}

// Whether the side holds every card type the skill needs.
bool hasNeeds(const RecordedFighter& f, const Row* pMagic) {
    for (size_t c = magic_col::kNeedFirst; c <= magic_col::kNeedLast; ++c) {
        // Only the last four decimal digits name the card type: a need of 11001 is met by card
        // 1001.
        const int64_t idNeed = cell(pMagic, c);
        if (idNeed <= 0) continue;
        if (std::find(f.cards.begin(), f.cards.end(), static_cast<uint32_t>(idNeed % 10000)) == f.cards.end())
            return false;
    }
    return true;
}

RecordedRound plainRound(uint32_t idUser, int16_t sRound) {
    RecordedRound r;
    r.idUser = idUser;
    r.sRound = sRound;
    return r;
}

}  // namespace

// Gives 0 for an unknown type, a star or level out of range, growth under 500, or a negative
// strengthening effect or breakthrough. Star 2 at level 40 scores 45 * 20 + 31 * 15 + 14 * 5 + 730
// = 2165. With a base of 335, growth 12000, effect 500 and breakthrough 2 it goes 2500, 3000,
// 3150, 3213.
int64_t cardPower(const ScriptCard& card) {
    const Row* pType = rowOf("poker_type.csv", card.sType);
    const int64_t i64Level = card.sLevel, i64Star = card.sStar;
    if (!pType || i64Star < 1 || i64Star > kMaxStar || i64Level <= 0) return 0;
    const int64_t* rate = kScoreRate[i64Star];
    const int64_t i64Base = rate[0] * std::min<int64_t>(i64Level, 20) + rate[1] * clampBand(i64Level - 20, 0, 15) +
                            rate[2] * clampBand(i64Level - 35, 0, 45) + rate[3] * std::max<int64_t>(i64Level - 80, 0) +
                            rate[4];
    const int64_t i64Grow = cell(pType, poker_col::kGrow);
    const int64_t i64Effect = cell(rowOf("poker_strengthen_type.csv", card.sStrengthen), 1);
    if (i64Grow < 500 || i64Effect < 0 || card.sBreakthrough < 0) return 0;
    // Each step divides by 10000 and drops the fraction before the next one, so reordering the
    // three factors can change the power by a point or so.
    int64_t x = (i64Base + cell(pType, poker_col::kBaseScore)) * i64Grow / 10000;
    x = x * (i64Effect + 10000) / 10000;
    x = x * (card.sBreakthrough * 100 + 10000) / 10000;
    return x;
}

int64_t rolePower(ScriptState& state, uint32_t idRole) {
    int64_t i64Power = 0;
    // Only the first group entry counts: a card with 0 there adds nothing.
    for (const auto& entry : state.cardsOf(idRole))
        if (entry.second.cGroup[0] > 0) i64Power += cardPower(entry.second);
    return i64Power;
}

FightSide roleSide(ScriptState& state, uint32_t idRole, const std::string& strName) {
    FightSide side;
    RecordedFighter& f = side.fighter;
    f.idUser = idRole;
    f.strName = strName.empty() ? "Hero" : strName;
    // The group's cards by their slot; the leader stands first.
    std::vector<std::pair<int, const ScriptCard*>> group;
    // Holds pointers to the state's cards, so those must not be removed until the slots are
    // filled.
    for (const auto& entry : state.cardsOf(idRole))
        if (entry.second.cGroup[0] > 0) group.push_back({entry.second.cGroup[0], &entry.second});
    // Stable, so cards with the same group position keep the order of the card map and the same
    // state gives the same line-up.
    std::stable_sort(group.begin(), group.end(), [](const auto& l, const auto& r) { return l.first < r.first; });
    int64_t attr[5] = {0, 0, 0, 0, 0};
    // Slots are filled without gaps, whatever the group positions are: positions 2 and 5 land in
    // slots 0 and 1. Cards past kFighterSlots get no slot and add no attributes, though rolePower
    // still counts them towards life.
    for (size_t i = 0; i < group.size() && i < kFighterSlots; ++i) {
        const ScriptCard& card = *group[i].second;
        f.cards[i] = static_cast<uint32_t>(card.sType);
        const Row* pType = rowOf("poker_type.csv", card.sType);
        // A table value of 12 on a level 10, star 2 card adds 12 * (10 + 10) / 3 = 80. The sums
        // stay in 64 bits until they are stored.
        for (size_t a = 0; a < 5; ++a)
            attr[a] += cell(pType, poker_col::kEquipAtk + a) * (card.sLevel + 5 * card.sStar) / 3;
    }
    f.nLookface = f.cards[0];
    f.i64Hp = f.i64Score = std::max<int64_t>(1, rolePower(state, idRole) * kLifePerPower);
    f.nAttrAtk = static_cast<int32_t>(attr[0]), f.nAttrDef = static_cast<int32_t>(attr[1]);
    f.nAttrDodge = static_cast<int32_t>(attr[2]), f.nAttrKing = static_cast<int32_t>(attr[3]);
    f.nAttrLuck = static_cast<int32_t>(attr[4]);
    side.skills = cardSkills(f);
    return side;
}

// The row must reach the last spine column, otherwise the answer is false and *pSide is left as it
// was. The side is built apart and moved over at the end.
bool monsterSide(uint32_t idMonster, FightSide* pSide) {
    const Row* pRow = rowOf("monster_type.csv", idMonster);
    if (!pRow || pRow->size() <= monster_col::kSpineLast) return false;
    FightSide side;
    RecordedFighter& f = side.fighter;
    f.idUser = kRecordedMonsterId;
    f.strName = (*pRow)[monster_col::kName];
    f.nLookface = idMonster;
    f.i64Hp = f.i64Score = std::max<int64_t>(1, cell(pRow, monster_col::kScore) * kLifePerMonsterScore);
    int32_t* attr[5] = {&f.nAttrAtk, &f.nAttrDef, &f.nAttrDodge, &f.nAttrKing, &f.nAttrLuck};
    for (size_t a = 0; a < 5; ++a) *attr[a] = static_cast<int32_t>(cell(pRow, monster_col::kAtk + a));
    for (size_t c = monster_col::kSpineFirst; c <= monster_col::kSpineLast; ++c)
        f.cards[c - monster_col::kSpineFirst] = static_cast<uint32_t>(cell(pRow, c));
    // Taken straight from the monster's row, without the kFirstCardSkill limit that card skills
    // have. They are all given slot 0.
    for (size_t c = monster_col::kMagicFirst; c <= monster_col::kMagicLast; ++c)
        if (const int64_t idMagic = cell(pRow, c)) side.skills.push_back(FightSkill{static_cast<uint32_t>(idMagic), 0});
    *pSide = std::move(side);
    return true;
}

FightSide playerSide(uint32_t idUser, const std::string& strName, uint32_t nLookface, int64_t i64Power) {
    RecordedFighter f;
    f.idUser = idUser;
    f.strName = strName;
    f.nLookface = nLookface;
    // Power below 1 counts as 1, so the side has at least 10 life. Power 450 gives 4500 life, 122
    // attack and defence, 22 dodge, and 11 for king and luck.
    const int64_t i64P = std::max<int64_t>(i64Power, 1);
    f.i64Hp = f.i64Score = i64P * kLifePerPower;
    f.nAttrAtk = f.nAttrDef = static_cast<int32_t>(std::min<int64_t>(i64P / 4 + 10, 1000000));
    f.nAttrDodge = static_cast<int32_t>(std::min<int64_t>(i64P / 20, 1000000));
    f.nAttrKing = f.nAttrLuck = static_cast<int32_t>(std::min<int64_t>(i64P / 40, 1000000));
    // The leader's look, then a card for every 150 power, up to five.
    const uint32_t kTeam[] = {1001, 2001, 3001, 4001};
    f.cards[0] = nLookface;
    // Power 450 reaches 150, 300 and 450 and so fills slots 1 to 3; 600 fills the fourth.
    for (size_t i = 0; i < 4 && static_cast<int64_t>(i + 1) * 150 <= i64P; ++i) f.cards[i + 1] = kTeam[i];
    return sideOf(f);
}

FightSide sideOf(const RecordedFighter& fighter) {
    FightSide side;
    side.fighter = fighter;
    side.skills = cardSkills(fighter);
    return side;
}

RecordedBattle buildBattle(const FightSide& attacker, const FightSide& defender, uint32_t unBattleType,
                           uint32_t unSeed) {
    RecordedBattle battle;
    battle.unBattleType = unBattleType;
    battle.attacker = attacker.fighter;
    battle.defender = defender.fighter;
    Draw draw(unSeed);
    // Dodge 80 gives a chance of 20; dodge 200 would give 50 and is held at 30. Negative dodge and
    // negative life count as 0.
    auto fighting = [](const FightSide& s) {
        const RecordedFighter& f = s.fighter;
        return Fighting{&s, std::max<int64_t>(f.i64Hp, 0), f.nAttrAtk, f.nAttrDef,
                        std::min(kMaxDodgeChance, std::max(0, f.nAttrDodge / 4))};
    };
    Fighting sides[2] = {fighting(attacker), fighting(defender)};
    int nWinner = 1;  // the defender holds unless beaten
    int16_t sRound = 1;
    // A side that comes in without life means no rounds at all. The attacker then wins only if it
    // has life itself, so two lifeless sides leave the win with the defender.
    bool bOver = sides[0].i64Hp == 0 || sides[1].i64Hp == 0;
    if (sides[1].i64Hp == 0 && sides[0].i64Hp > 0) nWinner = 0;
    for (; !bOver && sRound <= kMaxBattleRounds; ++sRound) {
        for (int nActor = 0; nActor < 2 && !bOver; ++nActor) {
            Fighting& actor = sides[nActor];
            Fighting& target = sides[1 - nActor];
            const uint32_t idActor = actor.pSide->fighter.idUser;
            RecordedRound r = plainRound(idActor, sRound);
            // The first skill whose rate comes up and whose cost the actor can pay.
            const Row* pMagic = nullptr;
            for (const FightSkill& skill : actor.pSide->skills) {
                const Row* pRow = rowOf("magic_type.csv", skill.idMagic);
                if (!pRow || !hasNeeds(actor.pSide->fighter, pRow)) continue;
                const int64_t i64Cost = cell(pRow, magic_col::kCostType) == 1 ? cell(pRow, magic_col::kCostData) : 0;
                // Paying must leave at least 1 life, so a cost never decides the fight. The cost
                // is tested first, and a skill that is too dear uses no draw; swapping the two
                // tests would shift every later draw. A rate of 30 passes on draws 0 to 29.
                if (i64Cost >= actor.i64Hp || draw.below(100) >= cell(pRow, magic_col::kRate)) continue;
                pMagic = pRow;
                r.idMagicType = skill.idMagic;
                r.cIndex = skill.cIndex;
                r.i64Cost = i64Cost;
                break;
            }
            int64_t i64Damage = blow(actor.i64Atk, target.i64Def);
            // 600 with a damage percent of 150 becomes 900. A percent of 0 or less still deals 1.
            if (pMagic) i64Damage = std::max<int64_t>(1, i64Damage * std::max<int64_t>(cell(pMagic, magic_col::kDamageData), 0) / 100);
            r.i64Damage = i64Damage;
            // Drawn for every action, after the skill draws. The damage stays in the record even
            // when the blow is dodged, so readers have to check cHit.
            r.cHit = draw.below(100) < target.nDodge ? 0 : 1;
            actor.i64Hp = std::max<int64_t>(0, actor.i64Hp - r.i64Cost);
            if (r.cHit > 0) target.i64Hp = std::max<int64_t>(0, target.i64Hp - i64Damage);
            // Recovery follows the blow and does not depend on its hitting. Target 0 is the actor,
            // 1 the other side, 2 both, and life may rise above its starting value. If the target
            // is beaten, a skill for both heals neither.
            if (pMagic && cell(pMagic, magic_col::kRecoverType) == 1 && cell(pMagic, magic_col::kRecoverData) > 0) {
                const int32_t nTarget = static_cast<int32_t>(cell(pMagic, magic_col::kRecoverTarget));
                // A blow that beats the target heals it no more: the fight ends on it.
                if (nTarget >= 0 && nTarget <= 2 && (nTarget == 0 || target.i64Hp > 0)) {
                    r.i64Recover = cell(pMagic, magic_col::kRecoverData);
                    r.nRecoverTarget = nTarget;
                    if (nTarget != 1) actor.i64Hp += r.i64Recover;
                    if (nTarget != 0) target.i64Hp += r.i64Recover;
                }
            }
            // Stored before the check for a beaten target, so the deciding blow is part of the
            // record; the raises below are left out once the fight is won.
            battle.rounds.push_back(r);
            if (target.i64Hp == 0) {
                nWinner = nActor;
                bOver = true;
                break;
            }
            // The skill's raises, as the shown attributes change.
            const std::pair<int64_t, int8_t> raises[2] = {{cell(pMagic, magic_col::kAddAtk), 1},
                                                          {cell(pMagic, magic_col::kAddDef), 2}};
            for (const auto& raise : raises) {
                if (!pMagic || raise.first <= 0) continue;
                // Raises last for the rest of the fight and build on each other. 10 percent lifts
                // 200 to 220 and, through the minimum of 1, 5 to 6. This action's damage is
                // already worked out, so a raise first counts in a later blow.
                int64_t& i64Value = raise.second == 1 ? actor.i64Atk : actor.i64Def;
                i64Value = std::min<int64_t>(i64Value + std::max<int64_t>(1, i64Value * raise.first / 100), 0x7FFFFFFF);
                RecordedRound change = plainRound(idActor, sRound);
                // An attribute change reuses the round's fields: cHit holds 1 for attack or 2 for
                // defence, and i64Damage holds the new total, not the increase.
                change.idMagicType = kMagicAttrChange;
                change.cHit = raise.second;
                change.i64Damage = i64Value;
                battle.rounds.push_back(change);
            }
        }
    }
    // When both sides last the full 30 rounds the loop leaves sRound at 31; the cap brings it back
    // to 30.
    battle.last = plainRound(sides[nWinner].pSide->fighter.idUser, std::min<int16_t>(sRound, kMaxBattleRounds));
    return battle;
}

RecordedBattle roleBattle(ScriptState& state, uint32_t idRole, const FightSide& opponent, uint32_t unBattleType,
                          uint32_t unSalt) {
    std::string strName;
    for (auto& entry : state.mapAccount)
        for (const RoleInfo& info : entry.second.vecRole)
            if (info.idRole == idRole) strName = info.strName;
    // Unsigned products wrap, which is harmless when mixing a seed. The shift keeps just the low 8
    // bits of the battle type, so types 1 and 257 mix in alike.
    const uint32_t unSeed = (idRole * 2654435761u) ^ (opponent.fighter.idUser * 40503u) ^ (unBattleType << 24) ^
                            (unSalt * 2246822519u);
    return buildBattle(roleSide(state, idRole, strName), opponent, unBattleType, unSeed);
}

// Applies cost, hit and healing in buildBattle's order, since flooring at 0 makes the order
// matter. The actor is told by id alone, so the two fighters need different ids.
int64_t lifeAfter(const RecordedBattle& battle, bool bDefender) {
    int64_t i64Life[2] = {battle.attacker.i64Hp, battle.defender.i64Hp};
    for (const RecordedRound& r : battle.rounds) {
        // Here i64Damage is an attribute's new value and must not be taken off anyone's life.
        if (r.idMagicType == kMagicAttrChange) continue;
        const int nActor = r.idUser == battle.attacker.idUser ? 0 : 1;
        i64Life[nActor] = std::max<int64_t>(0, i64Life[nActor] - r.i64Cost);
        if (r.cHit > 0) i64Life[1 - nActor] = std::max<int64_t>(0, i64Life[1 - nActor] - r.i64Damage);
        if (r.i64Recover > 0) {
            if (r.nRecoverTarget == 0 || r.nRecoverTarget == 2) i64Life[nActor] += r.i64Recover;
            if (r.nRecoverTarget == 1 || r.nRecoverTarget == 2) i64Life[1 - nActor] += r.i64Recover;
        }
    }
    return i64Life[bDefender ? 1 : 0];
}

// Stores a copy, so the caller's battle may go away. Logging again under the same role and replay
// id replaces the earlier one.
void logBattle(ScriptState& state, uint32_t idRole, int64_t i64ReplayId, const RecordedBattle& battle) {
    state.mapLoggedBattle[{idRole, i64ReplayId}] = std::make_shared<RecordedBattle>(battle);
}

// Null when nothing is logged under the pair. The state owns the battle, so the pointer must not
// be kept past a new log under the same key.
const RecordedBattle* loggedBattle(ScriptState& state, uint32_t idRole, int64_t i64ReplayId) {
    auto it = state.mapLoggedBattle.find({idRole, i64ReplayId});
    return it == state.mapLoggedBattle.end() ? nullptr : it->second.get();
}

}  // namespace gameserver
