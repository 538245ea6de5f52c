// The default script's social side: friends and their gifts, the mailbox gifts, a feedback
// question with its answer, barrages, strategy comments and rankings. Each role keeps its friends
// and what it sent, took and wrote.
#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "gameserver/BattleRules.h"
#include "gameserver/RecordedBattle.h"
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
constexpr uint16_t kTypeFightGroup = 5204;
constexpr uint16_t kTypeMask = 5105;

constexpr int32_t kMaskDaily = 3;
constexpr uint32_t kMaskGiftSent = 40003;
constexpr uint32_t kMaskGiftTaken = 40004;
constexpr int32_t kMoneyFriendPoint = 134;
constexpr int32_t kGiftsADay = 20;
constexpr int64_t kPointsPerGift = 10;
constexpr int64_t kPointsADay = 400;
constexpr uint32_t kBattleTypeFriendly = 1;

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
    uint32_t unLastLogin = 0;  // 0 = online
};
struct Gift {
    int64_t idGift;
    const char* pszTitle;
    uint32_t nType;
    int64_t i64Count;
    uint32_t unDeleteTime;
    int32_t nTaken;
};
struct RoleSocial {
    bool bStarted = false;
    // The gifts sent and taken on the day nGiftDay.
    int32_t nGiftDay = 0;
    int32_t nSent = 0;
    int32_t nTaken = 0;
    std::map<uint32_t, Friend> mapFriend;
    std::vector<Gift> vecGift;
};
struct SocialState {
    std::map<uint32_t, RoleSocial> mapRole;
};

// A strategy comment and the roles that like it.
struct ScriptComment {
    int64_t idComment = 0;
    std::string strName;
    std::string strText;
    uint32_t idServer = 1;
    int32_t nBaseGood = 0;  // likes of players the script does not run
    std::set<uint32_t> setLike;
};
constexpr size_t kCommentsPerPart = 2;
struct CommentState {
    std::map<uint32_t, std::vector<ScriptComment>> mapTarget;
    int64_t nLastId = 0;
    std::vector<ScriptComment>& commentsOf(uint32_t idTarget) {
        auto iter = mapTarget.find(idTarget);
        if (iter != mapTarget.end()) return iter->second;
        std::vector<ScriptComment>& vec = mapTarget[idTarget];
        const char* kTexts[] = {"Put the healer in the last slot.", "Grow one card fully before the others.",
                                "Keep your strongest card for the boss."};
        for (int i = 0; i < 3; ++i) {
            ScriptComment c;
            c.idComment = static_cast<int64_t>(idTarget) * 100 + i + 1;
            c.strName = kPlayers[i].pszName;
            c.strText = kTexts[i];
            c.nBaseGood = 3 - i;
            vec.push_back(c);
        }
        return vec;
    }
};
void writeComment(BodyWriter& w, const ScriptComment& c, uint32_t idRole) {
    w.i64(c.idComment).zeros(8).i32(c.nBaseGood + static_cast<int32_t>(c.setLike.size()));
    w.i32(c.setLike.count(idRole) ? 1 : 0).zeros(4).text(c.strName, 32).text(c.strText, 192).u32(c.idServer);
}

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
        w.u32(f.idUser).i32(p ? p->nLookface : 0).i32(f.nSendDay).i32(f.nRecvDay).i32(f.nTaken).u32(f.unLastLogin).zeros(4);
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

// A known player's team: the leader and eleven cards, the last on a gold stand.
RecordedFighter teamOf(const Player& p) {
    RecordedFighter f;
    f.idUser = p.idUser;
    f.strName = p.pszName;
    f.nLookface = static_cast<uint32_t>(p.nLookface);
    f.i64Hp = f.i64Score = 12000 + 1500 * static_cast<int64_t>(p.idUser % 10);
    f.nAttrAtk = 150, f.nAttrDef = 90, f.nAttrDodge = 12, f.nAttrKing = 8, f.nAttrLuck = 6;
    const uint32_t kCards[] = {99, 1001, 1002, 2001, 2002, 3001, 3002, 4001, 4002, 5001, 5002, 6001};
    for (size_t i = 0; i < sizeof(kCards) / sizeof(kCards[0]); ++i) f.cards[i] = kCards[i];
    return f;
}

Step maskFrame(const RoleSocial& role, uint32_t unDayEnd) {
    BodyWriter w;
    w.i32(2);
    w.i32(kMaskDaily).u32(kMaskGiftSent).u32(unDayEnd).i64(role.nSent);
    w.i32(kMaskDaily).u32(kMaskGiftTaken).u32(unDayEnd).i64(role.nTaken);
    return frame(kTypeMask, w.take());
}

