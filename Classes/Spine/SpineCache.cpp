/*
 * Loads skeleton and atlas pairs by spine type and decides who frees them. A request is served
 * from the map if possible; otherwise the files are read, and the result is either kept and shared
 * or handed over to the asking model. Preloading works in two steps: proloadCache only queues
 * types, and each timer call loads at most one of them. Whatever enters the map has its owner flag
 * off and lives until the cache is destroyed.
 */
#include "Spine/SpineCache.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "ConstTable/ConstTableMgr.h"
#include "Global/Check.h"
#include "Spine/SpineTable.h"
#include "skeleton/SkeletonData.h"

using engine::SkeletonAtlas;
using engine::SkeletonData;
using engine::SkeletonJson;

namespace {
SpineCache* g_pSpineCache = nullptr;

void freeData(ST_SPINE_DATA& stData) {
    delete stData.pData;
    delete stData.pAtlas;
    stData.pData = nullptr;
    stData.pAtlas = nullptr;
}
}  // namespace

SpineCache* SpineCache::getInstance() {
    if (!g_pSpineCache) g_pSpineCache = new SpineCache();
    return g_pSpineCache;
}

void SpineCache::destroyInstance() {
    if (g_pSpineCache) g_pSpineCache->release();
    g_pSpineCache = nullptr;
}

SpineCache::~SpineCache() {
    // Models using shared data hold these same pointers, so they must be gone before the cache is
    // destroyed.
    for (auto& kv : m_mapData) freeData(kv.second);
    m_mapData.clear();
}

bool SpineCache::loadCacheData(unsigned idSpineType, ST_SPINE_DATA& stData) {
    ConstTableMgr* pTables = ConstTableMgr::getInstance();
    const int nType = static_cast<int>(idSpineType);
    CHECKF(ConstTableMgr::getInstance()->IsExistSingle(CONST_TABLE_TYPE_spine_type, idSpineType));
    // Work goes into a local record, so a failed load leaves the caller's stData untouched.
    ST_SPINE_DATA rData;
    rData.bOwner = pTables->GetDataSingle(CONST_TABLE_TYPE_spine_type, nType, spine_table::kForever) == 0;
    rData.fScale =
        static_cast<float>(pTables->GetDataSingle(CONST_TABLE_TYPE_spine_type, nType, spine_table::kScale)) / 10000.0f;

    rData.pAtlas = SkeletonAtlas::createFromFile(pTables->GetStrSingle(CONST_TABLE_TYPE_spine_type, nType, spine_table::kAtlas));
    IF_NOT(rData.pAtlas) {
        LOG_MSG("SpineCache::proloadCache: type[%u] pAtlas is null!", idSpineType);
        return false;
    }
    // Clamped before the reader receives it: a column value of 12500 gives 1.25, 0 gives 0.05 and
    // 600000 gives 50 instead of 60.
    rData.fScale = std::max(0.05f, std::min(50.0f, rData.fScale));

    SkeletonJson json(rData.pAtlas);
    json.setScale(rData.fScale);
    rData.pData = json.readSkeletonDataFile(pTables->GetStrSingle(CONST_TABLE_TYPE_spine_type, nType, spine_table::kJson));
    IF_NOT(rData.pData) {
        LOG_MSG("SpineCache::proloadCache: type[%u] pData is null!", idSpineType);
        if (!json.getError().empty()) LOG_MSG("pAtlasJson->error[%s]", json.getError().c_str());
        // The atlas was already loaded, so it is released here; the null data pointer is harmless
        // to delete.
        freeData(rData);
        return false;
    }
    stData = rData;
    return true;
}

bool SpineCache::getSkeletonInfo(unsigned idSpineType, ST_SPINE_DATA& stData) {
    CHECKF(idSpineType);
    CHECKF(ConstTableMgr::getInstance()->IsExistSingle(CONST_TABLE_TYPE_spine_type, idSpineType));
    auto it = m_mapData.find(idSpineType);
    if (it != m_mapData.end()) {
        // Copies the record but not the skeleton, so all users of a cached type share the same two
        // pointers.
        stData = it->second;
        stData.bOwner = false;  // shared: no model may free it
        return true;
    }
    CHECKF(this->loadCacheData(idSpineType, stData) && stData.pData);
    const int64_t i64Forever = ConstTableMgr::getInstance()->GetDataSingle(
        CONST_TABLE_TYPE_spine_type, static_cast<int>(idSpineType), spine_table::kForever);
    // With `forever` at 0 nothing is stored: each request reads the files again, and the owner
    // flag set by loadCacheData passes the pair to the model.
    if (i64Forever != 0) {
        stData.bOwner = false;
        m_mapData[idSpineType] = stData;
    }
    return true;
}

bool SpineCache::proloadCache() {
    ConstTableMgr* pTables = ConstTableMgr::getInstance();
    std::vector<int64_t> vecDbKey;
    CHECKF(ConstTableMgr::getInstance()->EnumKey(CONST_TABLE_TYPE_spine_type, vecDbKey));
    for (int64_t i64Key : vecDbKey) {
        const unsigned idSpineType = static_cast<unsigned>(i64Key);
        CHECKC(pTables->IsExistSingle(CONST_TABLE_TYPE_spine_type, static_cast<int>(i64Key)));
        if (pTables->GetDataSingle(CONST_TABLE_TYPE_spine_type, static_cast<int>(i64Key), spine_table::kPreload) == 0)
            continue;
        if (isCached(idSpineType)) continue;
        // The set ignores a type already waiting, so repeated calls do not queue it twice.
        m_setPending.insert(idSpineType);
    }
    return true;
}

void SpineCache::onTimerProloadCache() {
    if (m_setPending.empty()) return;
    const unsigned idSpineType = *m_setPending.begin();
    // Removed before loading, so a type whose files fail is not tried again every second. It can
    // still be loaded on request or queued again by proloadCache.
    m_setPending.erase(m_setPending.begin());
    // getSkeletonInfo may have cached the type while it waited; loading it again would overwrite
    // the map entry and lose the pointers in use.
    if (isCached(idSpineType)) return;
    ST_SPINE_DATA stData;
    IF_OK(this->loadCacheData(idSpineType, stData)) {
        // Kept by the cache whatever `forever` says: a model must never take it over.
        stData.bOwner = false;
        m_mapData[idSpineType] = stData;
    }
}
