/*
 * Gives widgets a press look, a long press with repeats, and a press-and-hold, all kept in one
 * settings object per widget. The widget's touch and press-state observers own that object; the
 * registry and the polling timers reach it only through weak pointers. Touch events stamp the
 * start of a press, and the polls compare the stamp with the clock and run the game's callbacks.
 * The press look takes a separate path, driven by press-state changes. The setters get the object
 * from extOf, which creates it and hooks it up, while the getters and switching off use findExt,
 * which creates nothing.
 */
#include "Global/WidgetPress.h"

#include <memory>
#include <string>
#include <unordered_map>

#include "Global/Check.h"
#include "Global/NodeHelper.h"
#include "Spine/ShaderEffect.h"
#include "actions/ActionComposite.h"
#include "actions/ActionInstant.h"
#include "actions/ActionInterval.h"
#include "audio/AudioEngine.h"
#include "base/Clock.h"
#include "input/Touch.h"
#include "ui/ImageView.h"
#include "ui/Widget.h"

using namespace engine;

namespace {

const char* const kGuardKey = "WidgetPress.guard";
const char* const kLongPressKey = "WidgetPress.longPress";
const char* const kRepeatKey = "WidgetPress.longPressRepeat";
const char* const kPressingKey = "WidgetPress.pressing";
// The guard does nothing; it marks a live widget whose settings are registered here (a dead
// widget's timers are gone at once, so a new widget at the same address is never mistaken for
// it).
constexpr float kGuardInterval = 3600.0f;
constexpr int kPressScaleTag = 0x50524553;  // the scale action of the press effect
constexpr float kPressScale = 0.9f;
constexpr float kPressScaleTime = 0.05f;
constexpr float kBurstFadeTime = 0.1f;
// Shorter than the fade, so the copy stands at full size for the last 0.02 s before it is gone.
constexpr float kBurstScaleTime = 0.08f;
constexpr float kBurstScale = 3.0f;
constexpr float kSamePlace = 0.1f;

// Milliseconds; every use subtracts one reading from another, so the absolute value doesn't
// matter.
int64_t nowMs() { return Clock::get()->monotonicMs(); }

// Everything the game adds to one widget. Owned by the widget's observers; the timers hold it
// weakly and run only while the widget lives.
struct WidgetExt {
    // A plain pointer, not retained: the widget holds the observers that own this object, so
    // retaining it here would make a cycle.
    ui::Widget* pWidget = nullptr;

    // image-view press look
    bool bPressLook = false;
    bool bHighlight = false;
    int nPressEffect = PRESS_EFFECT_NONE;
    // The colour effect found when the press began, put back when it ends.
    int nSavedEffect = MY_SHADER_EFFECT_NONE;
    bool bPressed = false;
    // Set at the first press and never cleared, so worldPos stays the place of that first press.
    bool bWorldPosKnown = false;
    Vec2 worldPos;

    // long press
    LongPressCallback first;
    LongPressCallback end;
    // 0 means no repeat timer: `first` then runs once per press and `end` is not called.
    int nIntervalMs = 0;
    bool bRepeatRunning = false;
    // Set once a move goes beyond the limit and kept until the next BEGAN. It silences the
    // repeats; the poll that makes the first call doesn't look at it.
    bool bMoved = false;
    // True from BEGAN until the long press fires or the touch ends, which limits the first call to
    // one per touch.
    bool bPressStarted = false;
    int64_t pressStart = 0;
    int64_t repeatStart = 0;
    Vec2 beganAt;

    // press and hold
    PressingCallback hold;
    PressingTouchCallback moved;
    PressingTouchCallback ended;
    PressingTouchCallback cancelled;
    int64_t holdThresholdMs = 0;
    bool bHoldStarted = false;
    int64_t holdStart = 0;

