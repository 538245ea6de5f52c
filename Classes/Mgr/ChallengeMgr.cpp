#include "Mgr/ChallengeMgr.h"

namespace {
ChallengeMgr* g_pChallengeMgr = nullptr;
}

ChallengeMgr* ChallengeMgr::getInstance() {
    if (!g_pChallengeMgr) g_pChallengeMgr = new ChallengeMgr();
    return g_pChallengeMgr;
}

void ChallengeMgr::destroyInstance() { engine::safeRelease(g_pChallengeMgr); }

ChallengeMgr::~ChallengeMgr() = default;

// The world list is queried again once the challenge lists are kept.
void ChallengeMgr::winWorldFight() {}

// The daily list marks the opponent once it is kept.
void ChallengeMgr::winChallengeFight(uint32_t) {}
