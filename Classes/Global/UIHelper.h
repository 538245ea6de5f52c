#pragma once
// Finding nodes by name and setting widgets by name: the helpers every screen uses on the tree
// its layout file made.
//
// Each setter has two forms: (root, name, value) acts on the node `name` found under `root`
// (seekNodeByName), and (root, parent name, name, value) first finds the parent under `root`,
// then the node under the parent. A setter answers true when the node was found and is of the
// kind it needs; otherwise it answers false and changes nothing. A null root is logged.
#include <cstdint>
#include <string>

#include "Spine/ShaderEffect.h"
#include "base/Types.h"
#include "ui/Widget.h"

namespace engine {
class Node;
namespace ui {
class ImageView;
class ScrollView;
}
}  // namespace engine

class UIHelper {
public:
    using ClickCallback = engine::ui::Widget::ccWidgetClickCallback;

    // --- search -----------------------------------------------------------------------------
    // `root` itself when it has the name, else its first direct child with the name, else the
    // first match of the same search run on each child in order. Null when there is none.
    static engine::Node* seekNodeByName(engine::Node* root, const std::string& name);
    // The node seekNodeByName finds, when it is a widget; else null.
    static engine::ui::Widget* seekWidgetByName(engine::Node* root, const std::string& name);
    // Plain depth-first search (pre-order) through widgets only: `root`, then each widget child
    // in order. Null when there is none.
    static engine::ui::Widget* seekWidgetByNameDFS(engine::ui::Widget* root, const std::string& name);

    // --- texts ------------------------------------------------------------------------------
    // Text widget.
    static bool setStringText(engine::Node* root, const std::string& name, const std::string& text);
    static bool setStringText(engine::Node* root, const std::string& parent, const std::string& name,
                              const std::string& text);
    // Bitmap-font text.
    static bool setStringTextBMFont(engine::Node* root, const std::string& name, const std::string& text);
    static bool setStringTextBMFont(engine::Node* root, const std::string& parent, const std::string& name,
                                    const std::string& text);
    // The number as "%lld".
    static bool setDataText(engine::Node* root, const std::string& name, int64_t value);
    static bool setDataText(engine::Node* root, const std::string& parent, const std::string& name, int64_t value);
    static bool setDataTextBMFont(engine::Node* root, const std::string& name, int64_t value);
    static bool setDataTextBMFont(engine::Node* root, const std::string& parent, const std::string& name,
                                  int64_t value);
    // Text colour (with alpha) of a text widget.
    static bool setTextColor(engine::Node* root, const std::string& name, const engine::Color4B& color);
    static bool setTextColor(engine::Node* root, const std::string& parent, const std::string& name,
                             const engine::Color4B& color);

    // --- any widget / any node --------------------------------------------------------------
    // Colour of a widget.
    static bool setColor(engine::Node* root, const std::string& name, const engine::Color3B& color);
    static bool setColor(engine::Node* root, const std::string& parent, const std::string& name,
                         const engine::Color3B& color);
    // Visibility of any node.
    static bool setVisable(engine::Node* root, const std::string& name, bool visible);
    static bool setVisable(engine::Node* root, const std::string& parent, const std::string& name, bool visible);
    // Tag of any node.
    static bool setTag(engine::Node* root, const std::string& name, int tag);
    static bool setTag(engine::Node* root, const std::string& parent, const std::string& name, int tag);
    // Touch of a widget.
    static bool setTouchEnable(engine::Node* root, const std::string& name, bool enabled);
    static bool setTouchEnable(engine::Node* root, const std::string& parent, const std::string& name,
                               bool enabled);
    // Opacity of any node.
    static bool setOpacity(engine::Node* root, const std::string& name, uint8_t opacity);
    static bool setOpacity(engine::Node* root, const std::string& parent, const std::string& name,
                           uint8_t opacity);