    ~WidgetExt();
};

using Registry = std::unordered_map<const ui::Widget*, std::weak_ptr<WidgetExt>>;

Registry& registry() {
    static Registry* p = new Registry();  // outlives every widget, even at exit
    return *p;
}

// By now the weak pointer to this object has expired, so its own entry is erased. If extOf has
// meanwhile registered a newer object for the same address, that entry is live and has to stay.
WidgetExt::~WidgetExt() {
    Registry& reg = registry();
    auto it = reg.find(pWidget);
    if (it != reg.end() && it->second.expired()) reg.erase(it);
}

// Keeps the widget alive across a game callback, which may remove it.
class WidgetHold {
public:
    explicit WidgetHold(ui::Widget* p) : m_p(p) { m_p->retain(); }
    ~WidgetHold() { m_p->release(); }
    WidgetHold(const WidgetHold&) = delete;
    WidgetHold& operator=(const WidgetHold&) = delete;

private:
    ui::Widget* m_p;
};

// Passes the milliseconds since the long press fired. The callback is copied first because it may
// call setLongPressed, which would replace the function while it runs.
void onLongPressRepeat(const std::shared_ptr<WidgetExt>& ext) {
    if (ext->bMoved || !ext->first) return;
    LongPressCallback first = ext->first;
    WidgetHold hold(ext->pWidget);
    first(ext->pWidget, static_cast<int>(nowMs() - ext->repeatStart));
}

// The 0.2 s poll. The long press starts once; a press that has started is not started again
// until the next touch.
void onLongPressPoll(const std::shared_ptr<WidgetExt>& ext) {
    ui::Widget* w = ext->pWidget;
    // A poll that finds the widget not highlighted is skipped without disarming the press, so a
    // later poll in the same touch can still fire.
    if (!ext->first || !ext->bPressStarted || !w->isHighlighted()) return;
    int64_t now = nowMs();
    if (now - ext->pressStart <= WidgetPress::kLongPressMs) return;
    // Disarmed before the callback runs, so the next polls of this touch stop at the check above.
    ext->bPressStarted = false;
    ext->pressStart = 0;
    ext->repeatStart = now;
    // The repeat is set up before `first` is called, so a callback that switches the long press
    // off also removes this timer. An interval of 250 ms is scheduled as 0.25 s.
    if (ext->nIntervalMs > 0) {
        ext->bRepeatRunning = true;
        std::weak_ptr<WidgetExt> weak = ext;
        w->schedule(
            [weak](float) {
                if (auto p = weak.lock()) onLongPressRepeat(p);
            },
            static_cast<float>(ext->nIntervalMs) / 1000.0f, kRepeatKey);
    }
    LongPressCallback first = ext->first;
    WidgetHold hold(w);
    first(w, 0);
}

// Fires once per touch, at the first poll strictly past the threshold: with 500 ms, a poll at
// exactly 500 still waits. Unlike the long press it checks neither highlight nor movement.
void onPressingPoll(const std::shared_ptr<WidgetExt>& ext) {
    if (!ext->hold || !ext->bHoldStarted) return;
    if (nowMs() - ext->holdStart <= ext->holdThresholdMs) return;
    ext->bHoldStarted = false;
    ext->holdStart = 0;
    PressingCallback hold = ext->hold;
    WidgetHold keep(ext->pWidget);
    hold(ext->pWidget);
}

void scheduleLongPressPoll(const std::shared_ptr<WidgetExt>& ext) {
    std::weak_ptr<WidgetExt> weak = ext;
    ext->pWidget->schedule(
        [weak](float) {
            if (auto p = weak.lock()) onLongPressPoll(p);
        },
        WidgetPress::kLongPressPoll, kLongPressKey);
}

void schedulePressingPoll(const std::shared_ptr<WidgetExt>& ext) {
    std::weak_ptr<WidgetExt> weak = ext;
    ext->pWidget->schedule(
        [weak](float) {
            if (auto p = weak.lock()) onPressingPoll(p);
        },
        WidgetPress::kPressingPoll, kPressingKey);
}

// After a removal with clean-up the timers are gone; a widget that is touched again gets them
// back.
void rearm(const std::shared_ptr<WidgetExt>& ext) {
    ui::Widget* w = ext->pWidget;
    // A clean-up takes all of the widget's timers together, so the guard alone tells whether the
    // polls have to be set again.
    if (w->isScheduled(kGuardKey)) return;
    w->schedule([](float) {}, kGuardInterval, kGuardKey);
    registry()[w] = ext;
    if (ext->first) scheduleLongPressPoll(ext);
    if (ext->hold) schedulePressingPoll(ext);
}

void onTouch(const std::shared_ptr<WidgetExt>& ext, ui::Widget::TouchEventType type, Touch* touch) {
    ui::Widget* w = ext->pWidget;
    switch (type) {
        case ui::Widget::TouchEventType::BEGAN:
            // Comes first, as the polls used below may have been lost since the last touch.
            rearm(ext);
            if (ext->first) {
                // The poll starts over with the press, so the long press begins no later than
                // the third poll (0.6 s), wherever the poll stood before.
                w->unschedule(kLongPressKey);
                scheduleLongPressPoll(ext);
                ext->pressStart = nowMs();
                ext->bPressStarted = true;
                ext->bMoved = false;
                ext->beganAt = touch ? touch->getLocation() : w->getTouchBeganPosition();
            }
            if (ext->hold) {
                ext->holdStart = nowMs();
                ext->bHoldStarted = true;
            }
            break;
        case ui::Widget::TouchEventType::MOVED:
            // Measured from where the press began, not from the previous move, so many small moves
            // add up only if the finger really ends up far away.
            if (ext->first && touch && touch->getLocation().distance(ext->beganAt) > WidgetPress::kLongPressMoveLimit)
                ext->bMoved = true;
            if (ext->moved) {
                PressingTouchCallback moved = ext->moved;
                moved(w, touch);
            }
            break;
        case ui::Widget::TouchEventType::ENDED:
        case ui::Widget::TouchEventType::CANCELED: {
            // All press state is reset before any callback runs, so whatever a callback sets up
            // anew is not wiped afterwards.
            ext->bPressStarted = false;
            ext->pressStart = 0;
            ext->repeatStart = 0;
            // Remembered before the flag is cleared: `end` belongs only to a press whose repeat
            // timer was started, not to a short tap.
            bool bWasRepeating = ext->bRepeatRunning;
            if (bWasRepeating) {
                w->unschedule(kRepeatKey);
                ext->bRepeatRunning = false;
            }
            ext->bHoldStarted = false;
            ext->holdStart = 0;
            // Both are copied before either is called, since `end` may replace the settings and
            // `ended` must still be the one this press began with.
            LongPressCallback end = ext->end;
            PressingTouchCallback ended = ext->ended;
            // Without a cancel callback, a cancelled touch is reported through `ended`.
            if (type == ui::Widget::TouchEventType::CANCELED && ext->cancelled) ended = ext->cancelled;
            if (bWasRepeating && end) end(w, 0);
            if (ended) ended(w, touch);
            break;
        }
    }
}

// Does nothing when effects are off or no click sound is set.
void playClickSound() {
    AudioEngine* audio = AudioEngine::getInstance();
    if (!audio->isEffectsOn() || audio->getClickSound().empty()) return;
    audio->playEffect(audio->getClickSound(), false, 1.0f, 0.0f, 1.0f);
}

void runPressScale(ui::ImageView* view, float scale) {
    // A quick release can come before the shrink is done; stopping it by tag keeps two scale
    // actions from working against each other and leaves the view's other actions alone.
    view->stopActionByTag(kPressScaleTag);
    Action* action = ScaleTo::create(kPressScaleTime, scale);
    if (!action) return;
    action->setTag(kPressScaleTag);
    view->runAction(action);
}

// A copy of the picture over it that grows and fades away.
void runBurst(ui::ImageView* view) {
    Node* parent = view->getParent();
    if (!parent) return;
    ui::Widget* copy = view->clone();
    if (!copy) return;
    // The clone shares the original's observers and with them the ownership of its settings.
    // Dropping them here keeps the copy from holding those settings after the original has gone.
    copy->setTouchObserver(nullptr);
    copy->setPressStateObserver(nullptr);
    copy->setTouchEnabled(false);
    copy->setPosition(view->getPosition());
    parent->addChild(copy, view->getLocalZOrder());
    // The spawn lasts as long as its longer part, the 0.1 s fade; only then does the copy remove
    // itself.
    copy->runAction(Sequence::create(Spawn::create(FadeOut::create(kBurstFadeTime),
                                                   ScaleTo::create(kBurstScaleTime, kBurstScale)),
                                     RemoveSelf::create()));
}

void onPressBegan(WidgetExt& ext, ui::ImageView* view) {
    ext.bPressed = true;
    if (ext.bHighlight) {
        ext.nSavedEffect = view->getColorEffect();
        // A grey or darkened view keeps its look while pressed instead of lighting up.
        if (ext.nSavedEffect != MY_SHADER_EFFECT_BLACK_AND_WHITE && ext.nSavedEffect != MY_SHADER_EFFECT_DARKER)
            NodeHelper::setShaderEffect(view, MY_SHADER_EFFECT_BRIGHTER);
    }
    Vec2 pos = NodeHelper::getNodeWorldPosition(view);
    // Later presses are compared with this first place: a view found 5 units away is beyond the
    // 0.1 limit and makes no click sound, though its shrink or burst still runs.
    if (!ext.bWorldPosKnown) {
        ext.worldPos = pos;
        ext.bWorldPosKnown = true;
    }
    // Not while a list scrolls the button away under the finger.
    if (ext.nPressEffect != PRESS_EFFECT_NONE && pos.distance(ext.worldPos) <= kSamePlace) playClickSound();
    if (ext.nPressEffect == PRESS_EFFECT_SHRINK)
        runPressScale(view, kPressScale);
    else if (ext.nPressEffect == PRESS_EFFECT_BURST)
        runBurst(view);
}

void onPressEnded(WidgetExt& ext, ui::ImageView* view) {
    ext.bPressed = false;
    // A view turned grey during the press stays grey; otherwise the effect from before the press
    // returns.
    if (ext.bHighlight && view->getColorEffect() != MY_SHADER_EFFECT_BLACK_AND_WHITE)
        NodeHelper::setShaderEffect(view, ext.nSavedEffect);
    if (ext.nPressEffect == PRESS_EFFECT_SHRINK) runPressScale(view, 1.0f);
}

void onPressState(const std::shared_ptr<WidgetExt>& ext, ui::Widget::PressState state) {
    if (!ext->bPressLook) return;
    auto* view = dynamic_cast<ui::ImageView*>(ext->pWidget);
    if (!view) return;
    if (state == ui::Widget::PressState::PRESSED) {
        // bPressed lets each press begin once. A second PRESSED would otherwise save the brighter
        // effect as the original, and the view would stay lit after release.
        if (!ext->bPressed) onPressBegan(*ext, view);
    } else if (ext->bPressed) {
        onPressEnded(*ext, view);
    }
}

std::shared_ptr<WidgetExt> findExt(ui::Widget* w) {
    Registry& reg = registry();
    auto it = reg.find(w);
    if (it == reg.end()) return nullptr;
    std::shared_ptr<WidgetExt> ext = it->second.lock();
    // The guard check rejects an entry whose widget has lost its timers, even if the settings
    // still exist. Until a touch rearms it, such a widget counts as having none.
    if (!ext || ext->pWidget != w || !w->isScheduled(kGuardKey)) return nullptr;
    return ext;
}

// The widget's settings, made and hooked up on first use.
std::shared_ptr<WidgetExt> extOf(ui::Widget* w) {
    // After a clean-up findExt answers null as well, so a setter called then starts from a new
    // object with default settings.
    if (std::shared_ptr<WidgetExt> ext = findExt(w)) return ext;
    auto ext = std::make_shared<WidgetExt>();
    ext->pWidget = w;
    registry()[w] = ext;
    // A copy made by clone() shares these observers: they act only for the widget they belong to.
    // Each works on its own reference, as a game callback may set the observers anew meanwhile.
    w->setTouchObserver([ext](ui::Widget* widget, ui::Widget::TouchEventType type, Touch* touch) {
        std::shared_ptr<WidgetExt> self = ext;
        if (widget == self->pWidget) onTouch(self, type, touch);
    });
    w->setPressStateObserver([ext](ui::Widget* widget, ui::Widget::PressState state) {
        std::shared_ptr<WidgetExt> self = ext;
        if (widget == self->pWidget) onPressState(self, state);
    });
    w->schedule([](float) {}, kGuardInterval, kGuardKey);
    return ext;
}

}  // namespace

