/*
 * Holds a text with its font, colour and box, and works out the node's size from text metrics,
 * without rendering a glyph. Changes to text, font size or dimensions run through relayout(), so
 * the content size is current as soon as the setter returns. Drawing only fills in a TextDraw and
 * passes it to the renderer.
 */
#include "scene/Label.h"

#include "base/TextMetrics.h"
#include "render/Renderer.h"

namespace engine {

Label::Label() { m_anchorPoint = Vec2::ANCHOR_MIDDLE; }

Label* Label::create() {
    Label* l = new Label();
    l->init();
    l->autorelease();
    return l;
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& font, float fontSize,
                                   const Size& dimensions) {
    // create() has already laid out an empty label. The fields are set directly and setString()
    // comes last, so its relayout sees the font size and wrap width.
    Label* l = create();
    l->m_strFont = font;
    l->m_fFontSize = fontSize;
    l->m_dimensions = dimensions;
    l->setString(text);
    return l;
}

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions) {
    return createWithSystemFont(text, fontFile, fontSize, dimensions);
}

bool Label::init() {
    relayout();
    return true;
}

void Label::setString(const std::string& text) {
    assignMarking(m_strText, text);
    relayout();
}

void Label::setSystemFontSize(float size) {
    markFrameDirty();
    m_fFontSize = size;
    relayout();
}

void Label::setDimensions(float width, float height) {
    markFrameDirty();
    m_dimensions = Size(width, height);
    relayout();
}

void Label::setMaxLineWidth(float width) { setDimensions(width, m_dimensions.height); }

size_t Label::getStringLength() const { return text::codePointCount(m_strText); }

std::vector<std::string> Label::getLines() const { return text::wrap(m_strText, m_fFontSize, m_dimensions.width); }

void Label::relayout() {
    Size s = text::measure(m_strText, m_fFontSize, m_dimensions.width);
    // A fixed height replaces the measured one even when the text is taller: 60 measured with 40
    // asked gives 40.
    if (m_dimensions.height > 0) s.height = m_dimensions.height;
    setContentSize(s);
}

void Label::draw(Renderer* renderer, const AffineTransform& transform) {
    if (!renderer || m_strText.empty()) return;
    TextDraw draw;
    draw.transform = transform;
    draw.text = m_strText;
    draw.font = m_strFont;
    draw.fontSize = m_fFontSize;
    // The box is the laid-out size, whereas wrapWidth is the width asked for, where 0 means no
    // wrapping.
    draw.box = Rect(0, 0, m_contentSize.width, m_contentSize.height);
    draw.wrapWidth = m_dimensions.width;
    // The text colour is tinted by the node's displayed colour and faded by its opacity.
    const Color3B& tint = getDisplayedColor();
    // The product is computed as int, so it cannot overflow a byte: 200 tinted by 128 gives 25600
    // / 255, cut to 100.
    auto scaled = [](uint8_t a, uint8_t b) { return static_cast<uint8_t>(a * b / 255); };
    draw.color = Color4B(scaled(m_textColor.r, tint.r), scaled(m_textColor.g, tint.g), scaled(m_textColor.b, tint.b),
                         scaled(m_textColor.a, getDisplayedOpacity()));
    renderer->drawText(draw);
}

}  // namespace engine
