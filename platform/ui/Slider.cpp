/*
 * Draws a bar with a ball and turns the position of a touch along the bar into a whole percent
 * between 0 and the maximum. Pictures sit in an array indexed by slot, filled through loadOne, and
 * the bar's slot alone can set the widget's size. The touch handlers let Widget handle the touch
 * first, then compare percentAt with the stored percent and report through fire. Drawing reads the
 * same percent, so the filled part and the ball stay in step with it.
 */
#include "ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "input/Touch.h"
#include "render/Renderer.h"

namespace engine {
namespace ui {

Slider* Slider::create() {
    auto* s = new Slider();
    if (s->init()) {
        s->autorelease();
        return s;
    }
    delete s;
    return nullptr;
}

Slider* Slider::create(const std::string& barTexture, const std::string& normalBallTexture, TextureResType type) {
    Slider* s = create();
    if (!s) return nullptr;
    s->loadBarTexture(barTexture, type);
    s->loadSlidBallTextureNormal(normalBallTexture, type);
    return s;
}

// m_bIgnoreSize is set before any picture is loaded, so the first bar picture gives the slider its
// size.
bool Slider::init() {
    if (!Widget::init()) return false;
    m_bIgnoreSize = true;
    setTouchEnabled(true);
    return true;
}

// The file name and type are kept beside the resolved picture so that the getters and clones can
// use them. A progress or ball picture leaves the size alone, however large it is.
void Slider::loadOne(int slot, const std::string& file, TextureResType type) {
    markFrameDirty();
    m_files[slot] = file;
    m_types[slot] = type;
    resolvePicture(file, type, &m_pictures[slot]);
    if (slot == kBar) adaptSize();
}

void Slider::loadBarTexture(const std::string& file, TextureResType type) { loadOne(kBar, file, type); }
void Slider::loadProgressBarTexture(const std::string& file, TextureResType type) { loadOne(kProgress, file, type); }
void Slider::loadSlidBallTextureNormal(const std::string& file, TextureResType type) {
    loadOne(kBallNormal, file, type);
}

void Slider::loadSlidBallTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                                  TextureResType type) {
    loadOne(kBallNormal, normal, type);
    loadOne(kBallPressed, pressed, type);
    loadOne(kBallDisabled, disabled, type);
}

void Slider::setPercent(int percent) { assignMarking(m_nPercent, std::min(m_nMaxPercent, std::max(0, percent))); }

// The floor of 1 keeps the divisor in draw above zero. The current percent is then clamped again:
// at 80 of 100, a new maximum of 50 brings it down to 50, with no event.
void Slider::setMaxPercent(int maxPercent) {
    markFrameDirty();
    m_nMaxPercent = std::max(1, maxPercent);
    setPercent(m_nPercent);
}

// A stretched bar has no natural size, so turning this on stops the size from following the
// picture. Turning it off does not restore that; ignoreContentAdaptWithSize(true) does.
void Slider::setScale9Enabled(bool enabled) {
    m_bScale9Enabled = enabled;
    if (enabled) m_bIgnoreSize = false;
}

void Slider::ignoreContentAdaptWithSize(bool ignore) {
    markFrameDirty();
    Widget::ignoreContentAdaptWithSize(ignore);
    adaptSize();
}

void Slider::adaptSize() {
    if (m_bIgnoreSize && !m_bScale9Enabled) applyContentSize(m_pictures[kBar].rect.size);
}

// Works in the slider's own space, so its position and scale in the scene don't matter. A finger
// beyond either end counts as that end, and the result is rounded to the nearest step: with width
// 200 and maximum 10, x = 51 gives 2.55, hence 3. A slider without width yields 0.
int Slider::percentAt(const Vec2& worldPoint) const {
    float width = m_contentSize.width;
    if (width <= 0) return 0;
    float x = convertToNodeSpace(worldPoint).x;
    float f = std::min(1.0f, std::max(0.0f, x / width));
    return static_cast<int>(std::lround(f * static_cast<float>(m_nMaxPercent)));
}

void Slider::fire(EventType type) {
    if (m_sliderCallback) m_sliderCallback(this, type);
}

bool Slider::onTouchBegan(Touch* touch, Event* event) {
    if (!Widget::onTouchBegan(touch, event)) return false;
    // Holds a reference while the listener runs, since it may remove the slider from its parent
    // and drop the last other one. The members are still read after the first event.
    retain();
    fire(EventType::ON_SLIDEBALL_DOWN);
    int percent = percentAt(touch->getLocation());
    // Assigned directly, as the value is already in range. The event is fired after the
    // assignment, so a listener calling getPercent sees the new value, and a finger that stays
    // within one step fires nothing.
    if (percent != m_nPercent) {
        m_nPercent = percent;
        fire(EventType::ON_PERCENTAGE_CHANGED);
    }
    release();
    return true;
}

void Slider::onTouchMoved(Touch* touch, Event* event) {
    // Taken before the base handler here, because that call may run callbacks too.
    retain();
    Widget::onTouchMoved(touch, event);
    int percent = percentAt(touch->getLocation());
    if (percent != m_nPercent) {
        m_nPercent = percent;
        fire(EventType::ON_PERCENTAGE_CHANGED);
    }
    release();
}

void Slider::onTouchEnded(Touch* touch, Event* event) {
    retain();
    Widget::onTouchEnded(touch, event);
    // The percent is not recomputed on release; the last down or move decides it.
    fire(EventType::ON_SLIDEBALL_UP);
    release();
}

void Slider::onTouchCancelled(Touch* touch, Event* event) {
    retain();
    Widget::onTouchCancelled(touch, event);
    fire(EventType::ON_SLIDEBALL_CANCEL);
    release();
}

void Slider::draw(Renderer* renderer, const AffineTransform& transform) {
    if (!renderer) return;
    const Size& size = m_contentSize;
    drawPicture(renderer, transform, this, m_pictures[kBar], Rect(0, 0, size.width, size.height), m_bScale9Enabled,
                m_capInsets);
    const float f = static_cast<float>(m_nPercent) / static_cast<float>(m_nMaxPercent);
    if (f > 0) {
        PictureRef progress = m_pictures[kProgress];
        // Unstretched, the picture is cropped to the same fraction as its destination, so it is
        // uncovered rather than squeezed. At 25 of 100 on a bar 200 wide, the left quarter of the
        // picture fills 50 units. With scale 9 the whole picture is fitted into those 50 units
        // instead.
        if (!m_bScale9Enabled) progress.rect.size.width *= f;
        drawPicture(renderer, transform, this, progress, Rect(0, 0, size.width * f, size.height), m_bScale9Enabled,
                    m_capInsets);
    }
    // Disabled wins over pressed, and a state without a texture falls back to the normal ball.
    int ball = kBallNormal;
    if (!isEnabled() && !m_pictures[kBallDisabled].texture.empty())
        ball = kBallDisabled;
    else if (isHighlighted() && !m_pictures[kBallPressed].texture.empty())
        ball = kBallPressed;
    const Size& ballSize = m_pictures[ball].rect.size;
    // The ball's centre lies on the end of the filled part, so at 0 and at the maximum half of it
    // sticks out past the bar.
    Rect dest(size.width * f - ballSize.width / 2, (size.height - ballSize.height) / 2, ballSize.width,
              ballSize.height);
    drawPicture(renderer, transform, this, m_pictures[ball], dest, false, Rect());
}

Widget* Slider::createCloneInstance() const { return Slider::create(); }

void Slider::copySpecialProperties(const Widget* model) {
    const auto* s = dynamic_cast<const Slider*>(model);
    if (!s) return;
    for (int i = 0; i < kSlots; ++i) {
        m_files[i] = s->m_files[i];
        m_types[i] = s->m_types[i];
        m_pictures[i] = s->m_pictures[i];
    }
    m_nPercent = s->m_nPercent;
    m_nMaxPercent = s->m_nMaxPercent;
    m_bScale9Enabled = s->m_bScale9Enabled;
    m_capInsets = s->m_capInsets;
    // The clone reports to the same listener, with itself as the sender.
    m_sliderCallback = s->m_sliderCallback;
}

}  // namespace ui
}  // namespace engine
