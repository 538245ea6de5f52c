/*
 * Builds a button, turns picture names into drawable pictures and draws the one that fits the
 * current state, with the title on top. Loading goes through resolvePicture(), which fills a
 * PictureRef for each state; draw() later chooses among the three and hands its choice to
 * drawPicture(). The normal picture alone drives adaptSize(), so its loader resolves first and
 * resizes afterwards. Cloning makes an empty button and then copies the fields over, resolved
 * pictures included.
 */
#include "ui/Button.h"

#include "render/Renderer.h"

namespace engine {
namespace ui {

// Only an initialised button is handed to autorelease(); when init() fails the object is deleted
// here and the caller gets null, which the other create() checks for before loading.
Button* Button::create() {
    auto* b = new Button();
    if (b->init()) {
        b->autorelease();
        return b;
    }
    delete b;
    return nullptr;
}

Button* Button::create(const std::string& normal, const std::string& pressed, const std::string& disabled,
                       TextureResType type) {
    Button* b = create();
    if (b) b->loadTextures(normal, pressed, disabled, type);
    return b;
}

bool Button::init() {
    if (!Widget::init()) return false;
    m_bIgnoreSize = true;
    setTouchEnabled(true);
    return true;
}

void Button::loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                          TextureResType type) {
    loadTextureNormal(normal, type);
    loadTexturePressed(pressed, type);
    loadTextureDisabled(disabled, type);
}

void Button::loadTextureNormal(const std::string& file, TextureResType type) {
    assignMarking(m_normalFile, file);
    m_normalType = type;
    resolvePicture(file, type, &m_normal);
    adaptSize();
}

void Button::loadTexturePressed(const std::string& file, TextureResType type) {
    markFrameDirty();
    m_pressedFile = file;
    m_pressedType = type;
    resolvePicture(file, type, &m_pressed);
}

void Button::loadTextureDisabled(const std::string& file, TextureResType type) {
    markFrameDirty();
    m_disabledFile = file;
    m_disabledType = type;
    resolvePicture(file, type, &m_disabled);
}

// Follows the same order as draw(): disabled, then pressed, then normal. A disabled button with no
// disabled file can still report the pressed one if it is highlighted.
const std::string& Button::getCurrentFile() const {
    if (!isEnabled() && !m_disabledFile.empty()) return m_disabledFile;
    if (isHighlighted() && !m_pressedFile.empty()) return m_pressedFile;
    return m_normalFile;
}

// Turning nine-slice on ends the following of the picture's size; turning it off does not set
// m_bIgnoreSize back to true.
void Button::setScale9Enabled(bool enabled) {
    m_bScale9Enabled = enabled;
    if (enabled) m_bIgnoreSize = false;
}

void Button::ignoreContentAdaptWithSize(bool ignore) {
    markFrameDirty();
    Widget::ignoreContentAdaptWithSize(ignore);
    adaptSize();
}

void Button::adaptSize() {
    if (m_bIgnoreSize && !m_bScale9Enabled) applyContentSize(m_normal.rect.size);
}

void Button::draw(Renderer* renderer, const AffineTransform& transform) {
    if (!renderer) return;
    const PictureRef* picture = &m_normal;
    if (!isEnabled() && !m_disabled.texture.empty())
        picture = &m_disabled;
    else if (isHighlighted() && !m_pressed.texture.empty())
        picture = &m_pressed;
    Rect box(0, 0, m_contentSize.width, m_contentSize.height);
    drawPicture(renderer, transform, this, *picture, box, m_bScale9Enabled, m_capInsets, m_nColorEffect);
    if (m_strTitle.empty()) return;
    TextDraw title;
    title.transform = transform;
    title.text = m_strTitle;
    title.font = m_strTitleFont;
    title.fontSize = m_fTitleFontSize;
    title.box = box;
    title.hAlign = TextHAlignment::CENTER;
    title.vAlign = TextVAlignment::CENTER;
    const Color3B& d = getDisplayedColor();
    // Each title channel is scaled by the node's displayed colour: 200 under a displayed 128 gives
    // 200 * 128 / 255 = 100, while a displayed 255 leaves it unchanged.
    title.color = Color4B(static_cast<uint8_t>(m_titleColor.r * d.r / 255),
                          static_cast<uint8_t>(m_titleColor.g * d.g / 255),
                          static_cast<uint8_t>(m_titleColor.b * d.b / 255), getDisplayedOpacity());
    renderer->drawText(title);
}

Widget* Button::createCloneInstance() const { return Button::create(); }

// A model of another type leaves this button untouched. The pictures are copied already resolved,
// so no file or frame is looked up again.
void Button::copySpecialProperties(const Widget* model) {
    const auto* b = dynamic_cast<const Button*>(model);
    if (!b) return;
    m_normalFile = b->m_normalFile;
    m_pressedFile = b->m_pressedFile;
    m_disabledFile = b->m_disabledFile;
    m_normalType = b->m_normalType;
    m_pressedType = b->m_pressedType;
    m_disabledType = b->m_disabledType;
    m_normal = b->m_normal;
    m_pressed = b->m_pressed;
    m_disabled = b->m_disabled;
    m_bScale9Enabled = b->m_bScale9Enabled;
    m_capInsets = b->m_capInsets;
    m_strTitle = b->m_strTitle;
    m_titleColor = b->m_titleColor;
    m_fTitleFontSize = b->m_fTitleFontSize;
    m_strTitleFont = b->m_strTitleFont;
    m_nColorEffect = b->m_nColorEffect;
}

}  // namespace ui
}  // namespace engine
