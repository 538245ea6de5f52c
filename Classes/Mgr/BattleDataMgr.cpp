#include "Mgr/BattleDataMgr.h"

namespace {
BattleDataMgr* g_pBattleDataMgr = nullptr;
}

BattleDataMgr* BattleDataMgr::getInstance() {
    if (!g_pBattleDataMgr) g_pBattleDataMgr = new BattleDataMgr();
    return g_pBattleDataMgr;
}

void BattleDataMgr::destroyInstance() {
    delete g_pBattleDataMgr;
    g_pBattleDataMgr = nullptr;
}

void BattleDataMgr::processBattleEnd() {}