bool WidgetPress::setImageViewPress(ui::ImageView* pImageView, bool bHighlight, int nPressEffect) {
    CHECKF(pImageView);
    // The range check relies on NONE and BURST being the lowest and highest press effects.
    CHECKF(nPressEffect >= PRESS_EFFECT_NONE && nPressEffect <= PRESS_EFFECT_BURST);
    std::shared_ptr<WidgetExt> ext = extOf(pImageView);
    // Only stores the look; touch on the view is left as it is, unlike in setPressing.
    ext->bPressLook = true;
    ext->bHighlight = bHighlight;
    ext->nPressEffect = nPressEffect;
    return true;
}

bool WidgetPress::isImageViewHighlight(const ui::ImageView* pImageView) {
    // The const_cast serves only the lookup, which changes nothing on the widget.
    std::shared_ptr<WidgetExt> ext = pImageView ? findExt(const_cast<ui::ImageView*>(pImageView)) : nullptr;
    return ext && ext->bPressLook && ext->bHighlight;
}

int WidgetPress::getImageViewPressEffect(const ui::ImageView* pImageView) {
    std::shared_ptr<WidgetExt> ext = pImageView ? findExt(const_cast<ui::ImageView*>(pImageView)) : nullptr;
    return ext && ext->bPressLook ? ext->nPressEffect : PRESS_EFFECT_NONE;
}

