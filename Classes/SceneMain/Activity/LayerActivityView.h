#pragma once
#include <cstdint>
#include <map>
#include <vector>

#include "Global/LayerTouchPriorityBase.h"
#include "Mgr/ActivitiesMgr.h"

namespace engine {
namespace ui {
class Widget;
}
}  // namespace engine

// The events pop-up (node "LayerActivityView", layout "LayerActivityView.csb"), built by create().
// The list on the left holds a row per activity the activities manager offers now, with its red
// mark while something can be claimed; the holder "LayoutChild" on the right shows the chosen
// activity's page: the code page (type 1), the first-pay gift (type 2), a note (no award rows, or
// the event lottery) or the award and exchange lists. It slides in from the left over a dark
// backdrop and closes through "ImageViewClose" or a tap outside "LayoutTouch".
class LayerActivityView : public LayerTouchPriorityBase {
public:
    LayerActivityView() = default;
    ~LayerActivityView() override;
    // Null when the layout cannot be set up.
    static LayerActivityView* create();
    bool init() override;
    void update(float dt) override;

    // Rebuilds the list from the activities manager and selects its first row (a page already
    // showing that activity stays as it is).
    bool loadActivityList();
    // Shows that activity's page and title; 0 shows none. The page shown is not rebuilt.
    bool selectActivity(uint32_t idActivity);
    // Replaces the page in "LayoutChild" by that activity's page.
    bool loadActivityDialog(uint32_t idActivity);
    // A row was tapped: the activity in the tag of the sender's row.
    void clickActivity(engine::Ref* pSender);
    // The manager dropped the activities of that type: the rows of that type it no longer lists
    // go (rows are kept by activity id, so another activity of the type keeps its row). When the
    // shown activity went, the first row left is shown.
    bool closeActivity(ACTIVITY_TYPE eType);
    // The server granted an award of an activity: the page showing that activity is told;
    // answers for another activity change nothing.
    bool awardActivity(uint32_t idActivity, uint32_t idAward);
    // Each row's red mark: something of its activity can be claimed now.
    void updateGreenTips();

    const std::vector<ACTIVITY_INFO>& getActivityList() const { return m_vecActivity; }
    uint32_t getShownActivity() const { return m_idShown; }
    // The row of an activity, or null.
    engine::ui::Widget* getRow(uint32_t idActivity) const;

    // The last red-mark refresh made while the screen was hidden (UTC milliseconds).
    static int64_t s_i64LastHiddenTips;

private:
    void releaseRows();
    // The shown activity's row stands out from the others.
    void markShownRow();

    // Activity id -> its row, each held by a reference.
    std::map<uint32_t, engine::ui::Widget*> m_mapActivityInfo;
    // The listed activities, in the list's order.
    std::vector<ACTIVITY_INFO> m_vecActivity;
    uint32_t m_idShown = 0;
};
