#include "Mgr/GuideMgr.h"

namespace {
GuideMgr* g_pGuideMgr = nullptr;
}

GuideMgr* GuideMgr::getInstance() {
    if (!g_pGuideMgr) g_pGuideMgr = new GuideMgr();
    return g_pGuideMgr;
}

void GuideMgr::destroyInstance() {
    delete g_pGuideMgr;
    g_pGuideMgr = nullptr;
}

void GuideMgr::addGuide(unsigned int) {}

void GuideMgr::winInstance(unsigned int) {}
