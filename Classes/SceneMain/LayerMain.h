#pragma once
#include "Mgr/GuideOpenMgr.h"
#include "scene/Scene.h"

// The main bar of the main scene, node "LayerMain". This first form only takes the calls the
// managers make; the tabs, the top bar and the containers come with the bar itself.
class LayerMain : public engine::Layer {
public:
    static LayerMain* create();
    bool init() override;

    // Shows a main tab (features 1 to 6) locked or unlocked.
    virtual void guideOpen(E_GUIDE_OPEN_TYPE eType, bool bOpen);
};
