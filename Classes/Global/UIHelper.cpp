/*
 * Finds a node by name below a root and changes one property of it, returning whether that worked.
 * Each public setter has a form with a name and one with a parent and a name; both look the node
 * up and hand it to the same apply function above. The search gives null for a missing name, and
 * the apply functions refuse null and nodes of the wrong type, so a failed lookup changes nothing.
 * No node is kept between calls: every call walks the tree again.
 */
#include "Global/UIHelper.h"

#include <cstdio>

#include "Global/Check.h"
#include "Global/NodeHelper.h"
#include "Global/WidgetPress.h"
#include "scene/Node.h"
#include "scene/Sprite.h"
#include "scene/SpriteFrame.h"
#include "ui/ImageView.h"
#include "ui/ListView.h"
#include "ui/LoadingBar.h"
#include "ui/Text.h"
#include "ui/TextBMFont.h"

using namespace engine;

namespace {

std::string numberText(int64_t value) {
    char sz[32];
    // The cast matches %lld where int64_t is plain long. The longest value, -9223372036854775808,
    // takes 20 characters and the terminating zero.
    std::snprintf(sz, sizeof(sz), "%lld", static_cast<long long>(value));
    return sz;
}

// The setters act on a node already found; each (root, name) and (root, parent, name) form
// finds it and hands it on.
bool applyStringText(Node* node, const std::string& text) {
    // This one cast covers both failures, as dynamic_cast of a null pointer is null; the other
    // typed setters rely on the same.
    auto* p = dynamic_cast<ui::Text*>(node);
    if (!p) return false;
    p->setString(text);
    return true;
}

bool applyStringTextBMFont(Node* node, const std::string& text) {
    auto* p = dynamic_cast<ui::TextBMFont*>(node);
    if (!p) return false;
    p->setString(text);
    return true;
}

bool applyTextColor(Node* node, const Color4B& color) {
    auto* p = dynamic_cast<ui::Text*>(node);
    if (!p) return false;
    p->setTextColor(color);
    return true;
}

// Tints the whole widget with a colour without alpha, whereas applyTextColor needs a ui::Text and
// takes alpha too.
bool applyColor(Node* node, const Color3B& color) {
    auto* p = dynamic_cast<ui::Widget*>(node);
    if (!p) return false;
    p->setColor(color);
    return true;
}

bool applyVisible(Node* node, bool visible) {
    // Visibility, tag and opacity belong to Node, so these setters need only a null test and also
    // work on sprites and plain containers.
    if (!node) return false;
    node->setVisible(visible);
    return true;
}

bool applyTag(Node* node, int tag) {
    if (!node) return false;
    node->setTag(tag);
    return true;
}

bool applyTouchEnable(Node* node, bool enabled) {
    auto* p = dynamic_cast<ui::Widget*>(node);
    if (!p) return false;
    p->setTouchEnabled(enabled);
    return true;
}

bool applyOpacity(Node* node, uint8_t opacity) {
    if (!node) return false;
    node->setOpacity(opacity);
    return true;
}

bool applySprite(Node* node, const std::string& frame, float scale) {
    auto* p = dynamic_cast<Sprite*>(node);
    if (!p) return false;
    SpriteFrame* pFrame = SpriteFrameCache::getInstance()->getSpriteFrameByName(frame);
    // The frame is looked up before anything is set, so an unknown name leaves both picture and
    // scale as they were. Nothing here loads a sheet; the frame must already be in the cache.
    if (!pFrame) return false;
    p->setSpriteFrame(pFrame);
    p->setScale(scale);
    return true;
}

bool applyTexturePlist(Node* node, const std::string& frame) {
    auto* p = dynamic_cast<ui::ImageView*>(node);
    if (!p) return false;
    // PLIST makes `frame` the name of a sprite-sheet frame, not a file. The result tells only that
    // an ImageView was found, not that the frame exists.
    p->loadTexture(frame, ui::TextureResType::PLIST);
    return true;
}

bool applyImageViewEnable(Node* node, bool enabled) {
    auto* p = dynamic_cast<ui::ImageView*>(node);
    if (!p) return false;
    // Disabling turns the image grey. Enabling clears the effect unless it is BRIGHTER, so a
    // brightening that is already on survives a repeated enable.
    if (!enabled)
        NodeHelper::setShaderEffect(p, MY_SHADER_EFFECT_BLACK_AND_WHITE);
    else if (p->getColorEffect() != MY_SHADER_EFFECT_BRIGHTER)
        NodeHelper::setShaderEffect(p, MY_SHADER_EFFECT_NONE);
    return true;
}

bool applyImageViewShaderEffect(Node* node, MY_SHADER_EFFECT effect) {
    auto* p = dynamic_cast<ui::ImageView*>(node);
    if (!p) return false;
    // Here the caller gets the result of setShaderEffect itself, while applyImageViewEnable
    // returns true once the image is found.
    return NodeHelper::setShaderEffect(p, effect);
}

bool applyImageViewScale(Node* node, float scaleX, float scaleY) {
    auto* p = dynamic_cast<ui::ImageView*>(node);
    if (!p) return false;
    p->setScale(scaleX, scaleY);
    return true;
}

bool applyImageViewAttr(Node* node, bool touchEnabled, bool swallow, bool highlight, int pressEffect) {
    auto* p = dynamic_cast<ui::ImageView*>(node);
    if (!p) return false;
    // The touch flags are set before the press effect, so false can also mean that they changed
    // and only setImageViewPress failed.
    p->setTouchEnabled(touchEnabled);
    p->setSwallowTouches(swallow);
    return WidgetPress::setImageViewPress(p, highlight, pressEffect);
}

bool applyImageViewButtonListen(Node* node, const UIHelper::ClickCallback& onClick, bool highlight,
                                int pressEffect) {
    auto* p = dynamic_cast<ui::ImageView*>(node);
    if (!p) return false;
    p->addClickEventListener(onClick);
    // A widget without touch gets no clicks, so the listener alone would stay silent; swallowing
    // keeps the touch from reaching what lies beneath.
    p->setTouchEnabled(true);
    p->setSwallowTouches(true);
    return WidgetPress::setImageViewPress(p, highlight, pressEffect);
}

bool applyClickListener(Node* node, const UIHelper::ClickCallback& onClick) {
    auto* p = dynamic_cast<ui::Widget*>(node);
    if (!p) return false;
    // Fits any widget, not just images, and leaves touch swallowing and the press effect as they
    // are.
    p->addClickEventListener(onClick);
    p->setTouchEnabled(true);
    return true;
}

bool applyPercent(Node* node, int64_t value, int64_t max) {
    auto* p = dynamic_cast<ui::LoadingBar*>(node);
    if (!p) return false;
    // A max of 0 or less shows a full bar, even for value 0.
    float percent = 100.0f;
    if (max > 0) {
        // In double: value * 100 would overflow for counts near the int64 limits.
        double d = static_cast<double>(value) * 100.0 / static_cast<double>(max);
        // 30 of 40 gives 75, 50 of 40 is capped from 125 to 100, and a negative value gives 0.
        percent = d < 0 ? 0.0f : d > 100 ? 100.0f : static_cast<float>(d);
    }
    p->setPercent(percent);
    return true;
}

bool applyListViewCenterAlign(Node* node, bool scrollBar, const Size& maxSize) {
    auto* p = dynamic_cast<ui::ListView*>(node);
    if (!p) return false;
    p->setScrollBarEnabled(scrollBar);
    const auto& items = p->getItems();
    float width = 0;
    for (const ui::Widget* item : items) width += item->getContentSize().width;
    // Margins lie between items, so n items have n - 1 of them. The test also keeps the unsigned
    // size() - 1 from wrapping on an empty list.
    if (items.size() > 1) width += p->getItemsMargin() * static_cast<float>(items.size() - 1);
    // Without a maximum the present width is the limit, so such a call can only keep or narrow the
    // list; pass maxSize when it has to grow again.
    float limit = maxSize.width > 0 ? maxSize.width : p->getContentSize().width;
    if (width > limit) width = limit;
    // Three items of 100 with a margin of 10 need 320, cut to 250 under a limit of 250. An empty
    // list gets width 0. The position is not touched, so the centring depends on how the list is
    // anchored.
    p->setContentSize(Size(width, p->getContentSize().height));
    return true;
}

}  // namespace