Step giftListFrame(const RoleSocial& role) {
    BodyWriter w;
    w.i16(1).i16(static_cast<int16_t>(role.vecGift.size())).i16(1).i16(0);
    for (const Gift& g : role.vecGift)
        w.i64(g.idGift).text(g.pszTitle, 96).u32(g.nType).i64(g.i64Count).u32(g.unDeleteTime).i32(g.nTaken);
    return frame(kTypeGift, w.take());
}

// What taking a gift changes: a currency grows, or the bag gets one new item per piece.
std::vector<Step> giftGoods(ScriptState& state, uint32_t idRole, const Gift& g) {
    constexpr uint16_t kTypeItem = 5108;
    const bool bMoney = g.nType >= 100 && g.nType <= 999 && (g.nType < 901 || g.nType > 919);
    if (bMoney) {
        state.moneyOf(idRole)[static_cast<int32_t>(g.nType)] += g.i64Count;
        return {moneyFrame(state, idRole, {static_cast<int32_t>(g.nType)})};
    }
    if (g.nType < 10000 || g.nType > 99999 || g.i64Count <= 0) return {};
    std::map<int64_t, uint32_t>& items = state.itemsOf(idRole);
    int64_t i64Id = items.empty() ? static_cast<int64_t>(idRole) * 1000 : items.rbegin()->first;
    BodyWriter w;
    w.i16(1).i16(0).u32(0).u32(0).i32(0).i32(0).i16(static_cast<int16_t>(g.i64Count)).zeros(2);
    for (int64_t i = 0; i < g.i64Count; ++i) {
        items[++i64Id] = g.nType;
        w.i64(i64Id).u32(g.nType).i32(1).i32(0);
    }
    return {frame(kTypeItem, w.take())};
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
            role.mapFriend[kPlayers[1].idUser].unLastLogin = state.now() - 2 * 3600;
            role.mapFriend[kPlayers[2].idUser].unLastLogin = state.now() - 3 * kSecondsPerDay;
            const uint32_t unNow = state.now();
            role.vecGift = {{0x100000001LL, "Welcome", 501, 5000, unNow + 7 * kSecondsPerDay, 0},
                            {0x100000002LL, "A potion", 10001, 1, unNow + 2 * kSecondsPerDay, 0}};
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
                if (role.nGiftDay != nToday) {
                    role.nGiftDay = nToday;
                    role.nSent = role.nTaken = 0;
                }
                const int64_t i64PointsBefore = kPointsPerGift * (role.nSent + role.nTaken);
                if (sAction == 8) {
                    if (f.nSendDay == nToday || role.nSent >= kGiftsADay) return {friendFrame(8, 12, 0, {})};
                    f.nSendDay = nToday;
                    ++role.nSent;
                } else {
                    if (f.nRecvDay != nToday || f.nTaken > 0 || role.nTaken >= kGiftsADay)
                        return {friendFrame(9, 12, 0, {})};
                    f.nTaken = 1;
                    ++role.nTaken;
                }
                // Each gift either way earns friend points up to the day's cap.
                const uint32_t idRole = pState->roleOf(request.nLink);
                if (i64PointsBefore < kPointsADay) pState->moneyOf(idRole)[kMoneyFriendPoint] += kPointsPerGift;
                const uint32_t unDayEnd = (pState->now() / kSecondsPerDay + 1) * kSecondsPerDay;
                return {maskFrame(role, unDayEnd), moneyFrame(*pState, idRole, {kMoneyFriendPoint}),
                        friendFrame(sAction, 0, 0, {f})};
            }
            case 10: {
                // A friendly fight against the friend's team, which the role wins.
                const Player* p = playerOf(idTarget);
                if (it == role.mapFriend.end() || !p) return {friendFrame(10, 4, 0, {})};
                return recordedBattleSteps(roleBattle(*pState, pState->roleOf(request.nLink), sideOf(teamOf(*p)),
                                                      kBattleTypeFriendly, 0));
            }
            default:
                return {};
        }
    });

    // A player's team for the details pop-up: the known players; anyone else gets nothing.
    server.answer(kTypeFightGroup, kAnyAction, [](const ClientFrame& request) -> std::vector<Step> {
        const uint32_t idUser = static_cast<uint32_t>(readI32(request.body, 4));
        const Player* p = playerOf(idUser);
        if (!p) return {};
        BodyWriter w;
        w.i32(readI32(request.body, 0)).u32(idUser);
        writeFighter(w, teamOf(*p));
        return {frame(kTypeFightGroup, w.take())};
    });

    // The mailbox: a gift taken once; its goods reach the role's money or bag first.
    server.answer(kTypeGift, 3, [pState, roleOf](const ClientFrame& request) -> std::vector<Step> {
        RoleSocial& role = roleOf(request);
        const int64_t idGift = readI64(request.body, 8);
        for (Gift& g : role.vecGift) {
            if (g.idGift != idGift || g.nTaken) continue;
            g.nTaken = 1;
            std::vector<Step> steps = giftGoods(*pState, pState->roleOf(request.nLink), g);
            BodyWriter w;
            w.i16(3).i16(0).i16(0).i16(0).i64(idGift);
            steps.push_back(frame(kTypeGift, w.take()));
            return steps;
        }
        return {};
    });

    // Strategy comments: three of every target to start with, sent in parts (the first starts the
    // list afresh, the last ends it); a like toggles the role's like; a new comment goes to the top
    // under a 64-bit id; a game master deletes one. The comments are shared by every role.
    auto pComments = std::make_shared<CommentState>();
    server.answer(kTypeCommentOpt, kAnyAction, [pState, pComments](const ClientFrame& request) -> std::vector<Step> {
        const int32_t nAction = readI32(request.body, 0);
        const uint32_t idTarget = static_cast<uint32_t>(readI32(request.body, 4));
        const int64_t idComment = readI64(request.body, 8);
        std::vector<ScriptComment>& vecComment = pComments->commentsOf(idTarget);
        BodyWriter w;
        if (nAction == 1) {
            std::vector<Step> steps;
            const uint32_t idRole = pState->roleOf(request.nLink);
            size_t nAt = 0;
            do {
                const size_t nPart = std::min(kCommentsPerPart, vecComment.size() - nAt);
                BodyWriter part;
                part.i16(1).i16(static_cast<int16_t>(nPart)).u32(idTarget).i16(nAt == 0 ? 1 : 0);
                part.i16(nAt + nPart >= vecComment.size() ? 1 : 0);
                for (size_t i = nAt; i < nAt + nPart; ++i) writeComment(part, vecComment[i], idRole);
                steps.push_back(frame(kTypeCommentList, part.take()));
                nAt += nPart;
            } while (nAt < vecComment.size());
            return steps;
        }
        auto iter = std::find_if(vecComment.begin(), vecComment.end(), [idComment](const ScriptComment& c) {
            // A delete carries only the low 32 bits of the id.
            return c.idComment == idComment || (idComment >> 32 == 0 && static_cast<uint32_t>(c.idComment) == idComment);
        });
        if (nAction == 2 && iter != vecComment.end()) {
            const uint32_t idRole = pState->roleOf(request.nLink);
            const bool bLiked = iter->setLike.erase(idRole) == 0;
            if (bLiked) iter->setLike.insert(idRole);
            w.i32(bLiked ? 3 : 4).u32(idTarget).i64(iter->idComment);
            return {frame(kTypeCommentOpt, w.take())};
        }
        if (nAction == 5) {
            w.i32(5).u32(idTarget).i32(static_cast<int32_t>(vecComment.size())).i32(0);
            return {frame(kTypeCommentOpt, w.take())};
        }
        if (nAction == 6 && iter != vecComment.end() && (pState->player.nGmLevel == 1 || pState->player.nGmLevel == 2)) {
            w.i32(6).u32(idTarget).i64(iter->idComment);
            vecComment.erase(iter);
            return {frame(kTypeCommentOpt, w.take())};
        }
        return {};
    });
    server.answer(kTypeCommentList, 2, [pState, pComments](const ClientFrame& request) -> std::vector<Step> {
        // The new comment comes back with its id and the author.
        const uint32_t idTarget = static_cast<uint32_t>(readI32(request.body, 4));
        ScriptComment comment;
        comment.idComment = (int64_t{1} << 32) + ++pComments->nLastId;
        comment.strName = pState->player.strRoleName;
        comment.strText = readText(request.body, 12 + 60, 192);
        comment.idServer = static_cast<uint32_t>(readI32(request.body, 12 + 252));
        std::vector<ScriptComment>& vecComment = pComments->commentsOf(idTarget);
        vecComment.insert(vecComment.begin(), comment);
        BodyWriter w;
        w.i16(2).i16(1).u32(idTarget).i16(0).i16(0);
        writeComment(w, comment, pState->roleOf(request.nLink));
        return {frame(kTypeCommentList, w.take())};
    });

    // Rankings: one page of every list asked for, the role first.
    server.answer(kTypeToplist, kAnyAction, [pState](const ClientFrame& request) -> std::vector<Step> {
        const int32_t nType = readI32(request.body, 8);
        const uint32_t idRole = pState->roleOf(request.nLink);
        BodyWriter w;
        w.i16(request.action()).i16(0).i16(1).i16(4).i32(nType).i32(readI32(request.body, 12));
        w.u32(idRole).u32(99).i32(4).i32(1).i64(rolePower(*pState, idRole)).text("Hero", 32).i32(nType);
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
