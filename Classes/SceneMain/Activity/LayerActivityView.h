#pragma once
#include <cstdint>
#include <vector>

#include "Global/LayerTouchPriorityBase.h"
#include "Mgr/ActivitiesMgr.h"

// The events pop-up (node "LayerActivityView", layout "LayerActivityView.csb"), built by create().
// It slides in from the left over a dark backdrop and closes through "ImageViewClose" or a tap
// outside "LayoutTouch". It lists the activities the activities manager offers.
class LayerActivityView : public LayerTouchPriorityBase {
public:
    LayerActivityView() = default;
    // Null when the layout cannot be set up.
    static LayerActivityView* create();
    bool init() override;

    // Rebuilds the list from the activities manager.
    void loadActivityList();
    // The manager erased that activity: its row goes.
    void closeActivity(ACTIVITY_TYPE eType);
    // The server granted an award of an activity: the open award page is told.
    void awardActivity(uint32_t idActivity, uint32_t idAward);

    const std::vector<ACTIVITY_INFO>& getActivityList() const { return m_vecActivity; }

private:
    std::vector<ACTIVITY_INFO> m_vecActivity;
};
