// The default script's heart towers and player renames: every card's tower comes with the login,
// a floor fight is won once the floor below is cleared (its boss then falls to nothing and the
// floor grants an attribute), and a rename takes any other name that is not empty.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "gameserver/ScriptAreas.h"

namespace gameserver {

namespace {

constexpr uint16_t kTypeAlterName = 5122;
constexpr uint16_t kTypePokerHeart = 5205;
constexpr int16_t kQueryHeart = 112;
constexpr int kFloors = 3;

struct Floor {
    int64_t i64Life = 0;
    int32_t nAttr = 0;
};
using Tower = std::map<int64_t, std::vector<Floor>>;  // card id -> floors 1..3
struct HeartState {
    std::map<uint32_t, Tower> mapRole;
};

// The default player's cards, as the login's card list numbers them.
std::vector<int64_t> cardIds(uint32_t idRole) {
    std::vector<int64_t> vecId;
    int64_t i64Id = static_cast<int64_t>(idRole) * 100;
    for (size_t i = 0; i < defaultCardTypes().size(); ++i) vecId.push_back(++i64Id);
    return vecId;
}

Tower& towerOf(HeartState& heart, uint32_t idRole) {
    Tower& tower = heart.mapRole[idRole];
    if (tower.empty())
        for (int64_t idPoker : cardIds(idRole)) tower[idPoker] = std::vector<Floor>(kFloors);
    return tower;
}

std::vector<uint8_t> heartBody(int16_t sAction, const Tower& tower) {
    BodyWriter w;
    w.i16(sAction).i16(0).i32(static_cast<int32_t>(tower.size()));
    for (const auto& kv : tower) {
        w.i64(kv.first);
        for (const Floor& f : kv.second) w.i64(f.i64Life).i32(f.nAttr);
    }
    return w.take();
}

}  // namespace

void installHeartScript(ScriptedServer& server, const std::shared_ptr<ScriptState>& pState) {
    auto pHeart = std::make_shared<HeartState>();
    pState->addQueryData(kQueryHeart, [pHeart](ScriptState&, const ClientFrame&, uint32_t idRole,
                                               std::vector<Step>& steps) {
        steps.push_back(frame(kTypePokerHeart, heartBody(1, towerOf(*pHeart, idRole))));
    });

    server.answer(kTypePokerHeart, 3, [pHeart, pState](const ClientFrame& request) -> std::vector<Step> {
        const uint32_t idRole = pState->roleOf(request.nLink);
        Tower& tower = towerOf(*pHeart, idRole);
        const int64_t idPoker = readI64(request.body, 4);
        const int32_t nFloor = readI32(request.body, 12);
        BodyWriter w;
        auto it = tower.find(idPoker);
        const bool bOpen = it != tower.end() && nFloor >= 1 && nFloor <= kFloors &&
                           (nFloor == 1 || it->second[static_cast<size_t>(nFloor - 2)].nAttr > 0);
        if (!bOpen) {
            w.i16(3).i16(3).i64(idPoker).i32(nFloor);
            return {frame(kTypePokerHeart, w.take())};
        }
        // Won: the floor grants attribute type nFloor with a value of 10 x the floor.
        Floor& floor = it->second[static_cast<size_t>(nFloor - 1)];
        floor.i64Life = 0;
        floor.nAttr = nFloor * 1000 + 10 * nFloor;
        Tower changed;
        changed[idPoker] = it->second;
        w.i16(3).i16(0).i64(idPoker).i32(nFloor);
        return {frame(kTypePokerHeart, heartBody(2, changed)), frame(kTypePokerHeart, w.take())};
    });

    server.answer(kTypeAlterName, 1, [](const ClientFrame& request) -> std::vector<Step> {
        const std::string strName = readText(request.body, 4, 32);
        BodyWriter w;
        w.i16(1).i16(strName.empty() ? 1 : 0).text(strName, 32);
        return {frame(kTypeAlterName, w.take())};
    });
}

}  // namespace gameserver
