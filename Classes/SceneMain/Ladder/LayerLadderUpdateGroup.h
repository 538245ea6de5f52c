#pragma once
#include "Global/LayerTouchPriorityBase.h"

// The notice that the player moved into another ladder group (node "LayerLadderUpdateGroup",
// layout "LayerLadderUpdateGroup.csb"): the new group's icon and name, titled as a promotion when
// the new group is higher, else as a demotion.
class LayerLadderUpdateGroup : public LayerTouchPriorityBase {
public:
    // Null (logged) when the groups are the same.
    static LayerLadderUpdateGroup* createWithLadderInfo(int nOldGroup, int nNewGroup);
    bool initWithLadderInfo(int nOldGroup, int nNewGroup);
    int getOldGroup() const { return m_nOldGroup; }
    int getNewGroup() const { return m_nNewGroup; }

private:
    LayerLadderUpdateGroup() = default;

    int m_nOldGroup = 0;
    int m_nNewGroup = 0;
};
