/*
 * Declares a text field and the interface through which it reports to its owner. Input reaches the
 * box through the TextInputTarget overrides, and the box passes changes on to one delegate held by
 * plain pointer. Fonts, colours, flags and modes are stored values; the text, the maximum length
 * and the editing state are handled by methods with checks of their own. Text and placeholder each
 * have their own font, size and colour, and whether the text is empty decides which set is drawn.
 */
#pragma once
#include "base/FrameDirty.h"
#include <string>

#include "ui/ImageView.h"
#include "ui/TextInput.h"
#include "ui/Widget.h"

namespace engine {
namespace ui {

// Declared ahead because the delegate's methods take a pointer to it before the class is defined.
class EditBox;

// What an edit box tells its owner.
class EditBoxDelegate {
public:
    // EditBox itself passes RETURN for the return key and UNKNOWN for its other ends.
    enum class EditBoxEndAction { UNKNOWN, TAB_TO_NEXT, TAB_TO_PREVIOUS, RETURN };
    virtual ~EditBoxDelegate() = default;
    virtual void editBoxEditingDidBegin(EditBox* editBox) {}
    virtual void editBoxEditingDidEnd(EditBox* editBox) {}
    virtual void editBoxTextChanged(EditBox* editBox, const std::string& text) {}
    // The one call a delegate has to implement. During editing it comes before the end calls; a
    // delegate that closes the keyboard here gets the action UNKNOWN instead of RETURN.
    virtual void editBoxReturn(EditBox* editBox) = 0;
    // Follows editBoxEditingDidEnd() at each end, so work placed in both runs twice.
    virtual void editBoxEditingDidEndWithAction(EditBox* editBox, EditBoxEndAction action) {}
};

// A one-box text entry with a background picture. A tap opens the keyboard (the delegate hears
// editing-did-begin); typing changes the text up to the maximum length in characters
// (text-changed); the return key ends editing (return, then editing-did-end and
// did-end-with-action RETURN). setText changes the text without telling the delegate.
class EditBox : public Widget, public TextInputTarget {
public:
    enum class InputMode { ANY, EMAIL_ADDRESS, NUMERIC, PHONE_NUMBER, URL, DECIMAL, SINGLE_LINE };
    // PASSWORD alone changes what getShownText() returns; getText() gives the real text under each
    // flag.
    enum class InputFlag {
        PASSWORD,
        SENSITIVE,
        INITIAL_CAPS_WORD,
        INITIAL_CAPS_SENTENCE,
        INITIAL_CAPS_ALL_CHARACTERS,
        LOWERCASE_ALL_CHARACTERS
    };
    enum class KeyboardReturnType { DEFAULT, DONE, SEND, SEARCH, GO, NEXT };

    static EditBox* create(const Size& size, const std::string& normalBackground,
                           TextureResType type = TextureResType::LOCAL);
    // Sets neither size nor background; create() uses initWithSizeAndBackgroundSprite(), which
    // calls this first.
    bool init() override;
    bool initWithSizeAndBackgroundSprite(const Size& size, const std::string& normalBackground, TextureResType type);
    ~EditBox() override;

    void setText(const std::string& text);
    const std::string& getText() const { return m_strText; }

    void setFont(const std::string& fontName, int fontSize);
    void setFontName(const std::string& fontName) { assignMarking(m_strFontName, fontName); }
    const std::string& getFontName() const { return m_strFontName; }
    // Stores the size as given, unlike setFont(), which passes over a size of 0 or less.
    void setFontSize(int fontSize) { assignMarking(m_nFontSize, fontSize); }
    int getFontSize() const { return m_nFontSize; }
    // A colour without alpha is taken as opaque.
    void setFontColor(const Color3B& color) { assignMarking(m_fontColor, Color4B(color, 255)); }
    void setFontColor(const Color4B& color) { assignMarking(m_fontColor, color); }
    const Color4B& getFontColor() const { return m_fontColor; }

