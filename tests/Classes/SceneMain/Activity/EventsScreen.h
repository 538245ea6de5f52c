#pragma once
// The events screen over the sample activities, as the scripted server lists them at login: the
// code page, the first-pay gift, the power race, the card exchange, the launch gifts, the dungeon
// trail, the point exchange, the strengthening sale and the welcome note (the free transfer and
// the festival come from the table's own times).
#include <cstdint>

#include "Mgr/ActivitiesMgr.h"
#include "SceneMain/Activity/LayerActivityView.h"

namespace testing_support {

struct SAMPLE_ACTIVITY {
    uint32_t nId;
    uint32_t nType;
};
constexpr SAMPLE_ACTIVITY kSampleActivities[] = {{1, 1},      {2, 2},       {3, 101},     {4, 1013}, {4901, 103},
                                                 {4902, 105}, {4903, 1012}, {4904, 1023}, {4906, 3}};

// The sample activities in the manager, running from 0 to the end of the clock.
inline void storeSampleActivities() {
    ActivitiesMgr* pMgr = ActivitiesMgr::getInstance();
    for (const SAMPLE_ACTIVITY& a : kSampleActivities)
        pMgr->updateActivity(ACTIVITY_INFO{a.nId, a.nType, 0, 0xFFFFFFFFu, 0, 0, 1}, false);
}

// The events screen over the sample activities, showing that activity's page; null when it
// cannot be built.
inline LayerActivityView* eventsShowing(uint32_t idActivity) {
    storeSampleActivities();
    LayerActivityView* pView = LayerActivityView::create();
    if (pView && idActivity) pView->selectActivity(idActivity);
    return pView;
}

}  // namespace testing_support
