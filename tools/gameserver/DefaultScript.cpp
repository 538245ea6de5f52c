/*
 * Answers the messages that take a client from connecting to being in the game. Connecting ties
 * the link to an account, choosing a role ties it to one of that account's roles, and the login
 * queries then send that role's money, power, items and cards. The handlers share one ScriptState,
 * held by installDefaultScript's lambdas. They must come in that order, because each later one
 * looks up what an earlier one stored for the link. Areas can add their own steps to a login query
 * before its closing echo.
 */
#include "gameserver/DefaultScript.h"

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <memory>

#include "gameserver/BattleRules.h"
#include "gameserver/ScriptAreas.h"
#include "gameserver/ScriptState.h"

namespace gameserver {

namespace {

// Message types and login-query actions the script answers.
constexpr uint16_t kTypeConnect = 1001;
constexpr uint16_t kTypeChooseRole = 1002;
constexpr uint16_t kTypeRoleList = 1003;
constexpr uint16_t kTypeCreateRole = 1004;
constexpr uint16_t kTypeLoginQuery = 5001;
constexpr uint16_t kTypeUserInfo = 5100;
constexpr uint16_t kTypeUserAttr = 5101;
constexpr uint16_t kTypeUserMoney = 5102;
constexpr uint16_t kTypeMask = 5105;
constexpr uint16_t kTypeItem = 5108;
constexpr uint16_t kTypePokerList = 5200;

constexpr int16_t kQueryHeartbeat = 1;
constexpr int16_t kQueryLoginFinished = 2;
constexpr int16_t kQueryMoney = 101;
constexpr int16_t kQueryMask = 102;
constexpr int16_t kQueryPackage = 103;

// Limits both the roles an account starts with and those a player may add, and sizes kStartLooks,
// so raising it calls for more looks.
constexpr size_t kMaxRoles = 3;
// Accounts are numbered from here by how many exist: the first gets 7001, the second 7002.
// Removing an account would let a number be given out twice.
constexpr int32_t kFirstAccountId = 7001;

// Answers of role creation.
constexpr int32_t kCreateOk = 0;
constexpr int32_t kCreateNameTaken = 2;
constexpr int32_t kCreateRefused = 3;
constexpr int32_t kCreateNameInvalid = 4;

// Looks (card types) of the roles an account starts with.
const int32_t kStartLooks[kMaxRoles] = {1001, 2001, 3001};
// How much longer ago each further starting role was played.
constexpr uint32_t kRoleLoginSpacing = 27 * 3600;

// The body has no field names, so the order and width of each write are the format; a field added
// in the middle shifts everything after it.
std::vector<uint8_t> userInfoBody(ScriptState& state, int32_t nAccountId, const RoleInfo& role) {
    BodyWriter w;
    w.i32(static_cast<int32_t>(role.idRole)).i32(nAccountId).i32(state.gmLevelOf(role.idRole)).i32(0).i32(0);
    w.i32(role.nLookface);
    w.zeros(12).i16(state.player.sServerGroup).i16(0).i32(static_cast<int32_t>(state.openTime()));
    w.text(role.strName, 32).text(userCodeOf(role.idRole), 8);
    return w.take();
}

std::vector<uint8_t> moneyBody(ScriptState& state, uint32_t idRole, uint32_t unNow) {
    const std::map<int32_t, int64_t>& money = state.moneyOf(idRole);
    BodyWriter w;
    // The count must match the entries that follow, which take 24 bytes each: a type, an amount
    // and three 32-bit values.
    w.i16(1).i16(static_cast<int16_t>(money.size()));
    for (const auto& entry : money) w.i32(entry.first).i64(entry.second).u32(unNow).u32(0).u32(0);
    return w.take();
}

std::vector<uint8_t> attrBody(ScriptState& state, uint32_t idRole) {
    // Total power, highest power reached, current fight group.
    const int64_t i64Power = rolePower(state, idRole);
    BodyWriter w;
    // The leading 3 counts pairs of a 32-bit key and a 64-bit value. Keys 0 and 1 carry the same
    // power, worked out afresh on each call, and key 2 carries 1.
    w.i32(3).i32(0).i64(i64Power).i32(1).i64(i64Power).i32(2).i64(1);
    return w.take();
}

std::vector<uint8_t> maskBody(uint32_t unNow) {
    // A daily counter that runs out at the next midnight, and a lasting flag.
    BodyWriter w;
    // The count of the two entries below; each is an id, a kind, an end time and a value.
    w.i32(2);
    // The division drops the part of the day already gone, so half past day 2 gives the start of
    // day 3. Exactly on a day's start it gives the next one, so the end time lies ahead of now. No
    // time zone is applied.
    w.i32(3).u32(1).u32((unNow / kSecondsPerDay + 1) * kSecondsPerDay).i64(0);
    w.i32(1).u32(2).u32(0).i64(1);
    return w.take();
}

std::vector<uint8_t> itemBody(ScriptState& state, uint32_t idRole) {
    const std::map<int64_t, uint32_t>& items = state.itemsOf(idRole);
    BodyWriter w;
    // The item count comes late in this header, after the fixed fields and before two bytes of
    // padding.
    w.i16(1).i16(0).u32(0).u32(0).i32(0).i32(0).i16(static_cast<int16_t>(items.size())).zeros(2);
    for (const auto& item : items) w.i64(item.first).u32(item.second).i32(1).i32(0);
    return w.take();
}

std::vector<uint8_t> pokerBody(ScriptState& state, uint32_t idRole) {
    const std::map<int64_t, ScriptCard>& cards = state.cardsOf(idRole);
    BodyWriter w;
    w.i16(1).i16(static_cast<int16_t>(cards.size()));
    for (const auto& card : cards) writePokerRecord(w, card.first, card.second);
    return w.take();
}

// An unknown account name is never refused: it gets an account with starting roles on the spot. A
// known one keeps the roles it has, including those created since.
std::vector<Step> onConnect(ScriptState& state, const ClientFrame& request) {
    const std::string strAccount = readText(request.body, 0, 64);
    auto it = state.mapAccount.find(strAccount);
    if (it == state.mapAccount.end()) {
        Account account;
        account.nId = kFirstAccountId + static_cast<int32_t>(state.mapAccount.size());
        // A negative setting means no starting roles, and the loop below stops at kMaxRoles, so a
        // setting of 10 gives 3.
        const size_t nRoles = state.player.nRoles < 0 ? 0 : static_cast<size_t>(state.player.nRoles);
        const uint32_t unNow = state.now();
        // Ids come from the counter shared by all accounts, so no two roles have the same one.
        // With the name "Hero" the roles are Hero, Hero2 and Hero3, last played 1, 28 and 55 hours
        // ago.
        for (size_t i = 0; i < nRoles && i < kMaxRoles; ++i) {
            RoleInfo role;
            role.idRole = state.idNextRole++;
            role.strName = state.player.strRoleName + (i == 0 ? "" : std::to_string(i + 1));
            role.nLookface = kStartLooks[i];
            // Each one played longer ago than the one before: an hour, a day and 3 hours, ...
            role.unLastLogin = unNow - static_cast<uint32_t>(kRoleLoginSpacing * i + 3600);
            account.vecRole.push_back(role);
        }
        it = state.mapAccount.emplace(strAccount, account).first;
    }
    // Creating and choosing a role find their account through this entry, so it has to be stored
    // before either can succeed.
    state.mapLinkAccount[request.nLink] = strAccount;
    // roleListBody sends the stored power, so it is brought up to date just before the list is
    // built.
    for (RoleInfo& role : it->second.vecRole) role.i64Power = rolePower(state, role.idRole);
    return {frame(kTypeRoleList, roleListBody(it->second.vecRole))};
}

// Always answers, with a result code that says why a role was not made. A new role is added to the
// account at once, but the link is not tied to it; that takes a choose request.
std::vector<Step> onCreateRole(ScriptState& state, const ClientFrame& request) {
    const std::string strCode = readText(request.body, 0, 64);
    const std::string strName = readText(request.body, 64, 32);
    // The four bytes at 96, between the name and the look, are not read; the reply puts 0 in their
    // place.
    const int32_t nLookface = readI32(request.body, 100);
    const int32_t nJob = readI32(request.body, 104);
    Account* pAccount = state.accountOf(request.nLink);

    int32_t nResult = kCreateOk;
    RoleInfo role;
    // Tested first, so the branches below can use pAccount without checking it again. A full
    // account is refused whatever the name.
    if (!pAccount || pAccount->vecRole.size() >= kMaxRoles) {
        nResult = kCreateRefused;
    } else if (strName.empty()) {
        nResult = kCreateNameInvalid;
    } else {
        // Names are compared within this account alone; two accounts may each have a role of the
        // same name.
        for (const RoleInfo& other : pAccount->vecRole)
            if (other.strName == strName) nResult = kCreateNameTaken;
    }
    if (nResult == kCreateOk) {
        role.idRole = state.idNextRole++;
        role.strName = strName;
        role.nLookface = nLookface;
        role.unLastLogin = state.now();
        pAccount->vecRole.push_back(role);
    }
    BodyWriter w;
    // Echoes the request's fields and then adds the result and the role id. The job is sent back
    // but not kept in the role. After a failure the id is the one a fresh RoleInfo has.
    w.text(strCode, 64).text(strName, 32).i32(0).i32(nLookface).i32(nJob).i32(nResult).u32(role.idRole);
    return {frame(kTypeCreateRole, w.take())};
}

// Action 1 with the id of one of the account's own roles ties the link to that role and sends its
// details. Anything else gets no frame back.
std::vector<Step> onChooseRole(ScriptState& state, const ClientFrame& request) {
    const uint32_t idRole = static_cast<uint32_t>(readI32(request.body, 4));
    Account* pAccount = state.accountOf(request.nLink);
    if (!pAccount || request.action() != 1) return {};
    for (RoleInfo& role : pAccount->vecRole) {
        if (role.idRole != idRole) continue;
        // Later login queries take their role from this entry, so they serve the role chosen last
        // on the link.
        state.mapLinkRole[request.nLink] = idRole;
        role.unLastLogin = state.now();
        return {frame(kTypeUserInfo, userInfoBody(state, pAccount->nId, role))};
    }
    // Not a role of this account: no answer.
    return {};
}

// Sends the data for the action first and the echo of the action last, so that by the time the
// client sees the echo the data has arrived.
std::vector<Step> onLoginQuery(ScriptState& state, const ClientFrame& request) {
    const int16_t sAction = request.action();
    const uint32_t unNow = state.now();
    const uint32_t idRole = state.roleOf(request.nLink);
    std::vector<Step> steps;
    std::vector<uint8_t> closing = loginQueryBody(sAction);
    switch (sAction) {
        case kQueryHeartbeat:
            // The heartbeat's echo also carries the server's clock and time zone; other actions
            // keep the default parameters.
            closing = loginQueryBody(sAction, static_cast<int32_t>(unNow), state.player.nTimeZoneHours);
            break;
        case kQueryMoney:
            steps = {frame(kTypeUserMoney, moneyBody(state, idRole, unNow)), frame(kTypeUserAttr, attrBody(state, idRole))};
            break;
        case kQueryMask:
            steps = {frame(kTypeMask, maskBody(unNow))};
            break;
        case kQueryPackage:
            steps = {frame(kTypeItem, itemBody(state, idRole)), frame(kTypePokerList, pokerBody(state, idRole))};
            break;
        default:
            // The other steps of the chain bring what the areas add to them (below), or nothing.
            break;
    }
    // Runs after the switch, so an area's functions add behind the built-in frames. It is looked
    // up for every action, including those the switch has no case for.
    auto itData = state.mapQueryData.find(sAction);
    if (itData != state.mapQueryData.end())
        for (const QueryData& fnData : itData->second) fnData(state, request, idRole, steps);
    // "Login finished" is a report: the client has nothing to do with an echo of it.
    if (sAction != kQueryLoginFinished) steps.push_back(frame(kTypeLoginQuery, std::move(closing)));
    return steps;
}

}  // namespace

// Like the two below, a static built on first use, so the reference stays valid for the whole run.
const std::vector<int16_t>& defaultCardTypes() {
    static const std::vector<int16_t> kTypes = {kLeaderCardType, 1001, 2001, 3001};
    return kTypes;
}

const std::vector<uint32_t>& defaultItemTypes() {
    static const std::vector<uint32_t> kTypes = {10001, 10002, 10003, 10004};
    return kTypes;
}

const std::vector<DefaultMoney>& defaultMoney() {
    // Gold, premium currency, card chips, card experience, and ten bag cells beyond the first
    // ten, so that the tickets and tools a new role is given leave room for awards.
    static const std::vector<DefaultMoney> kMoney = {{501, 12000}, {998, 300}, {119, 2500}, {502, 3000}, {130, 10}};
    return kMoney;
}

std::vector<uint8_t> roleListBody(const std::vector<RoleInfo>& vecRole) {
    BodyWriter w;
    // The count, then one 64-byte record for each role. Three roles make a body of 8 + 3 * 64 =
    // 200 bytes.
    w.i32(0).u32(static_cast<uint32_t>(vecRole.size()));
    for (const RoleInfo& role : vecRole) {
        // Id, name, last login, 4 unread bytes, look, score, 12 unread bytes.
        w.u32(role.idRole).text(role.strName, 32).u32(role.unLastLogin).zeros(4);
        w.i32(role.nLookface).i32(static_cast<int32_t>(role.i64Power)).zeros(12);
    }
    return w.take();
}

// A fixed 12 bytes: the action, two bytes of 0 and the two parameters.
std::vector<uint8_t> loginQueryBody(int16_t sAction, int32_t nParam1, int32_t nParam2) {
    BodyWriter w;
    w.i16(sAction).i16(0).i32(nParam1).i32(nParam2);
    return w.take();
}

// Writes the id in base 36 from the last digit forwards, padded with zeros to six. 1000 is 27 * 36
// + 28 and gives 0000RS. Codes are distinct for ids below 36 to the sixth power, 2176782336.
std::string userCodeOf(uint32_t idRole) {
    static const char kDigits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    std::string strCode(6, '0');
    for (int i = 5; i >= 0; --i) {
        strCode[static_cast<size_t>(i)] = kDigits[idRole % 36];
        idRole /= 36;
    }
    return strCode;
}

void installDefaultScript(ScriptedServer& server, const DefaultPlayer& player) {
    // Each handler holds a copy of this pointer, so the state lives as long as the last of them
    // and needs no other owner.
    auto pState = std::make_shared<ScriptState>();
    pState->player = player;
    // Set before the handlers are put in, since the first connect already draws role ids from it.
    pState->idNextRole = player.idFirstRole;
    server.answer(kTypeConnect, kAnyAction, [pState](const ClientFrame& f) { return onConnect(*pState, f); });
    server.answer(kTypeCreateRole, kAnyAction, [pState](const ClientFrame& f) { return onCreateRole(*pState, f); });
    server.answer(kTypeChooseRole, kAnyAction, [pState](const ClientFrame& f) { return onChooseRole(*pState, f); });
    server.answer(kTypeLoginQuery, kAnyAction, [pState](const ClientFrame& f) { return onLoginQuery(*pState, f); });
    installAreaScripts(server, pState);
    // A channel's payment notice ("role", "item"): credited as the GM line "pay N" credits, on
    // every link the role is played on.
    server.onNotice("pay", [pState](const std::map<std::string, std::string>& mapParam) {
        ScriptedServer::LinkSteps out;
        auto itRole = mapParam.find("role");
        auto itItem = mapParam.find("item");
        // Looked up when a notice comes in, not at installation, so the command may be registered
        // later than this handler.
        auto itPay = pState->mapConsole.find("pay");
        if (itRole == mapParam.end() || itItem == mapParam.end() || itPay == pState->mapConsole.end()) return out;
        // Text that is not a number becomes 0, which the loop below refuses to match with a link.
        const uint32_t idRole = static_cast<uint32_t>(std::strtoul(itRole->second.c_str(), nullptr, 10));
        std::vector<int> vecLink;
        for (const auto& linkRole : pState->mapLinkRole)
            if (linkRole.second == idRole && idRole != 0) vecLink.push_back(linkRole.first);
        // Leaves before the command runs, so a notice for a role that is not being played credits
        // nothing.
        if (vecLink.empty()) return out;
        // Run once, outside the loop over links: a role played on two links is credited once and
        // both links get the same steps.
        std::vector<Step> steps = itPay->second(*pState, idRole, itItem->second);
        for (int nLink : vecLink) out.emplace_back(nLink, steps);
        return out;
    });
}

}  // namespace gameserver
