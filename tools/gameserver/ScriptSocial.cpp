// The default script's social side: friends and their gifts, the mailbox gifts, a feedback
// question with its answer, barrages, strategy comments and rankings. Each role keeps its friends
// and what it sent, took and wrote.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "gameserver/ScriptAreas.h"

namespace gameserver {

namespace {

constexpr uint16_t kTypeGift = 5007;
constexpr uint16_t kTypeCommentOpt = 5050;
constexpr uint16_t kTypeCommentList = 5051;
constexpr uint16_t kTypeTickling = 5052;
constexpr uint16_t kTypeFriend = 5109;
constexpr uint16_t kTypeToplist = 5119;
constexpr uint16_t kTypeBarrage = 5120;

constexpr int16_t kQueryFriend = 104;
constexpr int16_t kQueryGift = 116;
constexpr int16_t kQueryTickling = 117;
constexpr int16_t kQueryBarrage = 118;

struct Player {
    uint32_t idUser;
    int32_t nLookface;
    const char* pszName;
};
// The players the script knows besides the roles: the first three start as friends.
const Player kPlayers[] = {{200001, 1001, "Ann"}, {200002, 2001, "Bo"}, {200003, 3001, "Cy"},
                           {200004, 1001, "Di"},  {200005, 2001, "Ed"}};
constexpr size_t kStartFriends = 3;

struct Friend {
    uint32_t idUser = 0;
    int32_t nSendDay = 0;
    int32_t nRecvDay = 0;
    int32_t nTaken = 0;
};
struct Gift {
    int64_t idGift;
    const char* pszTitle;
    uint32_t nType;
    int64_t i64Count;
    int32_t nTaken;
};
struct RoleSocial {
    bool bStarted = false;
    std::map<uint32_t, Friend> mapFriend;
    std::vector<Gift> vecGift;
};
struct SocialState {
    std::map<uint32_t, RoleSocial> mapRole;
};

const Player* playerOf(uint32_t idUser) {
    for (const Player& p : kPlayers)
        if (p.idUser == idUser) return &p;
    return nullptr;
}

Step friendFrame(int16_t sAction, int16_t sResult, int32_t nValue, const std::vector<Friend>& vecFriend) {
    BodyWriter w;
    w.i16(sAction).i16(sResult).i32(nValue);
    for (const Friend& f : vecFriend) {
        const Player* p = playerOf(f.idUser);
        w.u32(f.idUser).i32(p ? p->nLookface : 0).i32(f.nSendDay).i32(f.nRecvDay).i32(f.nTaken).u32(0).zeros(4);
        w.text(p ? p->pszName : "", 32);
    }
    if (w.size() < 68) w.zeros(68 - w.size());
    return frame(kTypeFriend, w.take());
}

Step recommendFrame(int16_t sAction, int16_t sResult, const std::vector<const Player*>& vecPlayer) {
    BodyWriter w;
    w.i16(sAction).i16(sResult).i32(static_cast<int32_t>(vecPlayer.size()));
    for (const Player* p : vecPlayer) w.u32(p->idUser).i32(p->nLookface).u32(0).zeros(4).text(p->pszName, 32);
    return frame(kTypeFriend, w.take());
}

Step giftListFrame(const RoleSocial& role) {
    BodyWriter w;
    w.i16(1).i16(static_cast<int16_t>(role.vecGift.size())).i16(1).i16(0);
    for (const Gift& g : role.vecGift)
        w.i64(g.idGift).text(g.pszTitle, 96).u32(g.nType).i64(g.i64Count).u32(0).i32(g.nTaken);
    return frame(kTypeGift, w.take());
}

BodyWriter& barrage(BodyWriter& w, const Player& p, const std::string& strText, int32_t nColor) {
    return w.u32(p.idUser).u32(static_cast<uint32_t>(p.nLookface)).i32(1).text(p.pszName, 32).text(strText, 128)
        .zeros(4).i32(nColor).zeros(4);
}

}  // namespace

void installSocialScript(ScriptedServer& server, const std::shared_ptr<ScriptState>& pState) {
    auto pSocial = std::make_shared<SocialState>();
    // The query-data callbacks live in the script state: they keep only the social state.
    auto socialOf = [pSocial](ScriptState& state, const ClientFrame& request) -> RoleSocial& {
        RoleSocial& role = pSocial->mapRole[state.roleOf(request.nLink)];
        if (!role.bStarted) {
            role.bStarted = true;
            // Ann sent a gift today; a welcome gift and a potion wait in the mailbox.
            for (size_t i = 0; i < kStartFriends; ++i) role.mapFriend[kPlayers[i].idUser].idUser = kPlayers[i].idUser;
            role.mapFriend[kPlayers[0].idUser].nRecvDay = state.today();
            role.vecGift = {{0x100000001LL, "Welcome", 501, 5000, 0}, {0x100000002LL, "A potion", 10001, 1, 0}};
        }
        return role;
    };
    auto roleOf = [socialOf, pState](const ClientFrame& request) -> RoleSocial& { return socialOf(*pState, request); };

    pState->addQueryData(kQueryFriend, [socialOf](ScriptState& state, const ClientFrame& request, uint32_t,
                                                   std::vector<Step>& steps) {
        std::vector<Friend> vecFriend;
        for (const auto& kv : socialOf(state, request).mapFriend) vecFriend.push_back(kv.second);
        steps.push_back(friendFrame(1, 0, static_cast<int32_t>(vecFriend.size()), vecFriend));
    });
    pState->addQueryData(kQueryGift, [socialOf](ScriptState& state, const ClientFrame& request, uint32_t,
                                                 std::vector<Step>& steps) {
        steps.push_back(giftListFrame(socialOf(state, request)));
    });
    pState->addQueryData(kQueryTickling, [](ScriptState& state, const ClientFrame&, uint32_t idRole,
                                            std::vector<Step>& steps) {
        // One question, answered and not viewed yet.
        BodyWriter w;
        w.i16(1).i16(0).i16(0).i16(1);
        w.i64(1).i64(idRole).text("", 32).i64(0).zeros(64).text("How do I grow a card?", 128).zeros(4);
        w.text("Feed it experience potions from the bag.", 256).u32(state.now()).i64(9).i32(1).i32(0);
        steps.push_back(frame(kTypeTickling, w.take()));
    });
    pState->addQueryData(kQueryBarrage, [](ScriptState&, const ClientFrame&, uint32_t, std::vector<Step>& steps) {
        BodyWriter w;
        w.i16(1).i16(1).i16(0).i16(2);
        barrage(w, kPlayers[0], "Good luck everyone!", 142);
        barrage(w, kPlayers[1], "Who wants a friendly fight?", 145);
        steps.push_back(frame(kTypeBarrage, w.take()));
    });

    // Friends: recommendations, a search by id or name, adding and removing, gifts both ways.
    server.answer(kTypeFriend, kAnyAction, [pState, roleOf](const ClientFrame& request) -> std::vector<Step> {
        RoleSocial& role = roleOf(request);
        const int16_t sAction = request.action();
        const uint32_t idTarget = static_cast<uint32_t>(readI32(request.body, 4));
        auto it = role.mapFriend.find(idTarget);
        switch (sAction) {
            case 3: {
                std::vector<const Player*> vecPlayer;
                for (const Player& p : kPlayers)
                    if (role.mapFriend.count(p.idUser) == 0) vecPlayer.push_back(&p);
                return {recommendFrame(3, 0, vecPlayer)};
            }
            case 5: {
                const std::string strText = readText(request.body, 4, 32);
                for (const Player& p : kPlayers)
                    if (strText == p.pszName || strText == std::to_string(p.idUser)) return {recommendFrame(5, 0, {&p})};
                return {friendFrame(5, 5, 0, {})};
            }
            case 6: {
                if (it != role.mapFriend.end()) return {friendFrame(6, 2, 0, {})};
                if (role.mapFriend.size() >= 20) return {friendFrame(6, 3, 0, {})};
                if (!playerOf(idTarget)) return {friendFrame(6, 5, 0, {})};
                Friend& f = role.mapFriend[idTarget];
                f.idUser = idTarget;
                return {friendFrame(6, 0, 0, {f})};
            }
            case 7:
                if (it == role.mapFriend.end()) return {friendFrame(7, 4, static_cast<int32_t>(idTarget), {})};
                role.mapFriend.erase(it);
                return {friendFrame(7, 0, static_cast<int32_t>(idTarget), {})};
            case 8:
            case 9: {
                if (it == role.mapFriend.end()) return {friendFrame(sAction, 4, 0, {})};
                Friend& f = it->second;
                const int32_t nToday = pState->today();
                if (sAction == 8) {
                    if (f.nSendDay == nToday) return {friendFrame(8, 12, 0, {})};
                    f.nSendDay = nToday;
                } else {
                    if (f.nRecvDay != nToday || f.nTaken > 0) return {friendFrame(9, 12, 0, {})};
                    f.nTaken = 1;
                }
                return {friendFrame(sAction, 0, 0, {f})};
            }
            default:
                return {};
        }
    });

    // The mailbox: a gift taken once.
    server.answer(kTypeGift, 3, [roleOf](const ClientFrame& request) -> std::vector<Step> {
        RoleSocial& role = roleOf(request);
        const int64_t idGift = readI64(request.body, 8);
        for (Gift& g : role.vecGift) {
            if (g.idGift != idGift || g.nTaken) continue;
            g.nTaken = 1;
            BodyWriter w;
            w.i16(3).i16(0).i16(0).i16(0).i64(idGift);
            return {frame(kTypeGift, w.take())};
        }
        return {};
    });

    // Strategy comments: two of every target, likes, counts and new ones.
    server.answer(kTypeCommentOpt, kAnyAction, [](const ClientFrame& request) -> std::vector<Step> {
        const int32_t nAction = readI32(request.body, 0);
        const uint32_t idTarget = static_cast<uint32_t>(readI32(request.body, 4));
        const int64_t idComment = readI64(request.body, 8);
        BodyWriter w;
        if (nAction == 1) {
            w.i16(1).i16(2).u32(idTarget).i16(1).i16(1);
            const char* kTexts[] = {"Put the healer in the last slot.", "Grow one card fully before the others."};
            for (int i = 0; i < 2; ++i)
                w.i64(static_cast<int64_t>(idTarget) * 100 + i + 1).zeros(8).i32(3 - i).i32(0).zeros(4)
                    .text(kPlayers[i].pszName, 32).text(kTexts[i], 192).u32(1);
            return {frame(kTypeCommentList, w.take())};
        }
        if (nAction == 2) {
            w.i32(3).u32(idTarget).i64(idComment);
            return {frame(kTypeCommentOpt, w.take())};
        }
        if (nAction == 5) {
            w.i32(5).u32(idTarget).i32(2).i32(0);
            return {frame(kTypeCommentOpt, w.take())};
        }
        return {};
    });
    server.answer(kTypeCommentList, 2, [pState](const ClientFrame& request) -> std::vector<Step> {
        // The new comment comes back with its id and the author.
        BodyWriter w;
        w.i16(2).i16(1).u32(static_cast<uint32_t>(readI32(request.body, 4))).i16(0).i16(0);
        w.i64(static_cast<int64_t>(pState->now()) * 1000).zeros(8).i32(0).i32(0).zeros(4).text("Hero", 32);
        w.text(readText(request.body, 12 + 60, 192), 192).u32(static_cast<uint32_t>(readI32(request.body, 12 + 252)));
        return {frame(kTypeCommentList, w.take())};
    });

    // Rankings: one page of every list asked for, the role first.
    server.answer(kTypeToplist, kAnyAction, [pState](const ClientFrame& request) -> std::vector<Step> {
        const int32_t nType = readI32(request.body, 8);
        const uint32_t idRole = pState->roleOf(request.nLink);
        BodyWriter w;
        w.i16(request.action()).i16(0).i16(1).i16(4).i32(nType).i32(readI32(request.body, 12));
        w.u32(idRole).u32(99).i32(4).i32(1).i64(4200).text("Hero", 32).i32(nType);
        for (int i = 0; i < 3; ++i)
            w.u32(kPlayers[i].idUser).u32(static_cast<uint32_t>(kPlayers[i].nLookface)).i32(i + 1).i32(1)
                .i64(9000 - 1000 * i).text(kPlayers[i].pszName, 32).i32(nType);
        return {frame(kTypeToplist, w.take())};
    });

    // A barrage sent flies back to the sender as a new one.
    server.answer(kTypeBarrage, 2, [](const ClientFrame& request) -> std::vector<Step> {
        std::vector<uint8_t> body = request.body;
        if (body.size() < 8) return {};
        body[2] = 0;
        body[3] = 0;
        return {frame(kTypeBarrage, body)};
    });
}

}  // namespace gameserver
