#pragma once
// The scripted game server's default answers: any account goes through the whole login, from its
// role list (with a role to choose, or none, so that one is created) to the end of the load
// chain, and every query is answered with one small, consistent player: money, attributes,
// items, a few cards with the leader card, masks. Heartbeats are answered with the server's
// clock. A test adds its own rules first (the first rule that matches wins) to change a step.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "gameserver/GameServer.h"

namespace gameserver {

// The player every account gets.
struct DefaultPlayer {
    // Roles an account has on its first connect (0 to 3); with 0 it creates one.
    int nRoles = 1;
    // Id of the first role made; the others count on from it.
    uint32_t idFirstRole = 100001;
    // Name of the roles an account starts with ("Hero", "Hero2", ...).
    std::string strRoleName = "Hero";
    int32_t nGmLevel = 0;
    int16_t sServerGroup = 1;
    // The server's time zone, hours east of UTC, sent with every heartbeat answer.
    int32_t nTimeZoneHours = 0;
    // When the server opened, UTC seconds; 0: the UTC midnight three days before the first
    // player record is sent.
    uint32_t unServerOpenTime = 0;
    // The server's clock, UTC seconds; empty: the system clock.
    std::function<uint32_t()> fnNow;
    // The first heartbeat after a login brings a recorded battle (for trying the battle by hand).
    bool bFightAfterLogin = false;
};

// Card types, item types and money of the default player, as the tables know them.
constexpr int16_t kLeaderCardType = 99;
const std::vector<int16_t>& defaultCardTypes();      // leader first, then the others
const std::vector<uint32_t>& defaultItemTypes();
struct DefaultMoney {
    int32_t nType;
    int64_t i64Amount;
};
const std::vector<DefaultMoney>& defaultMoney();
// Total power the attributes report.
constexpr int64_t kDefaultScore = 4200;

// Body of a role list (1003), of a player record (5100) and of a login-query answer (5001): the
// default script's own bodies, also for tests that script a step themselves.
struct RoleInfo {
    uint32_t idRole = 0;
    std::string strName;
    int32_t nLookface = 0;
    uint32_t unLastLogin = 0;  // UTC seconds
    int64_t i64Power = kDefaultScore;  // as the role list shows it
};
std::vector<uint8_t> roleListBody(const std::vector<RoleInfo>& vecRole);
std::vector<uint8_t> loginQueryBody(int16_t sAction, int32_t nParam1 = 0, int32_t nParam2 = 0);
// The 6-character user code of a role.
std::string userCodeOf(uint32_t idRole);

// Adds the default rules to the server.
void installDefaultScript(ScriptedServer& server, const DefaultPlayer& player = DefaultPlayer());

}  // namespace gameserver
