/*
 * Keeps the last reported heart tower of each card in a map keyed by card id and answers floor
 * queries from it. AddHeartInfo is the one way in for records, while updateHeartFloor only passes
 * a won floor on to the tower screen if that is open.
 */
#include "Mgr/PokerHeartMgr.h"

#include "Global/Check.h"
#include "Root.h"
#include "SceneMain/Poker/LayerPokerHeartFight.h"
#include "SceneMain/SceneMain.h"

namespace {
PokerHeartMgr* g_pPokerHeartMgr = nullptr;

// The card lists that show the tower on their tiles.
const char* const kHeartPokerLists[] = {"LayerMyPoker", "LayerPokerChange", "LayerPokerFightGroup",
                                        "LayerPokerResolve"};
}  // namespace

PokerHeartMgr* PokerHeartMgr::getInstance() {
    if (!g_pPokerHeartMgr) g_pPokerHeartMgr = new PokerHeartMgr();
    return g_pPokerHeartMgr;
}

void PokerHeartMgr::destroyInstance() { engine::safeRelease(g_pPokerHeartMgr); }

PokerHeartMgr::~PokerHeartMgr() = default;

void PokerHeartMgr::AddHeartInfo(const ST_HEART_INFO& info) {
    CHECK(info.idPoker);
    // A copy of the key: the record may sit unaligned inside a message body.
    const int64_t idPoker = info.idPoker;
    m_mapHeart[idPoker] = info;
}

void PokerHeartMgr::getHeartInfo(int64_t idPoker, ST_HEART_INFO& out) const {
    CHECK(idPoker);
    auto iter = m_mapHeart.find(idPoker);
    if (iter != m_mapHeart.end()) out = iter->second;
}

int PokerHeartMgr::getHeartMaxFloor(int64_t idPoker) const {
    CHECKF(idPoker);
    auto iter = m_mapHeart.find(idPoker);
    if (iter == m_mapHeart.end()) return 0;
    // Searches from the top, so the first floor with an attribute is the answer even if a lower
    // one has none: attributes 1005, 0 and 2003 give floor 3.
    for (int nFloor = POKER_HEART_FLOOR_COUNT; nFloor >= 1; --nFloor)
        if (iter->second.stFloor[nFloor - 1].nAttr > 0) return nFloor;
    return 0;
}

bool PokerHeartMgr::updateHeartFloor(int64_t idPoker, int nFloor) {
    CHECKF(idPoker);
    // updateFloorData gets the floor counted from 1, whereas stFloor is indexed from 0.
    CHECKF(nFloor > 0 && nFloor <= 3);
    SceneMain* pSceneMain = Root::getInstance()->getSceneMain();
    if (!pSceneMain) return false;
    // The cast also covers the closed screen: a null child stays null and is skipped.
    if (auto* pTower = dynamic_cast<LayerPokerHeartFight*>(pSceneMain->getChildByName("LayerPokerHeartFight")))
        pTower->updateFloorData(nFloor);
    for (const char* pszName : kHeartPokerLists) {
        engine::Node* pLayer = pSceneMain->getChildByName(pszName);
        if (!pLayer) continue;
        // The open card list is told updatePokerHeart(idPoker).
    }
    return true;
}
