#pragma once
// What the default script's parts share: the body writer and readers, and the state the script
// keeps between requests. Each area of the game answers its own requests from its own file
// (ScriptAreas.h); they all see one ScriptState.
#include <cstdint>
#include <cstring>
#include <ctime>
#include <functional>
#include <initializer_list>
#include <map>
#include <set>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "gameserver/DefaultScript.h"
#include "gameserver/GameServer.h"

namespace gameserver {

constexpr uint32_t kSecondsPerDay = 86400;

// A little-endian body, field by field.
class BodyWriter {
public:
    BodyWriter& i8(int8_t v) { return raw(&v, 1); }
    BodyWriter& i16(int16_t v) { return le(static_cast<uint16_t>(v), 2); }
    BodyWriter& i32(int32_t v) { return le(static_cast<uint32_t>(v), 4); }
    BodyWriter& u32(uint32_t v) { return le(v, 4); }
    BodyWriter& i64(int64_t v) { return le(static_cast<uint64_t>(v), 8); }
    BodyWriter& zeros(size_t n) {
        m_body.insert(m_body.end(), n, 0);
        return *this;
    }
    // A fixed text field of n bytes: cut to n - 1 and always ended by a zero.
    BodyWriter& text(const std::string& s, size_t n) {
        const size_t nLen = s.size() < n ? s.size() : n - 1;
        raw(s.data(), nLen);
        return zeros(n - nLen);
    }
    size_t size() const { return m_body.size(); }
    std::vector<uint8_t> take() { return std::move(m_body); }

private:
    BodyWriter& raw(const void* p, size_t n) {
        const uint8_t* pBytes = static_cast<const uint8_t*>(p);
        m_body.insert(m_body.end(), pBytes, pBytes + n);
        return *this;
    }
    BodyWriter& le(uint64_t v, int nBytes) {
        for (int i = 0; i < nBytes; ++i) m_body.push_back(static_cast<uint8_t>(v >> (8 * i)));
        return *this;
    }
    std::vector<uint8_t> m_body;
};

// Readers of a request body: zero and "" past its end.
inline uint64_t readLe(const std::vector<uint8_t>& body, size_t nOffset, int nBytes) {
    if (nOffset + static_cast<size_t>(nBytes) > body.size()) return 0;
    uint64_t v = 0;
    for (int i = 0; i < nBytes; ++i) v |= static_cast<uint64_t>(body[nOffset + static_cast<size_t>(i)]) << (8 * i);
    return v;
}
inline int8_t readI8(const std::vector<uint8_t>& body, size_t nOffset) {
    return static_cast<int8_t>(readLe(body, nOffset, 1));
}
inline int16_t readI16(const std::vector<uint8_t>& body, size_t nOffset) {
    return static_cast<int16_t>(readLe(body, nOffset, 2));
}
inline int32_t readI32(const std::vector<uint8_t>& body, size_t nOffset) {
    return static_cast<int32_t>(readLe(body, nOffset, 4));
}
inline int64_t readI64(const std::vector<uint8_t>& body, size_t nOffset) {
    return static_cast<int64_t>(readLe(body, nOffset, 8));
}
inline std::string readText(const std::vector<uint8_t>& body, size_t nOffset, size_t nSize) {
    if (nOffset >= body.size()) return std::string();
    const size_t nRoom = body.size() - nOffset < nSize ? body.size() - nOffset : nSize;
    const char* p = reinterpret_cast<const char*>(body.data() + nOffset);
    return std::string(p, strnlen(p, nRoom));
}

// The day stamp (year - 1900) x 10000 + MMDD of a UTC second, UTC.
inline int32_t dayStamp(uint32_t unUtc) {
    const std::time_t t = static_cast<std::time_t>(unUtc);
    std::tm stTime{};
    gmtime_r(&t, &stTime);
    return stTime.tm_year * 10000 + (stTime.tm_mon + 1) * 100 + stTime.tm_mday;
}

// The rows of a sample table of Resources/config, header left out, each split at its commas
// (ScriptTables.cpp).
std::vector<std::vector<std::string>> readCsv(const std::string& strName);
// A decimal cell; 0 for anything else.
int64_t toInt(const std::string& s);

struct Account {
    int32_t nId = 0;
    std::vector<RoleInfo> vecRole;
};

// One card of a role, as its 36-byte record carries it.
struct ScriptCard {
    int16_t sType = 0;
    int16_t sLevel = 1;
    int16_t sStar = 1;
    int16_t sStrengthen = 0;
    int16_t sBreakthrough = 0;
    int16_t sAttr = 0;
    int8_t cGroup[5] = {0, 0, 0, 0, 0};
    int32_t nWeapon = 0;
    int16_t sGrowFruit = 0;
    int8_t cLock = 0;
};

// The 36-byte card record.
inline void writePokerRecord(BodyWriter& w, int64_t idPoker, const ScriptCard& card) {
    w.i64(idPoker).i16(card.sType).i16(card.sLevel).i16(card.sStar).i16(card.sStrengthen).i16(card.sBreakthrough);
    w.i16(card.sAttr).i8(card.cGroup[0]).i8(card.cGroup[1]).i8(card.cGroup[2]).i8(card.cGroup[3]).i32(card.nWeapon);
    w.i16(card.sGrowFruit).i8(card.cLock).i8(card.cGroup[4]).i32(0);
}

struct ScriptState;
struct RecordedBattle;

// Frames an area adds to the answer of one login-query action, before the query's own closing
// answer. idRole is the role chosen on the request's link (0 before one is chosen).
using QueryData = std::function<void(ScriptState& state, const ClientFrame& request, uint32_t idRole,
                                     std::vector<Step>& steps)>;

// A GM console command of an area: the steps for the rest of the line ("pay 2" gives "2").
using ConsoleCommand = std::function<std::vector<Step>(ScriptState& state, uint32_t idRole, const std::string& strArgs)>;

// What the script remembers between requests. Responders run one at a time on the server's
// thread, so it needs no lock of its own.
struct ScriptState {
    DefaultPlayer player;
    uint32_t idNextRole = 0;
    std::map<std::string, Account> mapAccount;
    std::map<int, std::string> mapLinkAccount;  // link -> account connected on it
    std::map<int, uint32_t> mapLinkRole;        // link -> role chosen on it
    // Each role's money, filled from defaultMoney() on first use.
    std::map<uint32_t, std::map<int32_t, int64_t>> mapRoleMoney;
    // Each role's items (id -> item type), filled from defaultItemTypes() on first use.
    std::map<uint32_t, std::map<int64_t, uint32_t>> mapRoleItems;
    // Each role's cards (id -> card), filled from defaultCardTypes() on first use.
    std::map<uint32_t, std::map<int64_t, ScriptCard>> mapRoleCards;
    // Each role's ladder standing and fights (the game modes' script fills it).
    struct Ladder {
        int32_t nGroup = 2;
        int32_t nScore = 1100;
        int32_t nFightScore = 30;
        std::set<uint32_t> setRevealed;
        std::vector<std::vector<uint8_t>> vecLog;  // 168-byte records, newest first
    };
    std::map<uint32_t, Ladder> mapRoleLadder;
    // Login-query action -> what the areas add to its answer, in the order they were added.
    std::map<int16_t, std::vector<QueryData>> mapQueryData;
    // Each role's first-purchase marks: bit n set once pay item n was bought.
    std::map<uint32_t, int32_t> mapFirstPayMask;
    // The premium-currency state frame (5106) of a role as it stands now; set by the area that
    // keeps the month cards.
    std::function<Step(ScriptState& state, uint32_t idRole)> fnVasInfo;
    // GM console commands the areas add, by their first word (lower case).
    std::map<std::string, ConsoleCommand> mapConsole;
    // Roles whose game-master level the console set; the others have player.nGmLevel.
    std::map<uint32_t, int32_t> mapGmLevel;
    int32_t gmLevelOf(uint32_t idRole) const {
        auto it = mapGmLevel.find(idRole);
        return it == mapGmLevel.end() ? player.nGmLevel : it->second;
    }
    // Battles a log lists, by role and replay id, for a replay to send again (BattleRules.h).
    std::map<std::pair<uint32_t, int64_t>, std::shared_ptr<RecordedBattle>> mapLoggedBattle;

