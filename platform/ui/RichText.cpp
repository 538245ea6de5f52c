/*
 * Holds a list of elements (texts, pictures, nodes, line breaks) and turns it into positioned runs
 * that are then drawn. Changes to the list, spacing, alignment or size go through formatText,
 * which cuts text into tokens, gives the pieces an x and a line from left to right, then sets y
 * and alignment once the line sizes are known. It ends by setting the widget's size and letting
 * placeCustomNodes move the inline nodes. draw only reads the stored runs. Elements are reference
 * counted: the list holds one reference per entry and gives it back on removal or destruction.
 */
#include "ui/RichText.h"

#include <algorithm>

#include "base/Log.h"
#include "base/TextMetrics.h"
#include "ui/ImageView.h"

namespace engine {
namespace ui {

// --- elements -------------------------------------------------------------------------------

RichElementText* RichElementText::create(int tag, const Color3B& color, uint8_t opacity, const std::string& text,
                                         const std::string& fontName, float fontSize) {
    auto* e = new RichElementText(tag, color, opacity);
    e->m_strText = text;
    e->m_strFontName = fontName;
    // A size of zero or below leaves the member's default of 24.
    if (fontSize > 0) e->m_fFontSize = fontSize;
    e->autorelease();
    return e;
}

RichElementImage* RichElementImage::create(int tag, const Color3B& color, uint8_t opacity, const std::string& filePath,
                                           TextureResType type) {
    auto* e = new RichElementImage(tag, color, opacity);
    e->m_strFile = filePath;
    e->m_resType = type;
    e->autorelease();
    return e;
}

RichElementCustomNode* RichElementCustomNode::create(int tag, const Color3B& color, uint8_t opacity, Node* customNode) {
    // A null node is refused here because formatText and placeCustomNodes use the element's node
    // without checking it.
    if (!customNode) {
        ENGINE_CHECK_LOG("CHECKF", customNode);
        return nullptr;
    }
    auto* e = new RichElementCustomNode(tag, color, opacity);
    // This reference is given back in the destructor, so the node lives at least as long as its
    // element.
    customNode->retain();
    e->m_pNode = customNode;
    e->autorelease();
    return e;
}

RichElementCustomNode::~RichElementCustomNode() { safeRelease(m_pNode); }

RichElementNewLine* RichElementNewLine::create(int tag, const Color3B& color, uint8_t opacity) {
    auto* e = new RichElementNewLine(tag, color, opacity);
    e->autorelease();
    return e;
}

// --- rich text ------------------------------------------------------------------------------

RichText* RichText::create() {
    auto* r = new RichText();
    if (r->init()) {
        r->autorelease();
        return r;
    }
    delete r;
    return nullptr;
}

bool RichText::init() {
    if (!Widget::init()) return false;
    // With m_bIgnoreSize set, formatText uses a wrap width of 0, which means lines break at
    // newlines alone.
    m_bIgnoreSize = true;
    return true;
}

RichText::~RichText() {
    for (RichElement* e : m_elements) e->release();
}

void RichText::pushBackElement(RichElement* element) { insertElement(element, static_cast<int>(m_elements.size())); }

// Takes its own reference to the element and lays everything out again. A null element is logged
// and leaves the list as it was.
void RichText::insertElement(RichElement* element, int index) {
    markFrameDirty();
    if (!element) {
        ENGINE_CHECK_LOG("CHECK", element);
        return;
    }
    element->retain();
    // A negative index goes to the front and one past the end appends: with 3 elements, -2 becomes
    // 0 and 9 becomes 3.
    size_t at = index < 0 ? 0 : std::min(static_cast<size_t>(index), m_elements.size());
    m_elements.insert(m_elements.begin() + static_cast<std::ptrdiff_t>(at), element);
    formatText();
}

void RichText::removeElement(int index) {
    markFrameDirty();
    // The sign is tested before the cast, since a negative index cast to size_t would become a
    // huge number.
    if (index < 0 || static_cast<size_t>(index) >= m_elements.size()) {
        ENGINE_CHECK_LOG("CHECK", index < m_elements.size());
        return;
    }
    RichElement* e = m_elements[static_cast<size_t>(index)];
    m_elements.erase(m_elements.begin() + index);
    // The node is taken out of this widget while the element is still held; the release below may
    // destroy the element, and with it the pointer to the node. A node that sits under another
    // parent is left there.
    if (auto* custom = dynamic_cast<RichElementCustomNode*>(e))
        if (custom->getCustomNode()->getParent() == this) custom->getCustomNode()->removeFromParentAndCleanup(true);
    e->release();
    formatText();
}

// Removes the first entry that holds this pointer. An element that is not in the list is ignored
// without a log.
void RichText::removeElement(RichElement* element) {
    auto it = std::find(m_elements.begin(), m_elements.end(), element);
    if (it == m_elements.end()) return;
    removeElement(static_cast<int>(it - m_elements.begin()));
}

void RichText::removeAllElements() {
    markFrameDirty();
    while (!m_elements.empty()) removeElement(static_cast<int>(m_elements.size()) - 1);
}

void RichText::setVerticalSpace(float space) {
    markFrameDirty();
    m_fVerticalSpace = space;
    formatText();
}

void RichText::setHorizontalAlignment(TextHAlignment alignment) {
    markFrameDirty();
    m_hAlignment = alignment;
    formatText();
}

// The base class goes first because formatText picks the wrap width from m_bIgnoreSize and
// m_customSize.
void RichText::ignoreContentAdaptWithSize(bool ignore) {
    markFrameDirty();
    Widget::ignoreContentAdaptWithSize(ignore);
    formatText();
}

void RichText::setContentSize(const Size& size) {
    Widget::setContentSize(size);
    formatText();
}

namespace {
// Pieces a text may break between: a '\n', one wide character, or an ASCII word with the
// spaces after it.
std::vector<std::string> tokens(const std::string& text) {
    // Example: "ab  cd" gives "ab  " and "cd". Spaces with no ASCII word before them form a piece
    // of their own, so a wide character followed by " c" gives the character, " " and "c".
    std::vector<std::string> out;
    std::string word;
    bool inSpaces = false;
    for (const std::string& cp : text::codePoints(text)) {
        const bool ascii = cp.size() == 1 && static_cast<unsigned char>(cp[0]) < 0x80;
        if (cp == "\n" || !ascii) {
            if (!word.empty()) out.push_back(word);
            word.clear();
            inSpaces = false;
            out.push_back(cp);
            continue;
        }
        if (cp == " ") {
            word += cp;
            inSpaces = true;
            continue;
        }
        // A word is closed when the next non-space arrives, not at its first space; that keeps the
        // whole row of spaces with the word before it.
        if (inSpaces) {
            out.push_back(word);
            word.clear();
            inSpaces = false;
        }
        word += cp;
    }
    if (!word.empty()) out.push_back(word);
    return out;
}

std::string trimRight(const std::string& s) {
    // A piece made of spaces alone has no such character and comes back empty.
    size_t end = s.find_last_not_of(' ');
    return end == std::string::npos ? std::string() : s.substr(0, end + 1);
}
}  // namespace

// Works in two passes: the first fills m_runs with x, size and line number while gathering line
// widths and heights, the second adds the alignment shift and the y. The second has to wait
// because y counts down from the total height and the shift needs the finished line widths.
void RichText::formatText() {
    markFrameDirty();
    const float wrap = m_bIgnoreSize ? 0 : m_customSize.width;
    m_runs.clear();
    std::vector<float> lineWidths(1, 0.0f);
    std::vector<float> lineHeights(1, 0.0f);
    float lastFontSize = 24;
    size_t line = 0;
    auto newLine = [&]() {
        // A line closed with nothing on it still needs a height, so it gets the font size of the
        // latest text element, or 24 before any text.
        if (lineHeights[line] == 0) lineHeights[line] = lastFontSize;
        ++line;
        lineWidths.push_back(0);
        lineHeights.push_back(0);
    };
    // Places a piece of the given size; opens a new line when it does not fit.
    auto place = [&](const RichElement* e, const std::string& text, const Size& size, bool checkFit) {
        float x = lineWidths[line];
        // The x > 0 test keeps an oversized piece from opening lines without end: with a wrap
        // width of 100, a picture 150 wide moves to a new line when x is 40 but stays where it is
        // when x is 0.
        if (checkFit && wrap > 0 && x > 0 && x + size.width > wrap) {
            newLine();
            x = 0;
        }
        // Neighbouring tokens of one text element on one line grow a single run, so draw sends
        // them as one text. Pictures and nodes pass an empty text and therefore start a run of
        // their own.
        if (!text.empty() && !m_runs.empty() && m_runs.back().element == e && m_runs.back().line == line) {
            m_runs.back().text += text;
            m_runs.back().rect.size.width += size.width;
        } else {
            Run run;
            run.element = e;
            run.text = text;
            run.rect = Rect(x, 0, size.width, size.height);
            run.line = line;
            m_runs.push_back(run);
        }
        lineWidths[line] = x + size.width;
        lineHeights[line] = std::max(lineHeights[line], size.height);
    };

    for (const RichElement* e : m_elements) {
        switch (e->getType()) {
            case RichElement::Type::TEXT: {
                const auto* t = static_cast<const RichElementText*>(e);
                const float fs = t->getFontSize();
                // Set before the tokens are read, so that a '\n' at the start of this text already
                // uses this element's size.
                lastFontSize = fs;
                for (const std::string& token : tokens(t->getText())) {
                    if (token == "\n") {
                        newLine();
                        continue;
                    }
                    float width = text::lineWidth(token, fs);
                    float visible = text::lineWidth(trimRight(token), fs);
                    // The fit is judged without trailing spaces. With a wrap width of 100 and 80
                    // used, a word of 18 plus a space of 6 stays (98), while a word of 30 moves to
                    // the next line (110).
                    if (wrap > 0 && lineWidths[line] > 0 && lineWidths[line] + visible > wrap) newLine();
                    if (wrap > 0 && visible > wrap) {
                        // A word longer than the line is cut between characters.
                        for (const std::string& cp : text::codePoints(token))
                            place(e, cp, Size(text::advance(cp, fs), fs), true);
                        continue;
                    }
                    // Trailing spaces may hang past the edge.
                    float x = lineWidths[line];
                    place(e, token, Size(width, fs), false);
                    // Hanging spaces are cut from the line width, 104 becoming 100 in a wrap width
                    // of 100; otherwise they would push centred and right-aligned lines to the
                    // left.
                    if (wrap > 0 && x + width > wrap) lineWidths[line] = std::min(lineWidths[line], wrap);
                }
                break;
            }
            case RichElement::Type::IMAGE: {
                const auto* img = static_cast<const RichElementImage*>(e);
                PictureRef picture;
                resolvePicture(img->getFilePath(), img->getResType(), &picture);
                Size size = picture.rect.size;
                // Width and height are replaced separately: a 64 by 32 picture with just its width
                // set to 20 takes 20 by 32.
                if (img->getSize().width > 0) size.width = img->getSize().width;
                if (img->getSize().height > 0) size.height = img->getSize().height;
                place(e, std::string(), size, true);
                // place added a new run for this picture because its text was empty, so back() is
                // that run.
                m_runs.back().picture = picture;
                break;
            }
            case RichElement::Type::CUSTOM: {
                const auto* custom = static_cast<const RichElementCustomNode*>(e);
                // The space is measured now; a node that changes size later keeps this space until
                // the next layout.
                place(e, std::string(), custom->getCustomNode()->getBoundingBox().size, true);
                break;
            }
            case RichElement::Type::NEWLINE:
                newLine();
                break;
        }
    }
    m_nLines = m_elements.empty() ? 0 : line + 1;

    float width = 0;
    for (float w : lineWidths) width = std::max(width, w);
    // When wrapping, the widget stays as wide as the wrap width even if its lines are shorter, and
    // alignment works against that full width.
    if (wrap > 0) width = wrap;
    float height = 0;
    for (size_t i = 0; i < m_nLines; ++i) height += lineHeights[i];
    if (m_nLines > 1) height += m_fVerticalSpace * static_cast<float>(m_nLines - 1);

    // Lines from the top down; pieces sit on the bottom of their line.
    std::vector<float> lineBottoms(m_nLines, 0.0f);
    float top = height;
    for (size_t i = 0; i < m_nLines; ++i) {
        lineBottoms[i] = top - lineHeights[i];
        top = lineBottoms[i] - m_fVerticalSpace;
    }
    for (Run& run : m_runs) {
        float shift = 0;
        // In a width of 200, a line of 120 shifts by 40 when centred and by 80 when right-aligned;
        // left alignment keeps a shift of 0.
        if (m_hAlignment == TextHAlignment::CENTER) shift = (width - lineWidths[run.line]) / 2;
        if (m_hAlignment == TextHAlignment::RIGHT) shift = width - lineWidths[run.line];
        run.rect.origin = Vec2(run.rect.origin.x + shift, lineBottoms[run.line]);
    }
    // Calling this class's setContentSize here would run formatText again, without end.
    applyContentSize(Size(width, height));
    placeCustomNodes();
}

void RichText::placeCustomNodes() {
    for (const Run& run : m_runs) {
        if (run.element->getType() != RichElement::Type::CUSTOM) continue;
        Node* node = static_cast<const RichElementCustomNode*>(run.element)->getCustomNode();
        if (node->getParent() && node->getParent() != this) continue;  // it lives elsewhere
        Rect box = node->getBoundingBox();
        // Moves the corner of the node's box, not its position, to the run's corner. A 40 by 40
        // node positioned at its centre is 20, 20 from its box corner, so a run at 100, 10 puts it
        // at 120, 30.
        node->setPosition(run.rect.origin + (node->getPosition() - box.origin));
        // An unparented node joins on its first layout; later layouts find it already here and
        // just move it.
        if (!node->getParent()) Node::addChild(node);
    }
}

// Custom runs are passed over, since their nodes are children of this widget and are drawn as
// such.
void RichText::draw(Renderer* renderer, const AffineTransform& transform) {
    if (!renderer) return;
    for (const Run& run : m_runs) {
        const RichElement* e = run.element;
        // The element's opacity is scaled by the widget's: 128 under 128 gives 64.
        auto alpha = static_cast<uint8_t>(e->getOpacity() * getDisplayedOpacity() / 255);
        if (e->getType() == RichElement::Type::TEXT && !run.text.empty()) {
            const auto* t = static_cast<const RichElementText*>(e);
            TextDraw draw;
            draw.transform = transform;
            draw.text = run.text;
            draw.font = t->getFontName();
            draw.fontSize = t->getFontSize();
            draw.box = run.rect;
            draw.color = Color4B(e->getColor(), alpha);
            renderer->drawText(draw);
        } else if (e->getType() == RichElement::Type::IMAGE) {
            const PictureRef& picture = run.picture;
            // A picture without a texture is not drawn but has still taken its space in the line.
            if (picture.texture.empty()) continue;
            ImageDraw draw;
            draw.transform = transform;
            draw.texture = picture.texture;
            draw.source = picture.rect;
            draw.dest = run.rect;
            draw.color = Color4B(e->getColor(), alpha);
            renderer->drawImage(draw);
        }
    }
}

Widget* RichText::createCloneInstance() const { return RichText::create(); }

// Elements are shared with the model, not duplicated, so a later change to one element reaches
// both rich texts at their next layout.
void RichText::copySpecialProperties(const Widget* model) {
    const auto* r = dynamic_cast<const RichText*>(model);
    if (!r) return;
    m_fVerticalSpace = r->m_fVerticalSpace;
    m_hAlignment = r->m_hAlignment;
    for (RichElement* e : r->m_elements) {
        // A custom node belongs to one rich text; the copy shows the others.
        if (e->getType() == RichElement::Type::CUSTOM) continue;
        e->retain();
        // Appended directly rather than through insertElement, so the layout runs once at the end
        // instead of once per element.
        m_elements.push_back(e);
    }
    formatText();
}

}  // namespace ui
}  // namespace engine
