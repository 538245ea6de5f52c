/*
 * Runs a text field: a touch release asks for the keyboard, typed text comes in through
 * insertText() and deleteBackward(), and draw() shows the result. Apart from destruction, each end
 * of editing goes through endEditing(), so the delegate hears both end calls together. Methods
 * that call the delegate hold a reference to the box meanwhile, because the delegate may let go of
 * it. The stored text stays within the maximum length, since setting, typing and changing the
 * limit all cut it.
 */
#include "ui/EditBox.h"

#include <algorithm>

#include "base/TextMetrics.h"
#include "render/Renderer.h"

namespace engine {
namespace ui {
namespace {
// Design units between the text and the box's left and right edges.
constexpr float kTextPadding = 16;
}  // namespace

EditBox* EditBox::create(const Size& size, const std::string& normalBackground, TextureResType type) {
    auto* e = new EditBox();
    if (e->initWithSizeAndBackgroundSprite(size, normalBackground, type)) {
        e->autorelease();
        return e;
    }
    delete e;
    return nullptr;
}

bool EditBox::init() {
    if (!Widget::init()) return false;
    setTouchEnabled(true);
    return true;
}

bool EditBox::initWithSizeAndBackgroundSprite(const Size& size, const std::string& normalBackground,
                                              TextureResType type) {
    if (!init()) return false;
    m_strBackground = normalBackground;
    m_backgroundType = type;
    resolvePicture(normalBackground, type, &m_background);
    setContentSize(size);
    return true;
}

// Resigns directly instead of through endEditing(), so the delegate is not called with a box that
// is being destroyed.
EditBox::~EditBox() { resignCurrent(); }

void EditBox::setText(const std::string& text) {
    markFrameDirty();
    // text:: names the namespace even though the parameter is also called text, because a name
    // before :: is never looked up as a variable. The conditional yields a new string, so
    // setMaxLength() can pass m_strText itself.
    m_strText = m_nMaxLength > 0 ? text::utf8Prefix(text, static_cast<size_t>(m_nMaxLength)) : text;
}

void EditBox::setFont(const std::string& fontName, int fontSize) {
    markFrameDirty();
    m_strFontName = fontName;
    // A size of 0 or less keeps the current one; the name is replaced even so.
    if (fontSize > 0) m_nFontSize = fontSize;
}

void EditBox::setPlaceholderFont(const std::string& fontName, int fontSize) {
    markFrameDirty();
    m_strPlaceholderFontName = fontName;
    if (fontSize > 0) m_nPlaceholderFontSize = fontSize;
}

void EditBox::setMaxLength(int maxLength) {
    m_nMaxLength = maxLength;
    if (maxLength > 0) setText(m_strText);
}

void EditBox::openKeyboard() {
    markFrameDirty();
    if (!becomeCurrent()) return;
    retain();
    if (m_pDelegate) m_pDelegate->editBoxEditingDidBegin(this);
    release();
}

void EditBox::closeKeyboard() {
    markFrameDirty();
    // Keeps a box that is not editing from reporting an end, so onExit() can call this without
    // asking first.
    if (!isCurrent()) return;
    endEditing(EditBoxDelegate::EditBoxEndAction::UNKNOWN);
}

void EditBox::endEditing(EditBoxDelegate::EditBoxEndAction action) {
    markFrameDirty();
    resignCurrent();
    retain();
    if (m_pDelegate) {
        m_pDelegate->editBoxEditingDidEnd(this);
        m_pDelegate->editBoxEditingDidEndWithAction(this, action);
    }
    release();
}

// Skips the isCurrent() test of closeKeyboard(), so the end is reported whether or not the box
// still counts as current.
void EditBox::onKeyboardTaken() { endEditing(EditBoxDelegate::EditBoxEndAction::UNKNOWN); }

void EditBox::insertText(const std::string& typed) {
    markFrameDirty();
    if (typed.empty()) return;
    std::string text = typed;
    size_t newline = text.find('\n');
    bool hitReturn = newline != std::string::npos;
    // Whatever follows the first newline is dropped. With a limit of 5 and "abc" stored,
    // "defg\nhi" is cut to "defg", then to the 2 characters that fit, giving "abcde"; the return
    // is handled after that.
    if (hitReturn) text.erase(newline);
    retain();
    if (!text.empty()) {
        if (m_nMaxLength > 0) {
            size_t have = text::codePointCount(m_strText);
            size_t max = static_cast<size_t>(m_nMaxLength);
            // Comparing first keeps the unsigned subtraction from wrapping when the text is
            // already at the limit.
            text = text::utf8Prefix(text, have >= max ? 0 : max - have);
        }
        if (!text.empty()) {
            m_strText += text;
            if (m_pDelegate) m_pDelegate->editBoxTextChanged(this, m_strText);
        }
    }
    if (hitReturn) {
        if (m_pDelegate) m_pDelegate->editBoxReturn(this);
        // The delegate may have closed the keyboard in editBoxReturn(); the test keeps the end
        // from being reported twice.
        if (isCurrent()) endEditing(EditBoxDelegate::EditBoxEndAction::RETURN);
    }
    release();
}

void EditBox::deleteBackward() {
    markFrameDirty();
    if (m_strText.empty()) return;
    // Counts characters, not bytes, so a multi-byte one goes as a whole.
    m_strText = text::utf8Prefix(m_strText, text::codePointCount(m_strText) - 1);
    retain();
    if (m_pDelegate) m_pDelegate->editBoxTextChanged(this, m_strText);
    release();
}

std::string EditBox::getShownText() const {
    if (m_strText.empty()) return m_strPlaceHolder;
    if (m_inputFlag != InputFlag::PASSWORD) return m_strText;
    return std::string(text::codePointCount(m_strText), '*');
}

void EditBox::releaseUpEvent() {
    // Listeners run by the base event may release the box, and openKeyboard() still needs it
    // afterwards.
    retain();
    Widget::releaseUpEvent();
    openKeyboard();
    release();
}

void EditBox::onExit() {
    closeKeyboard();
    Widget::onExit();
}

void EditBox::draw(Renderer* renderer, const AffineTransform& transform) {
    if (!renderer) return;
    Rect box(0, 0, m_contentSize.width, m_contentSize.height);
    drawPicture(renderer, transform, this, m_background, box, true, Rect());
    std::string shown = getShownText();
    if (shown.empty()) return;
    const bool placeholder = m_strText.empty();
    const Color4B& base = placeholder ? m_placeholderColor : m_fontColor;
    TextDraw draw;
    draw.transform = transform;
    draw.text = shown;
    draw.font = placeholder ? m_strPlaceholderFontName : m_strFontName;
    draw.fontSize = static_cast<float>(placeholder ? m_nPlaceholderFontSize : m_nFontSize);
    // The text keeps off the box's edges.
    const float padding = std::min(kTextPadding, m_contentSize.width / 4);
    // At width 200 the padding is 16 and 168 remains; at width 40 it is 40 / 4 = 10 and 20
    // remains, so a narrow box keeps half its width for text.
    draw.box = Rect(padding, 0, std::max(0.0f, m_contentSize.width - 2 * padding), m_contentSize.height);
    draw.hAlign = TextHAlignment::LEFT;
    draw.vAlign = TextVAlignment::CENTER;
    draw.color = Color4B(base.r, base.g, base.b, static_cast<uint8_t>(base.a * getDisplayedOpacity() / 255));
    renderer->drawText(draw);
}

Widget* EditBox::createCloneInstance() const {
    return EditBox::create(getContentSize(), m_strBackground, m_backgroundType);
}

void EditBox::copySpecialProperties(const Widget* model) {
    const auto* e = dynamic_cast<const EditBox*>(model);
    if (!e) return;
    // Copied directly, without setText(): the model's text already fits the limit that is copied
    // along with it.
    m_strText = e->m_strText;
    m_strFontName = e->m_strFontName;
    m_nFontSize = e->m_nFontSize;
    m_fontColor = e->m_fontColor;
    m_strPlaceHolder = e->m_strPlaceHolder;
    m_strPlaceholderFontName = e->m_strPlaceholderFontName;
    m_nPlaceholderFontSize = e->m_nPlaceholderFontSize;
    m_placeholderColor = e->m_placeholderColor;
    m_nMaxLength = e->m_nMaxLength;
    m_inputFlag = e->m_inputFlag;
    m_inputMode = e->m_inputMode;
    m_returnType = e->m_returnType;
    m_pDelegate = e->m_pDelegate;
    m_strBackground = e->m_strBackground;
    m_backgroundType = e->m_backgroundType;
    m_background = e->m_background;
}

}  // namespace ui
}  // namespace engine
