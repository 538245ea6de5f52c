#pragma once
#include "base/FrameDirty.h"
#include <functional>
#include <string>

#include "ui/ImageView.h"
#include "ui/Widget.h"

namespace engine {
namespace ui {

// A bar with a ball the finger drags: a touch down or a move on it sets the percent from where
// the finger is along the bar (ON_PERCENTAGE_CHANGED when it changed). Touch is enabled from the
// start. The size follows the bar picture unless a size was set.
class Slider : public Widget {
public:
    enum class EventType { ON_PERCENTAGE_CHANGED, ON_SLIDEBALL_DOWN, ON_SLIDEBALL_UP, ON_SLIDEBALL_CANCEL };
    using ccSliderCallback = std::function<void(Ref* sender, EventType type)>;

    static Slider* create();
    static Slider* create(const std::string& barTexture, const std::string& normalBallTexture,
                          TextureResType type = TextureResType::LOCAL);
    bool init() override;

    void loadBarTexture(const std::string& file, TextureResType type = TextureResType::LOCAL);
    void loadProgressBarTexture(const std::string& file, TextureResType type = TextureResType::LOCAL);
    void loadSlidBallTextures(const std::string& normal, const std::string& pressed = "",
                              const std::string& disabled = "", TextureResType type = TextureResType::LOCAL);
    void loadSlidBallTextureNormal(const std::string& file, TextureResType type = TextureResType::LOCAL);
    const std::string& getBarFile() const { return m_files[kBar]; }
    const std::string& getProgressBarFile() const { return m_files[kProgress]; }
    const std::string& getBallNormalFile() const { return m_files[kBallNormal]; }

    // Clamped to 0..max percent. Setting it from code fires no event.
    void setPercent(int percent);
    int getPercent() const { return m_nPercent; }
    void setMaxPercent(int maxPercent);
    int getMaxPercent() const { return m_nMaxPercent; }
    void addEventListener(const ccSliderCallback& callback) { m_sliderCallback = callback; }

    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return m_bScale9Enabled; }
    void setCapInsets(const Rect& capInsets) { assignMarking(m_capInsets, capInsets); }
    const Rect& getCapInsets() const { return m_capInsets; }

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;

    void ignoreContentAdaptWithSize(bool ignore) override;
    Size getVirtualRendererSize() const override { return m_pictures[kBar].rect.size; }
    void draw(Renderer* renderer, const AffineTransform& transform) override;

protected:
    Slider() = default;
    Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget* model) override;
    void loadOne(int slot, const std::string& file, TextureResType type);
    void adaptSize();
    // Percent at a world point along the bar.
    int percentAt(const Vec2& worldPoint) const;
    void fire(EventType type);

    enum { kBar, kProgress, kBallNormal, kBallPressed, kBallDisabled, kSlots };
    std::string m_files[kSlots];
    TextureResType m_types[kSlots] = {};
    PictureRef m_pictures[kSlots];
    int m_nPercent = 0;
    int m_nMaxPercent = 100;
    bool m_bScale9Enabled = false;
    Rect m_capInsets;
    ccSliderCallback m_sliderCallback;
};

}  // namespace ui
}  // namespace engine