// --- search -------------------------------------------------------------------------------------

Node* UIHelper::seekNodeByName(Node* root, const std::string& name) {
    if (!root) {
        GAME_CHECK_LINE("CHECKF", "root");
        return nullptr;
    }
    // The root counts as a match, so a search can return the very node it was given.
    if (root->getName() == name) return root;
    const std::vector<Node*>& children = root->getChildren();
    // Direct children are tested before any of them is entered, so a child wins over a deeper node
    // of the same name under an earlier sibling.
    for (Node* child : children)
        if (child->getName() == name) return child;
    // From here on whole branches are searched in child order, which is not strictly nearest
    // first: with children A and B, a match at A/C/x is returned before B/x.
    for (Node* child : children)
        if (Node* found = seekNodeByName(child, name)) return found;
    return nullptr;
}

ui::Widget* UIHelper::seekWidgetByName(Node* root, const std::string& name) {
    // The cast comes after the search: if the first match is not a widget the result is null, even
    // when a widget of that name follows.
    return dynamic_cast<ui::Widget*>(seekNodeByName(root, name));
}

// Goes depth first: each child's whole branch is finished before the next child is looked at, so
// with equal names it can return another node than seekWidgetByName.
ui::Widget* UIHelper::seekWidgetByNameDFS(ui::Widget* root, const std::string& name) {
    if (!root) {
        GAME_CHECK_LINE("CHECKF", "root");
        return nullptr;
    }
    if (root->getName() == name) return root;
    for (Node* child : root->getChildren()) {
        auto* widget = dynamic_cast<ui::Widget*>(child);
        // A child that is not a widget is skipped with everything below it; seekWidgetByName does
        // reach widgets under such nodes.
        if (!widget) continue;
        if (ui::Widget* found = seekWidgetByNameDFS(widget, name)) return found;
    }
    return nullptr;
}

