// The default script's events: activities and the daily sign-in and blessing. Each role keeps
// what it signed and blessed.
#include <ctime>
#include <map>
#include <memory>

#include "gameserver/ScriptAreas.h"

namespace gameserver {

namespace {

constexpr uint16_t kTypeActivities = 5013;
constexpr uint16_t kTypeSign = 5014;
constexpr uint16_t kTypeBless = 5019;
constexpr uint16_t kTypeMask = 5105;

constexpr int16_t kQueryMask = 102;
constexpr int16_t kQuerySign = 108;
constexpr int16_t kQueryActivities = 110;

// Masks the events keep: today's signed slots (type 3).
constexpr int32_t kMaskFlags = 1;
constexpr int32_t kMaskDaily = 3;
constexpr uint32_t kMaskSign = 30001;

constexpr uint32_t kLasting = 0xFFFFFFFFu;  // a mask that does not run out

// The prize of each blessing kind: kind, gold, card experience, chips, level; and its price in
// the premium currency.
struct BlessKind {
    int32_t nType;
    int64_t i64Gold;
    int64_t i64Exp;
    int32_t nChips;
    int32_t nPrice;
};
const BlessKind kBlessKinds[] = {{1, 1000, 500, 5, 0}, {2, 3000, 1500, 15, 50}, {3, 8000, 4000, 40, 100}};

struct RoleEvents {
    std::map<uint32_t, int64_t> mapFlags;  // type-1 mask key -> bits
    int64_t i64Signed = 0;                  // the signed slots of day nSignDay
    uint32_t nSignDay = 0;
    int32_t nBlessDay = 0;
    int32_t nBlessType = 0;
};

struct EventsState {
    std::map<uint32_t, RoleEvents> mapRole;
};

uint32_t nextMidnight(uint32_t unNow) { return (unNow / kSecondsPerDay + 1) * kSecondsPerDay; }

// The server's day number since it opened, the opening day being 1 (UTC days).
int32_t serverDay(ScriptState& state) {
    const uint32_t unToday = state.now() / kSecondsPerDay * kSecondsPerDay;
    const uint32_t unOpen = state.openTime();
    if (unToday <= unOpen) return 1;
    const uint32_t t = unToday - unOpen;
    return static_cast<int32_t>(t / kSecondsPerDay + 1 + (t % kSecondsPerDay != 0 ? 1 : 0));
}

struct Mask {
    int32_t nType;
    uint32_t unKey;
    uint32_t unExpiry;
    int64_t i64Data;
};
Step maskFrame(const std::vector<Mask>& vecMask) {
    BodyWriter w;
    w.i32(static_cast<int32_t>(vecMask.size()));
    for (const Mask& m : vecMask) w.i32(m.nType).u32(m.unKey).u32(m.unExpiry).i64(m.i64Data);
    return frame(kTypeMask, w.take());
}

Step activitiesFrame(ScriptState& state) {
    // Id, type, start, end, two parameters, running.
    struct Row {
        uint32_t nId;
        uint32_t nType;
    };
    const Row kRows[] = {{1, 1}, {2, 2}, {3, 101}, {4, 1013}};
    const uint32_t unOpen = state.openTime();
    const uint32_t unEnd = state.now() + 30 * kSecondsPerDay;
    BodyWriter w;
    w.i16(1).i16(0).i32(static_cast<int32_t>(sizeof(kRows) / sizeof(kRows[0])));
    for (const Row& row : kRows) w.u32(row.nId).u32(row.nType).u32(unOpen).u32(unEnd).i32(0).i32(0).i32(1);
    return frame(kTypeActivities, w.take());
}

Step signListFrame(ScriptState& state) {
    // Seven days from today: gold, premium currency and an experience potion, growing each day.
    BodyWriter w;
    w.i16(1).i16(0).i32(serverDay(state)).i32(7);
    for (int32_t nDay = 0; nDay < 7; ++nDay)
        w.i32(nDay).i32(501).i32(1000 * (nDay + 1)).i32(998).i32(10 * (nDay + 1)).i32(10001).i32(1);
    return frame(kTypeSign, w.take());
}

Step blessFrame(const RoleEvents& role) {
    BodyWriter w;
    w.i16(1).i16(0).i32(5).i32(role.nBlessDay).i32(role.nBlessType);
    w.i32(static_cast<int32_t>(sizeof(kBlessKinds) / sizeof(kBlessKinds[0])));
    for (const BlessKind& kind : kBlessKinds) w.i32(kind.nType).i64(kind.i64Gold).i64(kind.i64Exp).i32(kind.nChips).i32(5);
    return frame(kTypeBless, w.take());
}

std::vector<uint8_t> answerBody(int16_t sAction, int16_t sResult, int32_t nParam1, int32_t nParam2,
                                size_t nSize) {
    BodyWriter w;
    w.i16(sAction).i16(sResult).i32(nParam1).i32(nParam2);
    if (w.size() < nSize) w.zeros(nSize - w.size());
    return w.take();
}

}  // namespace

void installEventsScript(ScriptedServer& server, const std::shared_ptr<ScriptState>& pState) {
    auto pEvents = std::make_shared<EventsState>();
    // What the query-data callbacks keep must not hold the script state (it holds them).
    auto eventsOf = [pEvents](ScriptState& state, const ClientFrame& request) -> RoleEvents& {
        RoleEvents& role = pEvents->mapRole[state.roleOf(request.nLink)];
        // Signed slots last one day.
        if (role.nSignDay != state.now() / kSecondsPerDay) {
            role.nSignDay = state.now() / kSecondsPerDay;
            role.i64Signed = 0;
        }
        return role;
    };
    auto roleOf = [eventsOf, pState](const ClientFrame& request) -> RoleEvents& { return eventsOf(*pState, request); };

    // Login: the achievement progress and today's masks, the sign-in calendar, the running
    // activities and the taken achievements.
    pState->addQueryData(kQueryMask, [eventsOf](ScriptState& state, const ClientFrame& request, uint32_t,
                                                 std::vector<Step>& steps) {
        RoleEvents& role = eventsOf(state, request);
        const uint32_t unMidnight = nextMidnight(state.now());
        std::vector<Mask> vecMask = {{kMaskDaily, kMaskSign, unMidnight, role.i64Signed}};
        for (const auto& flags : role.mapFlags)
            vecMask.push_back({kMaskFlags, flags.first, kLasting, flags.second});
        steps.push_back(maskFrame(vecMask));
    });
    pState->addQueryData(kQuerySign, [](ScriptState& state, const ClientFrame&, uint32_t, std::vector<Step>& steps) {
        steps.push_back(signListFrame(state));
    });
    pState->addQueryData(kQueryActivities,
                         [](ScriptState& state, const ClientFrame&, uint32_t, std::vector<Step>& steps) {
                             steps.push_back(activitiesFrame(state));
                         });
    // Sign-in: the list again, or the current slot signed (a slot signed twice is refused).
    server.answer(kTypeSign, kAnyAction, [pState, roleOf](const ClientFrame& request) -> std::vector<Step> {
        ScriptState& state = *pState;
        if (request.action() == 1) return {signListFrame(state)};
        if (request.action() != 2) return {};
        RoleEvents& role = roleOf(request);
        const uint32_t unSecond = state.now() % kSecondsPerDay;
        const int nSlot = unSecond < 12 * 3600 ? 0 : (unSecond < 18 * 3600 ? 1 : 2);
        if (role.i64Signed >> nSlot & 1) return {frame(kTypeSign, answerBody(2, 2, 0, 0, 12))};
        role.i64Signed |= int64_t{1} << nSlot;
        return {maskFrame({{kMaskDaily, kMaskSign, nextMidnight(state.now()), role.i64Signed}}),
                frame(kTypeSign, answerBody(2, 0, 0, 0, 12))};
    });

    // Blessing: the state and prizes, or a blessing of a kind once a day (paid kinds cost the
    // premium currency; the gold comes as money).
    server.answer(kTypeBless, kAnyAction, [pState, roleOf](const ClientFrame& request) -> std::vector<Step> {
        ScriptState& state = *pState;
        RoleEvents& role = roleOf(request);
        if (request.action() == 1) return {blessFrame(role)};
        if (request.action() != 2) return {};
        const int32_t nType = readI32(request.body, 12);
        const int32_t nToday = state.today();
        for (const BlessKind& kind : kBlessKinds) {
            if (kind.nType != nType || role.nBlessDay == nToday) continue;
            const uint32_t idRole = state.roleOf(request.nLink);
            std::map<int32_t, int64_t>& money = state.moneyOf(idRole);
            if (money[998] < kind.nPrice) break;
            money[998] -= kind.nPrice;
            money[501] += kind.i64Gold;
            role.nBlessDay = nToday;
            role.nBlessType = nType;
            return {moneyFrame(state, idRole, {501, 998}), blessFrame(role)};
        }
        return {frame(kTypeBless, answerBody(2, 1, 0, 0, 20))};
    });

}

}  // namespace gameserver
