#pragma once
#include "base/Types.h"
#include "scene/Scene.h"

namespace engine {
class EventListenerTouchOneByOne;
class Sprite;
class Touch;
}  // namespace engine

// A developer layer that measures screen rectangles: drag a rectangle over a pale screen and,
// on release, its size and centre are shown as a long hint and the layer goes.
class LayerShowPos : public engine::Layer {
public:
    static LayerShowPos* create();
    ~LayerShowPos() override;
    bool init() override;

    // The marker waits here while the finger has not moved enough.
    static constexpr float kParkedPos = 10000;
    // A move shorter than this leaves the marker parked.
    static constexpr float kMinDrag = 10;

protected:
    LayerShowPos() = default;
    template <typename T, typename... Args>
    friend T* CreateAutoreleased(Args&&... args);

private:
    void onTouchMoved(engine::Touch* pTouch);
    void onTouchEnded(engine::Touch* pTouch);

    engine::EventListenerTouchOneByOne* m_pListener = nullptr;
    engine::Sprite* m_pSpritePreview = nullptr;
    engine::Size m_sizePreview;
};