Node* UIHelper::seekChild(Node* root, const std::string& parent, const std::string& name) {
    // Only the first node named `parent` is used; when `name` is not below it, others with the
    // same parent name are not tried.
    Node* pParent = seekNodeByName(root, parent);
    // The test also keeps a missing parent from being logged as a null root by the second search.
    return pParent ? seekNodeByName(pParent, name) : nullptr;
}

// --- setters ------------------------------------------------------------------------------------

bool UIHelper::setStringText(Node* root, const std::string& name, const std::string& text) {
    return applyStringText(seekNodeByName(root, name), text);
}
// The parent form tells equal names apart, such as one label name repeated in several panels.
bool UIHelper::setStringText(Node* root, const std::string& parent, const std::string& name,
                             const std::string& text) {
    return applyStringText(seekChild(root, parent, name), text);
}

bool UIHelper::setStringTextBMFont(Node* root, const std::string& name, const std::string& text) {
    return applyStringTextBMFont(seekNodeByName(root, name), text);
}
bool UIHelper::setStringTextBMFont(Node* root, const std::string& parent, const std::string& name,
                                   const std::string& text) {
    return applyStringTextBMFont(seekChild(root, parent, name), text);
}

// The number is written as plain decimal digits without grouping, so -1500 becomes "-1500"; the
// node must be a ui::Text.
bool UIHelper::setDataText(Node* root, const std::string& name, int64_t value) {
    return applyStringText(seekNodeByName(root, name), numberText(value));
}
bool UIHelper::setDataText(Node* root, const std::string& parent, const std::string& name, int64_t value) {
    return applyStringText(seekChild(root, parent, name), numberText(value));
}

