#pragma once
#include "Mgr/GuideOpenMgr.h"
#include "scene/Scene.h"

// The main bar of the main scene, node "LayerMain". This first form only takes the calls the
// managers make and holds the two containers the main scene fills: "LayoutChildView" for the
// main views and "LayoutChildBarrage" for the flying messages. The tabs and the top bar come
// with the bar itself.
class LayerMain : public engine::Layer {
public:
    static LayerMain* create();
    bool init() override;

    // Shows a main tab (features 1 to 6) locked or unlocked.
    virtual void guideOpen(E_GUIDE_OPEN_TYPE eType, bool bOpen);
};
