#pragma once
// Whether a drawn screen reads at a glance, rule by rule. Every text the screen shows (texts,
// picture-font texts, labels, button titles) is placed by the same deterministic text metrics
// the renderer uses, so each rule is an exact comparison of rectangles in design units:
//  - "missing row":   a text reads "NotConfig" (a table row the screen reads is absent);
//  - "overflow":      a text runs past its own text area, or past the button or box it sits on;
//  - "overlap":       two shown texts of the screen cross each other;
//  - "under the bar": a text or button of a main view lies under the main scene's side buttons
//                     or its bottom bar;
//  - "contrast":      a text's colour against the mean colour of the pixels drawn under it (the
//                     frame drawn again with every text hidden) is below 3:1.
// Each fault names its rule, the node's path and what was measured.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/Types.h"

namespace engine {
class Node;
class Renderer;
}  // namespace engine

namespace testing_support {

struct LegibilityFault {
    std::string strRule;  // one of the rule names above
    std::string strNode;  // path of names from the screen down to the node
    std::string strText;  // what the text reads (empty for a button without a title)
    std::string strWhat;  // what was measured

    std::string describe() const;
};

// One shown text, in world (design) units.
struct ShownText {
    engine::Node* pNode = nullptr;
    std::string strText;
    engine::Rect rcInk;     // the laid-out lines, clipped by the clipping ancestors
    engine::Rect rcBox;     // the box the text is laid out in (its text area or its button)
    bool bBoxIsOwn = false; // the box is a set text area or a button, not just the text's size
    engine::Color4B color;  // as drawn (tint and opacity applied)
};

// Every text shown under pRoot (visible, not faded out, not clipped away).
std::vector<ShownText> shownTextsOf(engine::Node* pRoot);

struct LegibilityInput {
    engine::Node* pScene = nullptr;   // the running main scene
    engine::Node* pScreen = nullptr;  // the screen under test
    bool bMainView = false;           // a main view of the bar: keep clear of the side buttons
    // Redraws the frame and reads it back (RGBA rows, top row first).
    std::function<std::vector<uint8_t>(int* pWidth, int* pHeight)> fnFrame;
};

// A frame reader for LegibilityInput::fnFrame: runs fnStep (one frame), then reads the frame back.
std::function<std::vector<uint8_t>(int* pWidth, int* pHeight)> redrawAndRead(engine::Renderer* pRenderer,
                                                                             const std::function<void()>& fnStep);

// Every fault of the screen. Draws the frame twice (texts shown, then hidden) and leaves the
// screen as it found it.
std::vector<LegibilityFault> legibilityFaults(const LegibilityInput& input);

// Contrast ratio of two colours (1 to 21).
double contrastRatio(const engine::Color3B& a, const engine::Color3B& b);

}  // namespace testing_support
