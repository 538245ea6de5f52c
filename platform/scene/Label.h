/*
 * Declares a text node whose size is derived from its string, font size and dimensions. Setters
 * for those three lay the label out again, while font name and text colour affect only how it is
 * drawn.
 */
#pragma once
#include "base/FrameDirty.h"
#include <string>

#include "scene/Node.h"

namespace engine {

// A line or block of text. Its content size follows the deterministic text metrics.
class Label : public Node {
public:
    static Label* create();
    static Label* createWithSystemFont(const std::string& text, const std::string& font, float fontSize,
                                       const Size& dimensions = Size::ZERO);
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                const Size& dimensions = Size::ZERO);
    bool init() override;

    void setString(const std::string& text);
    const std::string& getString() const { return m_strText; }
    void setSystemFontSize(float size);
    float getSystemFontSize() const { return m_fFontSize; }
    // No relayout here: measuring takes the text, the font size and the wrap width, but not the
    // font.
    void setSystemFontName(const std::string& font) { assignMarking(m_strFont, font); }
    const std::string& getSystemFontName() const { return m_strFont; }
    // Kept apart from the node's own colour and opacity, which are multiplied in when drawing.
    void setTextColor(const Color4B& color) { assignMarking(m_textColor, color); }
    const Color4B& getTextColor() const { return m_textColor; }
    // Wrap width (0 = one line per paragraph); a height of 0 follows the text.
    void setDimensions(float width, float height);
    const Size& getDimensions() const { return m_dimensions; }
    // Changes the wrap width and keeps the height set before.
    void setMaxLineWidth(float width);
    size_t getStringLength() const;
    std::vector<std::string> getLines() const;

    void draw(Renderer* renderer, const AffineTransform& transform) override;

protected:
    Label();
    // Must run after a change to the text, font size or dimensions, or the content size goes
    // stale.
    void relayout();
    std::string m_strText;
    std::string m_strFont;
    float m_fFontSize = 24;
    Color4B m_textColor = Color4B::WHITE;
    Size m_dimensions;
};

}  // namespace engine