    // --- pictures ---------------------------------------------------------------------------
    // A sprite's frame from the sprite-frame cache, then `scale` as its scale. False as well
    // when the cache has no such frame.
    static bool setSprite(engine::Node* root, const std::string& name, const std::string& frame, float scale);
    static bool setSprite(engine::Node* root, const std::string& parent, const std::string& name,
                          const std::string& frame, float scale);
    // An image view's picture from the sprite-frame cache.
    static bool setImageViewTexturePlist(engine::Node* root, const std::string& name, const std::string& frame);
    static bool setImageViewTexturePlist(engine::Node* root, const std::string& parent, const std::string& name,
                                         const std::string& frame);
    // false: grey (MY_SHADER_EFFECT_BLACK_AND_WHITE); true: no effect, unless the view is lit
    // (MY_SHADER_EFFECT_BRIGHTER, as while pressed), which stays.
    static bool setImageViewEnable(engine::Node* root, const std::string& name, bool enabled);
    static bool setImageViewEnable(engine::Node* root, const std::string& parent, const std::string& name,
                                   bool enabled);
    // The colour effect of an image view and of its child image views.
    static bool setImageViewShaderEffect(engine::Node* root, const std::string& name, MY_SHADER_EFFECT effect);
    static bool setImageViewShaderEffect(engine::Node* root, const std::string& parent, const std::string& name,
                                         MY_SHADER_EFFECT effect);
    static bool setImageViewScale(engine::Node* root, const std::string& name, float scaleX, float scaleY);
    static bool setImageViewScale(engine::Node* root, const std::string& parent, const std::string& name,
                                  float scaleX, float scaleY);

    // --- buttons ----------------------------------------------------------------------------
    // Touch, swallowing, highlight while pressed and the press effect (PRESS_EFFECT, see
    // WidgetPress.h) of an image view.
    static bool setImageViewAttr(engine::Node* root, const std::string& name, bool touchEnabled, bool swallow,
                                 bool highlight, int pressEffect);
    static bool setImageViewAttr(engine::Node* root, const std::string& parent, const std::string& name,
                                 bool touchEnabled, bool swallow, bool highlight, int pressEffect);
    // An image view as a button: the click callback, touch on, swallowing, and the press look.
    static bool setImageViewButtonListen(engine::Node* root, const std::string& name, const ClickCallback& onClick,
                                         bool highlight, int pressEffect);
    static bool setImageViewButtonListen(engine::Node* root, const std::string& parent, const std::string& name,
                                         const ClickCallback& onClick, bool highlight, int pressEffect);
    // A click callback on any widget; touch on.
    static bool setWidgetClickEventListener(engine::Node* root, const std::string& name,
                                            const ClickCallback& onClick);
    static bool setWidgetClickEventListener(engine::Node* root, const std::string& parent, const std::string& name,
                                            const ClickCallback& onClick);

    // --- bars and lists ---------------------------------------------------------------------
    // A progress bar at value * 100 / max per cent (clamped to 0..100); 100 when max <= 0.
    static bool setPercent(engine::Node* root, const std::string& name, int64_t value, int64_t max);
    static bool setPercent(engine::Node* root, const std::string& parent, const std::string& name, int64_t value,
                           int64_t max);
    // The list view's width becomes the widths of its items plus the margins between them, at
    // most `maxSize.width` (the list's own width when `maxSize` has no width), so a short list
    // can stand centred; the scroll bar on or off.
    static bool setListViewCenterAlign(engine::Node* root, const std::string& name, bool scrollBar,
                                       const engine::Size& maxSize);
    static bool setListViewCenterAlign(engine::Node* root, const std::string& parent, const std::string& name,
                                       bool scrollBar, const engine::Size& maxSize);

    // The white scroll bar the lists use: `width` wide, 2 units from the corner, enabled.
    static void setWhiteScrollBar(engine::ui::ScrollView* pScrollView, float width);

private:
    // The node for the (root, parent, name) forms; null when either is missing.
    static engine::Node* seekChild(engine::Node* root, const std::string& parent, const std::string& name);
};
