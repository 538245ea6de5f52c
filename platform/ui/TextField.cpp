/*
 * Holds an edited UTF-8 string and derives from it what is drawn and how large the widget is. A
 * change of text, placeholder or font size ends in relayout(), which measures getShownText() and
 * applies the size; draw() sends that same shown text to the renderer. A click attaches the field
 * to the keyboard focus, after which insertText() and deleteBackward() edit the end of the string.
 * The return key, leaving the scene or another target taking over detaches it. Listeners are
 * called after the change has been made, so they read the new state.
 */
#include "ui/TextField.h"

#include "base/TextMetrics.h"

namespace engine {
namespace ui {

TextField* TextField::create() {
    auto* f = new TextField();
    if (f->init()) {
        f->autorelease();
        return f;
    }
    delete f;
    return nullptr;
}

TextField* TextField::create(const std::string& placeholder, const std::string& fontName, float fontSize) {
    TextField* f = create();
    if (!f) return nullptr;
    f->setFontName(fontName);
    f->setFontSize(fontSize);
    f->setPlaceHolder(placeholder);
    return f;
}

bool TextField::init() {
    if (!Widget::init()) return false;
    // Must be set before relayout(), so that a new field takes the size of its text rather than of
    // a text area.
    m_bIgnoreSize = true;
    setTouchEnabled(true);
    relayout();
    return true;
}

// Clears the focus without firing an event, so the dispatcher keeps no pointer to a destroyed
// field.
TextField::~TextField() { resignCurrent(); }

void TextField::setString(const std::string& text) {
    // The same text again marks nothing.
    if (m_bMaxLengthEnabled && m_nMaxLength > 0)
        assignMarking(m_strText, text::utf8Prefix(text, static_cast<size_t>(m_nMaxLength)));
    else
        assignMarking(m_strText, text);
    relayout();
}

size_t TextField::getStringLength() const { return text::codePointCount(m_strText); }

void TextField::setPlaceHolder(const std::string& placeholder) {
    markFrameDirty();
    m_strPlaceHolder = placeholder;
    relayout();
}

void TextField::setFontSize(float size) {
    markFrameDirty();
    if (size <= 0) return;
    m_fFontSize = size;
    relayout();
}

void TextField::setMaxLengthEnabled(bool enabled) {
    m_bMaxLengthEnabled = enabled;
    // Sends the present text through setString() to cut it at once: with a limit of 3, "hello"
    // becomes "hel". Turning the limit off later does not bring the rest back.
    if (enabled) setString(m_strText);
}

void TextField::setMaxLength(int length) {
    m_nMaxLength = length;
    setMaxLengthEnabled(length > 0);
}

void TextField::setPasswordStyleText(const std::string& styleText) {
    markFrameDirty();
    // One character only; an empty text keeps the old one.
    if (styleText.empty()) return;
    m_strPasswordStyle = text::utf8Prefix(styleText, 1);
    relayout();
}

void TextField::setTextAreaSize(const Size& size) {
    markFrameDirty();
    m_textAreaSize = size;
    m_bIgnoreSize = false;
    relayout();
}

void TextField::setContentSize(const Size& size) {
    m_customSize = size;
    setTextAreaSize(size);
}

void TextField::attachWithIME() {
    markFrameDirty();
    // becomeCurrent() is false when the field is already attached, so a second tap fires no second
    // event.
    if (becomeCurrent()) fire(EventType::ATTACH_WITH_IME);
}

void TextField::detachWithIME() {
    markFrameDirty();
    if (!isCurrent()) return;
    // The focus goes first, so a listener sees isAttached() as false.
    resignCurrent();
    fire(EventType::DETACH_WITH_IME);
}

// The focus has already moved to the new target here, so only the event is left to send.
void TextField::onKeyboardTaken() { fire(EventType::DETACH_WITH_IME); }

void TextField::insertText(const std::string& typed) {
    markFrameDirty();
    if (typed.empty()) return;
    std::string text = typed;
    size_t newline = text.find('\n');
    bool hitReturn = newline != std::string::npos;
    // Drops the newline and whatever follows it; the return itself is handled after the insertion.
    if (hitReturn) text.erase(newline);
    if (!text.empty()) {
        size_t have = text::codePointCount(m_strText);
        if (m_bMaxLengthEnabled && m_nMaxLength > 0) {
            // Testing for a full field first keeps the unsigned subtraction from wrapping. With a
            // limit of 5, 4 characters held and "ab\ncd" typed, the text is cut to "ab", the room
            // is 1, "a" is appended, and then the field detaches.
            size_t room = have >= static_cast<size_t>(m_nMaxLength) ? 0 : static_cast<size_t>(m_nMaxLength) - have;
            text = text::utf8Prefix(text, room);
        }
        if (!text.empty()) {
            m_strText += text;
            relayout();
            fire(EventType::INSERT_TEXT);
        }
    }
    if (hitReturn) detachWithIME();
}

void TextField::deleteBackward() {
    markFrameDirty();
    if (m_strText.empty()) return;
    size_t count = text::codePointCount(m_strText);
    // Works in code points, so a multi-byte character goes as a whole. The empty check above keeps
    // count - 1 from wrapping.
    m_strText = text::utf8Prefix(m_strText, count - 1);
    relayout();
    fire(EventType::DELETE_BACKWARD);
}

std::string TextField::getShownText() const {
    if (m_strText.empty()) return m_strPlaceHolder;
    if (!m_bPasswordEnabled) return m_strText;
    std::string shown;
    for (size_t i = 0, n = text::codePointCount(m_strText); i < n; ++i) shown += m_strPasswordStyle;
    return shown;
}

Size TextField::getVirtualRendererSize() const {
    return text::measure(getShownText(), m_fFontSize, m_bIgnoreSize ? 0 : m_textAreaSize.width);
}

// Text area sides above 0 replace the measured ones: an area of 200 x 0 around text measured at
// 150 x 48 gives 200 x 48. It uses applyContentSize() because setContentSize() would set the text
// area and call back into relayout().
void TextField::relayout() {
    Size size = getVirtualRendererSize();
    if (!m_bIgnoreSize) {
        if (m_textAreaSize.width > 0) size.width = m_textAreaSize.width;
        if (m_textAreaSize.height > 0) size.height = m_textAreaSize.height;
    }
    applyContentSize(size);
}

void TextField::fire(EventType type) {
    if (!m_eventCallback) return;
    // The callback may drop the last outside reference to the field.
    retain();
    m_eventCallback(this, type);
    release();
}

void TextField::releaseUpEvent() {
    // Keeps the field alive through the touch and click callbacks, since attachWithIME() still
    // uses it afterwards.
    retain();
    Widget::releaseUpEvent();
    attachWithIME();
    release();
}

void TextField::onExit() {
    detachWithIME();
    Widget::onExit();
}

void TextField::draw(Renderer* renderer, const AffineTransform& transform) {
    std::string shown = getShownText();
    if (!renderer || shown.empty()) return;
    const Color4B& base = m_strText.empty() ? m_placeHolderColor : m_textColor;
    const Color3B& d = getDisplayedColor();
    TextDraw draw;
    draw.transform = transform;
    draw.text = shown;
    draw.font = m_strFontName;
    draw.fontSize = m_fFontSize;
    draw.box = Rect(0, 0, m_contentSize.width, m_contentSize.height);
    draw.hAlign = m_hAlignment;
    draw.vAlign = m_vAlignment;
    // Scales each channel by the displayed colour, where 255 leaves it unchanged: a placeholder
    // channel of 166 under a displayed 128 becomes 83.
    draw.color = Color4B(static_cast<uint8_t>(base.r * d.r / 255), static_cast<uint8_t>(base.g * d.g / 255),
                         static_cast<uint8_t>(base.b * d.b / 255),
                         static_cast<uint8_t>(base.a * getDisplayedOpacity() / 255));
    draw.wrapWidth = m_bIgnoreSize ? 0 : m_textAreaSize.width;
    renderer->drawText(draw);
}

Widget* TextField::createCloneInstance() const { return TextField::create(); }

void TextField::copySpecialProperties(const Widget* model) {
    const auto* f = dynamic_cast<const TextField*>(model);
    if (!f) return;
    m_strText = f->m_strText;
    m_strPlaceHolder = f->m_strPlaceHolder;
    m_placeHolderColor = f->m_placeHolderColor;
    m_textColor = f->m_textColor;
    m_fFontSize = f->m_fFontSize;
    m_strFontName = f->m_strFontName;
    m_bMaxLengthEnabled = f->m_bMaxLengthEnabled;
    m_nMaxLength = f->m_nMaxLength;
    m_bPasswordEnabled = f->m_bPasswordEnabled;
    m_strPasswordStyle = f->m_strPasswordStyle;
    m_textAreaSize = f->m_textAreaSize;
    m_hAlignment = f->m_hAlignment;
    m_vAlignment = f->m_vAlignment;
    // Needs m_bIgnoreSize, which copyProperties() has copied before this call.
    relayout();
}

}  // namespace ui
}  // namespace engine
