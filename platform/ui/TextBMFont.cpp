/*
 * Draws an unwrapped text with a font file, centred in the widget's box. Changes to the string or
 * font size go through relayout, which fits the box to the measured text only while m_bIgnoreSize
 * is set. Otherwise the box keeps its size and the text is centred in it.
 */
#include "ui/TextBMFont.h"

#include "base/TextMetrics.h"
#include "render/Renderer.h"

namespace engine {
namespace ui {

TextBMFont* TextBMFont::create() {
    auto* t = new TextBMFont();
    if (t->init()) {
        t->autorelease();
        return t;
    }
    delete t;
    return nullptr;
}

TextBMFont* TextBMFont::create(const std::string& text, const std::string& fntFile) {
    TextBMFont* t = create();
    if (!t) return nullptr;
    t->setFntFile(fntFile);
    t->setString(text);
    return t;
}

bool TextBMFont::init() {
    if (!Widget::init()) return false;
    m_bIgnoreSize = true;
    relayout();
    return true;
}

void TextBMFont::setString(const std::string& text) {
    assignMarking(m_strText, text);
    relayout();
}

size_t TextBMFont::getStringLength() const { return text::codePointCount(m_strText); }

void TextBMFont::setFontSize(float size) {
    markFrameDirty();
    // A size of 0 or less is ignored and the previous one stays.
    if (size <= 0) return;
    m_fFontSize = size;
    relayout();
}

// Only the string and font size enter the measurement, not the font file. The wrap width of 0
// means that lines are not broken to fit.
Size TextBMFont::getVirtualRendererSize() const { return text::measure(m_strText, m_fFontSize, 0); }

void TextBMFont::relayout() {
    if (m_bIgnoreSize) applyContentSize(getVirtualRendererSize());
}

void TextBMFont::draw(Renderer* renderer, const AffineTransform& transform) {
    if (!renderer || m_strText.empty()) return;
    TextDraw draw;
    draw.transform = transform;
    draw.text = m_strText;
    draw.font = m_strFntFile;
    draw.fontSize = m_fFontSize;
    draw.box = Rect(0, 0, m_contentSize.width, m_contentSize.height);
    draw.hAlign = TextHAlignment::CENTER;
    draw.vAlign = TextVAlignment::CENTER;
    // There is no text colour of its own here: the node's displayed colour and opacity are used as
    // they are.
    draw.color = Color4B(getDisplayedColor(), getDisplayedOpacity());
    renderer->drawText(draw);
}

Widget* TextBMFont::createCloneInstance() const { return TextBMFont::create(); }

void TextBMFont::copySpecialProperties(const Widget* model) {
    const auto* t = dynamic_cast<const TextBMFont*>(model);
    if (!t) return;
    m_strText = t->m_strText;
    m_strFntFile = t->m_strFntFile;
    m_fFontSize = t->m_fFontSize;
    // Measures again once the string and font size have both been copied.
    relayout();
}

}  // namespace ui
}  // namespace engine