    uint32_t now() const {
        return player.fnNow ? player.fnNow() : static_cast<uint32_t>(std::time(nullptr));
    }
    uint32_t openTime() {
        if (player.unServerOpenTime == 0) player.unServerOpenTime = (now() / kSecondsPerDay - 3) * kSecondsPerDay;
        return player.unServerOpenTime;
    }
    Account* accountOf(int nLink) {
        auto it = mapLinkAccount.find(nLink);
        if (it == mapLinkAccount.end()) return nullptr;
        return &mapAccount[it->second];
    }
    // The role chosen on a link, 0 for none.
    uint32_t roleOf(int nLink) const {
        auto it = mapLinkRole.find(nLink);
        return it == mapLinkRole.end() ? 0 : it->second;
    }
    std::map<int32_t, int64_t>& moneyOf(uint32_t idRole) {
        auto it = mapRoleMoney.find(idRole);
        if (it != mapRoleMoney.end()) return it->second;
        std::map<int32_t, int64_t>& money = mapRoleMoney[idRole];
        for (const DefaultMoney& m : defaultMoney()) money[m.nType] = m.i64Amount;
        return money;
    }
    std::map<int64_t, uint32_t>& itemsOf(uint32_t idRole) {
        auto it = mapRoleItems.find(idRole);
        if (it != mapRoleItems.end()) return it->second;
        std::map<int64_t, uint32_t>& items = mapRoleItems[idRole];
        int64_t i64Id = static_cast<int64_t>(idRole) * 1000;
        for (uint32_t idType : defaultItemTypes()) items[++i64Id] = idType;
        return items;
    }
    std::map<int64_t, ScriptCard>& cardsOf(uint32_t idRole) {
        auto it = mapRoleCards.find(idRole);
        if (it != mapRoleCards.end()) return it->second;
        std::map<int64_t, ScriptCard>& cards = mapRoleCards[idRole];
        int64_t i64Id = static_cast<int64_t>(idRole) * 100;
        int8_t cSlot = 0;
        for (int16_t sType : defaultCardTypes()) {
            ScriptCard card;
            card.sType = sType;
            card.sLevel = sType == kLeaderCardType ? 10 : 5;
            // The first three cards stand in fight group 1, the leader in its first slot.
            card.cGroup[0] = cSlot < 3 ? ++cSlot : 0;
            cards[++i64Id] = card;
        }
        return cards;
    }
    void addQueryData(int16_t sAction, QueryData fn) { mapQueryData[sAction].push_back(std::move(fn)); }
    // Today's day stamp on the server's wall clock.
    int32_t today() const { return dayStamp(now() + static_cast<uint32_t>(player.nTimeZoneHours * 3600)); }
};

// The name of a role chosen on a link ("Hero" when the account does not list it).
inline std::string roleNameOf(ScriptState& state, int nLink, uint32_t idRole) {
    if (const Account* pAccount = state.accountOf(nLink))
        for (const RoleInfo& role : pAccount->vecRole)
            if (role.idRole == idRole) return role.strName;
    return "Hero";
}

// A money frame (5102) with so many types of a role, as the role holds them now.
inline Step moneyFrame(ScriptState& state, uint32_t idRole, std::initializer_list<int32_t> types) {
    constexpr uint16_t kTypeUserMoney = 5102;
    std::map<int32_t, int64_t>& money = state.moneyOf(idRole);
    BodyWriter w;
    w.i16(2).i16(static_cast<int16_t>(types.size()));
    for (int32_t nType : types) w.i32(nType).i64(money[nType]).u32(state.now()).u32(0).u32(0);
    return frame(kTypeUserMoney, w.take());
}

}  // namespace gameserver
