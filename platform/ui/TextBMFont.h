#pragma once
#include "base/FrameDirty.h"
#include <string>

#include "ui/Widget.h"

namespace engine {
namespace ui {

// A text in a bitmap font. Headless it is laid out on the same deterministic metrics as Text
// at a nominal font size (24 unless set); the back end draws it with the font file as the font.
class TextBMFont : public Widget {
public:
    static TextBMFont* create();
    static TextBMFont* create(const std::string& text, const std::string& fntFile);
    bool init() override;

    void setString(const std::string& text);
    const std::string& getString() const { return m_strText; }
    size_t getStringLength() const;
    void setFntFile(const std::string& fntFile) { assignMarking(m_strFntFile, fntFile); }
    const std::string& getFntFile() const { return m_strFntFile; }
    void setFontSize(float size);
    float getFontSize() const { return m_fFontSize; }

    Size getVirtualRendererSize() const override;
    void draw(Renderer* renderer, const AffineTransform& transform) override;

protected:
    TextBMFont() = default;
    Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget* model) override;
    void relayout();

    std::string m_strText;
    std::string m_strFntFile;
    float m_fFontSize = 24;
};

}  // namespace ui
}  // namespace engine
