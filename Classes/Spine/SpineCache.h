#pragma once
#include <map>
#include <set>

#include "base/Ref.h"

namespace engine {
class SkeletonAtlas;
class SkeletonData;
}  // namespace engine

// One loaded skeleton of "spine_type.csv".
struct ST_SPINE_DATA {
    float fScale = 1.0f;                     // `scale` / 10000, clamped to 0.05..50
    bool bOwner = false;                     // the model that asked for it releases it
    engine::SkeletonData* pData = nullptr;
    engine::SkeletonAtlas* pAtlas = nullptr;
};

// Skeleton data kept by spine type: the types marked `forever` are loaded once and shared, and
// the types marked `preload` are loaded ahead, one pending type a second. Data in the cache
// belongs to the cache alone (its owner flag is off): a model never frees it. The cache frees
// it when it is destroyed at shutdown. Main thread only.
class SpineCache : public engine::Ref {
public:
    static SpineCache* getInstance();
    static void destroyInstance();
    ~SpineCache() override;

    // The data of a type: the cached one, else freshly loaded (and cached when `forever` is
    // set). Data not cached has its owner flag on. False (logged) for type 0, a missing row or
    // a load that failed.
    bool getSkeletonInfo(unsigned idSpineType, ST_SPINE_DATA& stData);
    // Queues every type marked `preload` that is neither cached nor pending.
    bool proloadCache();
    // Loads the smallest pending type into the cache (called every second by the root object).
    void onTimerProloadCache();

    bool isCached(unsigned idSpineType) const { return m_mapData.count(idSpineType) != 0; }
    size_t getPendingCount() const { return m_setPending.size(); }

private:
    SpineCache() = default;
    // Reads a type's atlas and skeleton files; the owner flag follows `forever` (on when 0).
    bool loadCacheData(unsigned idSpineType, ST_SPINE_DATA& stData);

    std::map<unsigned, ST_SPINE_DATA> m_mapData;
    std::set<unsigned> m_setPending;
};
