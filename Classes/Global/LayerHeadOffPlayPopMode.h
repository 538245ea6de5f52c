#pragma once
#include "Global/GameTypes.h"
#include "scene/Scene.h"

namespace engine {
class EventListenerTouchOneByOne;
class Touch;
}  // namespace engine

// The scene-wide touch guard. Its listener sits at the fixed priority -99, ahead of every
// screen, and claims (swallows) a touch while input is switched off, while a pop-up is still
// popping in, and, on the main scene with a pop-up open, near the two bottom corners.
// Each scene adds one; the listener is registered while the guard is on a running scene.
class LayerHeadOffPlayPopMode : public engine::Layer {
public:
    // The scene type is not used.
    static LayerHeadOffPlayPopMode* create(SCENE_TYPE eSceneType);
    ~LayerHeadOffPlayPopMode() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    // Whether the guard claims a touch that begins at `location` (design coordinates).
    static bool isTouchHeadOff(const engine::Vec2& location);

    static constexpr int kFixedPriority = -99;
    // Touches this close to a corner point are claimed while a pop-up is open.
    static constexpr float kCornerRadius = 300;

protected:
    LayerHeadOffPlayPopMode() = default;
    template <typename T, typename... Args>
    friend T* CreateAutoreleased(Args&&... args);

private:
    engine::EventListenerTouchOneByOne* m_pListener = nullptr;
};
