#pragma once
#include "base/FrameDirty.h"
#include <functional>
#include <string>

#include "render/Renderer.h"
#include "ui/TextInput.h"
#include "ui/Widget.h"

namespace engine {
namespace ui {

// An editable text. A tap attaches the keyboard (ATTACH_WITH_IME); typed text is inserted at the
// end (INSERT_TEXT) up to the maximum length in characters (code points, never splitting one);
// delete-backward removes the last character (DELETE_BACKWARD); the return key or
// detachWithIME() lets the keyboard go (DETACH_WITH_IME). With an empty string the placeholder
// shows. The content size follows the shown text unless a text area is set.
class TextField : public Widget, public TextInputTarget {
public:
    enum class EventType { ATTACH_WITH_IME, DETACH_WITH_IME, INSERT_TEXT, DELETE_BACKWARD };
    using ccTextFieldCallback = std::function<void(Ref* sender, EventType type)>;

    static TextField* create();
    static TextField* create(const std::string& placeholder, const std::string& fontName, float fontSize);
    bool init() override;
    ~TextField() override;

    // Cut to the maximum length when that is on.
    void setString(const std::string& text);
    const std::string& getString() const { return m_strText; }
    size_t getStringLength() const;
    void setPlaceHolder(const std::string& placeholder);
    const std::string& getPlaceHolder() const { return m_strPlaceHolder; }
    void setPlaceHolderColor(const Color4B& color) { assignMarking(m_placeHolderColor, color); }
    const Color4B& getPlaceHolderColor() const { return m_placeHolderColor; }
    void setTextColor(const Color4B& color) { assignMarking(m_textColor, color); }
    const Color4B& getTextColor() const { return m_textColor; }
    void setFontSize(float size);
    float getFontSize() const { return m_fFontSize; }
    void setFontName(const std::string& name) { assignMarking(m_strFontName, name); }
    const std::string& getFontName() const { return m_strFontName; }

    void setMaxLengthEnabled(bool enabled);
    bool isMaxLengthEnabled() const { return m_bMaxLengthEnabled; }
    // Characters; setting it also turns the limit on (0 or less turns it off).
    void setMaxLength(int length);
    int getMaxLength() const { return m_nMaxLength; }
    // Shows one password character per character typed.
    void setPasswordEnabled(bool enabled) { assignMarking(m_bPasswordEnabled, enabled); }
    bool isPasswordEnabled() const { return m_bPasswordEnabled; }
    void setPasswordStyleText(const std::string& styleText);
    const std::string& getPasswordStyleText() const { return m_strPasswordStyle; }

    // Width = wrap width (0 = none), height 0 = follow the text. setContentSize sets it too.
    void setTextAreaSize(const Size& size);
    void setContentSize(const Size& size) override;
    void setTextHorizontalAlignment(TextHAlignment alignment) { assignMarking(m_hAlignment, alignment); }
    void setTextVerticalAlignment(TextVAlignment alignment) { assignMarking(m_vAlignment, alignment); }

    void attachWithIME();
    void detachWithIME();
    bool isAttached() const { return isCurrent(); }

    void addEventListener(const ccTextFieldCallback& callback) { m_eventCallback = callback; }

    // Typing (from the keyboard while attached; callable directly).
    void insertText(const std::string& text) override;
    void deleteBackward() override;

    // What is drawn: the text (or password characters), or the placeholder when empty.
    std::string getShownText() const;
    Size getVirtualRendererSize() const override;
    void draw(Renderer* renderer, const AffineTransform& transform) override;
    void onExit() override;

protected:
    TextField() = default;
    Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget* model) override;
    void releaseUpEvent() override;
    void onKeyboardTaken() override;
    void relayout();
    void fire(EventType type);

    std::string m_strText;
    std::string m_strPlaceHolder;
    Color4B m_placeHolderColor{166, 166, 166, 255};
    Color4B m_textColor = Color4B::WHITE;
    float m_fFontSize = 20;
    std::string m_strFontName;
    bool m_bMaxLengthEnabled = false;
    int m_nMaxLength = 0;
    bool m_bPasswordEnabled = false;
    std::string m_strPasswordStyle = "*";
    Size m_textAreaSize;
    TextHAlignment m_hAlignment = TextHAlignment::LEFT;
    TextVAlignment m_vAlignment = TextVAlignment::TOP;
    ccTextFieldCallback m_eventCallback;
};

}  // namespace ui
}  // namespace engine
