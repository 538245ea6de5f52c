#include "Mgr/InstanceMgr.h"

#include "Global/Check.h"

namespace {
InstanceMgr* g_pInstanceMgr = nullptr;
}

InstanceMgr* InstanceMgr::getInstance() {
    if (!g_pInstanceMgr) g_pInstanceMgr = new InstanceMgr();
    return g_pInstanceMgr;
}

void InstanceMgr::destroyInstance() { engine::safeRelease(g_pInstanceMgr); }

InstanceMgr::~InstanceMgr() = default;

void InstanceMgr::addInstanceInfo(const ST_INSTANCE_LIST_INFO& stInfo) { m_mapInstance[stInfo.idInstance] = stInfo; }

bool InstanceMgr::IsExist(uint32_t idInstance) const {
    CHECKF(idInstance);
    return m_mapInstance.count(idInstance) != 0;
}

bool InstanceMgr::isPass(uint32_t idInstance) const {
    CHECKF(idInstance);
    auto iter = m_mapInstance.find(idInstance);
    return iter != m_mapInstance.end() && iter->second.sPass > 0;
}

// The dungeon view passes the instance once the fight's instance is kept.
void InstanceMgr::winFight() {}
