#pragma once
#include "base/FrameDirty.h"
#include <string>
#include <vector>

#include "render/Renderer.h"
#include "ui/Widget.h"

namespace engine {
namespace ui {

// A text. Its content size follows the deterministic text metrics: the laid-out text, or, with a
// text area set, the area's width (the wrap width) and its height (0 = the wrapped text's height).
class Text : public Widget {
public:
    static Text* create();
    static Text* create(const std::string& text, const std::string& fontName, float fontSize);
    bool init() override;
    bool init(const std::string& text, const std::string& fontName, float fontSize);

    void setString(const std::string& text);
    const std::string& getString() const { return m_strText; }
    // Code points of the text.
    size_t getStringLength() const;

    void setFontSize(float size);
    float getFontSize() const { return m_fFontSize; }
    void setFontName(const std::string& name) { assignMarking(m_strFontName, name); }
    const std::string& getFontName() const { return m_strFontName; }
    void setTextColor(const Color4B& color) { assignMarking(m_textColor, color); }
    const Color4B& getTextColor() const { return m_textColor; }

    // Width = wrap width (0 = no wrapping); height 0 = follow the text.
    void setTextAreaSize(const Size& size);
    const Size& getTextAreaSize() const { return m_textAreaSize; }
    void setTextHorizontalAlignment(TextHAlignment alignment) { assignMarking(m_hAlignment, alignment); }
    TextHAlignment getTextHorizontalAlignment() const { return m_hAlignment; }
    void setTextVerticalAlignment(TextVAlignment alignment) { assignMarking(m_vAlignment, alignment); }
    TextVAlignment getTextVerticalAlignment() const { return m_vAlignment; }

    // Lines as laid out (after '\n' and wrapping).
    std::vector<std::string> getLines() const;
    // Size of the laid-out text alone.
    Size getAutoRenderSize() const;
    Size getVirtualRendererSize() const override { return getAutoRenderSize(); }

    // True: the size follows the text (the text area is dropped); false: setContentSize sets
    // the text area.
    void ignoreContentAdaptWithSize(bool ignore) override;
    void setContentSize(const Size& size) override;

    void draw(Renderer* renderer, const AffineTransform& transform) override;

protected:
    Text() = default;
    Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget* model) override;
    void relayout();

    std::string m_strText;
    std::string m_strFontName;
    float m_fFontSize = 24;
    Color4B m_textColor = Color4B::WHITE;
    Size m_textAreaSize;
    TextHAlignment m_hAlignment = TextHAlignment::LEFT;
    TextVAlignment m_vAlignment = TextVAlignment::TOP;
};

}  // namespace ui
}  // namespace engine