    void setPlaceHolder(const std::string& placeholder) { assignMarking(m_strPlaceHolder, placeholder); }
    const std::string& getPlaceHolder() const { return m_strPlaceHolder; }
    void setPlaceholderFont(const std::string& fontName, int fontSize);
    void setPlaceholderFontName(const std::string& fontName) { assignMarking(m_strPlaceholderFontName, fontName); }
    const std::string& getPlaceholderFontName() const { return m_strPlaceholderFontName; }
    void setPlaceholderFontSize(int fontSize) { assignMarking(m_nPlaceholderFontSize, fontSize); }
    int getPlaceholderFontSize() const { return m_nPlaceholderFontSize; }
    void setPlaceholderFontColor(const Color3B& color) { assignMarking(m_placeholderColor, Color4B(color, 255)); }
    void setPlaceholderFontColor(const Color4B& color) { assignMarking(m_placeholderColor, color); }
    const Color4B& getPlaceholderFontColor() const { return m_placeholderColor; }

    // Characters; 0 or less = no limit. Applies to typing and to setText.
    void setMaxLength(int maxLength);
    int getMaxLength() const { return m_nMaxLength; }
    void setInputFlag(InputFlag flag) { assignMarking(m_inputFlag, flag); }
    InputFlag getInputFlag() const { return m_inputFlag; }
    void setInputMode(InputMode mode) { assignMarking(m_inputMode, mode); }
    InputMode getInputMode() const { return m_inputMode; }
    void setReturnType(KeyboardReturnType type) { assignMarking(m_returnType, type); }
    KeyboardReturnType getReturnType() const { return m_returnType; }

    // The box does not own the delegate and calls it through this pointer, so the delegate must
    // outlive the box or be replaced with null first; with null no events are sent.
    void setDelegate(EditBoxDelegate* delegate) { m_pDelegate = delegate; }
    EditBoxDelegate* getDelegate() const { return m_pDelegate; }

    void openKeyboard();
    void closeKeyboard();
    bool isEditing() const { return isCurrent(); }

    // Typing (from the keyboard while editing; callable directly). "\n" is the return key.
    void insertText(const std::string& text) override;
    // Takes off the last character; when the text is already empty the delegate hears nothing.
    void deleteBackward() override;

    const std::string& getBackgroundFile() const { return m_strBackground; }
    // What is drawn: the text (password dots for PASSWORD), or the placeholder when empty.
    std::string getShownText() const;
    void draw(Renderer* renderer, const AffineTransform& transform) override;
    void onExit() override;

protected:
    EditBox() = default;
    Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget* model) override;
    void releaseUpEvent() override;
    void onKeyboardTaken() override;
    void endEditing(EditBoxDelegate::EditBoxEndAction action);

    // Held as UTF-8 and kept to m_nMaxLength characters when that is above 0. Code that writes it
    // directly must hold to this.
    std::string m_strText;
    std::string m_strFontName;
    int m_nFontSize = 24;
    Color4B m_fontColor = Color4B::WHITE;
    std::string m_strPlaceHolder;
    std::string m_strPlaceholderFontName;
    int m_nPlaceholderFontSize = 24;
    Color4B m_placeholderColor{166, 166, 166, 255};
    int m_nMaxLength = 0;
    InputFlag m_inputFlag = InputFlag::INITIAL_CAPS_ALL_CHARACTERS;
    InputMode m_inputMode = InputMode::SINGLE_LINE;
    KeyboardReturnType m_returnType = KeyboardReturnType::DEFAULT;
    EditBoxDelegate* m_pDelegate = nullptr;
    // Name and type are kept so that a clone can be created from them; draw() uses the resolved
    // m_background.
    std::string m_strBackground;
    TextureResType m_backgroundType = TextureResType::LOCAL;
    PictureRef m_background;
};

}  // namespace ui
}  // namespace engine
