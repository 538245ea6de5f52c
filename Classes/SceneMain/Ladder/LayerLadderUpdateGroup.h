#pragma once
#include "scene/Scene.h"

// The pop-up announcing a ladder group change, node "LayerLadderUpdateGroup". This first form is
// what the ladder state needs: it is made with the old and the new group.
class LayerLadderUpdateGroup : public engine::Layer {
public:
    static LayerLadderUpdateGroup* createWithLadderInfo(int nOldGroup, int nNewGroup);
    using engine::Layer::init;
    bool init(int nOldGroup, int nNewGroup);
    int getOldGroup() const { return m_nOldGroup; }
    int getNewGroup() const { return m_nNewGroup; }

private:
    int m_nOldGroup = 0;
    int m_nNewGroup = 0;
};
