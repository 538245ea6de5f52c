// The skeleton cache: shared data for `forever` types, one preload a second, and data that a
// model never frees while the cache holds it.
#include <gtest/gtest.h>

#include <string>

#include "SpineWorld.h"
#include "Spine/SpineBase.h"
#include "Spine/SpineCache.h"
#include "Spine/SpineModel.h"
#include "base/Ref.h"

namespace {

// Builds one CSV line in the column order of kHeader, newline included, so rows can be added
// together straight after the header. Both effect names stay empty; row(3, 1, 1) is type 3 with
// preload and forever set.
std::string row(int type, int preload, int forever, const std::string& atlas = "skeleton/card_figure.atlas") {
    return std::to_string(type) + ",t,skeleton/card_figure.json," + atlas + ",10000," + std::to_string(preload) + "," +
           std::to_string(forever) + ",idle,attack1,attack2,attack3,attack4,,0,10000,,0,10000,0,0\n";
}

// Twenty columns, which row() fills by position; a column added here needs a value at the same
// place there.
const char kHeader[] =
    "type,name,json,atlas,scale,preload,forever,action_idle,action_atk1,action_atk2,action_atk3,action_atk4,"
    "effect1,effect1_order,effect1_scale,effect2,effect2_order,effect2_scale,sprite_animate,animate_delay\n";

class SpineCacheTest : public spine_test::SpineWorld {
protected:
    SpineCache* cache() { return SpineCache::getInstance(); }
};

TEST_F(SpineCacheTest, PreloadsOnePendingTypeASecondSmallestFirst) {
    // 1 is cached already, 7 is not marked, 11 cannot load.
    loadTables({{"spine_type.csv", std::string(kHeader) + row(9, 1, 0) + row(1, 1, 1) + row(5, 1, 0) + row(7, 0, 0) +
                                       row(3, 1, 1) + row(11, 1, 0, "skeleton/missing.atlas")}});
    ST_SPINE_DATA data;
    // Type 1 is marked forever, so this request alone puts it in the cache. It must come before
    // proloadCache() for the queue to pass over a marked type that is already there.
    ASSERT_TRUE(cache()->getSkeletonInfo(1, data));
    ASSERT_TRUE(cache()->proloadCache());
    // Types 3, 5, 9 and 11 wait. Type 11 counts although its atlas is missing, since queueing a
    // type does not load it.
    EXPECT_EQ(cache()->getPendingCount(), 4u);
    ASSERT_TRUE(cache()->proloadCache());  // nothing queued twice
    EXPECT_EQ(cache()->getPendingCount(), 4u);

    const unsigned order[] = {3, 5, 9};
    for (size_t i = 0; i < 3; ++i) {
        cache()->onTimerProloadCache();
        // Checks all three types after each tick, so loading too many at once fails as well: after
        // tick 1, types 3 and 5 are cached and 9 is not.
        for (size_t k = 0; k < 3; ++k) EXPECT_EQ(cache()->isCached(order[k]), k <= i) << "after tick " << i;
    }
    EXPECT_FALSE(cache()->isCached(7));
    // The fourth tick takes type 11, whose load fails. The type still leaves the queue, so a
    // broken row is not tried again every second.
    cache()->onTimerProloadCache();
    EXPECT_FALSE(cache()->isCached(11));
    EXPECT_TRUE(logs().contains("IF_OK(this->loadCacheData(idSpineType, stData))"));
    EXPECT_EQ(cache()->getPendingCount(), 0u);
    cache()->onTimerProloadCache();  // nothing pending: nothing happens
}

TEST_F(SpineCacheTest, ForeverTypesAreSharedOthersBelongToTheirModel) {
    loadTables({{"spine_type.csv", std::string(kHeader) + row(1, 0, 1) + row(2, 0, 0)}});
    ST_SPINE_DATA first, second;
    ASSERT_TRUE(cache()->getSkeletonInfo(1, first));
    ASSERT_TRUE(cache()->getSkeletonInfo(1, second));
    // The same pointer twice shows that the second request did not read the files again. With
    // bOwner false, neither caller may free it.
    EXPECT_EQ(first.pData, second.pData);
    EXPECT_FALSE(first.bOwner);
    EXPECT_TRUE(cache()->isCached(1));

    // Not cached: a model of its own, which frees it.
    SpineModel* model = SpineModel::createWithSpineType(2);
    ASSERT_NE(model, nullptr);
    EXPECT_TRUE(model->getSpineBase()->getOwner());
    EXPECT_FALSE(cache()->isCached(2));
}

TEST_F(SpineCacheTest, ModelsOfPreloadedTypesNeverFreeTheCachedData) {
    // Preloaded but not `forever`: the cache keeps it, so no model may take it over.
    loadTables({{"spine_type.csv", std::string(kHeader) + row(5, 1, 0)}});
    ASSERT_TRUE(cache()->proloadCache());
    cache()->onTimerProloadCache();
    ASSERT_TRUE(cache()->isCached(5));
    ST_SPINE_DATA data;
    // The row has forever 0, yet bOwner is false: being in the cache decides who owns the data,
    // not the forever column alone.
    ASSERT_TRUE(cache()->getSkeletonInfo(5, data));
    EXPECT_FALSE(data.bOwner);

    // Several rounds are needed because a wrong free only shows afterwards, when the next model or
    // the final read uses the same data.
    for (int round = 0; round < 3; ++round) {
        SpineModel* model = SpineModel::createWithSpineType(5);
        ASSERT_NE(model, nullptr);
        ASSERT_EQ(model->getSpineBase()->getSkeletonData(), data.pData);
        EXPECT_FALSE(model->getSpineBase()->getOwner());
        model->doAnimation(SPINE_ANIMATION_ATTACK1, false, nullptr);
        model->getSpineBase()->update(1.0f);
        engine::AutoreleasePool::getInstance()->clear();  // the model dies here
    }
    // Still the cache's, still readable.
    EXPECT_EQ(data.pData->findAnimation("attack1")->name, "attack1");
}

TEST_F(SpineCacheTest, RefusesTypeZeroMissingRowsAndMissingTables) {
    loadTables();
    ST_SPINE_DATA data;
    EXPECT_FALSE(cache()->getSkeletonInfo(0, data));
    EXPECT_TRUE(logs().contains("CHECKF(idSpineType)"));
    EXPECT_FALSE(cache()->getSkeletonInfo(404, data));
    EXPECT_TRUE(logs().contains("CHECKF(ConstTableMgr::getInstance()->IsExistSingle(CONST_TABLE_TYPE_spine_type, idSpineType))"));

    // This has to stay last, as the checks above need the loaded tables. Without them the keys
    // cannot be listed, and proloadCache() returns false.
    ConstTableMgr::destroyInstance();  // no tables at all
    EXPECT_FALSE(cache()->proloadCache());
    EXPECT_TRUE(logs().contains("CHECKF(ConstTableMgr::getInstance()->EnumKey(CONST_TABLE_TYPE_spine_type, vecDbKey))"));
}

}  // namespace