// The bitmap font needs glyphs for the digits and, for negative values, the minus sign.
bool UIHelper::setDataTextBMFont(Node* root, const std::string& name, int64_t value) {
    return applyStringTextBMFont(seekNodeByName(root, name), numberText(value));
}
bool UIHelper::setDataTextBMFont(Node* root, const std::string& parent, const std::string& name, int64_t value) {
    return applyStringTextBMFont(seekChild(root, parent, name), numberText(value));
}

bool UIHelper::setTextColor(Node* root, const std::string& name, const Color4B& color) {
    return applyTextColor(seekNodeByName(root, name), color);
}
bool UIHelper::setTextColor(Node* root, const std::string& parent, const std::string& name,
                            const Color4B& color) {
    return applyTextColor(seekChild(root, parent, name), color);
}

bool UIHelper::setColor(Node* root, const std::string& name, const Color3B& color) {
    return applyColor(seekNodeByName(root, name), color);
}
bool UIHelper::setColor(Node* root, const std::string& parent, const std::string& name, const Color3B& color) {
    return applyColor(seekChild(root, parent, name), color);
}

// The result tells whether the node was found, not whether it is visible: hiding an existing node
// returns true.
bool UIHelper::setVisable(Node* root, const std::string& name, bool visible) {
    return applyVisible(seekNodeByName(root, name), visible);
}
bool UIHelper::setVisable(Node* root, const std::string& parent, const std::string& name, bool visible) {
    return applyVisible(seekChild(root, parent, name), visible);
}

bool UIHelper::setTag(Node* root, const std::string& name, int tag) {
    return applyTag(seekNodeByName(root, name), tag);
}
bool UIHelper::setTag(Node* root, const std::string& parent, const std::string& name, int tag) {
    return applyTag(seekChild(root, parent, name), tag);
}

// Needs a widget; a plain node returns false, although setVisable and setOpacity accept it.
bool UIHelper::setTouchEnable(Node* root, const std::string& name, bool enabled) {
    return applyTouchEnable(seekNodeByName(root, name), enabled);
}
bool UIHelper::setTouchEnable(Node* root, const std::string& parent, const std::string& name, bool enabled) {
    return applyTouchEnable(seekChild(root, parent, name), enabled);
}

// Opacity runs from 0, invisible, to 255, opaque. A larger int is cut to eight bits at the call,
// so 256 arrives as 0.
bool UIHelper::setOpacity(Node* root, const std::string& name, uint8_t opacity) {
    return applyOpacity(seekNodeByName(root, name), opacity);
}
bool UIHelper::setOpacity(Node* root, const std::string& parent, const std::string& name, uint8_t opacity) {
    return applyOpacity(seekChild(root, parent, name), opacity);
}

// False has three causes: no such node, a node that is not a Sprite, or a frame that is not in the
// cache.
bool UIHelper::setSprite(Node* root, const std::string& name, const std::string& frame, float scale) {
    return applySprite(seekNodeByName(root, name), frame, scale);
}
bool UIHelper::setSprite(Node* root, const std::string& parent, const std::string& name, const std::string& frame,
                         float scale) {
    return applySprite(seekChild(root, parent, name), frame, scale);
}

// For ui::ImageView nodes; a Sprite node needs setSprite instead.
bool UIHelper::setImageViewTexturePlist(Node* root, const std::string& name, const std::string& frame) {
    return applyTexturePlist(seekNodeByName(root, name), frame);
}
bool UIHelper::setImageViewTexturePlist(Node* root, const std::string& parent, const std::string& name,
                                        const std::string& frame) {
    return applyTexturePlist(seekChild(root, parent, name), frame);
}

// Changes only the look. The touch flag is not set here, so a greyed button that must not react
// also needs setTouchEnable with false.
bool UIHelper::setImageViewEnable(Node* root, const std::string& name, bool enabled) {
    return applyImageViewEnable(seekNodeByName(root, name), enabled);
}
bool UIHelper::setImageViewEnable(Node* root, const std::string& parent, const std::string& name, bool enabled) {
    return applyImageViewEnable(seekChild(root, parent, name), enabled);
}

