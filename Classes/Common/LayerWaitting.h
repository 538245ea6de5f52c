#pragma once
#include "Global/LayerTouchPriorityBase.h"

// The busy indicator shown while a request is outstanding: "LayerWaitting.csb" with its looping
// animation "animationWatting". It declines every touch, so input still reaches the screens
// below; at most one lives on a scene.
class LayerWaitting : public LayerTouchPriorityBase {
public:
    // Null when no scene runs or the running scene already shows an indicator.
    static LayerWaitting* create();
    bool init() override;

    // Shows the indicator on `scene` (null: the running scene), over a dimmed screen when
    // `bDark`. Nothing happens when the scene shows one already.
    static void startWaitting(engine::Scene* scene, bool bDark);
    // Closes every indicator of `scene` (null: the running scene).
    static void clearWaitting(engine::Scene* scene);
    // Whether `scene` shows an indicator: a direct child named "LayerWaitting". One that is
    // already closing no longer counts, so a start right after a clear shows a new one.
    static bool isWaitting(engine::Scene* scene);

protected:
    LayerWaitting() = default;
};
