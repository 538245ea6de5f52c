#pragma once
// What the game adds to widgets it did not create itself (a layout file made them): the press
// look and click sound of image-view buttons, long press with repeats, and press-and-hold.
//
// These take over the widget's touch observer and press-state observer (Widget.h); a widget
// that uses them leaves both to them. A copy of such a widget (Widget::clone) carries none of
// them: set them again on the copy. Removing a widget with clean-up stops its polls; they start
// again at its next touch.
#include <cstdint>
#include <functional>

namespace engine {
class Touch;
namespace ui {
class ImageView;
class Widget;
}  // namespace ui
}  // namespace engine

// What an image-view button does when pressed.
enum PRESS_EFFECT : int {
    PRESS_EFFECT_NONE = 0,
    PRESS_EFFECT_SHRINK = 1,  // scales to 0.9 while pressed, with the click sound
    PRESS_EFFECT_BURST = 2,   // a copy grows to 3 times and fades out, with the click sound
};

// (widget, value): the first callback gets 0 when the long press begins, then the ms since that
// moment on each repeat; the end callback gets 0.
using LongPressCallback = std::function<void(engine::ui::Widget*, int)>;
using PressingCallback = std::function<void(engine::ui::Widget*)>;
using PressingTouchCallback = std::function<void(engine::ui::Widget*, engine::Touch*)>;

class WidgetPress {
public:
    // Poll of the long press and of the press-and-hold, in seconds.
    static constexpr float kLongPressPoll = 0.2f;
    static constexpr float kPressingPoll = 0.06f;
    // A long press begins once the touch has been held longer than this.
    static constexpr int64_t kLongPressMs = 500;
    // A finger that moves farther than this from where it began stops the repeats.
    static constexpr float kLongPressMoveLimit = 50.0f;

    // Highlight while pressed (MY_SHADER_EFFECT_BRIGHTER, kept off a grey or darker view) and
    // the press effect (PRESS_EFFECT) with its click sound. False for a null view.
    static bool setImageViewPress(engine::ui::ImageView* pImageView, bool bHighlight, int nPressEffect);
    static bool isImageViewHighlight(const engine::ui::ImageView* pImageView);
    static int getImageViewPressEffect(const engine::ui::ImageView* pImageView);

    // Long press: while the widget is pressed, a poll every 0.2 s calls `first` with 0 once the
    // touch has been held longer than 500 ms; with a positive interval it then calls `first`
    // every interval ms with the ms since that call (not after the finger moved more than 50
    // units), and `end` with 0 at the release. An empty `first` switches the long press off.
    // False for a null widget.
    static bool setLongPressed(engine::ui::Widget* pWidget, const LongPressCallback& first,
                               const LongPressCallback& end, int nIntervalMs);
    // Press and hold: makes the widget touchable; `hold` runs once when a touch has been held
    // longer than `thresholdMs` (polled every 0.06 s); `moved` on each move and `ended` at the
    // release or cancel of every touch; with `cancelled` given, a cancel calls it instead of
    // `ended`. False for a null widget.
    static bool setPressing(engine::ui::Widget* pWidget, const PressingCallback& hold,
                            const PressingTouchCallback& moved, const PressingTouchCallback& ended,
                            int64_t thresholdMs, const PressingTouchCallback& cancelled = nullptr);
};
