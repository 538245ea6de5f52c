#pragma once
#include <vector>

#include "Mgr/ItemMgr.h"
#include "scene/Scene.h"

// The exploration result pop-up, node "LayerInstanceSearchingResult". This first form is what the
// dungeon state needs: it can be found by name and takes the collected awards and the new cap.
class LayerInstanceSearchingResult : public engine::Layer {
public:
    static LayerInstanceSearchingResult* create();
    bool init() override;
    // One slot per exploration award; the list must not be empty.
    virtual bool loadAwardList(const std::vector<ST_AWARD_INFO>& vecInfo);
    // The new cap of banked explorations.
    virtual void updateSearchingMaxCount() {}
    const std::vector<ST_AWARD_INFO>& getAwardList() const { return m_vecAward; }

private:
    std::vector<ST_AWARD_INFO> m_vecAward;
};
