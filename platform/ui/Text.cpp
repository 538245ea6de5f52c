/*
 * Lays out and draws a text whose widget size is derived from text metrics. Changes to the string,
 * font size or text area end in relayout, which measures again and applies the size. While
 * m_bIgnoreSize is set the text is not wrapped and its own size counts; otherwise the text area
 * gives the wrap width and may override either dimension. Measuring, getLines and draw choose the
 * wrap width by the same rule, and must keep doing so for the drawn lines to fit the computed
 * size.
 */
#include "ui/Text.h"

#include "base/TextMetrics.h"

namespace engine {
namespace ui {

namespace {
// Scales each channel by the node's displayed colour and opacity, where 255 means unchanged. The
// division drops the fraction: 200 with 128 gives 25600 / 255 = 100.
Color4B modulate(const Color4B& color, const Node* node) {
    const Color3B& d = node->getDisplayedColor();
    return Color4B(static_cast<uint8_t>(color.r * d.r / 255), static_cast<uint8_t>(color.g * d.g / 255),
                   static_cast<uint8_t>(color.b * d.b / 255),
                   static_cast<uint8_t>(color.a * node->getDisplayedOpacity() / 255));
}
}  // namespace

Text* Text::create() {
    auto* t = new Text();
    if (t->init()) {
        t->autorelease();
        return t;
    }
    delete t;
    return nullptr;
}

Text* Text::create(const std::string& text, const std::string& fontName, float fontSize) {
    auto* t = new Text();
    if (t->init(text, fontName, fontSize)) {
        t->autorelease();
        return t;
    }
    delete t;
    return nullptr;
}

bool Text::init() {
    if (!Widget::init()) return false;
    m_bIgnoreSize = true;
    relayout();
    return true;
}

bool Text::init(const std::string& text, const std::string& fontName, float fontSize) {
    if (!init()) return false;
    m_strFontName = fontName;
    // A size of 0 or less keeps the default. The font size is set before setString, whose relayout
    // measures with it.
    m_fFontSize = fontSize > 0 ? fontSize : m_fFontSize;
    setString(text);
    return true;
}

void Text::setString(const std::string& text) {
    assignMarking(m_strText, text);
    relayout();
}

size_t Text::getStringLength() const { return text::codePointCount(m_strText); }

void Text::setFontSize(float size) {
    markFrameDirty();
    if (size <= 0) return;
    m_fFontSize = size;
    relayout();
}

void Text::setTextAreaSize(const Size& size) {
    markFrameDirty();
    m_textAreaSize = size;
    // Setting an area switches off following the text, without which relayout would ignore the
    // area.
    m_bIgnoreSize = false;
    relayout();
}

// The given size becomes the text area, so a height of 0 still ends up as the height of the
// wrapped text.
void Text::setContentSize(const Size& size) {
    m_customSize = size;
    setTextAreaSize(size);
}

void Text::ignoreContentAdaptWithSize(bool ignore) {
    markFrameDirty();
    Widget::ignoreContentAdaptWithSize(ignore);
    if (ignore) m_textAreaSize = Size::ZERO;
    relayout();
}

std::vector<std::string> Text::getLines() const {
    return text::wrap(m_strText, m_fFontSize, m_bIgnoreSize ? 0 : m_textAreaSize.width);
}

Size Text::getAutoRenderSize() const {
    return text::measure(m_strText, m_fFontSize, m_bIgnoreSize ? 0 : m_textAreaSize.width);
}

// An area of 200 x 0 around text measuring 150 x 60 gives 200 x 60. A set height wins even when
// the text is taller. The result goes through applyContentSize because setContentSize would lead
// back here without end.
void Text::relayout() {
    Size size = getAutoRenderSize();
    if (!m_bIgnoreSize) {
        if (m_textAreaSize.width > 0) size.width = m_textAreaSize.width;
        if (m_textAreaSize.height > 0) size.height = m_textAreaSize.height;
    }
    applyContentSize(size);
}

void Text::draw(Renderer* renderer, const AffineTransform& transform) {
    if (!renderer || m_strText.empty()) return;
    TextDraw draw;
    draw.transform = transform;
    draw.text = m_strText;
    draw.font = m_strFontName;
    draw.fontSize = m_fFontSize;
    draw.box = Rect(0, 0, m_contentSize.width, m_contentSize.height);
    draw.hAlign = m_hAlignment;
    draw.vAlign = m_vAlignment;
    draw.color = modulate(m_textColor, this);
    draw.wrapWidth = m_bIgnoreSize ? 0 : m_textAreaSize.width;
    renderer->drawText(draw);
}

Widget* Text::createCloneInstance() const { return Text::create(); }

void Text::copySpecialProperties(const Widget* model) {
    const auto* t = dynamic_cast<const Text*>(model);
    if (!t) return;
    m_strText = t->m_strText;
    m_strFontName = t->m_strFontName;
    m_fFontSize = t->m_fFontSize;
    m_textColor = t->m_textColor;
    m_textAreaSize = t->m_textAreaSize;
    m_hAlignment = t->m_hAlignment;
    m_vAlignment = t->m_vAlignment;
    // The fields are assigned directly, so the size is worked out once, after all of them are in
    // place.
    relayout();
}

}  // namespace ui
}  // namespace engine
