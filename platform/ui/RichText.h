#pragma once
#include "base/FrameDirty.h"
#include <string>
#include <vector>

#include "base/Ref.h"
#include "render/Renderer.h"
#include "ui/ImageView.h"
#include "ui/Widget.h"

namespace engine {
namespace ui {

// One piece of a rich text.
class RichElement : public Ref {
public:
    enum class Type { TEXT, IMAGE, CUSTOM, NEWLINE };
    Type getType() const { return m_type; }
    int getTag() const { return m_nTag; }
    const Color3B& getColor() const { return m_color; }
    uint8_t getOpacity() const { return m_opacity; }

protected:
    RichElement(Type type, int tag, const Color3B& color, uint8_t opacity)
        : m_type(type), m_nTag(tag), m_color(color), m_opacity(opacity) {}
    Type m_type;
    int m_nTag;
    Color3B m_color;
    uint8_t m_opacity;
};

class RichElementText : public RichElement {
public:
    static RichElementText* create(int tag, const Color3B& color, uint8_t opacity, const std::string& text,
                                   const std::string& fontName, float fontSize);
    const std::string& getText() const { return m_strText; }
    const std::string& getFontName() const { return m_strFontName; }
    float getFontSize() const { return m_fFontSize; }

private:
    RichElementText(int tag, const Color3B& color, uint8_t opacity) : RichElement(Type::TEXT, tag, color, opacity) {}
    std::string m_strText;
    std::string m_strFontName;
    float m_fFontSize = 24;
};

// A picture inline; its size is the picture's (or the size given).
class RichElementImage : public RichElement {
public:
    static RichElementImage* create(int tag, const Color3B& color, uint8_t opacity, const std::string& filePath,
                                    TextureResType type = TextureResType::LOCAL);
    const std::string& getFilePath() const { return m_strFile; }
    TextureResType getResType() const { return m_resType; }
    void setWidth(float width) { assignMarking(m_size.width, width); }
    void setHeight(float height) { assignMarking(m_size.height, height); }
    const Size& getSize() const { return m_size; }

private:
    RichElementImage(int tag, const Color3B& color, uint8_t opacity) : RichElement(Type::IMAGE, tag, color, opacity) {}
    std::string m_strFile;
    TextureResType m_resType = TextureResType::LOCAL;
    Size m_size;  // zero = the picture's size
};

// Any node inline, at its content size (retained).
class RichElementCustomNode : public RichElement {
public:
    static RichElementCustomNode* create(int tag, const Color3B& color, uint8_t opacity, Node* customNode);
    ~RichElementCustomNode() override;
    Node* getCustomNode() const { return m_pNode; }

private:
    RichElementCustomNode(int tag, const Color3B& color, uint8_t opacity)
        : RichElement(Type::CUSTOM, tag, color, opacity) {}
    Node* m_pNode = nullptr;
};

class RichElementNewLine : public RichElement {
public:
    static RichElementNewLine* create(int tag, const Color3B& color, uint8_t opacity);

private:
    RichElementNewLine(int tag, const Color3B& color, uint8_t opacity)
        : RichElement(Type::NEWLINE, tag, color, opacity) {}
};

// Texts, pictures and nodes laid out in lines, left to right, on the deterministic text metrics.
// By default one line per newline element and the size follows the content; after
// ignoreContentAdaptWithSize(false) the width set with setContentSize is the wrap width and the
// height follows the lines. Lines are laid out again whenever an element changes.
class RichText : public Widget {
public:
    // One laid-out piece, in the rich text's own space (origin bottom-left).
    struct Run {
        const RichElement* element = nullptr;
        std::string text;     // text runs only
        PictureRef picture;   // image runs only
        Rect rect;
        size_t line = 0;
    };

    static RichText* create();
    bool init() override;
    ~RichText() override;

    void pushBackElement(RichElement* element);
    // An index past the end appends.
    void insertElement(RichElement* element, int index);
    void removeElement(int index);
    void removeElement(RichElement* element);
    void removeAllElements();
    const std::vector<RichElement*>& getElements() const { return m_elements; }

    // Extra space between lines.
    void setVerticalSpace(float space);
    float getVerticalSpace() const { return m_fVerticalSpace; }
    void setHorizontalAlignment(TextHAlignment alignment);
    TextHAlignment getHorizontalAlignment() const { return m_hAlignment; }

    // Lays the elements out now (done by every change anyway).
    void formatText();
    const std::vector<Run>& getRuns() const { return m_runs; }
    size_t getLineCount() const { return m_nLines; }

    void ignoreContentAdaptWithSize(bool ignore) override;
    void setContentSize(const Size& size) override;
    void draw(Renderer* renderer, const AffineTransform& transform) override;

protected:
    RichText() = default;
    Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget* model) override;
    // Children are the custom elements' nodes; the copy does not take them.
    void copyClonedWidgetChildren(const Widget* model) override {}
    void placeCustomNodes();

    std::vector<RichElement*> m_elements;
    std::vector<Run> m_runs;
    size_t m_nLines = 0;
    float m_fVerticalSpace = 0;
    TextHAlignment m_hAlignment = TextHAlignment::LEFT;
};

}  // namespace ui
}  // namespace engine
