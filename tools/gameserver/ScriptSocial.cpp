// The default script's social side: friends and their gifts, recommendations, searches by user
// code or name, the auto-refuse switch and invitations, the mailbox gifts, barrages (free ones a
// day, then paid, heard by every role) and strategy comments. Each role keeps its friends and
// what it sent, took and wrote.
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
constexpr uint16_t kTypeFriend = 5109;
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

constexpr uint16_t kTypeUserAttr = 5101;
constexpr int32_t kAttrAutoRefuse = 8;
constexpr uint32_t kMaskBarrageSent = 40006;
constexpr int32_t kFreeBarrages = 3;
constexpr int32_t kMoneyVas = 998;
constexpr int64_t kBarragePrice = 10;
constexpr int32_t kOwnBarrageColour = 148;
constexpr size_t kBarragesPerFrame = 5;
constexpr int16_t kBarrageRefusedShort = 2;
constexpr int16_t kFriendRefusesRequests = 5;
constexpr int16_t kFriendUnknown = 6;
constexpr int16_t kInviteBadCode = 14;

constexpr int16_t kQueryHeartbeat = 1;
constexpr int16_t kQueryFriend = 104;
constexpr int16_t kQueryGift = 116;
constexpr int16_t kQueryBarrage = 118;

struct Player {
    uint32_t idUser;
    int32_t nLookface;
    const char* pszName;
    int32_t nRefuse;  // above 0: refuses friend requests
};
// The players the script knows besides the roles: the first three start as friends; Ed refuses
// every friend request.
const Player kPlayers[] = {{200001, 1001, "Ann", 0}, {200002, 2001, "Bo", 0}, {200003, 3001, "Cy", 0},
                           {200004, 1001, "Di", 0},  {200005, 2001, "Ed", 1}};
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
    int32_t nAutoRefuse = 0;
    int32_t nInvites = 0;
    // The barrages sent on the day nBarrageDay.
    int32_t nBarrageDay = 0;
    int32_t nBarrages = 0;
};
// A barrage heard by the whole server (184 bytes).
using BarrageRecord = std::vector<uint8_t>;
struct SocialState {
    std::map<uint32_t, RoleSocial> mapRole;
    std::vector<BarrageRecord> vecBarrage;  // every barrage of the server, oldest first
    std::map<int, size_t> mapLinkHeard;     // link -> how many of them it has been sent
    size_t nScripted = 0;                   // scripted barrages sent so far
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

// Someone a role can find: a scripted player or a role of any account.
struct Known {
    uint32_t idUser = 0;
    int32_t nLookface = 0;
    std::string strName;
    int32_t nRefuse = 0;
    uint32_t unLastLogin = 0;  // 0 = online
};
bool knownOf(ScriptState& state, const SocialState& social, uint32_t idUser, Known& out) {
    if (const Player* p = playerOf(idUser)) {
        out = Known{p->idUser, p->nLookface, p->pszName, p->nRefuse, 0};
        return true;
    }
    for (const auto& kv : state.mapAccount)
        for (const RoleInfo& role : kv.second.vecRole) {
            if (role.idRole != idUser) continue;
            auto it = social.mapRole.find(idUser);
            const bool bLinked = std::any_of(state.mapLinkRole.begin(), state.mapLinkRole.end(),
                                             [idUser](const std::pair<const int, uint32_t>& l) { return l.second == idUser; });
            out = Known{idUser, role.nLookface, role.strName, it == social.mapRole.end() ? 0 : it->second.nAutoRefuse,
                        bLinked ? 0 : role.unLastLogin};
            return true;
        }
    return false;
}
// Everyone a role can find, scripted players first.
std::vector<Known> everyoneKnown(ScriptState& state, const SocialState& social) {
    std::vector<Known> vec;
    Known k;
    for (const Player& p : kPlayers)
        if (knownOf(state, social, p.idUser, k)) vec.push_back(k);
    for (const auto& kv : state.mapAccount)
        for (const RoleInfo& role : kv.second.vecRole)
            if (knownOf(state, social, role.idRole, k)) vec.push_back(k);
    return vec;
}

Step friendFrame(ScriptState& state, const SocialState& social, int16_t sAction, int16_t sResult, int32_t nValue,
                 const std::vector<Friend>& vecFriend) {
    BodyWriter w;
    w.i16(sAction).i16(sResult).i32(nValue);
    for (const Friend& f : vecFriend) {
        Known k;
        knownOf(state, social, f.idUser, k);
        w.u32(f.idUser).i32(k.nLookface).i32(f.nSendDay).i32(f.nRecvDay).i32(f.nTaken).u32(f.unLastLogin).zeros(4);
        w.text(k.strName, 32);
    }
    if (w.size() < 68) w.zeros(68 - w.size());
    return frame(kTypeFriend, w.take());
}

Step recommendFrame(int16_t sAction, int16_t sResult, const std::vector<Known>& vecKnown) {
    BodyWriter w;
    w.i16(sAction).i16(sResult).i32(static_cast<int32_t>(vecKnown.size()));
    for (const Known& k : vecKnown) w.u32(k.idUser).i32(k.nLookface).u32(k.unLastLogin).i32(k.nRefuse).text(k.strName, 32);
    return frame(kTypeFriend, w.take());
}

Step attrFrame(int32_t nAttr, int64_t i64Value) {
    BodyWriter w;
    w.i32(1).i32(nAttr).i64(i64Value);
    return frame(kTypeUserAttr, w.take());
}

Step barrageMaskFrame(const RoleSocial& role, uint32_t unDayEnd) {
    BodyWriter w;
    w.i32(1).i32(kMaskDaily).u32(kMaskBarrageSent).u32(unDayEnd).i64(role.nBarrages);
    return frame(kTypeMask, w.take());
}

// The barrages of the server a link has not heard yet, five to a frame.
void unheardBarrages(SocialState& social, int nLink, std::vector<Step>& steps) {
    size_t& nHeard = social.mapLinkHeard[nLink];
    while (nHeard < social.vecBarrage.size()) {
        const size_t nPart = std::min(kBarragesPerFrame, social.vecBarrage.size() - nHeard);
        BodyWriter w;
        w.i16(2).i16(0).i16(0).i16(static_cast<int16_t>(nPart));
        std::vector<uint8_t> body = w.take();
        for (size_t i = nHeard; i < nHeard + nPart; ++i)
            body.insert(body.end(), social.vecBarrage[i].begin(), social.vecBarrage[i].end());
        steps.push_back(frame(kTypeBarrage, std::move(body)));
        nHeard += nPart;
    }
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

// What the scripted players say now and then.
const char* const kScriptedBarrages[] = {"Anyone up for the world boss?", "The ladder is tough today.",
                                         "QUARN_FACE_HEAD_000007", "Smelting ore, back soon.",
                                         "Thanks for the gifts, friends!"};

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

    pState->addQueryData(kQueryFriend, [socialOf, pSocial](ScriptState& state, const ClientFrame& request, uint32_t,
                                                            std::vector<Step>& steps) {
        RoleSocial& role = socialOf(state, request);
        std::vector<Friend> vecFriend;
        for (const auto& kv : role.mapFriend) vecFriend.push_back(kv.second);
        steps.push_back(friendFrame(state, *pSocial, 1, 0, static_cast<int32_t>(vecFriend.size()), vecFriend));
        // The auto-refuse switch and the invitations counted so far.
        steps.push_back(attrFrame(kAttrAutoRefuse, role.nAutoRefuse));
        steps.push_back(friendFrame(state, *pSocial, 11, 0, role.nInvites, {}));
    });
    pState->addQueryData(kQueryGift, [socialOf](ScriptState& state, const ClientFrame& request, uint32_t,
                                                 std::vector<Step>& steps) {
        steps.push_back(giftListFrame(socialOf(state, request)));
    });
    pState->addQueryData(kQueryBarrage, [pSocial](ScriptState&, const ClientFrame& request, uint32_t,
                                                  std::vector<Step>& steps) {
        // Two greetings and the newest barrages of the server, which the link has now heard.
        const std::vector<BarrageRecord>& vecAll = pSocial->vecBarrage;
        const size_t nNewest = std::min<size_t>(3, vecAll.size());
        BodyWriter w;
        w.i16(1).i16(1).i16(0).i16(static_cast<int16_t>(2 + nNewest));
        barrage(w, kPlayers[0], "Good luck everyone!", 142);
        barrage(w, kPlayers[1], "Who wants a friendly fight?", 145);
        std::vector<uint8_t> body = w.take();
        for (size_t i = vecAll.size() - nNewest; i < vecAll.size(); ++i) body.insert(body.end(), vecAll[i].begin(), vecAll[i].end());
        steps.push_back(frame(kTypeBarrage, std::move(body)));
        pSocial->mapLinkHeard[request.nLink] = vecAll.size();
    });
    // Now and then a scripted player says something; every link hears what it missed with its
    // heartbeat.
    pState->addQueryData(kQueryHeartbeat, [pSocial](ScriptState&, const ClientFrame& request, uint32_t idRole,
                                                    std::vector<Step>& steps) {
        if (idRole == 0 || pSocial->mapLinkHeard.count(request.nLink) == 0) return;
        const size_t nScript = pSocial->nScripted++;
        const Player& p = kPlayers[nScript % (sizeof(kPlayers) / sizeof(kPlayers[0]))];
        BodyWriter w;
        barrage(w, p, kScriptedBarrages[nScript % (sizeof(kScriptedBarrages) / sizeof(kScriptedBarrages[0]))],
                141 + static_cast<int32_t>(nScript % 10));
        pSocial->vecBarrage.push_back(w.take());
        unheardBarrages(*pSocial, request.nLink, steps);
    });
    // "invite N": N more players entered the role's code.
    pState->mapConsole["invite"] = [pSocial](ScriptState& state, uint32_t idRole, const std::string& strArgs) {
        RoleSocial& role = pSocial->mapRole[idRole];
        const int64_t i64More = toInt(strArgs);
        role.nInvites += static_cast<int32_t>(i64More > 0 && i64More < 100 ? i64More : 1);
        return std::vector<Step>{friendFrame(state, *pSocial, 11, 0, role.nInvites, {})};
    };

    // Friends: recommendations, a search by user code, id or name, the auto-refuse switch, adding
    // and removing, gifts both ways, invitations.
    server.answer(kTypeFriend, kAnyAction, [pState, pSocial, roleOf](const ClientFrame& request) -> std::vector<Step> {
        RoleSocial& role = roleOf(request);
        ScriptState& state = *pState;
        const SocialState& social = *pSocial;
        const uint32_t idRole = state.roleOf(request.nLink);
        const int16_t sAction = request.action();
        const uint32_t idTarget = static_cast<uint32_t>(readI32(request.body, 4));
        auto it = role.mapFriend.find(idTarget);
        switch (sAction) {
            case 3: {
                std::vector<Known> vecKnown;
                for (const Known& k : everyoneKnown(state, social))
                    if (k.idUser != idRole && role.mapFriend.count(k.idUser) == 0) vecKnown.push_back(k);
                return {recommendFrame(3, 0, vecKnown)};
            }
            case 4:
                role.nAutoRefuse = role.nAutoRefuse > 0 ? 0 : 1;
                return {attrFrame(kAttrAutoRefuse, role.nAutoRefuse), friendFrame(state, social, 4, 0, role.nAutoRefuse, {})};
            case 5: {
                std::string strText = readText(request.body, 4, 32);
                std::string strUpper = strText;
                for (char& c : strUpper)
                    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
                for (const Known& k : everyoneKnown(state, social))
                    if (k.idUser != idRole &&
                        (strText == k.strName || strText == std::to_string(k.idUser) || strUpper == userCodeOf(k.idUser)))
                        return {recommendFrame(5, 0, {k})};
                return {friendFrame(state, social, 5, kFriendUnknown, 0, {})};
            }
            case 6: {
                Known k;
                if (it != role.mapFriend.end()) return {friendFrame(state, social, 6, 2, 0, {})};
                if (role.mapFriend.size() >= 20) return {friendFrame(state, social, 6, 3, 0, {})};
                if (idTarget == idRole || !knownOf(state, social, idTarget, k)) return {friendFrame(state, social, 6, kFriendUnknown, 0, {})};
                if (k.nRefuse > 0) return {friendFrame(state, social, 6, kFriendRefusesRequests, 0, {})};
                // The other side accepts at once and has the role as a friend as well.
                Friend& f = role.mapFriend[idTarget];
                f.idUser = idTarget;
                f.unLastLogin = k.unLastLogin;
                if (!playerOf(idTarget)) pSocial->mapRole[idTarget].mapFriend[idRole].idUser = idRole;
                return {friendFrame(state, social, 6, 0, 0, {f})};
            }
            case 11: {
                // An invitation code: the user code of another role or player.
                const std::string strCode = readText(request.body, 4, 32);
                for (const Known& k : everyoneKnown(state, social)) {
                    if (k.idUser == idRole || userCodeOf(k.idUser) != strCode) continue;
                    ++pSocial->mapRole[k.idUser].nInvites;
                    return {friendFrame(state, social, 11, 0, role.nInvites, {})};
                }
                return {friendFrame(state, social, 11, kInviteBadCode, role.nInvites, {})};
            }
            case 7:
                if (it == role.mapFriend.end()) return {friendFrame(state, social, 7, 4, static_cast<int32_t>(idTarget), {})};
                role.mapFriend.erase(it);
                return {friendFrame(state, social, 7, 0, static_cast<int32_t>(idTarget), {})};
            case 8:
            case 9: {
                if (it == role.mapFriend.end()) return {friendFrame(state, social, sAction, 4, 0, {})};
                Friend& f = it->second;
                const int32_t nToday = pState->today();
                if (role.nGiftDay != nToday) {
                    role.nGiftDay = nToday;
                    role.nSent = role.nTaken = 0;
                }
                const int64_t i64PointsBefore = kPointsPerGift * (role.nSent + role.nTaken);
                if (sAction == 8) {
                    if (f.nSendDay == nToday || role.nSent >= kGiftsADay) return {friendFrame(state, social, 8, 12, 0, {})};
                    f.nSendDay = nToday;
                    ++role.nSent;
                } else {
                    if (f.nRecvDay != nToday || f.nTaken > 0 || role.nTaken >= kGiftsADay)
                        return {friendFrame(state, social, 9, 12, 0, {})};
                    f.nTaken = 1;
                    ++role.nTaken;
                }
                // Each gift either way earns friend points up to the day's cap.
                const uint32_t idRole = pState->roleOf(request.nLink);
                if (i64PointsBefore < kPointsADay) pState->moneyOf(idRole)[kMoneyFriendPoint] += kPointsPerGift;
                const uint32_t unDayEnd = (pState->now() / kSecondsPerDay + 1) * kSecondsPerDay;
                return {maskFrame(role, unDayEnd), moneyFrame(*pState, idRole, {kMoneyFriendPoint}),
                        friendFrame(state, social, sAction, 0, 0, {f})};
            }
            case 10: {
                // A friendly fight against the friend's team, which the role wins.
                const Player* p = playerOf(idTarget);
                if (it == role.mapFriend.end() || !p) return {friendFrame(state, social, 10, 4, 0, {})};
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
        // Signed with the name of the role that wrote it.
        comment.strName = roleNameOf(*pState, request.nLink, pState->roleOf(request.nLink));
        comment.strText = readText(request.body, 12 + 60, 192);
        comment.idServer = static_cast<uint32_t>(readI32(request.body, 12 + 252));
        std::vector<ScriptComment>& vecComment = pComments->commentsOf(idTarget);
        vecComment.insert(vecComment.begin(), comment);
        BodyWriter w;
        w.i16(2).i16(1).u32(idTarget).i16(0).i16(0);
        writeComment(w, comment, pState->roleOf(request.nLink));
        return {frame(kTypeCommentList, w.take())};
    });

    // A barrage sent: free for the first ones of the day, then paid in premium currency; the
    // server signs it with the sender and every link hears it (the sender at once, the others with
    // their next heartbeat).
    server.answer(kTypeBarrage, 2, [pState, pSocial, roleOf](const ClientFrame& request) -> std::vector<Step> {
        constexpr size_t kRecordAt = 8;
        if (request.body.size() < kRecordAt + 184) return {};
        RoleSocial& role = roleOf(request);
        ScriptState& state = *pState;
        const uint32_t idRole = state.roleOf(request.nLink);
        const int32_t nToday = state.today();
        if (role.nBarrageDay != nToday) {
            role.nBarrageDay = nToday;
            role.nBarrages = 0;
        }
        std::vector<Step> steps;
        if (role.nBarrages >= kFreeBarrages) {
            int64_t& i64Vas = state.moneyOf(idRole)[kMoneyVas];
            if (i64Vas < kBarragePrice) {
                BodyWriter w;
                w.i16(2).i16(kBarrageRefusedShort).i16(0).i16(0);
                return {frame(kTypeBarrage, w.take())};
            }
            i64Vas -= kBarragePrice;
            steps.push_back(moneyFrame(state, idRole, {kMoneyVas}));
        }
        ++role.nBarrages;
        const uint32_t unDayEnd = (state.now() / kSecondsPerDay + 1) * kSecondsPerDay;
        steps.push_back(barrageMaskFrame(role, unDayEnd));

        Known self;
        knownOf(state, *pSocial, idRole, self);
        BodyWriter w;
        w.u32(idRole).u32(static_cast<uint32_t>(self.nLookface)).i32(readI32(request.body, kRecordAt + 8));
        w.text(self.strName, 32).text(readText(request.body, kRecordAt + 44, 128), 128).zeros(4).i32(kOwnBarrageColour).zeros(4);
        pSocial->vecBarrage.push_back(w.take());
        unheardBarrages(*pSocial, request.nLink, steps);
        return steps;
    });
}

}  // namespace gameserver
