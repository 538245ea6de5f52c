/*
 * Turns a node tree into a flat list of shown texts with their world rectangles, then judges the
 * screen by comparing those rectangles and the colours behind them. The walk works out each text's
 * ink from font metrics, its box, and what the clipping ancestors leave of it. The rectangle rules
 * only read the scene. The contrast rule changes it for a while: it hides the texts, draws a
 * frame, puts them back and draws again. Texts must therefore be collected before anything is
 * hidden, since the walk skips invisible nodes.
 */
#include "Legibility.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "base/TextMetrics.h"
#include "render/Renderer.h"
#include "scene/ClippingNode.h"
#include "scene/Label.h"
#include "scene/Node.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Layout.h"
#include "ui/Text.h"
#include "ui/TextBMFont.h"

namespace testing_support {

using engine::Color3B;
using engine::Color4B;
using engine::Node;
using engine::Rect;
using engine::TextHAlignment;
using engine::TextVAlignment;

namespace {

// A crossing or an overrun smaller than this (design units) is rounding, not a fault.
constexpr float kSlack = 1.0f;
// The comparison is strict, so a ratio of exactly 3 passes.
constexpr double kMinContrast = 3.0;
// A label keeps this much room to the edge of the button it sits on.
constexpr float kButtonPadding = 4.0f;

// The arguments reach snprintf as doubles, so a format may use only floating-point conversions
// such as %.0f; %d would be undefined. Arguments the format doesn't use are ignored, and text past
// 159 characters is cut off.
std::string fmt(const char* pszFormat, double a, double b = 0, double c = 0, double d = 0) {
    char szBuf[160];
    snprintf(szBuf, sizeof(szBuf), pszFormat, a, b, c, d);
    return szBuf;
}
// Numbers are rounded to whole units, so a reported overrun of little more than one unit can look
// smaller than it is in the message.
std::string rectText(const Rect& rc) {
    return fmt("(%.0f,%.0f %.0fx%.0f)", rc.getMinX(), rc.getMinY(), rc.size.width, rc.size.height);
}

// The downward walk in collect tests nodes from its root on, so a hidden ancestor above that root
// has to be found here. The node itself counts too.
bool shownChain(const Node* pNode) {
    for (const Node* n = pNode; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

// The world rectangle the clipping ancestors leave visible (a huge one without them).
Rect clipOf(const Node* pNode) {
    // Spans -1000000 to 1000000 on both axes, so the first real clipper simply replaces it.
    Rect rc(-1e6f, -1e6f, 2e6f, 2e6f);
    // Starts at the parent: a node's own clipping cuts its children, not itself.
    for (const Node* n = pNode->getParent(); n; n = n->getParent()) {
        if (const auto* pLayout = dynamic_cast<const engine::ui::Layout*>(n)) {
            // A layout cuts only while its clipping is switched on, and a clipping node only once
            // it has a stencil; otherwise the rectangle passes through unchanged.
            if (pLayout->isClippingChildren()) rc = rc.intersection(pLayout->getClippingRect());
        } else if (const auto* pClip = dynamic_cast<const engine::ClippingNode*>(n)) {
            if (pClip->getStencil()) rc = rc.intersection(pClip->getStencilWorldRect());
        }
    }
    return rc;
}

Rect worldRect(const Node* pNode, const Rect& rcLocal) { return pNode->getNodeToWorldTransform().apply(rcLocal); }

// A negative side counts as empty just as a zero one does.
bool emptyRect(const Rect& rc) { return rc.size.width <= 0 || rc.size.height <= 0; }

// Climbs from the node and puts each name in front, leaving pTop itself out. With pTop as the
// screen's parent, an unnamed box between Shop and Title gives "Shop/?/Title". If pTop is null or
// not an ancestor, the path goes up to the root.
std::string pathOf(const Node* pNode, const Node* pTop) {
    std::string strPath;
    for (const Node* n = pNode; n && n != pTop; n = n->getParent()) {
        const std::string strName = n->getName().empty() ? "?" : n->getName();
        strPath = strPath.empty() ? strName : strName + "/" + strPath;
    }
    return strPath;
}

// An empty string is blank as well, because the search then finds nothing.
bool blank(const std::string& str) { return str.find_first_not_of(" \t\n") == std::string::npos; }

// The laid-out lines inside the box, as the renderer places them.
Rect inkRect(const std::string& strText, float fFont, const Rect& rcBox, TextHAlignment eH, TextVAlignment eV,
             float fWrap) {
    float fWidth = 0;
    // Callers pass a wrap width of 0 for text that has no set width.
    const std::vector<std::string> vecLines = engine::text::wrap(strText, fFont, fWrap);
    for (const std::string& strLine : vecLines) fWidth = std::max(fWidth, engine::text::lineWidth(strLine, fFont));
    // Each line is as high as the font size, and a text without lines still gets the height of
    // one.
    const float fHeight = fFont * static_cast<float>(std::max<size_t>(vecLines.size(), 1));
    // Left and top are the starting case; the lines below override one axis each. With y running
    // up, the top line hangs from the box's upper edge. In a 200x100 box at the origin, two lines
    // of font size 20 whose wider one is 120 start at (0,60) for left and top, and at (40,30) when
    // centred both ways.
    float x = rcBox.getMinX(), y = rcBox.getMaxY() - fHeight;
    if (eH == TextHAlignment::CENTER) x = rcBox.getMidX() - fWidth / 2;
    if (eH == TextHAlignment::RIGHT) x = rcBox.getMaxX() - fWidth;
    if (eV == TextVAlignment::CENTER) y = rcBox.getMidY() - fHeight / 2;
    if (eV == TextVAlignment::BOTTOM) y = rcBox.getMinY();
    return Rect(x, y, fWidth, fHeight);
}

// A text colour as drawn: tinted by the node's displayed colour, faded by its opacity.
Color4B tinted(const Color4B& c, const Node* pNode) {
    const Color3B& d = pNode->getDisplayedColor();
    // A factor of 255 leaves a channel as it is, and fractions are dropped: 200 tinted by 128
    // gives 25600 / 255, stored as 100.
    return Color4B(static_cast<uint8_t>(c.r * d.r / 255), static_cast<uint8_t>(c.g * d.g / 255),
                   static_cast<uint8_t>(c.b * d.b / 255), static_cast<uint8_t>(c.a * pNode->getDisplayedOpacity() / 255));
}

// Walks depth first, adding a node before its children. A node that is invisible or fully
// transparent ends the walk for its whole subtree.
void collect(Node* pNode, std::vector<ShownText>& vecOut) {
    if (!pNode->isVisible() || pNode->getDisplayedOpacity() == 0) return;
    const Rect rcLocalBox(0, 0, pNode->getContentSize().width, pNode->getContentSize().height);
    ShownText st;
    st.pNode = pNode;
    Rect rcInk;
    bool bText = false;
    // The casts are tried in turn and the first match decides how the node is measured, so their
    // order matters if a class ever fits two of them.
    if (auto* pText = dynamic_cast<engine::ui::Text*>(pNode)) {
        st.strText = pText->getString();
        st.color = tinted(pText->getTextColor(), pNode);
        // Only a widget that keeps a set size, with a positive area width, wraps its text and has
        // a box of its own to overflow. Otherwise the wrap width is 0.
        const bool bArea = !pText->isIgnoreContentAdaptWithSize() && pText->getTextAreaSize().width > 0;
        rcInk = inkRect(st.strText, pText->getFontSize(), rcLocalBox, pText->getTextHorizontalAlignment(),
                        pText->getTextVerticalAlignment(), bArea ? pText->getTextAreaSize().width : 0);
        st.bBoxIsOwn = bArea;
        bText = true;
    } else if (auto* pFont = dynamic_cast<engine::ui::TextBMFont*>(pNode)) {
        st.strText = pFont->getString();
        // The displayed colour and opacity are used directly, as no separate text colour is read
        // here.
        st.color = Color4B(pNode->getDisplayedColor(), pNode->getDisplayedOpacity());
        rcInk = inkRect(st.strText, pFont->getFontSize(), rcLocalBox, TextHAlignment::CENTER, TextVAlignment::CENTER, 0);
        bText = true;
    } else if (auto* pLabel = dynamic_cast<engine::Label*>(pNode)) {
        st.strText = pLabel->getString();
        st.color = tinted(pLabel->getTextColor(), pNode);
        // A label's bBoxIsOwn stays false, so it is never tested against its own box, only against
        // a button or picture that is its parent.
        rcInk = inkRect(st.strText, pLabel->getSystemFontSize(), rcLocalBox, TextHAlignment::LEFT, TextVAlignment::TOP,
                        pLabel->getDimensions().width);
        bText = true;
    } else if (auto* pButton = dynamic_cast<engine::ui::Button*>(pNode)) {
        if (!pButton->getTitleText().empty()) {
            st.strText = pButton->getTitleText();
            // The title colour has no alpha of its own; starting from 255 makes the result equal
            // the displayed opacity.
            st.color = tinted(Color4B(pButton->getTitleColor(), 255), pNode);
            rcInk = inkRect(st.strText, pButton->getTitleFontSize(), rcLocalBox, TextHAlignment::CENTER,
                            TextVAlignment::CENTER, 0);
            st.bBoxIsOwn = true;
            bText = true;
        }
    }
    // Alpha can reach zero by truncation even when neither factor is zero: 100 * 2 / 255 gives 0.
    if (bText && !blank(st.strText) && st.color.a > 0) {
        st.rcBox = worldRect(pNode, rcLocalBox);
        // Only the ink is clipped, not the box. A text half scrolled out of a list is measured by
        // its visible part, and that part still lies inside the full box, so scrolling alone
        // raises no overflow.
        st.rcInk = worldRect(pNode, rcInk).intersection(clipOf(pNode));
        if (!emptyRect(st.rcInk)) vecOut.push_back(st);
    }
    // Children are walked even below a text or a button, since a button may carry its caption as a
    // child label.
    for (Node* pChild : pNode->getChildren()) collect(pChild, vecOut);
}

// Undoes the sRGB curve and gives linear light from 0 to 1. Values up to 10 take the straight
// branch (10 / 255 is about 0.0392), the rest the power curve.
double channel(uint8_t v) {
    const double c = v / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
// The weights add up to 1, so white gives 1 and black 0. Arguments must lie within 0 to 255, and
// their fractions are dropped by the casts.
double luminance(double r, double g, double b) {
    return 0.2126 * channel(static_cast<uint8_t>(r)) + 0.7152 * channel(static_cast<uint8_t>(g)) +
           0.0722 * channel(static_cast<uint8_t>(b));
}

// Mean colour of the frame's pixels whose centres lie in the world rectangle (the nearest pixel
// for a rectangle smaller than one).
bool meanUnder(const std::vector<uint8_t>& vecRgba, int nWidth, int nHeight, const Rect& rcWorld, double rgb[3]) {
    // A frame that is empty or holds fewer than four bytes per pixel gives false and leaves rgb
    // unset, so callers must test the result first.
    if (nWidth <= 0 || nHeight <= 0 || vecRgba.size() < static_cast<size_t>(nWidth) * nHeight * 4) return false;
    // Scales from the 1080x1920 design space to the frame's real size. Pixel i has its centre at i
    // + 0.5, hence the half taken off before rounding. In a frame 540 wide, design x from 100 to
    // 120 becomes 50 to 60 and covers pixels 50 to 59.
    const double fx = nWidth / 1080.0, fy = nHeight / 1920.0;
    // Frame rows run from the top; design y runs up.
    int x0 = static_cast<int>(std::ceil(rcWorld.getMinX() * fx - 0.5));
    int x1 = static_cast<int>(std::floor(rcWorld.getMaxX() * fx - 0.5));
    int y0 = static_cast<int>(std::ceil((1920.0 - rcWorld.getMaxY()) * fy - 0.5));
    int y1 = static_cast<int>(std::floor((1920.0 - rcWorld.getMinY()) * fy - 0.5));
    // A thin rectangle may contain no pixel centre. From 10.6 to 11.4 in frame pixels, x0 comes
    // out as 11 and x1 as 10, so the pixel under the middle, 11, is taken.
    if (x1 < x0) x0 = x1 = static_cast<int>(rcWorld.getMidX() * fx);
    if (y1 < y0) y0 = y1 = static_cast<int>((1920.0 - rcWorld.getMidY()) * fy);
    // Clamping a rectangle that lies wholly outside the frame leaves its ends reversed, which the
    // next test turns into false. It also ensures nCount is at least 1 for the division below.
    x0 = std::max(x0, 0), y0 = std::max(y0, 0), x1 = std::min(x1, nWidth - 1), y1 = std::min(y1, nHeight - 1);
    if (x1 < x0 || y1 < y0) return false;
    double sum[3] = {0, 0, 0};
    size_t nCount = 0;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            // Four bytes per pixel, row by row; the alpha byte is not averaged.
            const size_t i = (static_cast<size_t>(y) * nWidth + x) * 4;
            for (int k = 0; k < 3; ++k) sum[k] += vecRgba[i + k];
            ++nCount;
        }
    for (int k = 0; k < 3; ++k) rgb[k] = sum[k] / static_cast<double>(nCount);
    return true;
}

// The side buttons and the bottom bar of the main scene, as world rectangles.
void barRects(Node* pNode, std::vector<std::pair<std::string, Rect>>& vecOut, bool bInFrame) {
    if (!pNode->isVisible()) return;
    const std::string& strName = pNode->getName();
    // The whole box counts as one bar, so its children are not visited.
    if (strName == "LayoutCtrl") {
        vecOut.push_back({strName, worldRect(pNode, Rect(0, 0, pNode->getContentSize().width,
                                                          pNode->getContentSize().height))});
        return;
    }
    // bInFrame is true only for direct children of LayoutFrame. Each picture there is a bar by
    // itself, so the gaps between pictures stay free for the screen's content.
    if (bInFrame && dynamic_cast<engine::ui::ImageView*>(pNode)) {
        vecOut.push_back({"LayoutFrame/" + strName,
                          worldRect(pNode, Rect(0, 0, pNode->getContentSize().width, pNode->getContentSize().height))});
        return;
    }
    // Worked out afresh at each level, so grandchildren of LayoutFrame no longer count as being in
    // the frame.
    const bool bFrame = strName == "LayoutFrame";
    for (Node* pChild : pNode->getChildren()) barRects(pChild, vecOut, bFrame);
}

// Buttons of the view: a button widget, or a small touchable picture.
void collectButtons(Node* pNode, std::vector<Node*>& vecOut) {
    if (!pNode->isVisible()) return;
    auto* pWidget = dynamic_cast<engine::ui::Widget*>(pNode);
    const engine::Size& size = pNode->getContentSize();
    // Both sides must be below half the 1080x1920 design size, which keeps out large touchable
    // backgrounds. The limit holds for button widgets too and uses the content size before any
    // scaling.
    if (pWidget && (dynamic_cast<engine::ui::Button*>(pNode) ||
                    (pWidget->isTouchEnabled() && dynamic_cast<engine::ui::ImageView*>(pNode))) &&
        size.width < 540 && size.height < 960)
        vecOut.push_back(pNode);
    for (Node* pChild : pNode->getChildren()) collectButtons(pChild, vecOut);
}

// Tests the start node as well, goes on below a match, and ignores visibility; hidden matches drop
// out later in shownTextsOf.
void namedUnder(Node* pNode, const char* pszName, std::vector<Node*>& vecOut) {
    if (pNode->getName() == pszName) vecOut.push_back(pNode);
    for (Node* pChild : pNode->getChildren()) namedUnder(pChild, pszName, vecOut);
}
std::vector<Node*> namedUnder(Node* pRoot, const char* pszName) {
    std::vector<Node*> vecOut;
    namedUnder(pRoot, pszName, vecOut);
    return vecOut;
}

// Both sides of the common area must exceed the slack, so a strip 30 wide and 0.8 high is no
// crossing. pCross may be null; otherwise it is filled whatever the result.
bool crosses(const Rect& a, const Rect& b, Rect* pCross) {
    const Rect rc = a.intersection(b);
    if (pCross) *pCross = rc;
    return rc.size.width > kSlack && rc.size.height > kSlack;
}

}  // namespace

std::string LegibilityFault::describe() const {
    return strRule + ": " + strNode + (strText.empty() ? "" : " \"" + strText + "\"") + ": " + strWhat;
}

double contrastRatio(const Color3B& a, const Color3B& b) {
    const double la = luminance(a.r, a.g, a.b), lb = luminance(b.r, b.g, b.b);
    // The 0.05 keeps the divisor above zero. The order of the colours doesn't matter: equal ones
    // give 1, black and white 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

std::function<std::vector<uint8_t>(int*, int*)> redrawAndRead(engine::Renderer* pRenderer,
                                                               const std::function<void()>& fnStep) {
    // The step function is copied into the reader, but the renderer is held as a plain pointer and
    // must outlive it.
    return [pRenderer, fnStep](int* pWidth, int* pHeight) {
        fnStep();
        int nWidth = 0, nHeight = 0;
        std::vector<uint8_t> vecRgba = pRenderer->readPixels(&nWidth, &nHeight);
        // Either size pointer may be null, as when a frame is drawn only to refresh the picture.
        if (pWidth) *pWidth = nWidth;
        if (pHeight) *pHeight = nHeight;
        return vecRgba;
    };
}

std::vector<ShownText> shownTextsOf(Node* pRoot) {
    std::vector<ShownText> vecOut;
    if (pRoot && shownChain(pRoot)) collect(pRoot, vecOut);
    return vecOut;
}

std::vector<LegibilityFault> legibilityFaults(const LegibilityInput& input) {
    std::vector<LegibilityFault> vecFaults;
    // Without a scene or a screen nothing is examined and the list stays empty.
    if (!input.pScene || !input.pScreen) return vecFaults;
    // The parent is the end point for paths, so they begin with the screen's own name.
    const Node* pTop = input.pScreen->getParent();
    // Two lists are kept. This one holds the screen's texts alone and serves the overlap and bar
    // rules; the bars' own labels would otherwise be reported as lying under their bar. vecOwn
    // adds those labels for the other rules.
    const std::vector<ShownText> vecTexts = shownTextsOf(input.pScreen);
    // A main view is read with the bar around it: its side buttons' and bottom bar's labels too.
    std::vector<ShownText> vecOwn = vecTexts;
    if (input.bMainView)
        for (const char* pszBar : {"LayoutFrame", "LayoutCtrl"})
            for (Node* pBar : namedUnder(input.pScene, pszBar))
                for (const ShownText& st : shownTextsOf(pBar)) vecOwn.push_back(st);
    auto add = [&](const char* pszRule, const ShownText* pText, const Node* pNode, const std::string& strWhat) {
        vecFaults.push_back(
            LegibilityFault{pszRule, pathOf(pNode, pTop), pText ? pText->strText : std::string(), strWhat});
    };

    for (const ShownText& st : vecOwn) {
        if (st.strText.find("NotConfig") != std::string::npos) add("missing row", &st, st.pNode, "a table row is absent");
        // Past its own text area or its button.
        if (st.bBoxIsOwn) {
            const Rect rcCross = st.rcInk.intersection(st.rcBox);
            // The overrun is the part of the ink lost when it is cut to the box. Ink 130 wide in a
            // box 120 wide keeps 120, and 130 > 121 is a fault; ink 120.8 wide passes.
            if (st.rcInk.size.width > rcCross.size.width + kSlack || st.rcInk.size.height > rcCross.size.height + kSlack)
                add("overflow", &st, st.pNode,
                    "text " + rectText(st.rcInk) + " runs past its box " + rectText(st.rcBox));
        }
        // Past the button or box it sits on.
        Node* pParent = st.pNode->getParent();
        if (pParent && (dynamic_cast<engine::ui::Button*>(pParent) || dynamic_cast<engine::ui::ImageView*>(pParent))) {
            const engine::Size& size = pParent->getContentSize();
            // The padding is taken off in the parent's local units, before its transform: a 200x80
            // button leaves 192x72. The result is clipped like the ink, so both sides of the
            // comparison show only visible parts.
            const Rect rcParent = worldRect(pParent, Rect(kButtonPadding, kButtonPadding, size.width - 2 * kButtonPadding,
                                                          size.height - 2 * kButtonPadding))
                                      .intersection(clipOf(pParent));
            const Rect rcCross = st.rcInk.intersection(rcParent);
            // A parent with nothing left after padding and clipping gives no area to measure
            // against and is skipped.
            if (!emptyRect(rcParent) &&
                (st.rcInk.size.width > rcCross.size.width + kSlack || st.rcInk.size.height > rcCross.size.height + kSlack))
                add("overflow", &st, st.pNode,
                    "text " + rectText(st.rcInk) + " runs past its button " + rectText(rcParent));
        }
    }
    for (size_t i = 0; i < vecTexts.size(); ++i)
        for (size_t j = i + 1; j < vecTexts.size(); ++j) {
            Rect rcCross;
            if (crosses(vecTexts[i].rcInk, vecTexts[j].rcInk, &rcCross))
                add("overlap", &vecTexts[i], vecTexts[i].pNode,
                    "crosses " + pathOf(vecTexts[j].pNode, pTop) + " \"" + vecTexts[j].strText + "\" over " +
                        rectText(rcCross));
        }
    if (input.bMainView) {
        std::vector<std::pair<std::string, Rect>> vecBars;
        barRects(input.pScene, vecBars, false);
        std::vector<Node*> vecButtons;
        collectButtons(input.pScreen, vecButtons);
        for (const auto& bar : vecBars) {
            for (const ShownText& st : vecTexts)
                if (crosses(st.rcInk, bar.second, nullptr))
                    add("under the bar", &st, st.pNode, "text " + rectText(st.rcInk) + " lies under " + bar.first);
            for (Node* pButton : vecButtons) {
                // Cut to its visible part, so a button scrolled out of view under a bar is not
                // reported.
                const Rect rc = worldRect(pButton, Rect(0, 0, pButton->getContentSize().width,
                                                        pButton->getContentSize().height))
                                    .intersection(clipOf(pButton));
                if (!emptyRect(rc) && crosses(rc, bar.second, nullptr))
                    add("under the bar", nullptr, pButton, "button " + rectText(rc) + " lies under " + bar.first);
            }
        }
    }
    // Without a frame reader the contrast rule is skipped and the scene stays untouched.
    if (input.fnFrame) {
        // The frame without its texts: what each text is read against.
        std::vector<ShownText> vecAll = shownTextsOf(input.pScene);
        std::vector<std::pair<engine::ui::Button*, std::string>> vecTitles;
        std::vector<Node*> vecHidden;
        for (const ShownText& st : vecAll) {
            if (auto* pButton = dynamic_cast<engine::ui::Button*>(st.pNode)) {
                vecTitles.push_back({pButton, pButton->getTitleText()});
                // Only the title is blanked, because the button's face is the background its title
                // is read against. Other text nodes are hidden whole.
                pButton->setTitleText("");
            } else {
                st.pNode->setVisible(false);
                vecHidden.push_back(st.pNode);
            }
        }
        int nWidth = 0, nHeight = 0;
        // The saved node pointers are used again after this call, so the frame step must not
        // destroy those nodes.
        const std::vector<uint8_t> vecRgba = input.fnFrame(&nWidth, &nHeight);
        for (auto& title : vecTitles) title.first->setTitleText(title.second);
        // Setting true restores the earlier state, as only visible nodes were collected.
        for (Node* pNode : vecHidden) pNode->setVisible(true);
        // Drawn once more after the restore so that the last frame shows the texts again; its
        // pixels are dropped.
        input.fnFrame(nullptr, nullptr);
        for (const ShownText& st : vecOwn) {
            double rgb[3];
            // A text outside the frame has no pixels to compare and is passed over.
            if (!meanUnder(vecRgba, nWidth, nHeight, st.rcInk, rgb)) continue;
            // A faded text is seen blended into what lies under it.
            const double a = st.color.a / 255.0;
            const Color3B under(static_cast<uint8_t>(rgb[0] + 0.5), static_cast<uint8_t>(rgb[1] + 0.5),
                                static_cast<uint8_t>(rgb[2] + 0.5));
            // Adding 0.5 rounds, since the cast cuts fractions off. White at alpha 128 over black
            // is seen as grey 128, and that grey is what gets compared with the black.
            const Color3B seen(static_cast<uint8_t>(st.color.r * a + rgb[0] * (1 - a) + 0.5),
                               static_cast<uint8_t>(st.color.g * a + rgb[1] * (1 - a) + 0.5),
                               static_cast<uint8_t>(st.color.b * a + rgb[2] * (1 - a) + 0.5));
            const double dRatio = contrastRatio(seen, under);
            if (dRatio < kMinContrast) {
                char szWhat[160];
                snprintf(szWhat, sizeof(szWhat), "%.2f:1, colour (%d,%d,%d) on (%d,%d,%d)", dRatio, seen.r, seen.g,
                         seen.b, under.r, under.g, under.b);
                add("contrast", &st, st.pNode, szWhat);
            }
        }
    }
    return vecFaults;
}

}  // namespace testing_support