bool WidgetPress::setLongPressed(ui::Widget* pWidget, const LongPressCallback& first, const LongPressCallback& end,
                                 int nIntervalMs) {
    CHECKF(pWidget);
    if (!first) {
        // Off: no poll, no repeat, nothing called any more.
        if (std::shared_ptr<WidgetExt> ext = findExt(pWidget)) {
            pWidget->unschedule(kLongPressKey);
            pWidget->unschedule(kRepeatKey);
            ext->first = nullptr;
            ext->end = nullptr;
            ext->bRepeatRunning = false;
            ext->bPressStarted = false;
        }
        return true;
    }
    std::shared_ptr<WidgetExt> ext = extOf(pWidget);
    ext->first = first;
    ext->end = end;
    // Negative intervals become 0, meaning no repeats.
    ext->nIntervalMs = nIntervalMs > 0 ? nIntervalMs : 0;
    scheduleLongPressPoll(ext);
    return true;
}

bool WidgetPress::setPressing(ui::Widget* pWidget, const PressingCallback& hold, const PressingTouchCallback& moved,
                              const PressingTouchCallback& ended, int64_t thresholdMs,
                              const PressingTouchCallback& cancelled) {
    CHECKF(pWidget);
    pWidget->setTouchEnabled(true);
    std::shared_ptr<WidgetExt> ext = extOf(pWidget);
    // Each call replaces all four callbacks, so one passed empty clears what was set before.
    ext->hold = hold;
    ext->moved = moved;
    ext->ended = ended;
    ext->cancelled = cancelled;
    ext->holdThresholdMs = thresholdMs;
    // Only `hold` needs the poll; `moved`, `ended` and `cancelled` are called straight from the
    // touch observer and work without it.
    if (hold)
        schedulePressingPoll(ext);
    else
        pWidget->unschedule(kPressingKey);
    return true;
}