// Sets the effect whatever is on the image now; a BRIGHTER set this way is kept by a later
// setImageViewEnable with true.
bool UIHelper::setImageViewShaderEffect(Node* root, const std::string& name, MY_SHADER_EFFECT effect) {
    return applyImageViewShaderEffect(seekNodeByName(root, name), effect);
}
bool UIHelper::setImageViewShaderEffect(Node* root, const std::string& parent, const std::string& name,
                                        MY_SHADER_EFFECT effect) {
    return applyImageViewShaderEffect(seekChild(root, parent, name), effect);
}

bool UIHelper::setImageViewScale(Node* root, const std::string& name, float scaleX, float scaleY) {
    return applyImageViewScale(seekNodeByName(root, name), scaleX, scaleY);
}
bool UIHelper::setImageViewScale(Node* root, const std::string& parent, const std::string& name, float scaleX,
                                 float scaleY) {
    return applyImageViewScale(seekChild(root, parent, name), scaleX, scaleY);
}

// Sets touch and press behaviour without adding a listener, for images whose click handler is
// attached elsewhere.
bool UIHelper::setImageViewAttr(Node* root, const std::string& name, bool touchEnabled, bool swallow,
                                bool highlight, int pressEffect) {
    return applyImageViewAttr(seekNodeByName(root, name), touchEnabled, swallow, highlight, pressEffect);
}
bool UIHelper::setImageViewAttr(Node* root, const std::string& parent, const std::string& name, bool touchEnabled,
                                bool swallow, bool highlight, int pressEffect) {
    return applyImageViewAttr(seekChild(root, parent, name), touchEnabled, swallow, highlight, pressEffect);
}

// Does in one call what setImageViewAttr with touch and swallowing on would do, and attaches the
// click handler as well.
bool UIHelper::setImageViewButtonListen(Node* root, const std::string& name, const ClickCallback& onClick,
                                        bool highlight, int pressEffect) {
    return applyImageViewButtonListen(seekNodeByName(root, name), onClick, highlight, pressEffect);
}
bool UIHelper::setImageViewButtonListen(Node* root, const std::string& parent, const std::string& name,
                                        const ClickCallback& onClick, bool highlight, int pressEffect) {
    return applyImageViewButtonListen(seekChild(root, parent, name), onClick, highlight, pressEffect);
}

// Use this for widgets other than images, or when the swallow setting must stay as it is.
bool UIHelper::setWidgetClickEventListener(Node* root, const std::string& name, const ClickCallback& onClick) {
    return applyClickListener(seekNodeByName(root, name), onClick);
}
bool UIHelper::setWidgetClickEventListener(Node* root, const std::string& parent, const std::string& name,
                                           const ClickCallback& onClick) {
    return applyClickListener(seekChild(root, parent, name), onClick);
}

bool UIHelper::setPercent(Node* root, const std::string& name, int64_t value, int64_t max) {
    return applyPercent(seekNodeByName(root, name), value, max);
}
bool UIHelper::setPercent(Node* root, const std::string& parent, const std::string& name, int64_t value,
                          int64_t max) {
    return applyPercent(seekChild(root, parent, name), value, max);
}

// The width is measured from the items present at the call, so call it after they are added and
// sized, and again when they change.
bool UIHelper::setListViewCenterAlign(Node* root, const std::string& name, bool scrollBar, const Size& maxSize) {
    return applyListViewCenterAlign(seekNodeByName(root, name), scrollBar, maxSize);
}
bool UIHelper::setListViewCenterAlign(Node* root, const std::string& parent, const std::string& name,
                                      bool scrollBar, const Size& maxSize) {
    return applyListViewCenterAlign(seekChild(root, parent, name), scrollBar, maxSize);
}

// Takes the view itself rather than a name, so the caller looks it up first; a null pointer is
// caught by the check before it is used.
void UIHelper::setWhiteScrollBar(ui::ScrollView* pScrollView, float width) {
    CHECK(pScrollView);
    pScrollView->setScrollBarWidth(width);
    pScrollView->setScrollBarPositionFromCorner(Vec2(2, 2));
    pScrollView->setScrollBarColor(Color3B(255, 255, 255));
    pScrollView->setScrollBarEnabled(true);
}
